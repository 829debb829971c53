/*
 * Lays out and fills the newer quarterly statement of the employer's liability premium. layoutPOI2
 * builds one detail band of boxes and captions. TReportPOI2 passes true to TReportInsurance, and
 * its fillForm writes into those boxes by name: the firm header row from T0_, the quarter's
 * figures from m_figures and the request's signer fields. Every box name built in layoutPOI2 and
 * triple must therefore match a name used in fillForm. Rozdel_na_trojice spreads amounts over
 * million, thousand and unit boxes, and rateInBoxes splits the per-mille rate into a whole box and
 * a hundredths box.
 */
#include "reports/recap/rexpoi2.h"

#include "core/helpers/parameters.h"
#include "core/helpers/rounding.h"
#include "reports/recap/recap_blocks.h"

#include <cmath>

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace REXPOI2 {

// Splits a whole amount into the three groups of the form's boxes: millions, thousands and units.
// A leading group that is zero stays empty, and each later group is padded to three digits once a
// higher group is present. For example, 1020305 gives "1", "020", "305"; 4500 gives "", "4",
// "500"; 0 leaves all three boxes empty.
std::array<QString, 3> Rozdel_na_trojice(qint64 suma)
{
    const qint64 m = suma / 1000000;
    const qint64 t = (suma % 1000000) / 1000;
    const qint64 j = suma % 1000;
    std::array<QString, 3> r;
    if (m >= 1)
        r[0] = QString::number(m);
    // The thousands are padded only after a millions group, so 4500 prints "4" rather than "004".
    if (t >= 1 || !r[0].isEmpty())
        r[1] = r[0].isEmpty() ? QString::number(t) : QString::number(t).rightJustified(3, u'0');
    // The units are padded after any thousands group; this also covers a millions group, because
    // r[1] is then always set.
    if (j >= 1 || !r[1].isEmpty())
        r[2] = r[1].isEmpty() ? QString::number(j) : QString::number(j).rightJustified(3, u'0');
    return r;
}

std::array<QString, 2> rateInBoxes(double promile)
{
    // The whole per mille goes in the first box; it is rounded down so that the fraction is left
    // for the second box.
    const double cele = MyConsts::Zaokruhli_sumu(0, MyConsts::Down, promile);
    // The fraction is turned into hundredths and padded to two digits, so a rate of 2.5 gives "2"
    // and "50".
    const double stotiny = MyConsts::Zaokruhli_sumu(0, MyConsts::Normal, (promile - cele) * 100);
    return {QString::number(qint64(cele)), QString::number(qint64(stotiny)).rightJustified(2, u'0')};
}

namespace {

using namespace recap;
using rpt::label;

// A row of the three amount boxes M, T, J with "Sk" after them.
void triple(std::vector<rpt::LayoutItem> &d, const QString &k, double y, const QString &popis)
{
    // One box-height row of 7 units. The suffix k keeps the rows apart: "" for the assessment
    // base, "2" for the premium and "3" for the total.
    d.push_back(rpt::rectangle(u"QRS_r"_s + k, {0, y, kPageWidth, 7}));
    d.push_back(label(u"QRL_r"_s + k, {2, y + 1.5, 100, 4}, popis, kArial8));
    const char16_t *skupiny[] = {u"M", u"T", u"J"};
    for (int i = 0; i < 3; ++i) {
        // The names QRLab_M/T/J plus k are the ones fillForm's trojica writes to. The boxes start
        // at x 120 and step by 20, so they lie at 120, 140 and 160.
        const QString meno = u"QRLab_"_s + QString::fromUtf16(skupiny[i]) + k;
        d.push_back(rpt::rectangle(u"QRS_"_s + meno, {120.0 + i * 20, y + 0.5, 18, 6}));
        d.push_back(filledLabel(meno, {120.5 + i * 20, y + 1.2, 17, 4.5}, kArial9, Qt::AlignHCenter));
    }
    d.push_back(label(u"QRL_sk"_s + k, {181, y + 1.5, 8, 4}, u"Sk"_s, kArial8));
}

// A caption wrapped in its box.
rpt::ControlDesc wrapped(const QString &meno, rpt::Box box, const QString &text, const rpt::FontSpec &font)
{
    rpt::ControlDesc c = rpt::label(meno, box, text, font);
    c.wordWrap = true;
    return c;
}

// The instruction the form gives the employer; the minimum premium is filled from the
// year's parameter.
QString instructionMemo(double minimum)
{
    // %1 takes the minimum as whole crowns, and the qint64 cast drops any fraction. fillForm calls
    // this again with the year's parameter and replaces the memo's caption.
    return u"Zamestnávateľ si poistné vypočíta sám zo sadzby poistného určenej pre činnosť, ktorú vykonáva ako "
           u"hlavnú. Minimálne poistné je %1 Sk za štvrťrok. Ak zamestnávateľ vykonáva viac činností, platí "
           u"sadzba poistného pre činnosť s najvyššou sadzbou poistného. Poistné nezaplatené včas sa zvyšuje "
           u"o 2 % z dlžnej sumy za každý aj začatý mesiac omeškania, najmenej o 100 Sk."_s
        .arg(qint64(minimum));
}

} // namespace

// The whole form is one detail band. Positions are built top-down with a running y, so inserting a
// row moves everything below it.
rpt::LayoutDesc layoutPOI2()
{
    rpt::LayoutDesc l;
    l.name = u"TReportPOI2"_s;
    l.title = u"Štvrťročný výkaz poistného na poistenie zodpovednosti zamestnávateľa za škodu"_s;
    l.previewZoom = 80;
    std::vector<rpt::LayoutItem> d{
        label(u"QRL_poistovna"_s, {0, 0, 80, 5}, u"SOCIÁLNA POISŤOVŇA"_s, kArial9b),
        label(u"QRL_pobocka"_s, {120, 1, 40, 4}, u"Číslo pobočky"_s, kArial8),
        rpt::rectangle(u"QRS_pobocka"_s, {160, 0, 30, 6}),
        label(u"QRL_prilohy"_s, {120, 8, 40, 4}, u"Počet príloh"_s, kArial8),
        rpt::rectangle(u"QRS_prilohy"_s, {160, 7, 30, 6}),
        label(u"QRL_nadpis"_s, {0, 15, kPageWidth, 5},
              u"ŠTVRŤROČNÝ VÝKAZ POISTNÉHO NA POISTENIE ZODPOVEDNOSTI ZAMESTNÁVATEĽA ZA ŠKODU"_s, kArial9b,
              Qt::AlignHCenter),
        label(u"QRL_nadpis2"_s, {0, 20, kPageWidth, 5}, u"PRI PRACOVNOM ÚRAZE A PRI CHOROBE Z POVOLANIA"_s, kArial9b,
              Qt::AlignHCenter),
        label(u"QRL_za"_s, {20, 28, 70, 4}, u"Výkaz poistenia zodpovednosti za škodu za"_s, kArial8),
        filledLabel(u"QRLab_stvrtrok"_s, {90, 27.5, 8, 5}, kArial9b, Qt::AlignHCenter),
        label(u"QRL_stvrtrok"_s, {99, 28, 16, 4}, u"štvrťrok"_s, kArial8),
        filledLabel(u"QRLab_Rok"_s, {116, 27.5, 14, 5}, kArial9b, Qt::AlignHCenter),
        label(u"QRL_typ"_s, {136, 28, 54, 4}, u"Výkaz :   riadny      opravný"_s, kArial8),
        // Where the premium goes: the branch and its collection account, written in by
        // the branch's own data.
        rpt::rectangle(u"QRS_adresa_pobocky"_s, {0, 35, 93, 24}),
        label(u"QRL_adresa_pobocky"_s, {2, 36, 60, 4}, u"Adresa pobočky"_s, kArial8b),
        rpt::memo(u"QRM_adresa_pobocky"_s, {2, 42, 60, 15}, u"Sociálna poisťovňa, pobočka\nUlica\nPSČ MESTO"_s,
                  kArial8),
        rpt::rectangle(u"QRS_ucet_pobocky"_s, {97, 35, 93, 24}),
        wrapped(u"QRL_ucet_pobocky"_s, {99, 36, 89, 8},
                u"Číslo účtu, na ktorý zamestnávateľ odvádza poistné na poistenie zodpovednosti za škodu"_s, kArial8),
        rpt::rectangle(u"QRS_ucet_pobocky2"_s, {99, 49, 89, 7}),
        rpt::rectangle(u"QRS_poucenie"_s, {0, 62, kPageWidth, 17}),
        wrapped(u"QRM_poucenie"_s, {2, 63, kPageWidth - 4, 15}, instructionMemo(70), kArial7),
        rpt::rectangle(u"QRS_zam"_s, {0, 82, kPageWidth, 60}),
        label(u"QRL_zam"_s, {2, 83, 60, 4}, u"Zamestnávateľ"_s, kArial8b),
        label(u"QRL_nazov"_s, {2, 88, 20, 4}, u"Názov"_s, kArial8),
        filledLabel(u"NAZOV"_s, {24, 88, 164, 4.5}, kArial9),
        label(u"QRL_ulica"_s, {2, 94, 20, 4}, u"Ulica"_s, kArial8),
        filledLabel(u"ADR_ULICA"_s, {24, 94, 100, 4.5}, kArial9),
        label(u"QRL_cislo"_s, {128, 94, 14, 4}, u"Číslo"_s, kArial8),
        filledLabel(u"ADR_CISLO"_s, {144, 94, 44, 4.5}, kArial9),
        label(u"QRL_psc"_s, {2, 100, 20, 4}, u"PSČ"_s, kArial8),
        filledLabel(u"ADR_PSC"_s, {24, 100, 30, 4.5}, kArial9),
        label(u"QRL_obec"_s, {60, 100, 14, 4}, u"Obec"_s, kArial8),
        filledLabel(u"ADR_MESTO"_s, {76, 100, 112, 4.5}, kArial9),
        label(u"QRL_ucet"_s, {2, 106, 20, 4}, u"Číslo účtu"_s, kArial8),
        filledLabel(u"CALC_CISLO_U"_s, {24, 106, 60, 4.5}, kArial9),
        label(u"QRL_lomka"_s, {85, 106, 3, 4}, u"/"_s, kArial8),
        filledLabel(u"CALC_BANKA_CISLO"_s, {89, 106, 20, 4.5}, kArial9),
        label(u"QRL_banka"_s, {2, 112, 40, 4}, u"Názov peňažného ústavu"_s, kArial8),
        label(u"QRL_banka_sidlo"_s, {100, 112, 40, 4}, u"Sídlo peňažného ústavu"_s, kArial8),
        label(u"QRL_ico"_s, {2, 118, 120, 4}, u"Identifikačné číslo organizácie (IČO) / rodné číslo"_s, kArial8),
        label(u"QRL_ico2"_s, {2, 122, 120, 4}, u"(uvádza sa tiež na príkaze na úhradu)"_s, kArial7),
        filledLabel(u"ICO"_s, {130, 118, 58, 4.5}, kArial9),
        label(u"QRL_okec"_s, {2, 127, 120, 4}, u"Odvetvová klasifikácia ekonomickej činnosti (OKEČ)"_s, kArial8),
        filledLabel(u"OKEC"_s, {130, 127, 58, 4.5}, kArial9),
        label(u"QRL_splatnost"_s, {2, 134, 60, 4}, u"Dátum splatnosti (1)"_s, kArial8),
    };
    // The due date's boxes: day, month and the year, whose first digits the form prints.
    for (int i = 0; i < 8; ++i) {
        // Eight 6-wide boxes with a 2-unit gap after the day pair and another after the month
        // pair. i = 0..7 gives x = 130, 136, 144, 150, 158, 164, 170, 176.
        const double x = 130 + i * 6 + (i >= 2) * 2 + (i >= 4) * 2;
        d.push_back(rpt::rectangle(u"QRS_splatnost"_s + QString::number(i + 1), {x, 133, 6, 6}));
        // Boxes 5 to 7 get the fixed digits "2", "0", "0", and the last year box stays empty.
        if (i >= 4 && i < 7)
            d.push_back(label(u"QRL_splatnost"_s + QString::number(i + 1), {x + 0.5, 134, 5, 4.5}, i == 4 ? u"2"_s : u"0"_s,
                              kArial9, Qt::AlignHCenter));
    }
    // Worked through the steps below, y becomes 154 for the base row, 162 for the rate, 175 for
    // the heading, 180 for the premium, 187 for the increased premium, 194 for the total, and 206,
    // 212 and 218 for the signer lines.
    double y = 146;
    captionedBox(d, u"pocet"_s, y, u"Počet zamestnancov"_s);
    // `y += 8` inside the argument moves y before the row is placed. Each later `y +=` in a call
    // works the same way.
    triple(d, {}, y += 8, u"Vymeriavací základ"_s);
    y += 8;
    d.push_back(rpt::rectangle(u"QRS_sadzba"_s, {0, y, kPageWidth, 11}));
    d.push_back(label(u"QRL_sadzba"_s, {2, y + 1.5, 110, 4}, u"Sadzba poistného vzťahujúca sa na činnosť"_s, kArial8));
    d.push_back(label(u"QRL_sadzba2"_s, {2, y + 5.5, 110, 4}, u"s najvyššou sadzbou poistného"_s, kArial8));
    d.push_back(rpt::rectangle(u"QRS_S1"_s, {140, y + 2.5, 18, 6}));
    d.push_back(filledLabel(u"QRLab_S1"_s, {140.5, y + 3.2, 17, 4.5}, kArial9, Qt::AlignHCenter));
    d.push_back(label(u"QRL_ciarka"_s, {159, y + 3.2, 2, 4.5}, u","_s, kArial9));
    d.push_back(rpt::rectangle(u"QRS_S2"_s, {161, y + 2.5, 18, 6}));
    d.push_back(filledLabel(u"QRLab_S2"_s, {161.5, y + 3.2, 17, 4.5}, kArial9, Qt::AlignHCenter));
    d.push_back(label(u"QRL_promile"_s, {181, y + 3.2, 8, 4.5}, u"‰"_s, kArial9));
    y += 13;
    d.push_back(label(u"QRL_odvod"_s, {0, y, kPageWidth, 4},
                      u"Odvod poistného za poistenie zodpovednosti zamestnávateľa za škodu"_s, kArial8b));
    triple(d, u"2"_s, y += 5, u"Poistné (2)"_s);
    // The increased-premium row has boxes drawn only as a caption and "Sk"; it has no filled
    // label, so nothing is written into it.
    d.push_back(rpt::rectangle(u"QRS_zvysene"_s, {0, y += 7, kPageWidth, 7}));
    d.push_back(label(u"QRL_zvysene"_s, {2, y + 1.5, 100, 4}, u"Zvýšené poistné (2)"_s, kArial8));
    d.push_back(label(u"QRL_zvysene_sk"_s, {181, y + 1.5, 8, 4}, u"Sk"_s, kArial8));
    triple(d, u"3"_s, y += 7, u"Poistné spolu"_s);
    y += 12;
    d.push_back(label(u"QRL_zostavil"_s, {0, y, 30, 4}, u"Výkaz zostavil:"_s, kArial8));
    d.push_back(filledLabel(u"QR_Vykaz_Zostavil"_s, {30, y, 90, 4.5}, kArial9));
    d.push_back(label(u"QRL_dna"_s, {0, y += 6, 30, 4}, u"Predložený dňa:"_s, kArial8));
    d.push_back(filledLabel(u"QR_Vykaz_Dna"_s, {30, y, 50, 4.5}, kArial9));
    d.push_back(label(u"QRL_tel"_s, {0, y += 6, 30, 4}, u"Číslo telefónu:"_s, kArial8));
    d.push_back(filledLabel(u"QR_Telefon"_s, {30, y, 50, 4.5}, kArial9));
    d.push_back(label(u"QRL_peciatka"_s, {100, y, 90, 4}, u"Odtlačok pečiatky zamestnávateľa a podpis oprávnenej osoby"_s,
                      kArial7));
    // The band ends 8 units below the last line, at 226 for the y trace above.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = y + 8,
                                    .items = std::move(d)});
    return l;
}

} // namespace REXPOI2

// true selects the newer way of counting the quarter in TReportInsurance.
TReportPOI2::TReportPOI2() : TReportInsurance(true) {}

void TReportPOI2::fillForm()
{
    using recap::setRecapBox;
    // The whole year: a form that printed only its last digit after fixed "200" would
    // show 2010 as 2000.
    setRecapBox(*this, u"QRLab_Rok"_s, QString::number(m_request.Obdobie / 100));
    // Without a firm row, the name, address, account, IČO and OKEČ boxes stay unfilled, while the
    // figures are still written.
    if (!T0_.isEmpty()) {
        const auto t = [&](const char *f) { return T0_.fieldByName(QString::fromLatin1(f)).asString().trimmed(); };
        for (const char *f : {"NAZOV", "ADR_ULICA", "ADR_CISLO", "ADR_PSC", "ADR_MESTO", "ICO", "OKEC"})
            setRecapBox(*this, QString::fromLatin1(f), t(f));
        const QString predcislo = t("PREDCISLO_U");
        // A prefix and number "19" and "123456" print as "19 - 123456"; without a prefix only the
        // number is printed.
        setRecapBox(*this, u"CALC_CISLO_U"_s, (predcislo.isEmpty() ? QString() : predcislo + u" - "_s) + t("CISLO_U"));
        setRecapBox(*this, u"CALC_BANKA_CISLO"_s, t("BANKA_U"));
    }
    setRecapBox(*this, u"pocet"_s, QString::number(m_figures.count));
    const auto trojica = [&](const QString &k, qint64 suma) {
        const auto r = REXPOI2::Rozdel_na_trojice(suma);
        setRecapBox(*this, u"QRLab_M"_s + k, r[0]);
        setRecapBox(*this, u"QRLab_T"_s + k, r[1]);
        setRecapBox(*this, u"QRLab_J"_s + k, r[2]);
    };
    // The gross wages are rounded to the nearest crown, so 123456.5 prints as 123457.
    trojica({}, std::llround(m_figures.n_brutto));
    // The premium is cast, so any fraction is cut off instead of rounded.
    trojica(u"2"_s, qint64(m_figures.premium));
    // The total repeats the premium because the increased-premium row is never filled.
    trojica(u"3"_s, qint64(m_figures.premium));
    const auto s = REXPOI2::rateInBoxes(m_figures.f_poistne);
    setRecapBox(*this, u"QRLab_S1"_s, s[0]);
    setRecapBox(*this, u"QRLab_S2"_s, s[1]);
    setRecapBox(*this, u"QR_Vykaz_Zostavil"_s, m_request.Vykaz_zostavil);
    setRecapBox(*this, u"QR_Vykaz_Dna"_s, m_request.Den_textom);
    setRecapBox(*this, u"QR_Telefon"_s, m_request.Telefon);
    // If the memo is found, its text is rebuilt with the statutory minimum for the period;
    // otherwise it keeps the text from the layout.
    if (auto *m = findAs<rpt::ReportLabel>(u"QRM_poucenie"_s))
        m->caption = REXPOI2::instructionMemo(MyConsts::Parametre(statutory::kMinLiabilityPremium).Hodnota);
}

} // namespace tarix::reports
