/*
 * Edition PZ2 of the certificate: the PZ3 layout built with its flag set, always shown in preview.
 */
#include "reports/certificates/report_pz2.h"

#include "reports/certificates/report_pz3.h"

namespace tarix::reports {

TReportPZ2::TReportPZ2() : CertificateReport(PZ::FormSheet::PZ2)
{
    m_previewMode = PreviewMode::Always;
    assemble(PZ::layoutPZ3(true));
}

} // namespace tarix::reports
