/*
 * Computes and prints the quarterly statement of the statutory liability insurance. Quarter
 * helpers turn a YYYYMM period into its quarter. Poistne turns gross wages and a per-mille rate
 * into a rounded-down premium with a minimum, and computeFigures queries the quarter's three
 * months for headcount, gross and rate. TReportInsurance opens the firm information, refuses
 * months that do not end a quarter, computes the figures, then lets the subclass's fillForm write
 * the boxes of the older or newer form.
 */
#include "reports/recap/rexpoi.h"

#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/parameters.h"
#include "core/helpers/rounding.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/format/number_format.h"
#include "reports/recap/recap_blocks.h"
#include "reports/recap/rexpoi2.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace REXPOI {

bool quarterEnd(int obdobie)
{
    const int m = obdobie % 100;
    // For example, 200406 is true and 200405 is false.
    return m == 3 || m == 6 || m == 9 || m == 12;
}

int quarterFirstMonth(int obdobie)
{
    const int m = obdobie % 100;
    // For example, 200405 gives (4/3)*3+1=4, so 200404, and 200412 gives 200410. Since the first
    // month is at most 10, adding 2 always stays within the same year.
    return (obdobie / 100) * 100 + ((m - 1) / 3) * 3 + 1;
}

double Poistne(double brutto, double promile, double minimum)
{
    // Brutto times the per-mille rate, rounded down with 0 as the first rounding setting. For
    // example, 1 000 000 at 3 per mille gives 3000. The minimum is applied after rounding.
    const double p = MyConsts::Zaokruhli_sumu(0, MyConsts::Down, brutto * promile * 0.001);
    return p < minimum ? minimum : p;
}

PoiData computeFigures(db::Session &session, int obdobie, bool newForm)
{
    // The older form counts the health-insured and sums the listed wage parts of the
    // sickness-insured; the newer one every employee and the gross less both agreements.
    // A blank part counts as 0 rather than dropping the employee's whole wage from the sum.
    const QString sql = newForm
        ? u"select (select count(distinct code_emp) from vyp where v_obdobie between :p1 and :p2) pocet, "
          "(select sum(ifnull(n_brutto, 0)-ifnull(n_dohody_ovp, 0)-ifnull(n_dohody_opc, 0)) from vyp where v_obdobie "
          "between :p1 and :p2) n_brutto, "
          "inf.f_poistne from inf"_s
        : u"select (select count(distinct code_emp) from vyp where v_obdobie between :p1 and :p2 and u_zdrav>0) pocet, "
          "(select sum(ifnull(V_PLAT, 0) + ifnull(N_premie, 0) + ifnull(N_odmeny, 0) + ifnull(N_priplat, 0) + "
          "ifnull(N_Nahrada, 0) + ifnull(N_HOLIDAY, 0) + ifnull(N_SVIATOK, 0) + ifnull(N_Jednoraz1, 0) + "
          "ifnull(N_Jednoraz2, 0)) from vyp where v_obdobie between :p1 and :p2 and u_nemoc>0) n_brutto, "
          "inf.f_poistne from inf"_s;
    // The query covers the quarter's first month through first+2, such as 200410 to 200412.
    const int od = quarterFirstMonth(obdobie);
    const db::SqlResult r = session.run(sql, {{"p1", od}, {"p2", od + 2}}, core::kAliasData);
    PoiData u;
    // Without a row, all figures stay 0 and the premium falls back to the minimum parameter
    // whenever that is above 0.
    if (r.rowCount() > 0) {
        u.count = int(r.asInteger(0, u"pocet"_s));
        u.n_brutto = r.asFloat(0, u"n_brutto"_s);
        u.f_poistne = r.asFloat(0, u"f_poistne"_s);
    }
    u.premium = Poistne(u.n_brutto, u.f_poistne, MyConsts::Parametre(statutory::kMinLiabilityPremium).Hodnota);
    return u;
}

// Periods from 200201 use the newer form's query.
PoiData computeFigures(db::Session &session, int obdobie) { return computeFigures(session, obdobie, obdobie >= 200201); }

} // namespace REXPOI

namespace {

using namespace recap;
using rpt::label;

rpt::LayoutDesc layoutPOI()
{
    rpt::LayoutDesc l;
    l.name = u"TReportPOI"_s;
    l.title = u"Výkaz zákonného poistenia zodpovednosti organizácie za škodu"_s;
    l.previewZoom = 80;
    std::vector<rpt::LayoutItem> d{
        label(u"QRL_poistovna"_s, {0, 0, kPageWidth, 5}, u"SLOVENSKÁ POISŤOVŇA, a.s."_s, kArial9b),
        label(u"QRL_nadpis"_s, {0, 8, kPageWidth, 6}, u"V Ý K A Z"_s, kArial12b, Qt::AlignHCenter),
        label(u"QRL_nadpis2"_s, {0, 15, kPageWidth, 5}, u"zákonného poistenia zodpovednosti organizácie za škodu v zmysle"_s,
              kArial9, Qt::AlignHCenter),
        label(u"QRL_nadpis3"_s, {0, 20, kPageWidth, 5},
              u"§ 205 d) Zákonníka práce, vyhlášky Ministerstva financií SR č. 280 / 1993 Z. z."_s, kArial9,
              Qt::AlignHCenter),
        label(u"QRL_stvrtrok"_s, {30, 28, 130, 5},
              u"Kalendárny štvrťrok .........................   rok ..................."_s, kArial9),
        filledLabel(u"QRLab_stvrtrok"_s, {70, 27.5, 16, 5}, kArial9b, Qt::AlignHCenter),
        filledLabel(u"QRLab_rok"_s, {105, 27.5, 22, 5}, kArial9b, Qt::AlignHCenter),
    };
    // y is the running top of the next box. Each box sits 7 below the previous one, with an extra
    // gap before the numbered items, and the band ends 12 below the last box.
    double y = 37;
    captionedBox(d, u"nazov"_s, y, u"Poistený"_s);
    captionedBox(d, u"CALC_ULICA"_s, y += 7, u"Adresa: ulica"_s);
    captionedBox(d, u"adr_mesto"_s, y += 7, u"mesto"_s);
    captionedBox(d, u"adr_psc"_s, y += 7, u"PSČ"_s);
    captionedBox(d, u"ico"_s, y += 7, u"Identifikačné číslo"_s);
    captionedBox(d, u"okec"_s, y += 7, u"Druh činnosti (OKEČ - kód)"_s);
    captionedBox(d, u"CALC_CISLO_U"_s, y += 7, u"Číslo účtu poisteného"_s);
    y += 11;
    captionedBox(d, u"pocet"_s, y, u"1. Počet pracovníkov"_s);
    captionedBox(d, u"n_brutto"_s, y += 7, u"2. Hrubé mzdy a odmeny zúčtované všetkým pracovníkom podľa údajov účtovníctva"_s,
           u"Sk"_s);
    captionedBox(d, u"f_poistne"_s, y += 7, u"3. Sadzba poistného podľa druhu činnosti v promile"_s, u"‰"_s);
    captionedBox(d, u"CALC_POISTNE"_s, y += 7, u"4. Poistné  (bod 2 x bod 3) / 1000"_s, u"Sk"_s, true);
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = y + 12,
                                    .items = std::move(d)});
    return l;
}

} // namespace

// The flag chooses both the layout (REXPOI2's or this file's) and, in Otvor_data, which query
// computes the figures.
TReportInsurance::TReportInsurance(bool newForm) : m_newForm(newForm)
{
    m_frameWidths = kFrameWidths1And5;
    recap::prepareInformation(T0_);
    m_t0Source.setDataSet(&T0_);
    mainDataSource = &m_t0Source;
    registerDataSource(u"T0_"_s, &m_t0Source);
    rpt::buildReportForm(*this, newForm ? REXPOI2::layoutPOI2() : layoutPOI(), social::socialBlocks(),
                         checkFields({{&m_t0Source, &T0_}}));
    social::markFilledLabels(*this);
}

TReportInsurance::~TReportInsurance() = default;

void TReportInsurance::Zobraz_zostavu()
{
    // A month that does not end a quarter gets an error message, and the report is not shown.
    if (!REXPOI::quarterEnd(m_request.Obdobie)) {
        MyConsts::Sprava_chyba(Msg(65107));
        return;
    }
    TReport::Zobraz_zostavu();
}

void TReportInsurance::Otvor_data()
{
    T0_.close();
    T0_.open();
    m_figures = REXPOI::computeFigures(T0_.session(), m_request.Obdobie, m_newForm);
    // For example, month 8 gives (8-1)/3+1=3.
    const int q = (m_request.Obdobie % 100 - 1) / 3 + 1;
    recap::setRecapBox(*this, u"QRLab_stvrtrok"_s, QString::number(q));
    // Called last, so fillForm sees both the reopened information dataset and the fresh figures.
    fillForm();
}

void TReportInsurance::Zatvor_data() { T0_.close(); }

TReportPOI::TReportPOI() : TReportInsurance(false) {}

void TReportPOI::fillForm()
{
    using recap::setRecapBox;
    setRecapBox(*this, u"QRLab_rok"_s, QString::number(m_request.Obdobie / 100));
    // The firm's details are filled only when the information dataset has a row; the four figures
    // below are filled either way.
    if (!T0_.isEmpty()) {
        for (const char *f : {"nazov", "adr_mesto", "adr_psc", "ico", "okec"})
            setRecapBox(*this, QString::fromLatin1(f), recap::trimmedField(T0_, f));
        const QString ulica = recap::trimmedField(T0_, "adr_ulica"), cislo = recap::trimmedField(T0_, "adr_cislo");
        // The house number is appended after a space only when present, so a blank number leaves
        // just the street.
        setRecapBox(*this, u"CALC_ULICA"_s, cislo.isEmpty() ? ulica : ulica + u' ' + cislo);
        const QString predcislo = recap::trimmedField(T0_, "predcislo_u");
        // An account prefix is written with " - " only when present; it is followed by the account
        // number, " / " and the bank code.
        setRecapBox(*this, u"CALC_CISLO_U"_s, (predcislo.isEmpty() ? QString() : predcislo + u" - "_s) + recap::trimmedField(T0_, "cislo_u")
                                             + u" / "_s + recap::trimmedField(T0_, "banka_u"));
    }
    setRecapBox(*this, u"pocet"_s, QString::number(m_figures.count));
    setRecapBox(*this, u"n_brutto"_s, fmt::formatFloat(u"### ### ##0.00", m_figures.n_brutto));
    setRecapBox(*this, u"f_poistne"_s, fmt::formatFloat(u"0.00", m_figures.f_poistne));
    // The premium is shown without decimals, matching the whole-unit rounding in Poistne.
    setRecapBox(*this, u"CALC_POISTNE"_s, fmt::formatFloat(u"0", m_figures.premium));
}

} // namespace tarix::reports
