/*
 * Builds three contribution breakdowns from the month's payroll records joined with the employees.
 * TReportOdv2 runs one query, Q0_, that lists employees with a positive contribution type for at
 * least one social fund. It prints them in one detail band with a SPOLU summary.
 * TReportContributionGroups pairs Q0_, with one row per insurer or fund code, with Q1_, which
 * holds that code's employees, as master and sub-detail. TReportOdvZp and TReportOdvDp supply the
 * SQL, extra calculated fields and layout. Every constructor sets the SQL and calculated fields
 * before assemble, and Otvor_data binds the period and centre range before opening Q0_.
 */
#include "reports/lists/report_contribution_groups.h"

#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "reports/report_query.h"
#include "reports/sheet_column.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace pay_lists;

namespace {

// Binds the period and the two ends of the centre range. The SQL tests the range with between, so
// both end centres are included.
void setQueryParameters(db::Query &q, const TMyReportParam &p)
{
    q.setParam(u"P1"_s, p.Obdobie);
    q.setParam(u"P2"_s, p.Stredisko_od);
    q.setParam(u"P3"_s, p.Stredisko_do);
}

// The one-character calculated fields (CALC_ZPS, CALC_ZTP, CALC_PLATI_ZAM, CALC_PLATI_FIRMA) take
// this result, so they always hold exactly one letter.
QString yesNo(bool ano) { return ano ? u"A"_s : u"N"_s; }

} // namespace

// ---- ODV2 ------------------------------------------------------------------------------------

TReportOdv2::TReportOdv2()
{
    Q0_.setSql(q0Sql());
    Q0_.addCalculatedField(u"CALC_FIRMA"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CALC_MPT"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CALC_ZPS"_s, db::FieldType::String, 1);
    Q0_.addCalculatedField(u"CALC_ZTP"_s, db::FieldType::String, 1);
    // The callback captures this, so it computes each row's calculated fields from this report's
    // m_request when the data set asks for them.
    Q0_.onCalcFields = [this](db::DataSet &ds) { Q0_CalcFields(ds); };
    // assemble runs last because it checks the layout's fields against Q0_'s columns, so the four
    // calculated fields must already exist.
    assemble(layoutOdv2(), noBlocks());
}

QString TReportOdv2::q0Sql()
{
    // Only employees whose type for sickness, pension or employment fund is above zero appear. The
    // sort ends on code_emp, so two employees with the same name keep a fixed order.
    return u"select v.v_obdobie, v.v_rok, v.v_mesiac, v.n_zaklad_dp, v.n_zaklad_np, v.n_zaklad_fz, v.zps, v.zps1, "
           "v.ztp, v.o_nemoc, v.o_dochod, v.o_fondzam, v.f_nemoc, v.fz_nemoc, v.f_dochod, v.fz_dochod, v.f_fondz, "
           "v.fz_fondz, v.u_nemoc, v.u_dochod, v.u_fondzam, z.code_emp, z.surname, z.name, z.title\n"
           "from vyp v,zam z\n"
           "where v.v_obdobie = :p1 and v.sid between :p2 and :p3 and z.code_emp=v.code_emp\n"
           "and (v.u_nemoc>0 or v.u_dochod>0 or v.u_fondzam>0)\n"
           "order by z.surname,z.name,z.code_emp"_s;
}

void TReportOdv2::Q0_CalcFields(db::DataSet &ds)
{
    // Reads a column as text by its Latin-1 name; the names passed below are plain ASCII.
    const auto txt = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };
    ds.setValue(u"CALC_FIRMA"_s, u"FIRMA:  "_s + m_request.Text_firmy);
    ds.setValue(u"CALC_MPT"_s, nameSurnameTitle(txt("name"), txt("surname"), txt("title")));
    // zps and ztp are read as integers: any nonzero value prints "A" and zero prints "N".
    ds.setValue(u"CALC_ZPS"_s, yesNo(ds.fieldByName(u"zps"_s).asInteger() != 0));
    ds.setValue(u"CALC_ZTP"_s, yesNo(ds.fieldByName(u"ztp"_s).asInteger() != 0));
}

void TReportOdv2::Otvor_data()
{
    // The title label comes from pageHead's titleBlock. If the layout has no such label, the
    // caption step is skipped and the data still open. For example, Obdobie 200703 appends the
    // upper-case month name and 2007.
    if (auto *titul = findAs<rpt::ReportLabel>(u"QRLabel_titul"_s))
        titul->caption = u"ROZPIS ODVODOV POISTNÉHO ZA "_s + monthAndYear(m_request.Obdobie, true);
    // The query is closed before its parameters are bound, so the same report can reopen with a
    // new request.
    Q0_.close();
    setQueryParameters(Q0_, m_request);
    Q0_.open();
}

void TReportOdv2::Zatvor_data() { Q0_.close(); }

// ---- the grouped lists -----------------------------------------------------------------------

TReportContributionGroups::TReportContributionGroups(const QString &kod, const QString &nadpis, const QString &titul,
                                           const QString &textQ0, const QString &textQ1)
    : m_institutionField(kod), m_groupCaption(nadpis), m_title(titul)
{
    // textQ0 comes from the subclass's static q0Sql, which is evaluated before this base is built
    // and so cannot use the subclass's members.
    Q0_.setSql(textQ0);
    Q0_.addCalculatedField(u"CALC_FIRMA"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CA_OBDOBIE"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CA_NADPIS1"_s, db::FieldType::String, 100);
    Q0_.onCalcFields = [this](db::DataSet &ds) { Q0_CalcFields(ds); };

    // Q1_ is set up through prepareQuery under the name "Q1_" against the data alias. Q0_ instead
    // gets its object name and database from TReportList's constructor.
    prepareQuery(Q1_, u"Q1_"_s, core::kAliasData, textQ1);
    Q1_.addCalculatedField(u"CALC_MPT"_s, db::FieldType::String, 100);
    // The call through this is virtual and runs only when rows are calculated, after construction,
    // so TReportOdvZp's override handles its Q1_ rows.
    Q1_.onCalcFields = [this](db::DataSet &ds) { Q1_CalcFields(ds); };
    // Q1_ becomes the detail of Q0_ and is registered as "Q1_", the name that the sub-detail band
    // and the "Q1_." fields of the layout use. Subclasses pass m_q1Source with Q1_ to assemble so
    // that those fields are checked too.
    m_q1Source.setDataSet(&Q1_);
    m_q1Source.setMaster(&Q0_);
    registerDataSource(u"Q1_"_s, &m_q1Source);
}

void TReportContributionGroups::Q0_CalcFields(db::DataSet &ds)
{
    // v_obdobie is read as six digits, year then month. For example, "200703" gives mid(4, 2) =
    // "03" and left(4) = "2007", so CA_OBDOBIE reads "za mesiac  03 / 2007".
    const QString obdobie = ds.fieldByName(u"v_obdobie"_s).asString();
    ds.setValue(u"CALC_FIRMA"_s, u"FIRMA:  "_s + m_request.Text_firmy);
    ds.setValue(u"CA_OBDOBIE"_s, u"za mesiac  "_s + obdobie.mid(4, 2) + u" / "_s + obdobie.left(4));
    // The group caption is followed by the institution code, read as an integer from the column
    // named by m_institutionField (kzp or kdp). The code is turned into digits and passed to
    // Dopln_zlava with width 2 and fill '0'.
    ds.setValue(u"CA_NADPIS1"_s,
                m_groupCaption + MyConsts::Dopln_zlava(QString::number(ds.fieldByName(m_institutionField).asInteger()), 2, u'0'));
}

void TReportContributionGroups::Q1_CalcFields(db::DataSet &ds)
{
    const auto txt = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };
    // Only the name is calculated here. TReportOdvZp's override calls this first and then adds its
    // own fields.
    ds.setValue(u"CALC_MPT"_s, nameSurnameTitle(txt("name"), txt("surname"), txt("title")));
}

void TReportContributionGroups::Otvor_data()
{
    if (auto *titul = findAs<rpt::ReportLabel>(u"QRLabel_titul"_s))
        titul->caption = m_title + monthAndYear(m_request.Obdobie, true);
    // Both queries get the same period and centre range. Q1_ is only closed and rebound; Q0_ is
    // the only query opened here.
    Q1_.close();
    setQueryParameters(Q1_, m_request);
    Q0_.close();
    setQueryParameters(Q0_, m_request);
    Q0_.open();
}

void TReportContributionGroups::Zatvor_data()
{
    // The detail query closes before its master.
    Q1_.close();
    Q0_.close();
}

TReportOdvZp::TReportOdvZp()
    : TReportContributionGroups(u"kzp"_s, u"kód zdravotnej poisťovne : "_s, u"ROZPIS ODVODOV ZDRAVOTNÉHO POISTENIA ZA "_s,
                           q0Sql(), q1Sql())
{
    // These fields are added after the base constructor, which already gave Q1_ CALC_MPT, and
    // before assemble, which checks this layout's fields against Q1_'s columns.
    Q1_.addCalculatedField(u"CALC_ZAKLAD1"_s, db::FieldType::Money, 0).setDisplayFormat(u"0.00"_s);
    Q1_.addCalculatedField(u"CALC_ZAKLAD2"_s, db::FieldType::Money, 0).setDisplayFormat(u"0.00"_s);
    Q1_.addCalculatedField(u"CALC_PLATI_ZAM"_s, db::FieldType::String, 1);
    Q1_.addCalculatedField(u"CALC_PLATI_FIRMA"_s, db::FieldType::String, 1);
    assemble(layoutOdvZp(), noBlocks(), {{&m_q1Source, &Q1_}});
}

QString TReportOdvZp::q0Sql()
{
    // Returns one row per nonzero health insurer code with its record count. max(v_obdobie)
    // supplies the period column that Q0_CalcFields reads for CA_OBDOBIE.
    return u"select kzp, max(v_obdobie) v_obdobie, count(*) pocet from \":tarix_data:vyp\" vyp\n"
           "where v_obdobie=:p1 and sid between :p2 and :p3 and kzp<>0\n"
           "and exists (select 1 from vyp where v_obdobie=:p1 and sid between :p2 and :p3)\n"
           "group by kzp\n"
           "order by kzp"_s;
}

QString TReportOdvZp::q1Sql()
{
    // kzp is compared with :kzp, which carries the same name as Q0_'s grouping column. Records
    // with u_zdrav at zero never reach Q1_CalcFields.
    return u"select v.v_obdobie, v.v_rok, v.v_mesiac, v.kzp, v.n_zaklad_zp, v.zps, v.zps1, v.ztp, v.o_zdravot, "
           "v.oz_zdravot, v.f_zdravot, v.fz_zdravot, v.u_zdrav, z.code_emp, z.surname, z.name, z.title\n"
           "from vyp v,zam z\n"
           "where v.v_obdobie = :p1 and v.sid between :p2 and :p3 and v.u_zdrav>0 and v.kzp = :kzp "
           "and v.code_emp=z.code_emp\n"
           "order by z.surname,z.name,z.code_emp"_s;
}

void TReportOdvZp::Q1_CalcFields(db::DataSet &ds)
{
    TReportContributionGroups::Q1_CalcFields(ds);
    // The u_zdrav codes match ODV2's TO legend: 1 both pay, 2 only the employee, 3 only the
    // employer. Traces: u 1 with zps 0 gives CALC_ZAKLAD1 = n_zaklad_zp, CALC_ZAKLAD2 = 0, "A",
    // "A". u 2 gives both bases 0, "A", "N". u 3 with zps 1 gives CALC_ZAKLAD2 = n_zaklad_zp, "N",
    // "A".
    const qint64 u = ds.fieldByName(u"u_zdrav"_s).asInteger();
    double zaklad1 = 0, zaklad2 = 0;
    // The employer's base: of a disabled employee apart, at the employer's reduced rate.
    if (u == 1 || u == 3) {
        // The employer's base lands in at most one of the two summed columns, so the group's SPOLU
        // splits the employer's bases by zps.
        if (ds.fieldByName(u"zps"_s).asInteger() != 0)
            zaklad2 = ds.fieldByName(u"n_zaklad_zp"_s).asFloat();
        else
            zaklad1 = ds.fieldByName(u"n_zaklad_zp"_s).asFloat();
    }
    ds.setValue(u"CALC_ZAKLAD1"_s, zaklad1);
    ds.setValue(u"CALC_ZAKLAD2"_s, zaklad2);
    ds.setValue(u"CALC_PLATI_ZAM"_s, yesNo(u == 1 || u == 2));
    ds.setValue(u"CALC_PLATI_FIRMA"_s, yesNo(u == 1 || u == 3));
}

TReportOdvDp::TReportOdvDp()
    : TReportContributionGroups(u"kdp"_s, u"kód doplnkovej dôchodkovej poisťovne : "_s,
                           u"ROZPIS ODVODOV DOPLNKOVÉHO DÔCHODKOVÉHO POISTENIA ZA "_s, q0Sql(), q1Sql())
{
    // No calculated fields are added here: every column ODVDP prints comes from Q1_'s SQL,
    // including n_ddpx.
    assemble(layoutOdvDp(), noBlocks(), {{&m_q1Source, &Q1_}});
}

QString TReportOdvDp::q0Sql()
{
    // Groups are the kdp codes of records with any employee or employer pension amount. Unlike the
    // health query, a zero code is not excluded.
    return u"select kdp, max(v_obdobie) v_obdobie, count(*) pocet from \":tarix_data:vyp\" vyp\n"
           "where v_obdobie=:p1 and sid between :p2 and :p3 and (n_ddp>0 or nz_ddp>0)\n"
           "and exists (select 1 from vyp where v_obdobie=:p1 and sid between :p2 and :p3)\n"
           "group by kdp\n"
           "order by kdp"_s;
}

QString TReportOdvDp::q1Sql()
{
    // n_ddpx adds the employee and employer amounts in SQL, so the layout's SPOLU column sums it
    // like any stored column.
    return u"select v.v_obdobie, v.v_rok, v.v_mesiac, v.kdp, v.n_ddp, v.nz_ddp, v.n_ddp+v.nz_ddp n_ddpx, "
           "v.n_sadzba_ddp, v.nz_sadzba_ddp, z.code_emp, z.surname, z.name, z.title\n"
           "from vyp v,zam z\n"
           "where v.v_obdobie = :p1 and v.sid between :p2 and :p3 and v.kdp = :kdp "
           "and (v.n_ddp>0 or v.nz_ddp>0) and v.code_emp=z.code_emp\n"
           "order by z.surname,z.name,z.code_emp"_s;
}

// ---- layouts ---------------------------------------------------------------------------------

namespace pay_lists {
namespace {

// Height of one printed row; captions, values and sums in these layouts all use it.
constexpr double kRowHeight = 3.8;

rpt::PageSetup contributionPage(rpt::Orientation o)
{
    rpt::PageSetup p;
    p.orientation = o;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 10;
    return p;
}

// The page head: title, firm, page number.
std::vector<rpt::LayoutItem> pageHead(double sirka, const QString &zdroj)
{
    // The title takes the width less the 30 kept at the right for the page number, and the firm
    // line sits below it at 6. zdroj prefixes the field name: empty for the single-query ODV2 and
    // "Q0_." for the grouped lists.
    return {
        titleBlock({0, 0, sirka - 30, 5}),
        rpt::sysData(u"QRSysData_strana"_s, {sirka - 30, 0, 30, 4.5}, rpt::SysDataKind::PageNumber, reportFont(8),
                     u"Strana č. "_s, Qt::AlignRight),
        rpt::dbText(u"QRDB_CALC_FIRMA"_s, {0, 6, sirka - 30, 4.5}, zdroj + u"CALC_FIRMA"_s, reportFont(9)),
    };
}

// Column captions at `y`, values of the band, sums of the SPOLU line; from `x`.
void columns(const std::vector<SheetColumn> &s, double x, double y, const QString &source, const QString &master,
            std::vector<rpt::LayoutItem> &captions, std::vector<rpt::LayoutItem> &values, std::vector<rpt::LayoutItem> &sums)
{
    // x is a copy, so the caller must advance its own position by the columns' total width;
    // layoutOdv2 adds 56 per fund.
    for (const SheetColumn &c : s) {
        const QString field = QString::fromLatin1(c.field);
        // Each value is inset 0.4 on both sides (0.8 narrower) so it stays clear of the vertical
        // rules at column edges.
        const rpt::Box box{x + 0.4, 0.3, c.width - 0.8, kRowHeight};
        // A null or empty caption leaves the column without a heading label, as with ODV2's two
        // rate columns, which sit under one shared "Sadzby" label.
        if (c.caption && *c.caption)
            captions.push_back(rpt::label(u"QRLabel_"_s + field, {box.left, y, box.width, kRowHeight},
                                          QString::fromUtf8(c.caption), narrowFont(7, true), c.alignment));
        values.push_back(rpt::dbText(u"QRDB_"_s + field, box, source + field, narrowFont(7.5), c.alignment,
                                     QString::fromLatin1(c.mask)));
        if (c.summed) {
            rpt::ControlDesc e = rpt::expression(u"QRExpr_"_s + field, {box.left, 1, box.width, kRowHeight},
                                                 u"SUM("_s + source + field + u')', narrowFont(7.5, true), Qt::AlignRight,
                                                 u"0.00"_s);
            // The grouped lists pass SubDetailBand1 here, so their sums get that master and the
            // reset flag. ODV2 passes an empty master, so its sums get neither.
            if (!master.isEmpty()) {
                e.master = master;
                e.resetAfterPrint = true;
            }
            sums.push_back(e);
        }
        x += c.width;
    }
}

} // namespace

rpt::LayoutDesc layoutOdv2()
{
    rpt::LayoutDesc d;
    d.name = u"TReportOdv2"_s;
    d.title = u"Rozpis odvodov poistného"_s;
    d.page = contributionPage(rpt::Orientation::Landscape);
    // kSirka is the landscape content width; kMeno is the name column's width.
    constexpr double kSirka = 277, kMeno = 62;

    std::vector<rpt::LayoutItem> hlava = pageHead(kSirka, {});
    std::vector<rpt::LayoutItem> detail;
    std::vector<rpt::LayoutItem> spolu{
        rpt::horizontalLine(u"QRShape_spolu"_s, {0, 0.4, kSirka, 0}),
        rpt::label(u"QRLabel_spolu"_s, {0.4, 1, kMeno - 1, kRowHeight}, u"SPOLU"_s, reportFont(8, true)),
    };
    hlava.push_back(rpt::label(u"QRLabel_meno"_s, {0.4, 16, kMeno - 1, kRowHeight}, u"MENO A PRIEZVISKO"_s,
                               narrowFont(7, true)));
    detail.push_back(rpt::dbText(u"QRDB_CALC_MPT"_s, {0.4, 0.3, kMeno - 1, kRowHeight}, u"CALC_MPT"_s, narrowFont(7.5)));
    // Funds start after the name column. Each fund's columns take 6+18+9+9+14 = 56, so the three
    // funds end at 62+168 = 230, and ZPS and ZTP end at 250.
    double x = kMeno;
    const struct {
        const char *name;
        const char *u, *base, *fz, *f, *contribution;
    } fondy[] = {
        {"Nemocenské poistenie", "U_nemoc", "N_zaklad_np", "Fz_nemoc", "F_nemoc", "O_nemoc"},
        {"Dôchodkové poistenie", "U_dochod", "N_zaklad_dp", "Fz_dochod", "F_dochod", "O_dochod"},
        {"Fond zamestnanosti", "U_fondzam", "N_zaklad_fz", "Fz_fondz", "F_fondz", "O_fondzam"},
    };
    for (const auto &f : fondy) {
        const QString u = QString::fromLatin1(f.u);
        hlava.push_back(rpt::label(u"QRLabel_fond_"_s + u, {x + 0.4, 12, 56 - 0.8, kRowHeight}, QString::fromUtf8(f.name),
                                   narrowFont(7, true), Qt::AlignHCenter));
        hlava.push_back(rpt::verticalLine(u"QRShape_fond_"_s + u, {x, 11.5, 0, 8.5}));
        // Offset 24.4 skips TO (6) and Základ (18) plus the 0.4 inset. Width 17.2 spans the two
        // 9-wide rate columns less 0.8.
        hlava.push_back(rpt::label(u"QRLabel_sadzby_"_s + u, {x + 24.4, 16, 17.2, kRowHeight}, u"Sadzby"_s, narrowFont(7, true),
                                   Qt::AlignHCenter));
        // All captions go at y 16, on the lower header row beside MENO, under the fund names at
        // 12.
        columns({{"TO", f.u, 6, Qt::AlignHCenter},
                 {"Základ", f.base, 18, Qt::AlignRight, "0.00", true},
                 {nullptr, f.fz, 9, Qt::AlignRight, "0.00"},
                 {nullptr, f.f, 9, Qt::AlignRight, "0.00"},
                 {"Odvod", f.contribution, 14, Qt::AlignRight, "0.00", true}},
               x, 16, {}, {}, hlava, detail, spolu);
        x += 56;
    }
    hlava.push_back(rpt::verticalLine(u"QRShape_zps"_s, {x, 11.5, 0, 8.5}));
    columns({{"ZPS", "CALC_ZPS", 10, Qt::AlignHCenter}, {"ZŤP", "CALC_ZTP", 10, Qt::AlignHCenter}},
           x, 16, {}, {}, hlava, detail, spolu);
    hlava.push_back(rpt::horizontalLine(u"QRShape_hore"_s, {0, 11.3, kSirka, 0}));
    hlava.push_back(rpt::horizontalLine(u"QRShape_dole"_s, {0, 20.2, kSirka, 0}));

    const QStringList legenda{u"Typ odvodu TO"_s, u"0 - neodvádza nikto"_s, u"1 - odvádzajú obidvaja"_s,
                              u"2 - odvádza iba zamestnanec"_s, u"3 - odvádza iba zamestnávateľ"_s};
    // Legend lines stack below SPOLU from 8 in steps of 3.6, with the first in bold. The summary
    // height uses the same count: 8 + 3.6 × 5 + 1 = 27.
    for (int i = 0; i < legenda.size(); ++i)
        spolu.push_back(rpt::label(u"QRLabel_legenda%1"_s.arg(i), {0.4, 8 + 3.6 * i, 80, 3.6}, legenda[i],
                                   narrowFont(7, i == 0)));

    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 21,
                                    .items = std::move(hlava)});
    // One row per Q0_ record; the band is 0.6 taller than a value row, which covers its 0.3
    // offset.
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = kRowHeight + 0.6,
                                    .items = std::move(detail)});
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Summary, .name = u"SummaryBand1"_s,
                                    .height = 8 + 3.6 * legenda.size() + 1, .items = std::move(spolu)});
    return d;
}

namespace {

// A grouped list: the group head (caption and month), the employees of the group under
// two caption rows, the group's SPOLU line.
rpt::LayoutDesc groups(const QString &name, const QString &title, const QStringList &nadpisy,
                        const std::vector<std::pair<double, double>> &useky, const std::vector<SheetColumn> &s)
{
    rpt::LayoutDesc d;
    d.name = name;
    d.title = title;
    d.page = contributionPage(rpt::Orientation::Portrait);
    // Portrait content width; the name column takes the first 55, where the column sections begin.
    constexpr double kSirka = 190, kMeno = 55;

    std::vector<rpt::LayoutItem> hlava = pageHead(kSirka, u"Q0_."_s);
    hlava.push_back(rpt::horizontalLine(u"QRShape_hlava"_s, {0, 11.5, kSirka, 0}));
    std::vector<rpt::LayoutItem> skupina{
        rpt::dbText(u"QRDB_CA_NADPIS1"_s, {0, 1, 120, 4.5}, u"Q0_.CA_NADPIS1"_s, reportFont(9, true)),
        rpt::dbText(u"QRDB_CA_OBDOBIE"_s, {120, 1, 70, 4.5}, u"Q0_.CA_OBDOBIE"_s, reportFont(9), Qt::AlignRight),
    };
    std::vector<rpt::LayoutItem> popisy{
        rpt::label(u"QRLabel_meno"_s, {0.4, 4.5, kMeno - 1, kRowHeight}, u"MENO A PRIEZVISKO"_s, narrowFont(7, true)),
    };
    // Pairs each section head with its (start, width) span and stops at the shorter list. For
    // ODVZP the sections at 55 (width 58) and 113 (width 77) end at 190, matching the column
    // widths 17+10+9+22 and 17+17+10+9+24.
    for (size_t i = 0; i < size_t(nadpisy.size()) && i < useky.size(); ++i) {
        popisy.push_back(rpt::label(u"QRLabel_usek%1"_s.arg(i + 1),
                                    {useky[i].first + 0.4, 0.3, useky[i].second - 0.8, kRowHeight}, nadpisy[int(i)],
                                    narrowFont(7, true), Qt::AlignHCenter));
        popisy.push_back(rpt::verticalLine(u"QRShape_usek%1"_s.arg(i + 1), {useky[i].first, 0, 0, 8.6}));
    }
    popisy.push_back(rpt::horizontalLine(u"QRShape_popisy"_s, {0, 8.6, kSirka, 0}));
    std::vector<rpt::LayoutItem> detail{
        rpt::dbText(u"QRDB_CALC_MPT"_s, {0.4, 0.3, kMeno - 1, kRowHeight}, u"Q1_.CALC_MPT"_s, narrowFont(7.5)),
    };
    std::vector<rpt::LayoutItem> spolu{
        rpt::horizontalLine(u"QRShape_spolu"_s, {0, 0.4, kSirka, 0}),
        rpt::label(u"QRLabel_spolu"_s, {0.4, 1, kMeno - 1, kRowHeight}, u"SPOLU"_s, reportFont(8, true)),
    };
    // Column captions go at 4.5, under the section heads at 0.3, and the sums get SubDetailBand1
    // as their master.
    columns(s, kMeno, 4.5, u"Q1_."_s, u"SubDetailBand1"_s, popisy, detail, spolu);

    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 12,
                                    .items = std::move(hlava)});
    // The Detail band prints once per Q0_ row, so each institution opens its group with its
    // caption and month.
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = 7,
                                    .items = std::move(skupina)});
    // Employees print in the SubDetail band over Q1_, under DetailBand1. The header and footer
    // name SubDetailBand1 as master, which gives each group its caption rows and SPOLU line.
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::SubDetail, .name = u"SubDetailBand1"_s,
                                    .height = kRowHeight + 0.6, .items = std::move(detail), .master = u"DetailBand1"_s,
                                    .dataSource = u"Q1_"_s});
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::SubDetailHeader, .name = u"SubDetailHeaderBand1"_s,
                                    .height = 9, .items = std::move(popisy), .master = u"SubDetailBand1"_s});
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::SubDetailFooter, .name = u"SubDetailFooterBand1"_s,
                                    .height = kRowHeight + 3, .items = std::move(spolu), .master = u"SubDetailBand1"_s});
    return d;
}

} // namespace

rpt::LayoutDesc layoutOdvZp()
{
    return groups(u"TReportOdvZp"_s, u"Rozpis odvodov zdravotného poistenia"_s,
                   {u"ZAMESTNANEC"_s, u"ZAMESTNÁVATEĽ"_s}, {{55, 58}, {113, 77}},
                   {
                       {"Základ", "N_zaklad_zp", 17, Qt::AlignRight, "0.00", true},
                       {"(%)", "F_zdravot", 10, Qt::AlignRight, "0.00"},
                       {"Platí", "CALC_PLATI_ZAM", 9, Qt::AlignHCenter},
                       {"Odvod", "O_zdravot", 22, Qt::AlignRight, "0.00", true},
                       {"Základ", "CALC_ZAKLAD1", 17, Qt::AlignRight, "0.00", true},
                       {"Základ ZPS", "CALC_ZAKLAD2", 17, Qt::AlignRight, "0.00", true},
                       {"(%)", "Fz_zdravot", 10, Qt::AlignRight, "0.00"},
                       {"Platí", "CALC_PLATI_FIRMA", 9, Qt::AlignHCenter},
                       {"Odvod", "Oz_zdravot", 24, Qt::AlignRight, "0.00", true},
                   });
}

rpt::LayoutDesc layoutOdvDp()
{
    // Sections run 55 to 99 and 99 to 143. The last SPOLU column, from 143 to 173, has no section
    // head above it.
    return groups(u"TReportOdvDp"_s, u"Rozpis odvodov doplnkového dôchodkového poistenia"_s,
                   {u"ZAMESTNANEC"_s, u"ZAMESTNÁVATEĽ"_s}, {{55, 44}, {99, 44}},
                   {
                       {"Sadzba(%)", "N_sadzba_ddp", 20, Qt::AlignRight, "0.00"},
                       {"Odvod", "N_ddp", 24, Qt::AlignRight, "0.00", true},
                       {"Sadzba(%)", "Nz_sadzba_ddp", 20, Qt::AlignRight, "0.00"},
                       {"Odvod", "Nz_ddp", 24, Qt::AlignRight, "0.00", true},
                       {"SPOLU", "n_ddpx", 30, Qt::AlignRight, "0.00", true},
                   });
}

} // namespace pay_lists
} // namespace tarix::reports
