#pragma once
// "VÝKAZ ODPRACOVANÝCH VÝKONOV ZA MESIAC": per employee paid for piece-work in the month, his
// piece-work items with the task's text, and their sum.
#include "reports/sheets/sheet_report.h"

namespace tarix::reports {

class TReportVYK : public sheets::SheetReport {
public:
    TReportVYK();
    ~TReportVYK() override;

    db::Query Q2_;   // the employee's piece-work items of the month
    DataSetSource m_q2Source;

    void Otvor_data() override;
    void Zatvor_data() override;

    static QString q0Sql();
    static QString q2Sql();
};

} // namespace tarix::reports
