/*
 * For each employee in the centre range who is employed in the month and has some entitlement,
 * lists the holiday from past years and from this one, the days taken and what remains. Q1_ sums
 * the days taken per employee over the period range. Otvor_data loads those sums into
 * m_holidayTaken, and the calculation of each Q0_ row looks up its employee there. Q1_ must
 * therefore be read before Q0_ is opened.
 */
#include "reports/sheets/report_dov.h"

#include "core/helpers/employment_period.h"

#include <algorithm>

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace sheets;

namespace {

// The widths add up to 172. The first column has no field, so it prints the row number.
const SheetColumn kColumns[] = {
    {"P.č.", nullptr, 9},
    {"Os.č.", "code_numb", 12},
    {"Meno a priezvisko", "CALC_MPT", 55, Qt::AlignLeft},
    {"Nárok z min. rokov", "holiday_old", 16},
    {"Nárok za akt. rok", "holiday", 16},
    {"Nárok spolu", "holiday_spolu", 16},
    {"Čerpaná", "CALC_V_HOLIDAY", 16},
    {"Zostáva z min.rokov", "CALC_ESTE_MINULA", 16},
    {"Zostáva spolu", "CALC_ESTE_SPOLU", 16},
};

rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    std::vector<LayoutItem> hlavicka = sheetHeading({.title = u"PREHĽAD DOVOLENIEK KU KONCU MESIACA"_s,
                                                     .titleBox = {14, 0, 150, 5},
                                                     .titleFont = reportFont(10, true),
                                                     .pageNumberBox = {160, 0, 30, 5},
                                                     .firmBox = {14, 6, 150, 4.5},
                                                     .upperRule = 12,
                                                     .lowerRule = 19.5,
                                                     .width = 188,
                                                     .labelWidth = 14});
    // The captions run from 12.7 to 19.1, inside the heading's rules at 12 and 19.5.
    SheetColumnItems stlpce = sheetColumns(kColumns, {.captionTop = 12.7,
                                                      .captionHeight = 6.4,
                                                      .captionFont = narrowFont(7, true),
                                                      .captionsCentered = true});
    hlavicka.insert(hlavicka.end(), stlpce.captions.begin(), stlpce.captions.end());
    return LayoutDesc{
        .name = u"TReportDOV"_s,
        .title = u"Prehľad dovoleniek"_s,
        .bands =
            {
                BandDesc{.kind = BandKind::PageHeader, .name = u"hlavicka"_s, .height = 21, .items = hlavicka},
                BandDesc{.kind = BandKind::Detail, .name = u"detail"_s, .height = 4.4, .items = stlpce.values},
                sheetPageFooter(190),
            },
    };
}

} // namespace

// The sum of both entitlements is selected as holiday_spolu and must be above 0, so employees with
// nothing to take are left out. In either order, code_emp breaks ties.
QString TReportDOV::q0Sql(bool podlaPriezviska)
{
    // The employees of the month: one who leaves within it still has his holiday to settle.
    return u"select z.code_numb, z.code_emp, z.surname, z.name, z.title, z.holiday, z.holiday_old,\n"
           u"z.holiday+z.holiday_old holiday_spolu from zam z\n"
           u"where z.sid between :p1 and :p2 and z.holiday+z.holiday_old >0 and "_s
           + MyConsts::employedInPeriodSql(u"z.nastup"_s, u"z.vystup"_s) + u'\n'
           + (podlaPriezviska ? u"order by z.surname,z.name,z.code_emp"_s : u"order by z.code_numb,z.code_emp"_s);
}

QString TReportDOV::q1Sql()
{
    // Returns one row per employee with payroll records in the range, adding up several months.
    return u"select code_emp, sum(v_holiday) v_holiday from vyp where v_obdobie between :v_obdobie1 and :v_obdobie2\n"
           u"group by code_emp"_s;
}

TReportDOV::TReportDOV()
{
    // The surname order is only the initial SQL. Otvor_data replaces it with the order the request
    // asks for.
    Q0_.setSql(q0Sql(true));
    prepareQuery(Q1_, u"Q1_"_s, q1Sql());
    Q0_.addCalculatedField(u"CALC_FIRMA"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CALC_MPT"_s, db::FieldType::String, 100);
    // The three computed amounts are floats and show one decimal, like the stored entitlements
    // below.
    for (const char *f : {"CALC_V_HOLIDAY", "CALC_ESTE_MINULA", "CALC_ESTE_SPOLU"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::Float, 0).setDisplayFormat(u"0.0"_s);
    for (const char *f : {"holiday", "holiday_old", "holiday_spolu"})
        Q0_.declareField(QString::fromLatin1(f)).setDisplayFormat(u"0.0"_s);
    Q0_.onCalcFields = [this](db::DataSet &ds) { Q0_CalcFields(ds); };
    assemble(reportLayout(), sheetBlocks());
}

TReportDOV::~TReportDOV() = default;

void TReportDOV::Q0_CalcFields(db::DataSet &ds)
{
    const auto num = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asFloat(); };
    const auto txt = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };
    ds.setValue(u"CALC_FIRMA"_s, m_request.Text_firmy);
    ds.setValue(u"CALC_MPT"_s, nameSurnameTitle(txt("name"), txt("surname"), txt("title")));
    // Without payroll records in the months nothing was taken.
    const double cerpane = m_holidayTaken.value(ds.fieldByName(u"code_emp"_s).asInteger(), 0);
    ds.setValue(u"CALC_V_HOLIDAY"_s, cerpane);
    // Each remainder is clamped at 0. With holiday_old 5, holiday 20 and 8 days taken, what
    // remains from past years is max(0, 5 - 8) = 0 and the total is 25 - 8 = 17.
    ds.setValue(u"CALC_ESTE_MINULA"_s, std::max(0.0, num("holiday_old") - cerpane));
    ds.setValue(u"CALC_ESTE_SPOLU"_s, std::max(0.0, num("holiday_spolu") - cerpane));
}

void TReportDOV::Otvor_data()
{
    if (auto *l = findAs<rpt::ReportLabel>(u"QRL_nadpis"_s))
        l->caption = u"PREHĽAD DOVOLENIEK KU KONCU MESIACA "_s + m_request.Text_obdobia;
    Q0_.close();
    // Q0_ is closed first so that the new SQL and parameters apply on the next open.
    Q0_.setSql(q0Sql(m_request.Podla_priezviska));
    Q0_.setParam(u"p1"_s, m_request.Stredisko_od);
    MyConsts::setPeriodDays(Q0_, MyConsts::monthDays(m_request.Obdobie));
    Q0_.setParam(u"p2"_s, m_request.Stredisko_do);
    Q1_.close();
    // For 200503 the range is 200491 to 200503, which holds only the months 200501 to 200503. The
    // sum therefore runs from January of the year up to the month.
    Q1_.setParam(u"v_obdobie1"_s, m_request.Obdobie - 12);
    Q1_.setParam(u"v_obdobie2"_s, m_request.Obdobie);
    Q1_.open();
    // Cleared so that sums from a previous run do not remain for employees missing from this one.
    m_holidayTaken.clear();
    for (Q1_.first(); !Q1_.eof(); Q1_.next())
        m_holidayTaken.insert(Q1_.fieldByName(u"code_emp"_s).asInteger(), Q1_.fieldByName(u"v_holiday"_s).asFloat());
    // Opened last, after m_holidayTaken is filled, because the row calculation reads it.
    Q0_.open();
}

void TReportDOV::Zatvor_data()
{
    Q0_.close();
    Q1_.close();
}

} // namespace tarix::reports
