#include "reports/taxreport/report_vd2005a.h"

#include "core/firm_opening.h"
#include "core/helpers/address.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/form_data_pages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/xml_output.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/format/format.h"
#include "platform/shell/atomic_file.h"
#include "reports/number_texts.h"
#include "reports/taxreport/tax_blocks.h"
#include "reports/taxreport/xfdf_text.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace VD2005A {

// Integer division truncates toward zero, so n = 0 gives (-1)/4 = 0 and still one page; n = 4
// gives one page, n = 5 gives 4/4 + 1 = 2.
int pageCount(int n) { return (n - 1) / 4 + 1; }

// The months are only summed, so their order does not change the result; rows 0, 1, A and the two
// counts are taken straight from the yearly sums, the other rows from the months or from each
// other.
Statement computeFigures(const Input &in)
{
    Statement v;
    double E = 0;
    for (const MonthSums &m : in.months) {
        // t is the month's advances less its settlement. Example: advances 1000 and settlement
        // -200 give t = 1200 and R2 += 200; with a bonus of 300 the month adds 1200 - 300 = 900 to
        // R11. Advances 100, settlement 0 and bonus 250 give t = 100, so 150 goes to the
        // employer's bonus and R11 gets nothing. A month with t < 0 adds to neither.
        const double t = m.advances - m.settlement;
        // Underpayments of earlier settlements are withheld (negative), overpayments refunded.
        if (m.settlement <= 0)
            v.R2 += -m.settlement;
        else
            v.R3 += m.settlement;
        // A bonus beyond the month's own advances came from the employer's money.
        if (m.bonus - t > 0 && t >= 0)
            E += m.bonus - t;
        else if (t >= 0)
            v.R11 += t - m.bonus;
    }
    v.grossIncome = in.grossIncome;
    v.bonus = in.bonus;
    v.employerBonus = E;
    v.R1 = in.advances;
    // Row 5 = r.1 + r.2 - r.3; row 4 is left out of it because it is always printed as 0.
    v.R5 = v.R1 + v.R2 - v.R3;
    // Row 6 is minus the smaller of row 5 and the bonus, so row 7 is never negative: R5 = 1000
    // with bonus 300 gives R6 = -300 and R7 = 700; R5 = 200 with bonus 300 gives R6 = -200 and R7
    // = 0.
    v.R6 = v.R5 < in.bonus ? -v.R5 : -in.bonus;
    v.R7 = v.R5 + v.R6;
    // Rows 8 and 9 are zero, so row 10 (r.7 + r.8 - r.9) equals row 7. Part II's row 1 repeats row
    // 10 and its row 2 repeats row 11. A negative balance goes to the overpayment box (D3 / C2_3),
    // any other to the underpayment box (D4 / C2_4).
    v.R10 = v.R7;
    v.d1 = v.R10;
    v.d2 = v.R11;
    v.balance = v.d1 - v.d2;
    v.employees = in.employees;
    v.bonusEmployees = in.bonusEmployees;
    // With no employees the count is 0, yet part III is still reported as one page.
    v.partThreePages = pageCount(in.employees);
    return v;
}

// Every query is bound to :p1 = the year and reads the data alias.
Input loadInput(db::Session &session, int rok)
{
    const db::Params p{{u"p1"_s, rok}};
    Input v;
    const db::SqlResult q0 = session.run(
        u"select sum(d_preddavok) d_preddavok, sum(d_dan) d_dan, sum(d_bonus_cerpany) d_bonus_cerpany, "
        "sum(d_ciastzd+n_poist) d_ciastzd from vyp where v_rok = :p1"_s,
        p, core::kAliasData);
    // When the query gives no row the three sums stay 0; only the advances, the claimed bonus and
    // the income with insurance are taken from it.
    if (q0.rowCount()) {
        v.advances = q0.asFloat(0, u"d_preddavok"_s);
        v.bonus = q0.asFloat(0, u"d_bonus_cerpany"_s);
        v.grossIncome = q0.asFloat(0, u"d_ciastzd"_s);
    }
    // One row per month that has records, ordered by month; a month without records is absent from
    // the list rather than zero.
    const db::SqlResult q1 = session.run(
        u"select sum(d_preddavok) d_preddavok, sum(d_bonus_cerpany) d_bonus_cerpany, sum(d_vyrovnanie) d_vyrovnanie "
        "from vyp where v_rok=:p1 group by v_mesiac order by v_mesiac"_s,
        p, core::kAliasData);
    const int cPreddavok = q1.requireColumn(u"d_preddavok"_s), cBonus = q1.requireColumn(u"d_bonus_cerpany"_s),
              cVyrovnanie = q1.requireColumn(u"d_vyrovnanie"_s);
    for (int i = 0; i < q1.rowCount(); ++i)
        v.months.push_back({.settlement = q1.asFloat(i, cVyrovnanie),
                             .advances = q1.asFloat(i, cPreddavok),
                             .bonus = q1.asFloat(i, cBonus)});
    // The query groups by code_emp, so its row count is the number of distinct employees with
    // dan_vyrovnana = 0 and some tax base, bonus or advance above zero in the year.
    v.employees = session
              .run(u"select code_emp,count(*) from vyp where v_rok= :p1 and dan_vyrovnana = 0 and (d_ciastzd>0 or "
                   "d_bonus_cerpany>0 or d_preddavok>0) group by code_emp"_s,
                   p, core::kAliasData)
              .rowCount();
    // Same filter narrowed to a bonus above zero, so this count is never larger than the one
    // above.
    v.bonusEmployees = session
               .run(u"select code_emp,count(*) from vyp where v_rok= :p1 and dan_vyrovnana = 0 and d_bonus_cerpany > 0 "
                    "group by code_emp"_s,
                    p, core::kAliasData)
               .rowCount();
    return v;
}

// Reads the first row of inf and trims every text field. Without a row the heading stays empty and
// DATUM_RZP invalid, which leaves the settlement date out of the form-data file.
VdHeading loadHeading(db::Session &session)
{
    const db::SqlResult r = session.run(u"select * from inf"_s, {}, core::kAliasData);
    VdHeading h;
    if (r.rowCount() == 0)
        return h;
    const auto t = [&](const char *pole) { return r.asString(0, QString::fromLatin1(pole)).trimmed(); };
    h.DIC = t("DIC");
    h.DANOVY_URAD = t("DANOVY_URAD");
    h.TYP_ZEL = t("TYP_ZEL");
    h.FO_Surname = t("FO_Surname");
    h.FO_Name = t("FO_Name");
    h.FO_Titul_pred = t("FO_Titul_pred");
    h.NAZOV = t("NAZOV");
    h.ADR_ULICA = t("ADR_ULICA");
    h.ADR_CISLO = t("ADR_CISLO");
    h.ADR_PSC = t("ADR_PSC");
    h.ADR_MESTO = t("ADR_MESTO");
    h.ADR_TELEFON = t("ADR_TELEFON");
    h.ADR_FAX = t("ADR_FAX");
    h.DATUM_RZP = r.asDate(0, u"DATUM_RZP"_s);
    return h;
}

// Fields are written in one fixed order between xfdfBegin and xfdfEnd, and xfdfEnd receives the
// form's path sablona. Sums go through wholeNumberText, counts through QString::number.
QByteArray vdXfdf(int rok, const Statement &v, const VdHeading &h, const TMyReportParam &p, const QString &sablona)
{
    using tax_blocks::lastDigit;
    MyConsts::XmlText x;
    MyConsts::xfdfBegin(x);
    const auto pole = [&](const char *meno, const QString &hodnota) { x.Xml_pole(QString::fromLatin1(meno), hodnota); };
    // Druh_hlasenia_1 is always marked, and the three Datum_zistenia fields are always empty.
    pole("Druh_hlasenia_1", u"x"_s);
    pole("Druh_hlasenia_2", u" "_s);
    pole("Druh_hlasenia_3", u" "_s);
    pole("DIC", h.DIC);
    pole("Danovy_urad", h.DANOVY_URAD);
    pole("za_rok", lastDigit(rok));
    pole("Datum_zistenia_den", {});
    pole("Datum_zistenia_mesiac", {});
    pole("Datum_zistenia_rok", {});
    // Only TYP_ZEL exactly "FO" (already trimmed by loadHeading) fills the FO name fields; any
    // other value, empty included, fills PO_meno with NAZOV.
    if (h.TYP_ZEL == u"FO") {
        pole("FO_priezvisko", h.FO_Surname);
        pole("FO_meno", h.FO_Name);
        pole("FO_titul", h.FO_Titul_pred);
    } else {
        pole("PO_meno", h.NAZOV);
        pole("PO_pravna_forma", {});
    }
    pole("Sidlo_ulica", h.ADR_ULICA);
    pole("Sidlo_cislo", h.ADR_CISLO);
    pole("Sidlo_psc", h.ADR_PSC);
    pole("Sidlo_obec", h.ADR_MESTO);
    // Phone and fax are each split by Cisla_domu into beforeSlash and last, which fill the form's
    // two boxes per number.
    const MyConsts::HouseNumbers tel = MyConsts::Cisla_domu(h.ADR_TELEFON);
    pole("Sidlo_tel_p", tel.beforeSlash);
    pole("Sidlo_tel", tel.last);
    const MyConsts::HouseNumbers fax = MyConsts::Cisla_domu(h.ADR_FAX);
    pole("Sidlo_fax_p", fax.beforeSlash);
    pole("Sidlo_fax", fax.last);
    // An invalid DATUM_RZP writes none of the three fields, not even empty ones.
    if (h.DATUM_RZP.isValid()) {
        pole("Datum_zuctovania_den", fmt::formatDate(h.DATUM_RZP, u"dd"));
        pole("Datum_zuctovania_mes", fmt::formatDate(h.DATUM_RZP, u"MM"));
        pole("Datum_zuctovania_rok", lastDigit(h.DATUM_RZP.year()));
    }
    pole("C1_00", wholeNumberText(v.grossIncome));
    pole("C1_01", wholeNumberText(v.R1));
    pole("C1_02", wholeNumberText(v.R2));
    pole("C1_03", wholeNumberText(v.R3));
    pole("C1_04z", u" "_s);
    pole("C1_04", u"0"_s);
    pole("C1_05", wholeNumberText(v.R5));
    // The form holds the sign in a box of its own.
    if (v.R6 == 0) {
        pole("C1_06z", u" "_s);
        pole("C1_06", u"0"_s);
    } else if (v.R6 > 0) {
        pole("C1_06z", u"+"_s);
        pole("C1_06", wholeNumberText(v.R6));
    } else {
        pole("C1_06z", u"-"_s);
        pole("C1_06", wholeNumberText(-v.R6));
    }
    pole("C1_07", wholeNumberText(v.R7));
    pole("C1_08", u"0"_s);
    pole("C1_09", u"0"_s);
    pole("C1_10", wholeNumberText(v.R10));
    pole("C1_11", wholeNumberText(v.R11));
    pole("C1_A", wholeNumberText(v.bonus));
    pole("C1_B", wholeNumberText(v.bonus - v.employerBonus));
    pole("C1_C", wholeNumberText(v.employerBonus));
    pole("C1_D", wholeNumberText(v.employerBonus));
    pole("C2_1", wholeNumberText(v.d1));
    pole("C2_2", wholeNumberText(v.d2));
    // A negative balance fills C2_3 with its absolute value and a zero or positive one fills C2_4;
    // the other box gets "0", so the two boxes are never filled together.
    if (v.balance < 0) {
        pole("C2_3", wholeNumberText(-v.balance));
        pole("C2_4", u"0"_s);
    } else {
        pole("C2_3", u"0"_s);
        pole("C2_4", wholeNumberText(v.balance));
    }
    pole("pocet_zam", QString::number(v.employees));
    pole("pocet_zam_bonus", QString::number(v.bonusEmployees));
    pole("pocet_stran", QString::number(v.partThreePages));
    // The report date p.Den fills both the Datum and the Datum_vypr fields; an invalid date leaves
    // all six of them empty.
    const QString den = p.Den.isValid() ? QString::number(p.Den.day()) : QString();
    const QString mes = p.Den.isValid() ? QString::number(p.Den.month()) : QString();
    const QString r = p.Den.isValid() ? lastDigit(p.Den.year()) : QString();
    pole("Datum_den", den);
    pole("Datum_mes", mes);
    pole("Datum_rok", r);
    pole("Vypracoval", p.Vykaz_zostavil);
    pole("Datum_vypr_den", den);
    pole("Datum_vypr_mes", mes);
    pole("Datum_vypr_rok", r);
    const MyConsts::HouseNumbers kontakt = MyConsts::Cisla_domu(p.Telefon);
    pole("Tel_p", kontakt.beforeSlash);
    pole("tel", kontakt.last);
    MyConsts::xfdfEnd(x, sablona);
    return x.bytes();
}

QString xfdfName(int rok)
{
    return MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs) + u"RH1_"_s + QString::number(rok)
           + u".xfdf"_s;
}

QString pdfTemplate() { return core::Priecinok_formularov(core::appPaths().networkRoot) + u"rh2004.pdf"_s; }

void Export_xfdf(const TMyReportParam &p)
{
    // The local ProgressDisplay's destructor sets the progress to 100 on every way out of the
    // lambda, the early return after a refused write included.
    runGuarded([&] {
        struct ProgressDisplay {
            ~ProgressDisplay() { MyConsts::Zobraz_priebeh(100); }
        } progress;
        db::Session &session = *db::Session::defaultSession();
        // Obdobie / 100 drops the last two digits, e.g. 200412 gives 2004.
        const int rok = p.Obdobie / 100;
        const Statement v = computeFigures(loadInput(session, rok));
        const VdHeading h = loadHeading(session);
        MyConsts::OutputFiles subory{.input = pdfTemplate(), .output = xfdfName(rok)};
        // Kontrola_suborov decides through subory.writeAllowed whether the output may be written.
        // The figures and heading are already loaded by then, but nothing is written when writing
        // is refused.
        MyConsts::Kontrola_suborov(subory);
        if (!subory.writeAllowed)
            return;
        // The document is written whole through writeFileAtomically, and only then is it opened.
        shell::writeFileAtomically(subory.output, vdXfdf(rok, v, h, p, subory.input));
        MyConsts::Otvor_vytvoreny_subor(subory.output);
    });
}

} // namespace VD2005A

// ---- the printed form ---------------------------------------------------------------------------

namespace {

using namespace tax_blocks;
using rpt::label;

// The vertical positions are chained. Part I's stack starts at 43, and the part II heading sits 15
// rows of 9 below it plus 3, at 181. Part II's stack then starts at 187.
rpt::LayoutDesc layoutVD2005A()
{
    rpt::LayoutDesc l;
    l.name = u"TReportVD2005A"_s;
    l.title = u"Hlásenie o vyúčtovaní dane - časť I. a II."_s;
    l.previewZoom = 80;
    l.printIfEmpty = true;

    std::vector<rpt::LayoutItem> strana{
        label(u"QRL_nadpis"_s, {0, 0, kPageWidth, 6},
              u"HLÁSENIE o vyúčtovaní dane a o úhrne príjmov zo závislej činnosti"_s, kArial11b, Qt::AlignHCenter),
        label(u"QRL_DIC"_s, {0, 9, 10, 4.5}, u"DIČ"_s, kArial9b),
        filledLabel(u"QR_DIC"_s, {11, 9, 50, 4.5}, kArial9),
        label(u"QRL_za_rok"_s, {140, 9, 16, 4.5}, u"za rok "_s, kArial9b),
        filledLabel(u"QR_ROK"_s, {156, 9, 20, 4.5}, kArial9b),
        titleHeading(u"cast1"_s, u"Časť I. - Vyúčtovanie dane"_s, 15),
        label(u"QRL_Sk1"_s, {160, 15.8, 28, 4}, u"(v celých Sk)"_s, kArial8, Qt::AlignRight),
        rpt::Stack{.top = 22,
                   .width = kPageWidth,
                   .lines = {yearlyRow(u"R0"_s, u"0"_s,
                                    u"Zúčtované a vyplatené zdaniteľné príjmy zo závislej činnosti, vrátane zdaniteľných  "
                                    "príjmov zo sociálneho fondu v peňažnej aj v nepeňažnej forme za zdaňovacie obdobie, "
                                    "za ktoré sa hlásenie podáva"_s)}},
        rpt::rectangle(u"QRS_uhrnne"_s, {0, 31, kPageWidth, 12}),
        wrappedCaption(u"QRL_uhrnne"_s, {12, 31.6, 176, 11},
              u"Úhrnné údaje\nz podaných prehľadov o zrazených a odvedených preddavkoch na daň z príjmov zo závislej "
              "činnosti ( 5 zákona)\na o daňovom bonuse za celé zdaňovacie obdobie, za ktoré sa hlásenie podáva"_s,
              kArial7),
        rpt::Stack{
            .top = 43,
            .width = kPageWidth,
            .lines =
                {
                    yearlyRow(u"R1"_s, u"1"_s,
                           u"Zrazené preddavky  na  daň zo zúčtovaných  a  vyplatených zdaniteľných  miezd (vrátane "
                           "príjmov zo sociálneho fondu) v peňažnej aj v nepeňažnej forme za celé zdaňovacie obdobie"_s),
                    yearlyRow(u"R2"_s, u"2"_s,
                           u"Zrazené nedoplatky na dani z ročného zúčtovania za  predchádzajúce  zdaňovacie obdobie"_s),
                    yearlyRow(u"R3"_s, u"3"_s,
                           u"Vrátené preplatky na dani z ročného zúčtovania za  predchádzajúce  zdaňovacie obdobie"_s),
                    yearlyRow(u"R4"_s, u"4"_s,
                           u"Nedoplatky na dani (+) a preplatky na dani (-) za predchádzajúce zdaňovacie obdobia podľa  "
                           "§  40 zákona"_s),
                    yearlyRow(u"R5"_s, u"5"_s, u"Úhrn riadkov 1 až 4\n(r. 1 + r. 2 - r. 3 ±  r. 4)"_s),
                    yearlyRow(u"R6"_s, u"6"_s,
                           u"Priznaná a vyplatená suma daňového bonusu (-) a vybratá suma daňového bonusu (+), o ktorú "
                           "sa znižuje (zvyšuje) úhrnná suma preddavkov na daň a dane"_s),
                    yearlyRow(u"R7"_s, u"7"_s, u"Úhrn riadkov 5 a 6\n(r. 5 ±  r. 6)"_s),
                    yearlyRow(u"R8"_s, u"8"_s, u"Odvedené nedoplatky na dani z predchádzajúcich zdaňovacích období"_s),
                    yearlyRow(u"R9"_s, u"9"_s, u"Uplatnené preplatky na dani z predchádzajúcich zdaňovacích období"_s),
                    yearlyRow(u"R10"_s, u"10"_s, u"Odvodová povinnosť\n(r. 7 + r. 8 - r. 9)"_s),
                    yearlyRow(u"R11"_s, u"11"_s, u"Odvedené"_s),
                    yearlyRow(u"RA"_s, u"A"_s, u"Celková vyplatená suma daňového bonusu"_s),
                    yearlyRow(u"RB"_s, u"B"_s,
                           u"Suma daňového bonusu vyplatená z úhrnu zrazených preddavkov na daň a dane"_s),
                    yearlyRow(u"RC"_s, u"C"_s, u"Suma daňového bonusu vyplatená z prostriedkov zamestnávateľa"_s),
                    yearlyRow(u"RD"_s, u"D"_s,
                           u"Suma vyplateného daňového bonusu vyžiadaná od miestne príslušného správcu dane na "
                           "poukázanie"_s),
                },
        },
        // Part II below the fifteen rows of part I.
        titleHeading(u"cast2"_s, u"Časť II. - Výpočet odvodovej povinnosti"_s, 43 + 15 * 9 + 3),
        label(u"QRL_Sk2"_s, {160, 43 + 15 * 9 + 3.8, 28, 4}, u"(v celých Sk)"_s, kArial8, Qt::AlignRight),
        rpt::Stack{
            .top = 43 + 15 * 9 + 9,
            .width = kPageWidth,
            .lines =
                {
                    yearlyRow(u"D1"_s, u"1"_s,
                           u"Na preddavkoch na daň a na dani malo byť za zdaňovacie obdobie odvedené        r. 10 (časť "
                           "I.)"_s),
                    yearlyRow(u"D2"_s, u"2"_s,
                           u"Skutočne odvedené preddavky na daň a daň za zdaňovacie obdobie                 r. 11 (časť "
                           "I.)"_s),
                    yearlyRow(u"D3"_s, u"3"_s, u"Preplatok (-)\nrozdiel r. 1 a r. 2 < 0"_s),
                    yearlyRow(u"D4"_s, u"4"_s, u"Nedoplatok (+)\nrozdiel r. 1 a r. 2 > 0"_s),
                    yearlyRow(u"N"_s, {}, u"Počet zamestnancov uvedených v časti III."_s, 7),
                    yearlyRow(u"NB"_s, {}, u"Z toho zamestnanci, ktorým bol vyplatený daňový bonus"_s, 7),
                    yearlyRow(u"P"_s, {}, u"Počet strán časti III."_s, 7),
                },
        },
    };

    // The whole form is a single page-header band, which is why printIfEmpty is set. Its height
    // 187 + 4·9 + 3·7 + 1 = 245 covers part II's four 9-high rows and three 7-high count rows.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader,
                                    .name = u"PageHeaderBand1"_s,
                                    .height = 43 + 15 * 9 + 9 + 4 * 9 + 3 * 7 + 1,
                                    .items = std::move(strana)});
    return l;
}

} // namespace

// Frame widths are set before buildReportForm creates the controls from the layout and the tax
// blocks, and markFilledLabels runs only once they exist.
TReportVD2005A::TReportVD2005A()
{
    m_frameWidths = kFrameWidths1And8;
    rpt::buildReportForm(*this, layoutVD2005A(), tax_blocks::taxBlocks());
    tax_blocks::markFilledLabels(*this);
}

// Recomputes on every open and keeps the result in Vysledok; both the figures and the DIC are read
// through the default session.
void TReportVD2005A::Priprav_zostavu()
{
    using tax_blocks::setBlock;
    using tax_blocks::sumLabel;
    const int rok = m_request.Obdobie / 100;
    Vysledok = VD2005A::computeFigures(VD2005A::loadInput(*db::Session::defaultSession(), rok));
    const VD2005A::Statement &v = Vysledok;
    setBlock(*this, u"QR_DIC"_s, VD2005A::loadHeading(*db::Session::defaultSession()).DIC);
    setBlock(*this, u"QR_ROK"_s, QString::number(rok));
    // Each pair names a value label of the layout and its number, and every value, counts
    // included, is printed through sumLabel. D3 and D4 split the balance exactly as C2_3 and C2_4
    // do in vdXfdf.
    const std::pair<const char16_t *, double> riadky[] = {
        {u"R0", v.grossIncome},   {u"R1", v.R1},  {u"R2", v.R2},  {u"R3", v.R3},        {u"R4", 0},   {u"R5", v.R5},
        {u"R6", v.R6},  {u"R7", v.R7},  {u"R8", 0},     {u"R9", 0},           {u"R10", v.R10}, {u"R11", v.R11},
        {u"RA", v.bonus},   {u"RB", v.bonus - v.employerBonus}, {u"RC", v.employerBonus}, {u"RD", v.employerBonus},       {u"D1", v.d1}, {u"D2", v.d2},
        {u"D3", v.balance < 0 ? -v.balance : 0}, {u"D4", v.balance >= 0 ? v.balance : 0},
        {u"N", v.employees},    {u"NB", v.bonusEmployees},  {u"P", v.partThreePages},
    };
    for (const auto &[meno, hodnota] : riadky)
        setBlock(*this, QString::fromUtf16(meno), sumLabel(hodnota));
}

} // namespace tarix::reports
