/*
 * Lists the absences that overlap a month for the chosen employee and centre ranges on a landscape
 * sheet. Each row shows one absence with its dates, type, working and calendar days and reason.
 * The constructor sets the SQL and the row calculation once. Otvor_data only sets the month's
 * first and last day and the two ranges before opening Q0_.
 */
#include "reports/sheets/report_en.h"

#include "core/helpers/code_texts.h"
#include "core/helpers/periods.h"
#include "core/helpers/text_routines.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace sheets;

namespace {

// The widths add up to 277, the width the page footer is given on the landscape page.
const SheetColumn kColumns[] = {
    {"Os. čís.", "code_numb", 16, Qt::AlignRight},
    {"Meno a priezvisko", "CALC_PMT", 58, Qt::AlignLeft},
    {"Začiatok neprít.", "Datum_od", 22, Qt::AlignCenter},
    {"Koniec neprít.", "Datum_do", 22, Qt::AlignCenter},
    {"Typ neprít.", "Calc_typ_nep", 40, Qt::AlignLeft},
    {"Poč. prac.d.", "Prac_dni", 16, Qt::AlignRight},
    {"Poč. kal.d.", "Calc_kal_dni", 16, Qt::AlignRight},
    {"Dôvod neprítomnosti", "Dovod", 87, Qt::AlignLeft},
};

rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    std::vector<LayoutItem> hlavicka = landscapeSheetHeading(u"EVIDENCIA NEPRÍTOMNOSTI ZA"_s);
    // The captions span 13.2 to 18.8, within the heading band of height 20.
    SheetColumnItems stlpce =
        sheetColumns(kColumns, {.captionTop = 13.2, .captionHeight = 5.6, .captionFont = reportFont(7, true)});
    hlavicka.insert(hlavicka.end(), stlpce.captions.begin(), stlpce.captions.end());
    return LayoutDesc{
        .name = u"TReportEN"_s,
        .title = u"Evidencia neprítomnosti"_s,
        .page = {.orientation = Orientation::Landscape},
        .bands =
            {
                BandDesc{.kind = BandKind::PageHeader, .name = u"hlavicka"_s, .height = 20, .items = hlavicka},
                BandDesc{.kind = BandKind::Detail, .name = u"detail"_s, .height = 4.4, .items = stlpce.values},
                sheetPageFooter(277),
            },
    };
}

} // namespace

// An absence from 28 February to 3 March meets both conditions for February and for March, so it
// is listed in each of those months.
QString TReportEN::q0Sql()
{
    // Every absence that overlaps the month, an open end counting as lasting on; the code
    // of the employee orders absences that start on one day.
    return u"select n.* , z.code_emp, z.code_numb, z.surname, z.name, z.title from nep n,zam z\n"
           u"where n.datum_od <= :datum_do and (n.datum_do >= :datum_od or n.datum_do is null)\n"
           u"and n.code_emp = z.code_emp and n.code_emp between :code_emp1 and :code_emp2\n"
           u"and z.sid between :sid1 and :sid2\n"
           u"order by n.datum_od, z.code_emp, n.nid"_s;
}

TReportEN::TReportEN()
{
    Q0_.setSql(q0Sql());
    Q0_.addCalculatedField(u"CALC_FIRMA"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CALC_PMT"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"Calc_kal_dni"_s, db::FieldType::Integer, 0);
    Q0_.addCalculatedField(u"Calc_typ_nep"_s, db::FieldType::String, 40);
    Q0_.onCalcFields = [this](db::DataSet &ds) {
        const auto txt = [&](const QString &name) { return ds.fieldByName(name).asString(); };
        ds.setValue(u"CALC_FIRMA"_s, u"FIRMA:  "_s + m_request.Text_firmy);
        // Here the surname is passed before the name, unlike in the employee heading.
        ds.setValue(u"CALC_PMT"_s, MyConsts::Cele_meno(txt(u"title"_s), txt(u"surname"_s), txt(u"name"_s)));
        // Counted from the absence's own dates, not clipped to the month.
        ds.setValue(u"Calc_kal_dni"_s, sheetCalendarDays(ds.fieldByName(u"Datum_od"_s).asDate(),
                                                      ds.fieldByName(u"Datum_do"_s).asDate()));
        const db::Field &typ = ds.fieldByName(u"Typ"_s);
        // A row without a type shows an empty text instead of asking for the text of a code.
        ds.setValue(u"Calc_typ_nep"_s, typ.isNull() ? QString() : MyConsts::Text_druhu_nepritomnosti(typ.asInteger()));
    };
    assemble(reportLayout(), sheetBlocks());
}

TReportEN::~TReportEN() = default;

void TReportEN::Otvor_data()
{
    if (auto *l = findAs<rpt::ReportLabel>(u"QRL_nadpis"_s))
        l->caption = u"EVIDENCIA NEPRÍTOMNOSTI ZA "_s + MyConsts::Nazov_mesiaca(m_request.Obdobie % 100, true) + u' '
                     + QString::number(m_request.Obdobie / 100);
    Q0_.close();
    // The overlap test in q0Sql compares the absence's dates against these first and last days of
    // the period.
    Q0_.setParam(u"datum_od"_s, sheetFirstDay(m_request.Obdobie));
    Q0_.setParam(u"datum_do"_s, sheetLastDay(m_request.Obdobie));
    Q0_.setParam(u"code_emp1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"code_emp2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"sid1"_s, m_request.Stredisko_od);
    Q0_.setParam(u"sid2"_s, m_request.Stredisko_do);
    Q0_.open();
}

void TReportEN::Zatvor_data() { Q0_.close(); }

} // namespace tarix::reports
