/*
 * Computes each health insurer's premium totals from the payroll records of one period and centre
 * range, and prints the monthly payer statement with one page per insurer. computeFigures runs a
 * single records query ordered by insurer and groups consecutive rows into one HealthSums per
 * insurer. Pripocitaj_zaznam adds each record into its centre's row. closeStatement then sums row
 * 0 and, up to 2004, recomputes the employer's premium from the whole base. TReportZP opens Q0_
 * with one row per insurer and Q1_ with the firm header; before each detail band prints, it
 * recomputes that insurer's statement and writes the amounts and rate captions into the labels.
 */
#include "reports/health/rexzp.h"

#include "core/helpers/address.h"
#include "core/helpers/rounding.h"
#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/format/format_pattern.h"
#include "platform/format/number_format.h"
#include "platform/report/description.h"
#include "reports/report_fonts.h"
#include "reports/report_query.h"
#include "reports/social/social_blocks.h"

#include <algorithm>
#include <optional>

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace tarix::reports::social;
using rpt::dbText;
using rpt::label;

namespace RexZP {

namespace {

// The exists subquery does not depend on the outer row, so it admits either every record of the
// range with kzp not 0 or none of them. The per-record u_zdrav check happens later, in
// Pripocitaj_zaznam. Ordering by kzp keeps each insurer's rows together, which the grouping in
// computeFigures depends on.
QString recordsText(bool jednaPoistovna)
{
    // An insurer is reported when any record of the range is insured at all.
    return u"select kzp, sid, u_zdrav, zps, n_zaklad_zp, o_zdravot, oz_zdravot, fz_zdravot, f_zdravot "
           u"from \":tarix_data:vyp\" v where v_obdobie=:p1 and sid between :p2 and :p3 and kzp<>0 "
           u"and exists (select 1 from \":tarix_data:vyp\" where v_obdobie=:p1 and sid between :p2 and :p3 "
           u"and u_zdrav>0)"_s
           + (jednaPoistovna ? u" and kzp=:p4"_s : QString()) + u" order by kzp, code_emp"_s;
}

// The columns of recordsText's rows, taken by name once per result.
struct RecordColumns {
    // Looks up all nine column indexes by name once per result, so the per-row accessors in
    // Pripocitaj_zaznam take plain ints.
    explicit RecordColumns(const db::SqlResult &r)
        : kzp(r.requireColumn(u"kzp"_s)), sid(r.requireColumn(u"sid"_s)), u_zdrav(r.requireColumn(u"u_zdrav"_s)),
          zps(r.requireColumn(u"zps"_s)), n_zaklad_zp(r.requireColumn(u"n_zaklad_zp"_s)),
          o_zdravot(r.requireColumn(u"o_zdravot"_s)), oz_zdravot(r.requireColumn(u"oz_zdravot"_s)),
          fz_zdravot(r.requireColumn(u"fz_zdravot"_s)), f_zdravot(r.requireColumn(u"f_zdravot"_s))
    {
    }
    int kzp, sid, u_zdrav, zps, n_zaklad_zp, o_zdravot, oz_zdravot, fz_zdravot, f_zdravot;
};

// Adds record i into its centre's row of s, with zps true choosing group B. Only u_zdrav 1 to 5 is
// counted. Every counted record adds its base and one person. u_zdrav 3 skips the employee's part
// and rate, and only 1 and 3 add the employer's base, part and rate. Example: u_zdrav 3, zps
// false, base 500 adds 500 to Zaklad_a and to Zaklad_oz_a, 1 to Pocet_a and the employer's part to
// Oz_zdravot_a, but nothing to O_zdravot_a.
void Pripocitaj_zaznam(HealthSums &s, const db::SqlResult &r, const RecordColumns &c, int i)
{
    const qint64 u = r.asInteger(i, c.u_zdrav);
    // Zero, negative and values above 5 drop the record entirely: no base is added and no person
    // is counted.
    if (u < 1 || u > 5)
        return;
    // The row is looked up before anything is added, so a centre outside 1..99 throws before this
    // record changes any total.
    Suma_ZP &row = s.centerRow(r.asInteger(i, c.sid));
    const bool b = r.asBoolean(i, c.zps);
    const double zaklad = r.asFloat(i, c.n_zaklad_zp);
    (b ? row.Zaklad_b : row.Zaklad_a) += zaklad;
    if (u != 3) {
        (b ? row.O_zdravot_b : row.O_zdravot_a) += r.asFloat(i, c.o_zdravot);
        double &sadzba = b ? s.employeeRateB : s.employeeRateA;
        // The largest employee rate met is kept, not the last one; the page caption shows it.
        sadzba = std::max(sadzba, r.asFloat(i, c.f_zdravot));
    }
    (b ? row.Pocet_b : row.Pocet_a) += 1;
    // Only u_zdrav 1 and 3 count toward the employer's share. Before 2005 these bases feed the
    // recomputation in closeStatement.
    if (u == 1 || u == 3) {
        (b ? row.Zaklad_oz_b : row.Zaklad_oz_a) += zaklad;
        (b ? row.Oz_zdravot_b : row.Oz_zdravot_a) += r.asFloat(i, c.oz_zdravot);
        double &sadzba = b ? s.employerRateB : s.employerRateA;
        // The largest employer rate met is kept; closeStatement multiplies it by the whole base,
        // so one record at a higher rate raises the premium for the whole base.
        sadzba = std::max(sadzba, r.asFloat(i, c.fz_zdravot));
    }
}

void closeStatement(HealthSums &s, int obdobie)
{
    s.sumRow0();
    // The period is compared as obdobie / 100, so 200412 gives 2004 and is recomputed, while
    // 200501 gives 2005 and keeps the summed per-record parts.
    if (obdobie / 100 > 2004)
        return;
    // Up to 2004 the employer's premium is owed on the insurer's whole base, rounded up once.
    Suma_ZP &r = s.Sumy[0];
    // Only row 0's employer parts are replaced; the centre rows keep their per-record sums.
    // Example: Zaklad_oz_a 12345.5 at rate 10 gives 1234.55, which is then rounded with
    // MyConsts::Up at 0.
    r.Oz_zdravot_a = MyConsts::Zaokruhli_sumu(0, MyConsts::Up, r.Zaklad_oz_a * s.employerRateA * 0.01);
    r.Oz_zdravot_b = MyConsts::Zaokruhli_sumu(0, MyConsts::Up, r.Zaklad_oz_b * s.employerRateB * 0.01);
}

std::vector<HealthSums> computeFigures(db::Session &session, int obdobie, int sidOd, int sidDo, std::optional<int> kzp)
{
    // p4 is bound only when recordsText adds the kzp filter, so the bound parameters match the
    // SQL.
    db::Params params{{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}};
    if (kzp)
        params.set(u"p4"_s, *kzp);
    const db::SqlResult r = session.run(recordsText(kzp.has_value()), params);
    const RecordColumns c(r);
    std::vector<HealthSums> out;
    for (int i = 0; i < r.rowCount(); ++i) {
        const int k = int(r.asInteger(i, c.kzp));
        // Because the rows arrive ordered by kzp, a change of kzp starts a new statement. Without
        // that order, one insurer would be split into several entries.
        if (out.empty() || out.back().kzp != k) {
            out.emplace_back();
            out.back().kzp = k;
        }
        Pripocitaj_zaznam(out.back(), r, c, i);
    }
    // Each statement is closed only after all rows are read, so row 0 and the pre-2005 employer
    // premium see complete centre rows.
    for (HealthSums &s : out)
        closeStatement(s, obdobie);
    return out;
}

} // namespace

std::vector<HealthSums> computeStatements(db::Session &session, int obdobie, int sidOd, int sidDo)
{
    return computeFigures(session, obdobie, sidOd, sidDo, std::nullopt);
}

// Runs the single-insurer query. When kzp has no records, it returns an all-zero statement
// carrying kzp, so the caller always gets a statement for the insurer it asked for.
HealthSums Spocitaj_poistovnu(db::Session &session, int obdobie, int sidOd, int sidDo, int kzp)
{
    std::vector<HealthSums> v = computeFigures(session, obdobie, sidOd, sidDo, kzp);
    if (!v.empty())
        return v.front();
    HealthSums s;
    s.kzp = kzp;
    return s;
}

QString employeeLabel(int obdobie)
{
    return obdobie >= 200100 ? u"zamestnanec  4,0%"_s : u"zamestnanec  3,7%"_s;
}

} // namespace RexZP

namespace {

// A caption with its value beside it; the value is a label the set-up fills (tag 1) or a
// field.
void captionedValue(std::vector<rpt::LayoutItem> &items, const QString &meno, const QString &popis, double x, double y,
            double sirkaPopisu, double sirkaHodnoty, const QString &pole = {})
{
    // The caption is named QRL_ plus meno. A value label keeps meno itself and a field gets QRDB_,
    // so DetailBand1BeforePrint finds the values as V1..V12 and their captions as QRL_V5 and
    // QRL_V10.
    items.push_back(label(u"QRL_"_s + meno, {x, y, sirkaPopisu, 4.5}, popis, kArial8));
    if (pole.isEmpty()) {
        rpt::ControlDesc h = label(meno, {x + sirkaPopisu + 1, y, sirkaHodnoty, 4.5}, {}, kArial9b, Qt::AlignRight);
        // Tag 1 separates labels that are filled at run time from fixed captions; markFilledLabels
        // goes over the built form in the constructor.
        h.tag = 1;
        items.push_back(h);
    } else {
        items.push_back(dbText(u"QRDB_"_s + meno, {x + sirkaPopisu + 1, y, sirkaHodnoty, 4.5}, pole, kArial9));
    }
}

rpt::LayoutDesc layoutZP()
{
    rpt::LayoutDesc l;
    l.name = u"TReportZP"_s;
    l.title = u"Mesačný výkaz platiteľa poistného"_s;
    l.previewZoom = 80;
    // The payer block's frame spans y 29 to 79 and the premium block's frame spans y 83 to 195.
    std::vector<rpt::LayoutItem> s{
        dbText(u"QRDB_nazov_zp"_s, {0, 0, kPageWidth, 6}, u"nazov_zp"_s, kArial12b, Qt::AlignHCenter),
        dbText(u"QRDB_ca_nadpis1"_s, {0, 7, kPageWidth, 5}, u"ca_nadpis1"_s, kArial9, Qt::AlignHCenter),
        label(u"QRL_nadpis"_s, {0, 14, kPageWidth, 6}, u"MESAČNÝ VÝKAZ PLATITEĽA POISTNÉHO"_s, kArial12b, Qt::AlignHCenter),
        dbText(u"QRDB_ca_obdobie"_s, {0, 21, kPageWidth, 5}, u"ca_obdobie"_s, kArial9b, Qt::AlignHCenter),
        rpt::rectangle(u"QRS_platitel"_s, {0, 29, kPageWidth, 50}),
        label(u"QRL_platitel"_s, {2, 30, 100, 5}, u"údaje o platiteľovi"_s, kArial10b),
    };
    captionedValue(s, u"CALC_FIRMA"_s, u"názov platiteľa poistného"_s, 2, 37, 60, 125, u"CALC_FIRMA"_s);
    captionedValue(s, u"CALC_ADRESA"_s, u"adresa platiteľa poistného"_s, 2, 44, 60, 125, u"Q1_.CALC_ADRESA"_s);
    captionedValue(s, u"ICO"_s, u"variabilný symbol (IČO)"_s, 2, 51, 60, 125, u"Q1_.ICO"_s);
    s.push_back(label(u"QRL_kontakt"_s, {2, 58, 60, 4.5}, u"kontaktná osoba"_s, kArial8));
    rpt::ControlDesc kontakt = label(u"QR_kontakt_osoba"_s, {63, 58, 125, 4.5}, {}, kArial9);
    kontakt.tag = 1;
    s.push_back(kontakt);
    captionedValue(s, u"CALC_CISLO_UCTU"_s, u"bankové spojenie"_s, 2, 65, 60, 125, u"Q1_.CALC_CISLO_UCTU"_s);
    s.push_back(label(u"QRL_den_vyplaty"_s, {2, 72, 60, 4.5}, u"deň určený na výplatu príjmov"_s, kArial8));

    s.push_back(rpt::rectangle(u"QRS_poistne"_s, {0, 83, kPageWidth, 112}));
    s.push_back(label(u"QRL_poistne"_s, {2, 84, 100, 5}, u"údaje o poistnom"_s, kArial10b));
    // x, w and v are the left edge, caption width and value width shared by rows V1 to V12.
    // Indented rows shrink the caption by their indent, so every value lands at x + w + 1 = 143.
    const double x = 2, w = 140, v = 40;
    captionedValue(s, u"V1"_s, u"počet zamestnancov, za ktorých sa odvádza poistné"_s, x, 92, w, v);
    s.push_back(label(u"QRL_bez_zps"_s, {x, 100, w, 4.5}, u"zamestnanci bez zmenenej pracovnej schopnosti"_s, kArial8b));
    captionedValue(s, u"V2"_s, u"počet"_s, x + 5, 106, w - 5, v);
    captionedValue(s, u"V3"_s, u"vymeriavací základ v Sk"_s, x + 5, 112, w - 5, v);
    captionedValue(s, u"V4"_s, u"výška poistného v Sk"_s, x + 5, 118, w - 5, v);
    s.push_back(label(u"QRL_vtom1"_s, {x + 5, 124, 12, 4.5}, u"v tom"_s, kArial8));
    captionedValue(s, u"V5"_s, u"zamestnávateľ  10,0%"_s, x + 20, 124, w - 20, v);
    // The employee rows are built by hand so that their captions are named QRLabelZam1 and
    // QRLabelZam2, the names DetailBand1BeforePrint rewrites. The fixed text here is replaced on
    // every page.
    s.push_back(label(u"QRLabelZam1"_s, {x + 20, 130, w - 20, 4.5}, u"zamestnanec  4,0%"_s, kArial8));
    // V6 is placed at x + w + 1, the same value column that captionedValue uses.
    s.push_back([&] {
        rpt::ControlDesc c = label(u"V6"_s, {x + w + 1, 130, v, 4.5}, {}, kArial9b, Qt::AlignRight);
        c.tag = 1;
        return c;
    }());
    s.push_back(label(u"QRL_so_zps"_s, {x, 138, w, 4.5}, u"zamestnanci so zmenenou pracovnou schopnosťou"_s, kArial8b));
    captionedValue(s, u"V7"_s, u"počet"_s, x + 5, 144, w - 5, v);
    captionedValue(s, u"V8"_s, u"vymeriavací základ v Sk"_s, x + 5, 150, w - 5, v);
    captionedValue(s, u"V9"_s, u"výška poistného v Sk"_s, x + 5, 156, w - 5, v);
    s.push_back(label(u"QRL_vtom2"_s, {x + 5, 162, 12, 4.5}, u"v tom"_s, kArial8));
    captionedValue(s, u"V10"_s, u"zamestnávateľ  2,6%"_s, x + 20, 162, w - 20, v);
    s.push_back(label(u"QRLabelZam2"_s, {x + 20, 168, w - 20, 4.5}, u"zamestnanec  4,0%"_s, kArial8));
    s.push_back([&] {
        rpt::ControlDesc c = label(u"V11"_s, {x + w + 1, 168, v, 4.5}, {}, kArial9b, Qt::AlignRight);
        c.tag = 1;
        return c;
    }());
    s.push_back(rpt::horizontalLine(u"QRS_spolu"_s, {0, 178, kPageWidth, 0}));
    captionedValue(s, u"V12"_s, u"Poistné spolu"_s, x, 182, w, v);

    s.push_back(label(u"QRL_peciatka"_s, {0, 200, 100, 4.5}, u"Pečiatka platiteľa a podpis oprávnenej osoby:"_s, kArial8));
    s.push_back(label(u"QRL_zostavil"_s, {0, 215, 50, 4.5}, u"Výkaz zostavil (meno a podpis):"_s, kArial8));
    // Adds blank labels tagged 1, which Otvor_data fills with the request's preparer, date, phone
    // and fax.
    const auto vyplnany = [&](const QString &meno, rpt::Box box) {
        rpt::ControlDesc c = label(meno, box, {}, kArial9);
        c.tag = 1;
        s.push_back(c);
    };
    vyplnany(u"QR_Vykaz_zostavil"_s, {52, 215, 120, 4.5});
    s.push_back(label(u"QRL_tel"_s, {0, 224, 150, 4.5},
                      u"Tel.:  .............................,  Fax:  ..............................."_s, kArial8));
    vyplnany(u"QR_telefon"_s, {11, 222.5, 40, 4.5});
    vyplnany(u"QR_fax"_s, {64, 222.5, 40, 4.5});
    s.push_back(label(u"QRL_dna"_s, {0, 233, 100, 4.5}, u"Dňa:  ..........................................."_s, kArial8));
    vyplnany(u"QR_vykaz_dna"_s, {11, 231.5, 50, 4.5});

    // One detail band prints per Q0_ row, that is per insurer, and forceNewPage puts each insurer
    // on a page of its own.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail,
                                    .name = u"DetailBand1"_s,
                                    .height = 240,
                                    .items = std::move(s),
                                    .forceNewPage = true});
    return l;
}

} // namespace

TReportZP::TReportZP()
{
    m_previewMode = PreviewMode::OnlyWithData;
    // Q0_ repeats the same uncorrelated exists clause and kzp filter as recordsText, so the pages
    // list exactly the insurers the figures are computed for.
    prepareQuery(Q0_, u"Q0_"_s, core::kAliasData,
                  u"select v.kzp, max(v.v_obdobie) v_obdobie, count(*) pocet, "
                  u"(select text from \":tarix_comm:cis_zp\" c where c.id=v.kzp) nazov_zp "
                  u"from \":tarix_data:vyp\" v where v.v_obdobie=:p1 and v.sid between :p2 and :p3 and v.kzp<>0 "
                  u"and exists (select 1 from \":tarix_data:vyp\" where v_obdobie=:p1 and sid between :p2 and :p3 "
                  u"and u_zdrav>0) group by v.kzp order by v.kzp"_s);
    // The width of 100 matches the left(100) cut of the address in Q1_CalcFields.
    for (const char *f : {"CALC_FIRMA", "ca_nadpis1", "ca_obdobie"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q0_.onCalcFields = [this](db::DataSet &ds) { Q0_CalcFields(ds); };
    prepareQuery(Q1_, u"Q1_"_s, core::kAliasData, u"select * from inf"_s);
    for (const char *f : {"CALC_ADRESA", "CALC_CISLO_UCTU"})
        Q1_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q1_.onCalcFields = [this](db::DataSet &ds) { Q1_CalcFields(ds); };
    m_q0Source.setDataSet(&Q0_);
    m_q1Source.setDataSet(&Q1_);
    // Q0_ drives the detail band, one page per insurer. Q1_ is only read for the header fields
    // that carry the Q1_. prefix.
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
    registerDataSource(u"Q1_"_s, &m_q1Source);
    rpt::buildReportForm(*this, layoutZP(), socialBlocks(), checkFields({{&m_q0Source, &Q0_}, {&m_q1Source, &Q1_}}));
    markFilledLabels(*this);
    // The handler is attached after buildReportForm, because the detail band is looked up from the
    // built form.
    band(rpt::BandKind::Detail)->beforePrint = [this](rpt::Band &, bool &) { DetailBand1BeforePrint(); };
}

TReportZP::~TReportZP() = default;

void TReportZP::Q0_CalcFields(db::DataSet &ds)
{
    ds.setValue(u"CALC_FIRMA"_s, m_request.Text_firmy);
    // Pads the insurer code on the left with zeros to two digits, so kzp 5 shows as 05.
    ds.setValue(u"ca_nadpis1"_s, u"kód zdravotnej poisťovne : "_s
                                     + MyConsts::Dopln_zlava(ds.fieldByName(u"kzp"_s).asString(), 2, u'0'));
    ds.setValue(u"ca_obdobie"_s, Text_obdobia(int(ds.fieldByName(u"v_obdobie"_s).asInteger())));
}

void TReportZP::Q1_CalcFields(db::DataSet &ds)
{
    const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString(); };
    ds.setValue(u"CALC_ADRESA"_s,
                MyConsts::Text_adresy(t("ADR_ULICA"), t("ADR_CISLO"), t("ADR_PSC"), t("ADR_MESTO")).left(100));
    ds.setValue(u"CALC_CISLO_UCTU"_s, firmAccountNumber(ds));
}

void TReportZP::DetailBand1BeforePrint()
{
    // Reruns the records query for the current Q0_ row's kzp on every page, with the same period
    // and centre range that Otvor_data binds to Q0_. A record in a centre outside 1..99 throws
    // EMyError here.
    Sumy = RexZP::Spocitaj_poistovnu(Q0_.session(), m_request.Obdobie, m_request.Stredisko_od, m_request.Stredisko_do,
                                     int(Q0_.fieldByName(u"kzp"_s).asInteger()));
    // Each caption states the rate its amount was computed with; a group without records
    // states the year's rate.
    const auto popis = [&](const char *meno, const QString &text) {
        if (auto *l = findAs<rpt::ReportLabel>(QString::fromLatin1(meno)))
            l->caption = text;
    };
    // With no records in a group, the used rate stays 0 and the caption falls back to the setup
    // rate read in Otvor_data.
    const auto zamestnavatel = [](double pouzita, double rocna) {
        return u"zamestnávateľ  "_s + fmt::formatFloat(u"0.0", pouzita > 0 ? pouzita : rocna) + u'%';
    };
    // An employee rate of 0 means no records in the group paid the employee's part, so the caption
    // falls back to employeeLabel's period-based text.
    const auto zamestnanec = [&](double pouzita) {
        return pouzita > 0 ? u"zamestnanec  "_s + fmt::formatFloat(u"0.0", pouzita) + u'%'
                           : RexZP::employeeLabel(m_request.Obdobie);
    };
    popis("QRL_V5", zamestnavatel(Sumy.employerRateA, m_yearRates[0]));
    popis("QRL_V10", zamestnavatel(Sumy.employerRateB, m_yearRates[1]));
    popis("QRLabelZam1", zamestnanec(Sumy.employeeRateA));
    popis("QRLabelZam2", zamestnanec(Sumy.employeeRateB));
    const Suma_ZP &r = Sumy.grandTotal();
    const auto suma = [&](const char *meno, double v) {
        if (auto *l = findAs<rpt::ReportLabel>(QString::fromLatin1(meno)))
            l->caption = fmt::format(u"%10.2n", {v});
    };
    const auto pocet = [&](const char *meno, int v) {
        if (auto *l = findAs<rpt::ReportLabel>(QString::fromLatin1(meno)))
            l->caption = QString::number(v);
    };
    pocet("V1", r.Pocet_a + r.Pocet_b);
    pocet("V2", r.Pocet_a);
    suma("V3", r.Zaklad_a);
    // V4 and V9 add the employer's and employee's parts of one group, and V12 adds both groups
    // through grandTotal. Before 2005 the employer's parts are the values closeStatement
    // recomputed.
    suma("V4", r.Oz_zdravot_a + r.O_zdravot_a);
    suma("V5", r.Oz_zdravot_a);
    suma("V6", r.O_zdravot_a);
    pocet("V7", r.Pocet_b);
    suma("V8", r.Zaklad_b);
    suma("V9", r.Oz_zdravot_b + r.O_zdravot_b);
    suma("V10", r.Oz_zdravot_b);
    suma("V11", r.O_zdravot_b);
    suma("V12", r.grandTotal());
}

void TReportZP::Otvor_data()
{
    const auto caption = [&](const char *meno, const QString &text) {
        if (auto *l = findAs<rpt::ReportLabel>(QString::fromLatin1(meno)))
            l->caption = text;
    };
    caption("QR_Vykaz_zostavil", m_request.Vykaz_zostavil);
    caption("QR_vykaz_dna", m_request.Den_textom);
    caption("QR_telefon", m_request.Telefon);
    caption("QR_fax", m_request.Fax);
    caption("QR_kontakt_osoba", m_request.Kontaktna_osoba);
    // Only the first setup row is read, giving fz_zdravot for group A and fz_zdravot1 for group B.
    // With no setup row, both rates stay 0 and a group without records then shows 0.0%.
    const db::SqlResult rok = Q0_.session().run(u"select fz_zdravot, fz_zdravot1 from \":tarix_comm:setup\""_s);
    const QString sadzby[] = {u"fz_zdravot"_s, u"fz_zdravot1"_s};
    for (size_t i = 0; i < m_yearRates.size(); ++i)
        m_yearRates[i] = rok.rowCount() ? rok.asFloat(0, sadzby[i]) : 0.0;
    // Both queries are closed before Q0_ takes its new parameters, so a repeated run opens them
    // fresh with the current request.
    Q1_.close();
    Q0_.close();
    Q0_.setParam(u"p1"_s, m_request.Obdobie);
    Q0_.setParam(u"p2"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_do);
    Q0_.open();
    Q1_.open();
}

void TReportZP::Zatvor_data()
{
    Q1_.close();
    Q0_.close();
}

} // namespace tarix::reports
