/*
 * Builds the landscape contribution list TReportOdv. layoutOdv lays out a page header with the
 * caption, page number, firm line and two rows of column captions. A two-line detail band holds
 * each employee's bases, rates and amounts, and a summary band sums the bases and amounts. The
 * constructor prepares Q0_, adds the calculated fields CALC_FIRMA and CALC_MPT and fills them per
 * record through onCalcFields, then registers Q0_ and builds the form. Otvor_data writes the
 * period into the caption, binds period and centre range and opens Q0_; Zatvor_data closes it.
 */
#include "reports/social/rexodv.h"

#include "core/helpers/periods.h"
#include "core/session.h"
#include "platform/report/description.h"
#include "reports/report_fonts.h"
#include "reports/report_query.h"
#include "reports/social/social_blocks.h"

namespace tarix::reports {

namespace {

using namespace Qt::Literals::StringLiterals;
using rpt::dbText;
using rpt::expression;
using rpt::label;

// Columns (millimetres across the landscape page inside its margins).
constexpr double kNameX = 0, kNameWidth = 38;
// The four base columns end at 59 + 4 × 15.5 = 121 mm, just before the funds start at 123.
constexpr double kBirthNumberX = 38, kBirthNumberWidth = 20;
constexpr double kBaseX = 59, kBaseWidth = 15.5;   // four base columns
// Each fund column is 22 mm: a 7.5 mm rate and a 13.5 mm amount side by side, 1 mm spare.
constexpr double kFundX = 123, kFundWidth = 22;        // seven funds: rate and amount
constexpr double kRateWidth = 7.5, kAmountWidth = 13.5;
// 123 + 7 × 22 = 277 mm, the width every rule spans.
constexpr double kPageWidth = kFundX + 7 * kFundWidth;     // 277
constexpr double kLineHeight = 3.6;

// Column 3 starts at 59 + 3 × 15.5 = 105.5 mm.
double baseOf(int i) { return kBaseX + i * kBaseWidth; }
double fondX(int i) { return kFundX + i * kFundWidth; }

// The funds in their columns: caption, employee rate and amount (line 1; the first four
// only), employer rate and amount (line 2), and the employer rate's mask.
struct FundRateColumns {
    // f and o are null for funds the employee does not pay; those funds print only the employer's
    // line.
    const char *nazov;
    const char *f, *o;
    const char *fz, *oz;
    const char *employerRateMask;
};
// The index of an entry is its column: fondX(i) and the caption QRL_fond<i> both come from the
// position in this array.
constexpr FundRateColumns kFunds[] = {
    {"Nemocenské", "f_nemoc", "o_nemoc", "fz_nemoc", "oz_nemoc", "0.0"},
    {"Starobné", "f_dochod", "o_dochod", "fz_dochod", "oz_dochod", "0.0"},
    {"V nezamest.", "f_fondz", "o_fondzam", "fz_fondz", "oz_fondzam", "0.0"},
    {"Invalidné", "f_invalid", "o_invalid", "fz_invalid", "oz_invalid", "0.0"},
    {"Úrazové", nullptr, nullptr, "fz_uraz", "oz_uraz", "0.0"},
    {"Rezervný f.", nullptr, nullptr, "fz_rezerva", "oz_rezerva", "0.00"},
    {"Garančné", nullptr, nullptr, "fz_garfond", "oz_garancne", "0.00"},
};

// The bases: line 1 (employee) and line 2 (employer), each column with its caption.
struct BaseColumn {
    int column;
    int line;
    const char *pole;
    const char *caption;
};
constexpr BaseColumn kBaseColumns[] = {
    {0, 0, "n_zaklad_np", "Základ NP"}, {1, 0, "n_zaklad_fz", "Základ PVN"}, {2, 0, "n_zaklad_up", "Základ UP"},
    {0, 1, "n_zaklad_dp", "Základ SP"}, {1, 1, "n_zaklad_ip", "Základ IP"}, {2, 1, "n_zaklad_rf", "Základ RF"},
    {3, 1, "n_zaklad_gp", "Základ GP"},
};

rpt::LayoutDesc layoutOdv()
{
    rpt::LayoutDesc l;
    l.name = u"TReportOdv"_s;
    l.title = u"Rozpis odvodov poistného"_s;
    l.page.orientation = rpt::Orientation::Landscape;
    l.previewZoom = 100;

    // The caption starts empty; tag 1 marks it and Otvor_data writes the period text into it.
    rpt::ControlDesc caption = label(u"QRLabel47"_s, {0, 0, 200, 5.5}, {}, kArial11b);
    caption.tag = 1;
    std::vector<rpt::LayoutItem> hlava{
        caption,
        rpt::sysData(u"QRSysData1"_s, {kPageWidth - 40, 0, 40, 4}, rpt::SysDataKind::PageNumber, kNarrow7,
                     u"Strana č. "_s, Qt::AlignRight),
        dbText(u"QRDB_CALC_FIRMA"_s, {0, 6, 200, 4}, u"CALC_FIRMA"_s, kArial8b),
        rpt::horizontalLine(u"QRS_hore"_s, {0, 11.5, kPageWidth, 0}),
        label(u"QRL_meno"_s, {kNameX, 12.5, kNameWidth, kLineHeight}, u"MENO A PRIEZVISKO"_s, kNarrow7b),
        label(u"QRL_rc"_s, {kBirthNumberX, 12.5, kBirthNumberWidth, kLineHeight}, u"Rodné  číslo"_s, kNarrow7b),
        label(u"QRL_zamestnanec"_s, {kNameX, 16.1, kNameWidth, kLineHeight}, u"Zamestnanec"_s, kNarrow7),
        label(u"QRL_zamestnavatel"_s, {kNameX, 19.7, kNameWidth, kLineHeight}, u"Zamestnávateľ"_s, kNarrow7),
        rpt::horizontalLine(u"QRS_dole"_s, {0, 24, kPageWidth, 0}),
    };
    for (const BaseColumn &z : kBaseColumns)
        hlava.push_back(label(u"QRL_"_s + QString::fromLatin1(z.pole), {baseOf(z.column), 16.1 + z.line * kLineHeight, kBaseWidth, kLineHeight},
                              QString::fromUtf8(z.caption), kNarrow7, Qt::AlignRight));
    for (int i = 0; i < 7; ++i)
        hlava.push_back(label(u"QRL_fond%1"_s.arg(i), {fondX(i), 12.5, kFundWidth, kLineHeight}, QString::fromUtf8(kFunds[i].nazov),
                              kNarrow7b, Qt::AlignRight));

    std::vector<rpt::LayoutItem> riadky{
        dbText(u"QRDB_CALC_MPT"_s, {kNameX, 0.2, kNameWidth, kLineHeight}, u"CALC_MPT"_s, kNarrow7),
        dbText(u"QRDB_born_numb"_s, {kBirthNumberX, 0.2, kBirthNumberWidth, kLineHeight}, u"born_numb"_s, kNarrow7),
    };
    std::vector<rpt::LayoutItem> spolu{
        rpt::horizontalLine(u"QRS_spolu"_s, {0, 0.3, kPageWidth, 0}),
        label(u"QRL_SPOLU"_s, {kNameX, 1, kNameWidth, kLineHeight}, u"SPOLU"_s, kNarrow7b),
    };
    // Each call adds one value to the detail at 0.2 + line × 3.6 mm. When suma is set, it also
    // adds a whole-number sum of "Q0_.<field>" 0.8 mm lower in the summary band, with the control
    // named after the field.
    const auto column = [&](const QString &pole, double x, double w, int line, const QString &maska, bool suma) {
        const double y = 0.2 + line * kLineHeight;
        riadky.push_back(dbText(u"QRDB_"_s + pole, {x, y, w, kLineHeight}, pole, kNarrow7, Qt::AlignRight, maska));
        if (suma)
            spolu.push_back(expression(u"QRE_"_s + pole, {x, y + 0.8, w, kLineHeight}, u"SUM(Q0_."_s + pole + u')', kNarrow7b,
                                       Qt::AlignRight, u"0"_s));
    };
    // Every base is summed and printed without decimals.
    for (const BaseColumn &z : kBaseColumns)
        column(QString::fromLatin1(z.pole), baseOf(z.column), kBaseWidth, z.line, u"0"_s, true);
    // Rates are never summed; only amounts get a total.
    for (int i = 0; i < 7; ++i) {
        const FundRateColumns &f = kFunds[i];
        if (f.f) {
            column(QString::fromLatin1(f.f), fondX(i), kRateWidth, 0, u"0.0"_s, false);
            column(QString::fromLatin1(f.o), fondX(i) + kRateWidth, kAmountWidth, 0, u"0"_s, true);
        }
        // The employer rate uses the fund's own mask, so the reserve and guarantee funds show two
        // decimals and the rest one.
        column(QString::fromLatin1(f.fz), fondX(i), kRateWidth, 1, QString::fromLatin1(f.employerRateMask), false);
        column(QString::fromLatin1(f.oz), fondX(i) + kRateWidth, kAmountWidth, 1, u"0"_s, true);
    }

    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 25,
                                    .items = std::move(hlava)});
    // Two 3.6 mm lines plus 1 mm gives 8.2 mm; the summary gets one more millimetre for its 0.8 mm
    // shift.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = 2 * kLineHeight + 1,
                                    .items = std::move(riadky)});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Summary, .name = u"SummaryBand1"_s,
                                    .height = 2 * kLineHeight + 2, .items = std::move(spolu)});
    return l;
}

} // namespace

// The calculated fields and their handler are set before the form is built, so checkFields finds
// CALC_FIRMA and CALC_MPT among the columns of Q0_.
TReportOdv::TReportOdv()
{
    prepareQuery(Q0_, QStringLiteral("Q0_"), core::kAliasData, q0Sql());
    Q0_.addCalculatedField(QStringLiteral("CALC_FIRMA"), db::FieldType::String, 100);
    Q0_.addCalculatedField(QStringLiteral("CALC_MPT"), db::FieldType::String, 100);
    Q0_.onCalcFields = [this](db::DataSet &ds) { computeStatementFields(ds); };
    m_q0Source.setDataSet(&Q0_);
    mainDataSource = &m_q0Source;
    registerDataSource(QStringLiteral("Q0_"), &m_q0Source);
    rpt::buildReportForm(*this, layoutOdv(), social::socialBlocks(), checkFields({{&m_q0Source, &Q0_}}));
    // The caption label exists only after buildReportForm, so it is looked up here and again in
    // Otvor_data; a missing label is skipped.
    if (auto *l = findAs<rpt::ReportLabel>(QStringLiteral("QRLabel47")))
        l->dataRole = true;
}

TReportOdv::~TReportOdv() = default;

// Only payroll records taking part in at least one fund (some u_ flag above 0) are listed. Sorting
// ends on code_emp so employees with equal names keep a fixed order.
QString TReportOdv::q0Sql()
{
    return QStringLiteral(
        "select v.v_obdobie, v.v_rok, v.v_mesiac, v.n_zaklad_dp, v.n_zaklad_np, v.n_zaklad_fz, v.n_zaklad_ip, "
        "v.n_zaklad_up, v.n_zaklad_rf, v.n_zaklad_gp, v.zps, v.zps1, v.ztp, v.o_nemoc, v.o_dochod, v.o_fondzam, "
        "v.o_invalid, v.oz_invalid, v.oz_uraz, v.oz_rezerva, v.oz_garancne, v.oz_nemoc, v.oz_dochod, v.oz_fondzam, "
        "v.f_nemoc, v.fz_nemoc, v.f_dochod, v.fz_dochod, v.f_fondz, v.fz_fondz, v.f_invalid, v.fz_invalid, v.fz_uraz, "
        "v.fz_rezerva, v.fz_garfond, z.code_emp, z.surname, z.name, z.title, z.born_numb\n"
        "from vyp v,zam z\n"
        "where v.v_obdobie = :p1 and v.sid between :p2 and :p3 and z.code_emp=v.code_emp and (v.u_nemoc>0 or "
        "v.u_dochod>0 or v.u_fondzam>0 or v.u_invalid>0 or v.u_uraz>0 or v.u_rezerva>0 or v.u_garancne>0)\n"
        "order by z.surname,z.name,z.code_emp");
}

// Runs for each record read; both texts are meant for the 100-character string fields declared in
// the constructor.
void TReportOdv::computeStatementFields(db::DataSet &ds)
{
    ds.setValue(QStringLiteral("CALC_FIRMA"), QStringLiteral("FIRMA:  ") + m_request.Text_firmy);
    ds.setValue(QStringLiteral("CALC_MPT"), (ds.fieldByName(QStringLiteral("surname")).asString().trimmed() + u' '
                                             + ds.fieldByName(QStringLiteral("name")).asString().trimmed())
                                                .left(100));
}

// The caption is rebuilt on each run from m_request.Obdobie, so a later run with another period
// replaces the text.
void TReportOdv::Otvor_data()
{
    if (auto *l = findAs<rpt::ReportLabel>(QStringLiteral("QRLabel47")))
        l->caption = QStringLiteral("ROZPIS ODVODOV POISTNÉHO ZA ")
                     + MyConsts::Nazov_mesiaca(MyConsts::Mesiac_obdobia(m_request.Obdobie), true) + u' '
                     + QString::number(MyConsts::Rok_obdobia(m_request.Obdobie));
    // The query is closed before the parameters change, so the open that follows reads with the
    // new period and centre range.
    Q0_.close();
    Q0_.setParam(QStringLiteral("P1"), m_request.Obdobie);
    Q0_.setParam(QStringLiteral("P2"), m_request.Stredisko_od);
    Q0_.setParam(QStringLiteral("P3"), m_request.Stredisko_do);
    Q0_.open();
}

void TReportOdv::Zatvor_data() { Q0_.close(); }

} // namespace tarix::reports
