/*
 * Prints the annual settlement's summary list for one year. It has one line per settlement row of
 * that year whose employee falls in the cost-centre range, showing name, birth number and three
 * amounts, and a total of those amounts at the end. The column table drives the layout: each entry
 * adds, left to right, a header caption, a detail field and, when summed, a total expression.
 * Otvor_data puts the year in the heading and sets the SQL for the chosen sort before opening Q0_.
 */
#include "reports/settlement/rexrz2.h"

#include "core/session.h"
#include "reports/report_fonts.h"
#include "reports/report_query.h"
#include "reports/settlement/settlement_report.h"
#include "reports/sheet_column.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace {

// P.č., name, birth number, income, taxable wage, result; the amounts summed.
const SheetColumn kColumns[] = {
    {"MENO A PRIEZVISKO", "CALC_MPT", 62, Qt::AlignLeft},
    {"RODNÉ ČÍSLO", "born_numb", 24, Qt::AlignLeft},
    {"ZDANITEĽNÉ PRÍJMY", "Ciastzd_spolu", 29, Qt::AlignRight, "0.00", true},
    {"ZÁKLAD DANE", "Zdanmzda_round", 29, Qt::AlignRight, "0.00", true},
    {"DAŇ PREPLATOK (+)\n DAŇ NEDOPLATOK (-)", "Preplatok", 31, Qt::AlignRight, "+0.00;-0.00;0.00", true},
};
// The first column's left edge and the gap between columns (mm).
constexpr double kFirstColumn = 11, kColumnGap = 1;

} // namespace

// The header is 22 high, with the column captions between the rules at 12 and 21; the detail band
// is 4.8 high and the summary 6.2.
rpt::LayoutDesc TReportRZ2::reportLayout()
{
    using namespace rpt;
    constexpr double kRiadok = 4.2;

    std::vector<LayoutItem> hlava{
        label(u"QRL_nadpis"_s, {0, 0, 160, 5.5}, u"Ročné zúčtovanie preddavkov - súhrnná listina za rok"_s, kArial11b),
        sysData(u"QRSysData1"_s, {160, 0, 30, 4}, SysDataKind::PageNumber, kArial8, u"Strana č. "_s, Qt::AlignRight),
        dbText(u"QRDB_CALC_FIRMA"_s, {0, 6.5, 190, 4.5}, u"CALC_FIRMA"_s, kArial8b),
        horizontalLine(u"QRS_hore"_s, {0, 12, 190, 0}),
        label(u"QRL_pc"_s, {0, 13, 10, 3.5}, u"P.č."_s, kArial7b, Qt::AlignRight),
        horizontalLine(u"QRS_dole"_s, {0, 21, 190, 0}),
    };
    // The P.č. column prints the running detail number rather than a field.
    std::vector<LayoutItem> riadok{
        sysData(u"QRSysData2"_s, {0, 0.3, 10, kRiadok}, SysDataKind::DetailNumber, kArial8, {}, Qt::AlignRight),
    };
    std::vector<LayoutItem> spolu{
        horizontalLine(u"QRS_spolu"_s, {0, 0.3, 190, 0}),
        label(u"QRL_spolu"_s, {11, 1, 40, kRiadok}, u"SPOLU"_s, kArial8b),
    };
    // With widths 62, 24, 29, 29 and 31 and a gap of 1, the columns start at 11, 74, 99, 129 and
    // 159, and the last ends at 190, the page width.
    double x = kFirstColumn;
    for (const SheetColumn &s : kColumns) {
        const QString field = QString::fromLatin1(s.field);
        const QString mask = QString::fromUtf8(s.mask);
        // Captions are word-wrapped within a height of 7.5, so that the two-line result caption
        // fits.
        ControlDesc n = label(u"QRL_"_s + field, {x, 13, s.width, 7.5}, QString::fromUtf8(s.caption), kArial7b, s.alignment);
        n.wordWrap = true;
        hlava.push_back(n);
        riadok.push_back(dbText(u"QRDB_"_s + field, {x, 0.3, s.width, kRiadok}, field, kArial8, s.alignment, mask));
        // Only summed columns get a total, which sums the Q0_ field with the column's mask; in the
        // column table these are the three amounts.
        if (s.summed)
            spolu.push_back(expression(u"QRE_"_s + field, {x, 1, s.width, kRiadok}, u"SUM(Q0_."_s + field + u')', kArial8b,
                                       s.alignment, mask));
        x += s.width + kColumnGap;
    }
    return LayoutDesc{
        .name = u"TReportRZ2"_s,
        .title = u"Ročné zúčtovanie preddavkov - súhrnná listina"_s,
        .bands =
            {
                BandDesc{.kind = BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 22, .items = std::move(hlava)},
                BandDesc{.kind = BandKind::Detail, .name = u"DetailBand1"_s, .height = kRiadok + 0.6,
                         .items = std::move(riadok)},
                BandDesc{.kind = BandKind::Summary, .name = u"SummaryBand1"_s, .height = kRiadok + 2,
                         .items = std::move(spolu)},
            },
    };
}

TReportRZ2::TReportRZ2()
{
    // The surname order applies only until Otvor_data sets the SQL from the request.
    prepareQuery(Q0_, u"Q0_"_s, core::kAliasData, q0Sql(true));
    for (const char *f : {"CALC_FIRMA", "CALC_MPT"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q0_.onCalcFields = [this](db::DataSet &ds) {
        const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString(); };
        // Each row carries the firm text, so the page header can print it from the data set.
        ds.setValue(u"CALC_FIRMA"_s, u"FIRMA:  "_s + m_request.Text_firmy);
        ds.setValue(u"CALC_MPT"_s, settlement::nameSurnameTitle(t("name"), t("surname"), t("title")));
    };
    m_q0Source.setDataSet(&Q0_);
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
    rpt::buildReportForm(*this, reportLayout(), {}, checkFields({{&m_q0Source, &Q0_}}));
}

TReportRZ2::~TReportRZ2() = default;

// p1 is the year and p2..p3 the cost-centre range. The surname order sorts by surname, then name,
// then code_emp; the other sorts by code_emp alone.
QString TReportRZ2::q0Sql(bool podlaPriezviska)
{
    return u"select rzp.*, z.surname, z.name, z.title, z.born_numb from rzp,zam z where rzp.v_rok = :p1 and z.sid "
           u"between :p2 and :p3 and rzp.code_emp = z.code_emp\n"_s
           + (podlaPriezviska ? u"order by z.surname,z.name,z.code_emp;"_s : u"order by z.code_emp;"_s);
}

void TReportRZ2::Otvor_data()
{
    // For example, Obdobie 200512 gives the year 2005, used both in the heading and as p1.
    const int rok = m_request.Obdobie / 100;
    if (auto *l = findAs<rpt::ReportLabel>(u"QRL_nadpis"_s))
        l->caption = u"Ročné zúčtovanie preddavkov - súhrnná listina za rok "_s + QString::number(rok);
    // The query is closed before its SQL and parameters are changed.
    Q0_.close();
    Q0_.setSql(q0Sql(m_request.Podla_priezviska));
    Q0_.setParam(u"p1"_s, rok);
    Q0_.setParam(u"p2"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_do);
    Q0_.open();
}

void TReportRZ2::Zatvor_data() { Q0_.close(); }

} // namespace tarix::reports
