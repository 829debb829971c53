/*
 * Computes and prints the monthly unemployment-insurance statement. Sucty_vykazu sums the month's
 * pay records into Sumy, rebuilding the employer and guarantee contributions from grouped bases
 * and the highest rate per group. layoutFZ describes one detail band, adding the guarantee-fund
 * rows when asked. TReportFZ builds that form over the firm-header query T0_. On each run,
 * Otvor_data reopens T0_, recomputes Sumy and only then rewrites the rate captions and value boxes
 * by name.
 */
#include "reports/recap/rexfz1.h"

#include "core/helpers/address.h"
#include "core/helpers/periods.h"
#include "core/helpers/rounding.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/format/number_format.h"
#include "reports/recap/recap_blocks.h"
#include "reports/recap/rexfz1a.h"

#include <algorithm>

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace REXFZ1 {

namespace {

// p1 is the period, and p2..p3 is the inclusive range of centres. Only records with a contribution
// code above 0 are read.
const char kQ1[] = "select u_fondzam, f_firma_zps, n_zaklad_fz, fz_fondz, fz_garfond, zps, ztp, o_fondzam, f_fondz "
                   "from \":tarix_data:vyp\" where v_obdobie=:p1 and sid between :p2 and :p3 and u_fondzam>0";

// Base x rate per cent, any fraction of a crown up (decided on the decimal value).
double contribution(double zaklad, double sadzba)
{
    // For example, a base of 10010 at 2.75 gives 275.275, which becomes 276.
    return MyConsts::Zaokruhli_sumu(0, MyConsts::Up, zaklad * sadzba * 0.01);
}

} // namespace

Sumy Sucty_vykazu(db::Session &session, int obdobie, int sidOd, int sidDo, bool withGuaranteeFund)
{
    Sumy s;
    // Groups: A without and B with F_firma_zps; C and D the same for the guarantee-only code 5.
    double zakladA = 0, zakladB = 0, zakladC = 0, zakladD = 0;
    // The rates are maxima over the group's records, not averages, so a single record with a
    // higher rate sets the rate for the whole group.
    double sadzbaA = 0, sadzbaB = 0, garA = 0, garB = 0, sadzbaZamestnanca = 0;
    const db::SqlResult r = session.run(QString::fromLatin1(kQ1), {{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}});
    // Column indexes are looked up once, before the loop, instead of by name on every row.
    const auto stlpec = [&](const char *meno) { return r.requireColumn(QString::fromLatin1(meno)); };
    const int cU_fondzam = stlpec("u_fondzam"), cF_firma_zps = stlpec("f_firma_zps"), cN_zaklad_fz = stlpec("n_zaklad_fz"),
              cFz_fondz = stlpec("fz_fondz"), cFz_garfond = stlpec("fz_garfond"), cZps = stlpec("zps"),
              cZtp = stlpec("ztp"), cO_fondzam = stlpec("o_fondzam"), cF_fondz = stlpec("f_fondz");
    for (int i = 0; i < r.rowCount(); ++i) {
        const int kod = int(db::variantToInteger(r.value(i, cU_fondzam)));
        const bool zps = r.value(i, cF_firma_zps).toBool();
        const double zaklad = r.asFloat(i, cN_zaklad_fz);
        // Picks group A or B by the record's flag and raises that group's employer and guarantee
        // rates. Code 5 records share this, so group C is rated with A's rates and group D with
        // B's.
        const auto zvys = [&] {
            double &sadzba = zps ? sadzbaB : sadzbaA;
            double &gar = zps ? garB : garA;
            sadzba = std::max(sadzba, r.asFloat(i, cFz_fondz));
            gar = std::max(gar, r.asFloat(i, cFz_garfond));
        };
        // Codes other than 1, 3 and (with the guarantee fund) 5 add no employer base and do not
        // move any rate.
        if (kod == 1 || kod == 3) {
            (zps ? zakladB : zakladA) += zaklad;
            zvys();
        } else if (kod == 5 && withGuaranteeFund) {
            (zps ? zakladD : zakladC) += zaklad;
            zvys();
        }
        // Code 4 pays the employer's share too: its rate is not the employee's.
        if (kod >= 1 && kod <= 3)
            sadzbaZamestnanca = std::max(sadzbaZamestnanca, r.asFloat(i, cF_fondz));
        // The count, the base total and the employee total take every row the query returns,
        // whatever its code. This includes codes 2 and 4, which add no employer base.
        s.count += 1;
        if (r.value(i, cZps).toBool()) {
            s.disabledCount += 1;
            // Severe disability is counted only inside the ZPS count, so it never exceeds
            // disabledCount.
            if (r.value(i, cZtp).toBool())
                s.severeDisabilityCount += 1;
        }
        s.n_zaklad_fz += zaklad;
        s.o_fondzam += r.asFloat(i, cO_fondzam);
    }
    // A group with no records has a base of 0, so its contribution is 0 whatever rate it later
    // reports. For example, zakladA 50000 at sadzbaA 2.75 gives 1375.
    s.oz_fondzam = contribution(zakladA, sadzbaA);
    s.oz_fondzam1 = contribution(zakladB, sadzbaB);
    if (withGuaranteeFund) {
        // The guarantee base of each group adds code 5 bases to the code 1/3 bases: A+C at garA,
        // and B+D at garB.
        s.guaranteeContribution = contribution(zakladA + zakladC, garA);
        s.guaranteeContribution1 = contribution(zakladB + zakladD, garB);
    }
    const db::SqlResult rok =
        session.run(u"select f_fondz, fz_fondz, fz_fondz1, fz_garfond, fz_garfond1 from \":tarix_comm:setup\""_s);
    // A group without a rate of its own takes the year's.
    const auto pouzita = [&](double sadzba, const QString &rocna) {
        // A rate of 0 (no records, or all records at 0) is replaced by the named column of the
        // first setup row. If setup has no rows, the rate stays 0.
        return sadzba > 0 ? sadzba : rok.rowCount() ? rok.asFloat(0, rocna) : 0.0;
    };
    s.employeeRate = pouzita(sadzbaZamestnanca, u"f_fondz"_s);
    s.employerRate = pouzita(sadzbaA, u"fz_fondz"_s);
    s.employerRate1 = pouzita(sadzbaB, u"fz_fondz1"_s);
    s.guaranteeRate = pouzita(garA, u"fz_garfond"_s);
    s.guaranteeRate1 = pouzita(garB, u"fz_garfond1"_s);
    return s;
}

// The "0.##" format drops trailing zeros, so 1.0 prints as "1%" and 0.90 as "0,9%".
QString rateText(double rate) { return fmt::formatFloat(u"0.##", rate) + u'%'; }

QString sumLabel(double v) { return fmt::formatFloat(u"### ### ###", v); }

void Spusti_zostavu(const TMyReportParam &p)
{
    // Obdobie is year*100+month (Otvor_data splits it with /100 and %100). Every period before
    // 2000/05 therefore gets the form without the guarantee fund.
    if (p.Obdobie < 200005)
        reports::Spusti_zostavu<TReportFZ1>(p);
    else
        reports::Spusti_zostavu<TReportFZ1A>(p);
}

} // namespace REXFZ1

namespace {

using namespace recap;
using rpt::label;

// The guarantee variant adds a second title line, a section heading, the two guarantee rows and
// the total CALC_ODVOD_SPOLU, and it names its fund total CALC_ODVOD_FZ. The older variant ends
// with CALC_O_SPOLU instead.
rpt::LayoutDesc layoutFZ(bool withGuaranteeFund)
{
    rpt::LayoutDesc l;
    l.name = withGuaranteeFund ? u"TReportFZ1A"_s : u"TReportFZ1"_s;
    l.title = u"Mesačný výkaz o odvode príspevku na poistenie v nezamestnanosti"_s;
    l.previewZoom = 80;

    std::vector<rpt::LayoutItem> d{
        label(u"QRL_kod"_s, {150, 0, 40, 4}, withGuaranteeFund ? u"Prísp  (NÚP)  1-12"_s : u"P (MPSVR SR) 1-12"_s, kArial8,
              Qt::AlignRight),
        label(u"QRL_nadpis1"_s, {0, 5, kPageWidth, 6}, u"MESAČNÝ VÝKAZ O ODVODE PRÍSPEVKU NA POISTENIE V NEZAMESTNANOSTI"_s,
              kArial12b, Qt::AlignHCenter),
    };
    if (withGuaranteeFund)
        d.push_back(label(u"QRL_nadpis2"_s, {0, 11, kPageWidth, 6}, u"A PRÍSPEVKU DO GARANČNÉHO FONDU"_s, kArial12b,
                          Qt::AlignHCenter));
    d.push_back(label(u"QRL_za"_s, {60, 18, 20, 5}, u"za mesiac"_s, kArial9));
    d.push_back(filledLabel(u"MESIAC"_s, {80, 18, 34, 5}, kArial9b));
    d.push_back(filledLabel(u"V_ROK"_s, {114, 18, 16, 5}, kArial9b));
    // The labour office and the employer.
    d.push_back(rpt::rectangle(u"QRS_oup"_s, {0, 25, kPageWidth, 24}));
    d.push_back(label(u"QRL_oup"_s, {2, 26, 60, 4}, u"Okresný úrad práce"_s, kArial8b));
    d.push_back(filledLabel(u"OUP_NAZOV"_s, {2, 31, 120, 4.5}, kArial9));
    d.push_back(filledLabel(u"OUP_ULICA"_s, {2, 36, 120, 4.5}, kArial9));
    d.push_back(filledLabel(u"CALC_OUP_PSCMESTO"_s, {2, 41, 120, 4.5}, kArial9));
    d.push_back(label(u"QRL_ucet_oup"_s, {124, 26, 64, 8}, u"Účet, na ktorý odvádzateľ odvádza príspevky"_s, kArial7));
    d.push_back(filledLabel(u"FZ_UCET"_s, {124, 36, 64, 4.5}, kArial9));
    d.push_back(rpt::rectangle(u"QRS_firma"_s, {0, 51, kPageWidth, 42}));
    d.push_back(label(u"QRL_firma"_s, {2, 52, 120, 4}, u"Odvádzateľ príspevkov (zamestnávateľ)"_s, kArial8b));
    d.push_back(label(u"QRL_ico"_s, {2, 57, 20, 4}, u"IČO"_s, kArial8));
    d.push_back(filledLabel(u"ICO"_s, {24, 57, 40, 4.5}, kArial9));
    d.push_back(label(u"QRL_nazov"_s, {2, 63, 40, 4}, u"Názov a adresa"_s, kArial8));
    d.push_back(filledLabel(u"CALC_NAZOVADRESA"_s, {44, 63, 144, 4.5}, kArial9));
    d.push_back(label(u"QRL_vs"_s, {2, 70, 50, 4}, u"Číslo variabilného symbolu *"_s, kArial8));
    // Twelve variable-symbol boxes, each 6 wide, run from x 56 to 128 on the row of their caption.
    boxFields(d, u"VS"_s, 12, 56, 69, 6);
    d.push_back(label(u"QRL_ucet"_s, {2, 77, 52, 4}, u"Číslo účtu v peňažnom ústave"_s, kArial8));
    d.push_back(filledLabel(u"CALC_CISLOUCTU"_s, {56, 77, 90, 4.5}, kArial9));
    d.push_back(label(u"QRL_okec"_s, {2, 83, 20, 4}, u"OKEČ**"_s, kArial8));
    d.push_back(filledLabel(u"OKEC"_s, {24, 83, 30, 4.5}, kArial9));
    d.push_back(label(u"QRL_den"_s, {60, 83, 70, 4}, withGuaranteeFund ? u"Deň splatnosti príspevkov"_s
                                                          : u"Deň splatnosti príspevku na poistenie v nezamestnanosti"_s,
                      kArial8));
    d.push_back(filledLabel(u"FZ_DEN"_s, {134, 83, 20, 4.5}, kArial9));

    double y = 97;
    if (withGuaranteeFund) {
        d.push_back(label(u"QRL_oddiel"_s, {0, y, 40, 5}, u"I. ODDIEL"_s, kArial9b));
        y += 6;
        // The `y += 7` inside each argument moves y before the call, so rows are stacked 7 apart.
        // With the guarantee fund, 11 rows run from 103 to 173; without it, 8 rows run from 97 to
        // 146.
        captionedBox(d, u"CALC_POCET"_s, y, u"1. POČET PLATITEĽOV PRÍSPEVKU NA POISTENIE V NEZAMESTNANOSTI   ***"_s, u"osôb"_s);
        captionedBox(d, u"CALC_POCET_ZPS"_s, y += 7, u"z toho - 1.1. občanov so ZPS ****"_s);
        captionedBox(d, u"CALC_POCET_ZTP"_s, y += 7, u"           - 1.2. občanov so ZPS s ŤZP *****"_s);
        captionedBox(d, u"N_ZAKLAD_FZ"_s, y += 7, u"2. ÚHRN VYMERIAVACÍCH ZÁKLADOV (zamestnancov)"_s, u"Sk"_s);
        captionedBox(d, u"CALC_OZ_FONDZAM"_s, y += 7, u"3. PRÍSPEVOK NA POISTENIE V NEZAMESTNANOSTI - 3.1. platený zamestnávateľom"_s, u"Sk"_s);
        captionedBox(d, u"CALC_OZ_FONDZAM1"_s, y += 7, u"3.2. platený zamestnávateľom"_s, u"Sk"_s);
        captionedBox(d, u"O_FONDZAM"_s, y += 7, u"3.3. platený zamestnancom"_s, u"Sk"_s);
        captionedBox(d, u"CALC_ODVOD_FZ"_s, y += 7, u"4. ÚHRN (3.1. + 3.2. + 3.3.)"_s, u"Sk"_s, true);
        captionedBox(d, u"CALC_OZ_GARFOND"_s, y += 7, u"5. PRÍSPEVOK DO GARANČNÉHO FONDU - 5.1. platený zamestnávateľom"_s, u"Sk"_s);
        captionedBox(d, u"CALC_OZ_GARFOND1"_s, y += 7, u"5.2. platený zamestnávateľom"_s, u"Sk"_s);
        captionedBox(d, u"CALC_ODVOD_SPOLU"_s, y += 7, u"6. UHRADENÉ PRÍSPEVKY SPOLU (4. + 5.1. + 5.2. )"_s, u"Sk"_s, true);
    } else {
        captionedBox(d, u"CALC_POCET"_s, y, u"POČET PLATITEĽOV PRÍSPEVKU (zamestnancov),"_s);
        captionedBox(d, u"CALC_POCET_ZPS"_s, y += 7, u"- občanov so ZPS"_s);
        captionedBox(d, u"CALC_POCET_ZTP"_s, y += 7, u"- občanov so ZPS s ŤZP"_s);
        captionedBox(d, u"N_ZAKLAD_FZ"_s, y += 7, u"ÚHRN VYMERIAVACÍCH ZÁKLADOV (zamestnancov)"_s, u"Sk"_s);
        captionedBox(d, u"CALC_OZ_FONDZAM"_s, y += 7, u"PRÍSPEVOK NA POISTENIE  V NEZAMESTNANOSTI - platený zamestnávateľom"_s, u"Sk"_s);
        captionedBox(d, u"CALC_OZ_FONDZAM1"_s, y += 7, u"platený zamestnávateľom"_s, u"Sk"_s);
        captionedBox(d, u"O_FONDZAM"_s, y += 7, u"platený zamestnancom"_s, u"Sk"_s);
        captionedBox(d, u"CALC_O_SPOLU"_s, y += 7, u"UHRADENÝ PRÍSPEVOK SPOLU"_s, u"Sk"_s, true);
    }
    // The signature block starts 12 below the top of the last row, which leaves a gap of 5 under
    // that 7-high row.
    y += 12;
    d.push_back(label(u"QRL_predlozeny"_s, {0, y, 90, 4}, u"Predložený dňa:            (vyplní OÚP)"_s, kArial8));
    d.push_back(label(u"QRL_zostavil"_s, {100, y, 60, 4}, u"Výkaz zostavil  - Meno, podpis"_s, kArial8));
    d.push_back(filledLabel(u"QR_Vykaz_zostavil"_s, {100, y + 5, 90, 4.5}, kArial9));
    d.push_back(label(u"QRL_telefon"_s, {100, y + 11, 30, 4}, u"Telefónne číslo"_s, kArial8));
    d.push_back(filledLabel(u"QR_telefon"_s, {130, y + 11, 60, 4.5}, kArial9));
    d.push_back(label(u"QRL_peciatka"_s, {0, y + 20, kPageWidth, 4}, u"Odtlačok pečiatky a podpis oprávneného zástupcu"_s,
                      kArial8));
    // Height y+26 just covers the stamp line at y+20, which is 4 high. That gives 211 with the
    // guarantee fund and 184 without.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = y + 26,
                                    .items = std::move(d)});
    return l;
}

} // namespace

TReportFZ::TReportFZ(bool withGuaranteeFund) : m_withGuaranteeFund(withGuaranteeFund)
{
    m_frameWidths = kFrameWidths1And5;
    recap::prepareInformation(T0_);
    // The calculated fields are 100 wide, which is why T0_CalcFields cuts each of its texts to 100
    // characters.
    for (const char *f : {"CALC_NAZOVADRESA", "CALC_CISLOUCTU", "CALC_OUP_PSCMESTO"})
        T0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    T0_.onCalcFields = [this](db::DataSet &ds) { T0_CalcFields(ds); };
    m_t0Source.setDataSet(&T0_);
    mainDataSource = &m_t0Source;
    registerDataSource(u"T0_"_s, &m_t0Source);
    // The form is built from the layout, the shared social blocks and the field check of T0_. Only
    // after this do the named labels exist for findAs and setRecapBox.
    rpt::buildReportForm(*this, layoutFZ(withGuaranteeFund), social::socialBlocks(), checkFields({{&m_t0Source, &T0_}}));
    social::markFilledLabels(*this);
    // Stores the captions as built, before any rate is added, so setRateCaptions can rebuild them
    // from the plain text on each run instead of appending a rate again. Rows that this variant
    // lacks, such as the guarantee rows in FZ1, are skipped.
    for (const char *meno : {"CALC_OZ_FONDZAM", "CALC_OZ_FONDZAM1", "O_FONDZAM", "CALC_OZ_GARFOND", "CALC_OZ_GARFOND1"})
        if (const auto *l = findAs<rpt::ReportLabel>(u"QRL_"_s + QString::fromLatin1(meno)))
            m_rateCaptions.insert(l->name, l->caption);
}

void TReportFZ::setRateCaptions()
{
    const QHash<QString, double> sadzby{
        {u"QRL_CALC_OZ_FONDZAM"_s, Sumy.employerRate},   {u"QRL_CALC_OZ_FONDZAM1"_s, Sumy.employerRate1},
        {u"QRL_O_FONDZAM"_s, Sumy.employeeRate},         {u"QRL_CALC_OZ_GARFOND"_s, Sumy.guaranteeRate},
        {u"QRL_CALC_OZ_GARFOND1"_s, Sumy.guaranteeRate1},
    };
    // Each stored caption gets its rate in brackets. For example, "3.3. platený zamestnancom" with
    // an employee rate of 1 becomes "3.3. platený zamestnancom (1%)".
    for (auto it = m_rateCaptions.cbegin(); it != m_rateCaptions.cend(); ++it)
        recap::setRecapBox(*this, it.key(), it.value() + u" ("_s + REXFZ1::rateText(sadzby.value(it.key())) + u')');
}

TReportFZ::~TReportFZ() = default;

namespace {


} // namespace

void TReportFZ::T0_CalcFields(db::DataSet &ds)
{
    ds.setValue(u"CALC_NAZOVADRESA"_s,
                (recap::trimmedField(ds, "NAZOV") + u", "_s
                 + MyConsts::Text_adresy(recap::trimmedField(ds, "ADR_ULICA"), recap::trimmedField(ds, "ADR_CISLO"), recap::trimmedField(ds, "ADR_PSC"),
                                         recap::trimmedField(ds, "ADR_MESTO")))
                    .left(100));
    // The account prefix and its " - " appear only when a prefix exists. For example, prefix 19,
    // number 12345 and bank 0200 give "19 - 12345 / 0200".
    const QString predcislo = recap::trimmedField(ds, "PREDCISLO_U");
    ds.setValue(u"CALC_CISLOUCTU"_s, ((predcislo.isEmpty() ? QString() : predcislo + u" - "_s) + recap::trimmedField(ds, "CISLO_U")
                                      + u" / "_s + recap::trimmedField(ds, "BANKA_U"))
                                         .left(100));
    ds.setValue(u"CALC_OUP_PSCMESTO"_s, (recap::trimmedField(ds, "OUP_PSC") + u' ' + recap::trimmedField(ds, "OUP_MESTO")).left(100));
}

void TReportFZ::Otvor_data()
{
    using namespace recap;
    setRecapBox(*this, u"QR_Vykaz_zostavil"_s, m_request.Vykaz_zostavil);
    setRecapBox(*this, u"QR_telefon"_s, m_request.Telefon);
    // Closing before opening makes every run re-read the inf table.
    T0_.close();
    T0_.open();
    // Sumy has to be filled before setRateCaptions, because the captions state the rates Sumy
    // carries.
    Sumy = REXFZ1::Sucty_vykazu(T0_.session(), m_request.Obdobie, m_request.Stredisko_od, m_request.Stredisko_do, m_withGuaranteeFund);
    setRateCaptions();
    const auto suma = [&](const QString &meno, double v) { setRecapBox(*this, meno, REXFZ1::sumLabel(v)); };
    // For example, period 200103 prints the name of month 3 and the year 2001.
    setRecapBox(*this, u"MESIAC"_s, MyConsts::Nazov_mesiaca(m_request.Obdobie % 100, true));
    setRecapBox(*this, u"V_ROK"_s, QString::number(m_request.Obdobie / 100));
    setRecapBox(*this, u"CALC_POCET"_s, QString::number(Sumy.count));
    setRecapBox(*this, u"CALC_POCET_ZPS"_s, QString::number(Sumy.disabledCount));
    setRecapBox(*this, u"CALC_POCET_ZTP"_s, QString::number(Sumy.severeDisabilityCount));
    suma(u"N_ZAKLAD_FZ"_s, Sumy.n_zaklad_fz);
    suma(u"CALC_OZ_FONDZAM"_s, Sumy.oz_fondzam);
    suma(u"CALC_OZ_FONDZAM1"_s, Sumy.oz_fondzam1);
    suma(u"O_FONDZAM"_s, Sumy.o_fondzam);
    // CALC_ODVOD_FZ and CALC_O_SPOLU both take the employee share plus both employer shares, and
    // CALC_ODVOD_SPOLU also adds both guarantee shares. Each layout has only some of these boxes,
    // and setRecapBox ignores the rest.
    suma(u"CALC_ODVOD_FZ"_s, Sumy.fzContribution());
    suma(u"CALC_OZ_GARFOND"_s, Sumy.guaranteeContribution);
    suma(u"CALC_OZ_GARFOND1"_s, Sumy.guaranteeContribution1);
    suma(u"CALC_ODVOD_SPOLU"_s, Sumy.totalContribution());
    suma(u"CALC_O_SPOLU"_s, Sumy.fzContribution());
    // Header texts come from the current inf record after opening and are set only when a record
    // exists. Otherwise those boxes keep their earlier text.
    if (!T0_.isEmpty()) {
        for (const char *f : {"OUP_NAZOV", "OUP_ULICA", "CALC_OUP_PSCMESTO", "FZ_UCET", "ICO", "CALC_NAZOVADRESA",
                              "CALC_CISLOUCTU", "OKEC", "FZ_DEN"})
            setRecapBox(*this, QString::fromLatin1(f), recap::trimmedField(T0_, f));
        fillBoxes(*this, u"VS"_s, 12, recap::trimmedField(T0_, "FZ_VS"));
    }
}

void TReportFZ::Zatvor_data() { T0_.close(); }

// The report counts as empty when inf has no record, even if Sumy holds totals.
bool TReportFZ::hasData() const { return T0_.isActive() && !T0_.isEmpty(); }

} // namespace tarix::reports
