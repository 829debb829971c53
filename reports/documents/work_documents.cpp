/*
 * Fills the report register with the run function for each name the dispatcher looks up. The seven
 * contract names share one document class and differ only by the contract kind each lambda holds.
 * The income certificate goes through reportRun, and the pension record sheet and the three RTF
 * letters map straight to their namespace functions.
 */
#include "reports/documents/work_documents.h"

#include "reports/dispatcher.h"
#include "reports/documents/contract_document.h"
#include "reports/documents/report_pp.h"
#include "reports/documents/rex_eldz1.h"
#include "reports/documents/rex_rtf.h"

#include <memory>

namespace tarix::reports {

void registerWorkDocuments()
{
    ReportRegister &r = reportRegister();
    using ContractKind = ContractDocument::ContractKind;
    const std::pair<const char *, ContractKind> zmluvy[] = {
        {"TReportDPC", ContractKind::DPC},   {"TReportDVP", ContractKind::DVP},   {"TReportZML", ContractKind::ZML},
        {"TReportZML2", ContractKind::ZML2}, {"TReportDPC2", ContractKind::DPC2}, {"TReportDVP2", ContractKind::DVP2},
        {"TReportDBPS", ContractKind::DBPS},
    };
    for (const auto &[nazov, contractKind] : zmluvy)
        r.registerReport(QString::fromLatin1(nazov), [d = contractKind](const TMyReportParam &p) {
            Spusti_zostavu(p, [d] { return std::unique_ptr<TReport>(std::make_unique<ContractDocument>(d)); });
        });
    r.registerReport(QStringLiteral("TReportPP"), reportRun<TReportPP>());
    r.registerReport(QStringLiteral("TReportELDZ1"), RexELDZ1::Spusti_zostavu);
    r.registerReport(QStringLiteral("RexELDZ1.Export_xfdf"), RexELDZ1::Export_xfdf);
    r.registerReport(QStringLiteral("RexRTF.Export_rtf_doklad"), RexRTF::Export_rtf_doklad);
    r.registerReport(QStringLiteral("RexRTF.Export_rtf_oznamenie"), RexRTF::Export_rtf_oznamenie);
    r.registerReport(QStringLiteral("RexRTF.Export_rtf_prihlasenie"), RexRTF::Export_rtf_prihlasenie);
}

} // namespace tarix::reports
