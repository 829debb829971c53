/*
 * Lists the month's deductions. Q0_ yields one row per employee in the centre range who has
 * deductions in the month, together with his heading fields. Q1_, with Q0_ as its master, yields
 * that employee's deductions ordered by zrid. The detail band prints the heading, the sub-detail
 * band prints one row per deduction with its type's text, and a footer line closes each list.
 */
#include "reports/sheets/report_zraz.h"

#include "core/helpers/code_texts.h"
#include "reports/sheets/employee_heading.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace sheets;

namespace {

// The second and third columns start at 62 and 92, so the third ends at 92 + 98 = 190 mm, the
// width of the closing line.
const SheetColumn kColumns[] = {
    {.caption = "Typ zrážky", .field = "CALC_TYP", .width = 60, .alignment = Qt::AlignLeft},
    // What the month's calculation deducted: a percentage deduction keeps its rate in Suma.
    {.caption = "Suma Sk", .field = "Vypocitana_suma", .width = 26, .mask = "0.00", .left = 62, .name = "Suma"},
    {.caption = "Poznámka", .field = "Poznamka", .width = 98, .alignment = Qt::AlignLeft, .left = 92},
};

rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    const SheetColumnItems stlpce = sheetColumns(kColumns, employeeListColumns(u"Q1_."_s));
    std::vector<LayoutItem> hlavicka = employeeListHeading(stlpce);
    return LayoutDesc{
        .name = u"TReportZraz"_s,
        .title = u"Zrážky"_s,
        .bands =
            {
                BandDesc{.kind = BandKind::Detail, .name = u"detail"_s, .height = 25.5, .items = hlavicka},
                BandDesc{.kind = BandKind::SubDetail,
                         .name = u"zrazky"_s,
                         .height = 4.4,
                         .items = stlpce.values,
                         .master = u"detail"_s,
                         .dataSource = u"Q1_"_s},
                BandDesc{.kind = BandKind::SubDetailFooter,
                         .name = u"koniec"_s,
                         .height = 5,
                         .items = {horizontalLine(u"QRS_koniec"_s, {0, 0.5, 190, 0.5})},
                         .master = u"zrazky"_s},
                sheetPageFooter(190),
            },
    };
}

} // namespace

QString TReportZraz::q0Sql()
{
    // The employee's heading fields come with the list of employees, so the heading prints
    // above his deductions. Each of them is grouped on: the server takes no column that is
    // neither grouped nor summed.
    return u"select zrv.code_emp, z.code_numb, z.born_numb, z.surname, z.name, z.title, z.sid\n"
           u"from \":tarix_data:zrv\" zrv,zam z\n"
           u"where zrv.v_obdobie=:p1 and z.sid between :p2 and :p3 and zrv.code_emp=z.code_emp\n"
           u"group by zrv.code_emp, z.code_numb, z.born_numb, z.surname, z.name, z.title, z.sid\n"
           u"order by zrv.code_emp"_s;
}

QString TReportZraz::q1Sql()
{
    // Repeats Q0_'s period and centre filters and adds :code_emp, so only the current employee's
    // deductions for the month come back.
    return u"select zrv.*, z.code_numb, z.born_numb, z.surname, z.name, z.title, z.sid from zrv zrv,zam z\n"
           u"where zrv.v_obdobie = :p1 and z.sid between :p2 and :p3 and zrv.code_emp=z.code_emp\n"
           u"and zrv.code_emp=:code_emp order by zrv.zrid"_s;
}

TReportZraz::TReportZraz()
{
    Q0_.setSql(q0Sql());
    addEmployeeFields(Q0_);
    Q0_.onCalcFields = [this](db::DataSet &ds) {
        computeEmployeeFields(ds, m_request.Text_firmy, u"ZRÁŽKY ZA OBDOBIE "_s, m_request.Obdobie);
    };
    prepareQuery(Q1_, u"Q1_"_s, q1Sql());
    Q1_.addCalculatedField(u"CALC_TYP"_s, db::FieldType::String, 60);
    Q1_.onCalcFields = [](db::DataSet &ds) {
        // An empty Typ gives an empty text; otherwise only its first character selects the type's
        // text.
        const QString typ = ds.fieldByName(u"Typ"_s).asString();
        ds.setValue(u"CALC_TYP"_s, typ.isEmpty() ? QString() : MyConsts::Text_druhu_zrazky(typ.at(0)));
    };
    m_q1Source.setDataSet(&Q1_);
    m_q1Source.setMaster(&Q0_);
    registerDataSource(u"Q1_"_s, &m_q1Source);
    assemble(reportLayout(), sheetBlocks(), {{&m_q1Source, &Q1_}});
}

TReportZraz::~TReportZraz() = default;

void TReportZraz::Otvor_data()
{
    // Both queries use :p1 to :p3, so both get the month and the centre range. Only Q0_ is opened
    // here; Q1_ is left closed with its parameters set.
    for (db::Query *q : {&Q0_, &Q1_}) {
        q->close();
        q->setParam(u"p1"_s, m_request.Obdobie);
        q->setParam(u"p2"_s, m_request.Stredisko_od);
        q->setParam(u"p3"_s, m_request.Stredisko_do);
    }
    Q0_.open();
}

void TReportZraz::Zatvor_data()
{
    // Q1_ closes before its master Q0_.
    Q1_.close();
    Q0_.close();
}

} // namespace tarix::reports
