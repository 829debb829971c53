#pragma once
// The yearly wage sheet "M z d o v ý    l i s t" from 2004: per employee with a payroll in
// the year a new page with the master data, one row of 19 three-line columns per payroll
// month ordered by month, the year's sums of every cell and the children claimed for tax.
#include "reports/sheets/sheet_report.h"

namespace tarix::reports {

namespace sheets {
// One line of a column of a wage sheet's month rows: a caption over a field.
struct ColumnLine {
    const char *caption;
    const char *pole;
};
// A column of the month rows: up to three lines.
struct ThreeLineColumn {
    ColumnLine lines[3];
};
// A caption over a run of neighbouring columns (the sheet before 2004 groups its columns).
struct ColumnGroup {
    const char *caption;
    int first;    // the first column, from 0
    int span;    // how many columns it spans
};
} // namespace sheets

class TReportML3 : public sheets::SheetReport {
public:
    TReportML3();
    ~TReportML3() override;

    db::Query Q1_;   // the employee's payroll records of the year
    db::Query Q2_;   // the children claimed for tax
    DataSetSource m_q1Source;
    DataSetSource m_q2Source;

    void Otvor_data() override;
    void Zatvor_data() override;

    static QString q0Sql();
    static QString q1Sql();
    static QString q2Sql();

    using ColumnLine = sheets::ColumnLine;
    using ThreeLineColumn = sheets::ThreeLineColumn;
    static const std::vector<ThreeLineColumn> &sheetColumns();
    // Days and hours print with one decimal place ("0.0"), amounts whole ("0").
    static QString mask(const QString &pole);

protected:
    // The sheet before 2004 (TReportML) differs in its payroll query, its columns, the
    // second address's caption and its other incomes; it prints even when empty.
    explicit TReportML3(bool pred2004);

private:
    void Q0_CalcFields(db::DataSet &ds);
    void Q1_CalcFields(db::DataSet &ds);
    bool m_before2004 = false;
};

namespace sheets {
// The employee heading of a wage sheet (the second address captioned as given) and the
// fields its calculated fields fill, shared by the sheets before and from 2004.
void addHeadingFields(db::Query &q);
void computeHeading(db::DataSet &ds, const QString &firma);
std::vector<rpt::LayoutItem> sheetHeading(const QString &druha_adresa);
// The layout of a wage sheet with the given columns of the month rows, and the captions
// over groups of them when it has any.
rpt::LayoutDesc sheetLayout(const QString &nazov, const std::vector<ThreeLineColumn> &stlpce, const QString &druha_adresa,
                            const std::vector<ColumnGroup> &skupiny = {});
} // namespace sheets

} // namespace tarix::reports
