/*
 * Lists the month's sickness benefits. q0Sql joins each of the month's payroll records in the
 * centre range that has a positive benefit total with its employee. The landscape layout prints
 * one row per record, followed by a SPOLU line of column sums. Otvor_data must run before
 * printing: it writes the month and year into the heading and rebuilds the SQL for the chosen
 * order.
 */
#include "reports/sheets/report_vlnd.h"

#include "core/helpers/periods.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace sheets;

namespace {

// The widths add up to 257 mm of the 277 mm landscape width used for the lines and the footer.
// Sick days print whole ("0"), care days with one decimal ("0.0") and amounts with two ("0.00").
const SheetColumn kColumns[] = {
    {"P.č.", nullptr, 9},
    {"MENO A PRIEZVISKO", "CALC_MPT", 60, Qt::AlignLeft},
    {"Čistá denná mzda", "cista_denna_mzda", 20, Qt::AlignRight, "0.00", true},
    {"Dni PN", "v_pn", 11, Qt::AlignRight, "0", true},
    {"PN", "n_pn", 20, Qt::AlignRight, "0.00", true},
    {"Dni OČR", "v_ocr12", 11, Qt::AlignRight, "0.0", true},
    {"OČR", "n_ocr", 20, Qt::AlignRight, "0.00", true},
    {"Materský pr.", "nd_materska", 22, Qt::AlignRight, "0.00", true},
    {"Rodič.prísp.", "nd_rodic", 22, Qt::AlignRight, "0.00", true},
    {"Prídavky", "nd_pridavky", 20, Qt::AlignRight, "0.00", true},
    {"Iné", "nd_ine", 20, Qt::AlignRight, "0.00", true},
    {"Celkom", "nd_spolu", 22, Qt::AlignRight, "0.00", true},
};

rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    std::vector<LayoutItem> hlavicka = landscapeSheetHeading(u"Výplatná listina - súhrn nemocenských dávok za"_s);
    SheetColumnItems stlpce = sheetColumns(kColumns, {.captionTop = 13.2,
                                                      .captionHeight = 5.6,
                                                      .captionFont = narrowFont(7.5, true),
                                                      .captionsCentered = true});
    // The captions go into the page header so they repeat on every page. The sums go into the
    // summary band, which prints once after the last row.
    hlavicka.insert(hlavicka.end(), stlpce.captions.begin(), stlpce.captions.end());
    std::vector<LayoutItem> spolu{horizontalLine(u"QRS_spolu"_s, {0, 0.3, 277, 0.5}),
                                  label(u"QRL_spolu"_s, {9.5, 1, 40, 4}, u"SPOLU"_s, reportFont(8, true))};
    spolu.insert(spolu.end(), stlpce.sums.begin(), stlpce.sums.end());
    return LayoutDesc{
        .name = u"TReportVLND"_s,
        .title = u"Výplatná listina nemocenských dávok"_s,
        .page = {.orientation = Orientation::Landscape},
        .bands =
            {
                BandDesc{.kind = BandKind::PageHeader, .name = u"hlavicka"_s, .height = 20, .items = hlavicka},
                BandDesc{.kind = BandKind::Detail, .name = u"detail"_s, .height = 4.4, .items = stlpce.values},
                BandDesc{.kind = BandKind::Summary, .name = u"spolu"_s, .height = 6, .items = spolu},
                sheetPageFooter(277),
            },
    };
}

} // namespace

// code_emp comes last in the surname order, so two employees with the same name still print in a
// fixed order.
QString TReportVLND::q0Sql(bool podlaPriezviska)
{
    return u"select v.code_emp, v.nd_materska, v.nd_pridavky, v.nd_rodic, v.nd_ine, v.nd_spolu, v.n_pn, v.n_ocr, v.v_pn,\n"
           u"v.v_ocr12, v.v_priemer2, v.cista_denna_mzda, z.surname, z.name, z.title from vyp v,zam z\n"
           u"where v.v_obdobie = :p1 and v.sid between :p2 and :p3 and v.nd_spolu > 0 and v.code_emp=z.code_emp\n"_s
           + (podlaPriezviska ? u"order by z.surname,z.name,z.code_emp"_s : u"order by z.code_emp"_s);
}

TReportVLND::TReportVLND()
{
    // The SQL set here is only a starting value; Otvor_data replaces it with the order the request
    // chooses.
    Q0_.setSql(q0Sql(true));
    Q0_.addCalculatedField(u"CALC_FIRMA"_s, db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CALC_MPT"_s, db::FieldType::String, 100);
    Q0_.onCalcFields = [this](db::DataSet &ds) {
        const auto txt = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };
        ds.setValue(u"CALC_FIRMA"_s, u"FIRMA: "_s + m_request.Text_firmy);
        ds.setValue(u"CALC_MPT"_s, nameSurnameTitle(txt("name"), txt("surname"), txt("title")));
    };
    assemble(reportLayout(), sheetBlocks());
    // A month or a choice with nothing to print says so rather than open an empty preview.
    m_previewMode = PreviewMode::ErrorWhenEmpty;
}

TReportVLND::~TReportVLND() = default;

void TReportVLND::Otvor_data()
{
    // Obdobie holds year * 100 + month: % 100 picks the month's name, and / 100 gives the year
    // printed after it.
    if (auto *l = findAs<rpt::ReportLabel>(u"QRL_nadpis"_s))
        l->caption = u"Výplatná listina - súhrn nemocenských dávok za "_s
                     + MyConsts::Nazov_mesiaca(m_request.Obdobie % 100, false) + u' ' + QString::number(m_request.Obdobie / 100);
    // Q0_ must be closed before its SQL is replaced and it is reopened with the new parameters.
    Q0_.close();
    Q0_.setSql(q0Sql(m_request.Podla_priezviska));
    Q0_.setParam(u"p1"_s, m_request.Obdobie);
    Q0_.setParam(u"p2"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_do);
    Q0_.open();
}

void TReportVLND::Zatvor_data() { Q0_.close(); }

} // namespace tarix::reports
