/*
 * Prints piece-work statements. Q0_ returns each employee in the ranges whose payroll for the
 * month has a positive piece-work amount, and the detail band prints his heading. Q2_ has Q0_ as
 * its master and lists that employee's piece-work items, with each task's text, in a sub-detail
 * band. A footer band then sums those items. Otvor_data opens Q0_ with the request's ranges.
 */
#include "reports/sheets/report_vyk.h"

#include "reports/sheets/employee_heading.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace sheets;

namespace {

// The columns start at x 0, 22, 120, 142 and 166. The last one ends at 166 + 24 = 190 mm, the
// width used for the lines and the footer.
const SheetColumn kColumns[] = {
    {.caption = "Číslo výkonu", .field = "UKID", .width = 20, .alignment = Qt::AlignLeft},
    {.caption = "Popis výkonu", .field = "LKP_POPIS", .width = 96, .alignment = Qt::AlignLeft, .left = 22},
    {.caption = "Počet jedn.", .field = "Pocet", .width = 20, .mask = "0.00", .left = 120},
    {.caption = "Cena za jednotku", .field = "Suma1", .width = 22, .mask = "0.00", .left = 142},
    {.caption = "Spolu za výkon", .field = "Suma", .width = 24, .mask = "0.00", .left = 166},
};

rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    const SheetColumnItems stlpce = sheetColumns(kColumns, employeeListColumns(u"Q2_."_s));
    std::vector<LayoutItem> hlavicka = employeeListHeading(stlpce);
    // With master "vykony" and reset after each print, the sum covers only the current employee's
    // items and starts from zero again for the next employee.
    ControlDesc spolu = expression(u"QRE_spolu"_s, {150, 1, 40, 4}, u"SUM(Q2_.Suma)"_s, reportFont(8, true), Qt::AlignRight,
                                   u"0.00"_s);
    spolu.master = u"vykony"_s;
    spolu.resetAfterPrint = true;
    return LayoutDesc{
        .name = u"TReportVYK"_s,
        .title = u"Výkaz odpracovaných výkonov"_s,
        .bands =
            {
                BandDesc{.kind = BandKind::Detail, .name = u"detail"_s, .height = 25.5, .items = hlavicka},
                BandDesc{.kind = BandKind::SubDetail,
                         .name = u"vykony"_s,
                         .height = 4.4,
                         .items = stlpce.values,
                         .master = u"detail"_s,
                         .dataSource = u"Q2_"_s},
                BandDesc{.kind = BandKind::SubDetailFooter,
                         .name = u"spolu"_s,
                         .height = 10,
                         .items =
                             {
                                 horizontalLine(u"QRS_spolu"_s, {0, 0.3, 190, 0.5}),
                                 label(u"QRL_spolu"_s, {0, 1, 30, 4}, u"SPOLU"_s, reportFont(8, true)),
                                 spolu,
                             },
                         .master = u"vykony"_s},
                sheetPageFooter(190),
            },
    };
}

} // namespace

QString TReportVYK::q0Sql()
{
    // The condition n_ukolova > 0 leaves out employees with no piece-work pay in the month, so no
    // empty lists are printed.
    return u"select z.code_numb, z.surname, z.name, z.title, z.sid, z.born_numb, z.holiday_old+z.holiday holiday_spolu, v.*\n"
           u"from zam z, vyp v where z.code_emp between :p1 and :p2 and z.code_emp=v.code_emp and v.v_obdobie=:p3\n"
           u"and v.sid between :p4 and :p5 and v.n_ukolova>0 order by z.surname,z.name,z.code_emp"_s;
}

// The left join keeps an item whose ukid is missing from cis_uk, with an empty text. Items come
// out ordered by ukid, then hsuid.
QString TReportVYK::q2Sql()
{
    // The task's text comes from the piece-work code list.
    return u"select h.*, u.popis lkp_popis from hsu h left join cis_uk u on u.ukid = h.ukid\n"
           u"where h.code_emp = :code_emp and h.v_obdobie=:v_obdobie order by h.ukid, h.hsuid"_s;
}

TReportVYK::TReportVYK()
{
    // The main query keeps its original name Q1_.
    Q0_.setObjectName(u"Q1_"_s);
    // The layout and the employee heading refer to the main query as Q1_, so its source is
    // registered under that name.
    registerDataSource(u"Q1_"_s, &m_q0Source);
    Q0_.setSql(q0Sql());
    addEmployeeFields(Q0_);
    Q0_.onCalcFields = [this](db::DataSet &ds) {
        computeEmployeeFields(ds, m_request.Text_firmy, u"VÝKAZ ODPRACOVANÝCH VÝKONOV ZA MESIAC "_s, m_request.Obdobie);
    };
    prepareQuery(Q2_, u"Q2_"_s, q2Sql());
    m_q2Source.setDataSet(&Q2_);
    // Otvor_data sets none of Q2_'s parameters. :code_emp and :v_obdobie match columns of Q0_'s
    // row (v.* holds both) and are taken through this master link.
    m_q2Source.setMaster(&Q0_);
    registerDataSource(u"Q2_"_s, &m_q2Source);
    assemble(reportLayout(), sheetBlocks(), {{&m_q2Source, &Q2_}});
    // A month or a choice with nothing to print says so rather than open an empty preview.
    m_previewMode = PreviewMode::ErrorWhenEmpty;
}

TReportVYK::~TReportVYK() = default;

void TReportVYK::Otvor_data()
{
    Q0_.close();
    Q0_.setParam(u"p1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"p2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"p3"_s, m_request.Obdobie);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p5"_s, m_request.Stredisko_do);
    Q0_.open();
}

void TReportVYK::Zatvor_data()
{
    // Q2_ closes before its master Q0_.
    Q2_.close();
    Q0_.close();
}

} // namespace tarix::reports
