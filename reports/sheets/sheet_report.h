#pragma once
// What the wage sheets, absence records and per-employee lists share: the base of their
// report forms (a main query Q0_, registered as "Q0_"), the texts their calculated fields
// build alike, and the page footer of their layouts.
#include "platform/db/query.h"
#include "platform/report/description.h"
#include "reports/dataset_source.h"
#include "reports/report.h"
#include "reports/report_fonts.h"
#include "reports/sheet_column.h"

#include <QDate>
#include <QSet>

#include <span>

namespace tarix::reports::sheets {

// Trimmed first name, surname and title joined by single blanks, the first 100 characters.
QString nameSurnameTitle(const QString &meno, const QString &priezvisko, const QString &titul);
// "street, zip city"; "zip city" when the street is empty.
QString sheetAddress(const QString &ulica, const QString &psc, const QString &mesto);
// Calendar days of an absence, both days counted; 0 when either date is missing.
int sheetCalendarDays(const QDate &od, const QDate &po);
// The first and last day of a period yyyymm.
QDate sheetFirstDay(int obdobie);
QDate sheetLastDay(int obdobie);

// A report form whose main data are the query Q0_; further queries register themselves.
class SheetReport : public TReport {
public:
    ~SheetReport() override;

    db::Query Q0_;
    DataSetSource m_q0Source;

protected:
    SheetReport();

    // Sets a query up on the firm's data under its name.
    static void prepareQuery(db::Query &q, const QString &meno, const QString &text);
    // Builds the layout; each printed field is checked against the columns of its query.
    void assemble(const rpt::LayoutDesc &popis, const rpt::BlockLibrary &bloky,
                const std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> &ine = {});
};

// The page heading of a column sheet: the title (tagged 1, so the run can add the period to
// it), the page number, the firm's line and the two rules the column captions sit between.
// With `labelWidth` the title and the firm's line follow the labels "VÝKAZ:" and "FIRMA:".
struct SheetHeading {
    QString title;
    rpt::Box titleBox;
    rpt::FontSpec titleFont;
    rpt::Box pageNumberBox;
    rpt::Box firmBox;
    double upperRule = 0;   // mm from the band's top
    double lowerRule = 0;
    double width = 0;       // of the rules
    double labelWidth = 0;  // 0: no labels before the title and the firm's line
};
std::vector<rpt::LayoutItem> sheetHeading(const SheetHeading &h);
// The heading of a landscape sheet: the title in 12 points bold, the firm's line below it.
std::vector<rpt::LayoutItem> landscapeSheetHeading(const QString &title);

// Where a sheet puts its columns: side by side from `left`, or each at its own `left`.
struct SheetColumnPlacement {
    double left = 0;
    bool placedByHand = false;
    double gap = 0.5;         // mm kept free at either side of each column
    double captionTop = 0;    // in the page heading
    double captionHeight = 0;
    rpt::FontSpec captionFont;
    bool captionsWrap = true;
    bool captionsCentered = false;  // captions of columns not aligned left are centered over them
    double valueHeight = 3.8;
    QString source;           // the query of the values, as "Q1_."; empty: the main query
    bool sumsRestart = false;  // the sums restart after each printing, as per group
};

// A sheet's column row: the captions for its heading, the values of one line, the sums of
// the columns that are summed for the totals line.
struct SheetColumnItems {
    std::vector<rpt::LayoutItem> captions;
    std::vector<rpt::LayoutItem> values;
    std::vector<rpt::LayoutItem> sums;
};
SheetColumnItems sheetColumns(std::span<const SheetColumn> columns, const SheetColumnPlacement &p);

// The band every sheet ends its pages with: the shared page footer across `width` mm.
rpt::BandDesc sheetPageFooter(double width);

// The blocks the layouts share: the page footer with the print date and the program line,
// the wage sheet's employee heading.
const rpt::BlockLibrary &sheetBlocks();

} // namespace tarix::reports::sheets
