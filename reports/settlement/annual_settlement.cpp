/*
 * Registers each annual-settlement report in the shared report register under a string key, so the
 * dispatcher can run it by that name.
 */
#include "reports/settlement/annual_settlement.h"

#include "reports/dispatcher.h"
#include "reports/settlement/rexpz.h"
#include "reports/settlement/rexrz.h"
#include "reports/settlement/rexrz2.h"
#include "reports/settlement/rexrz3.h"
#include "reports/settlement/rexrz4.h"
#include "reports/settlement/rz2004a.h"
#include "reports/settlement/rz2004b.h"
#include "reports/settlement/rz2005a.h"

namespace tarix::reports {

void registerAnnualSettlement()
{
    // The class reports are registered with the value that reportRun gives for their class, keyed
    // by the class name.
    reportRegister().registerReport(QStringLiteral("TReportPZ"), reportRun<TReportPZ>());
    reportRegister().registerReport(QStringLiteral("TReportRZ"), reportRun<TReportRZ>());
    reportRegister().registerReport(QStringLiteral("TReportRZ2"), reportRun<TReportRZ2>());
    reportRegister().registerReport(QStringLiteral("TReportRZ3"), reportRun<TReportRZ3>());
    reportRegister().registerReport(QStringLiteral("TReportRZ4"), reportRun<TReportRZ4>());
    reportRegister().registerReport(QStringLiteral("TReportRZ_2004"), reportRun<TReportRZ_2004>());
    reportRegister().registerReport(QStringLiteral("TReportRZ_2004B"), reportRun<TReportRZ_2004B>());
    // RZ2005A is registered by its routines instead: its run routine under the class key
    // TReportRZ_2005, and its two export routines under keys made of RZ2005A and the routine name.
    reportRegister().registerReport(QStringLiteral("TReportRZ_2005"), RZ2005A::Spusti_zostavu);
    reportRegister().registerReport(QStringLiteral("RZ2005A.Export_rtf_nezisk1"), RZ2005A::Export_rtf_nezisk1);
    reportRegister().registerReport(QStringLiteral("RZ2005A.Export_rtf_nezisk2"), RZ2005A::Export_rtf_nezisk2);
}

} // namespace tarix::reports
