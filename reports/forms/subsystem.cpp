/*
 * Registers the report subsystem. Command handlers are attached at once, and each report family's
 * routines are registered in later steps that run after the data modules.
 */
#include "reports/forms/subsystem.h"

#include "core/forms/employee_card.h"
#include "core/forms/main_menu.h"
#include "reports/certificates/certificates.h"
#include "reports/documents/work_documents.h"
#include "reports/forms/launcher_commands.h"
#include "reports/forms/payroll_print.h"
#include "reports/forms/settlement_print.h"
#include "reports/health/health_statements.h"
#include "reports/lists/payroll_lists.h"
#include "reports/payslips/report_payslip.h"
#include "reports/recap/recaps.h"
#include "reports/settlement/annual_settlement.h"
#include "reports/sheets/wage_sheets.h"
#include "reports/social/social_statements.h"
#include "reports/taxreport/tax_returns.h"

namespace tarix::reports {

void registerSubsystem(core::StartupHooks &hooks)
{
    registerCommands();
    // Settlement print commands are attached to the settlement registry before the launcher
    // commands are attached to the menus.
    registerSettlementPrints(payroll::settlementPrintCommands());
    // The main menu's report items; a report whose routine is not registered answers
    // with the dispatcher's "not available" text.
    registerLauncherCommands(core::mainMenuCommands());
    // The card-print registry gets launcher commands too, but only for the ids it declares itself.
    registerLauncherCommands(core::cardPrintCommands());
    // These calls only append steps to hooks.afterDataModules, so no family is registered now. The
    // families are registered in this order when that hook's steps run.
    core::appendStep(hooks.afterDataModules, [] { registerPayslips(); });
    core::appendStep(hooks.afterDataModules, [] { registerSocialStatements(); });
    core::appendStep(hooks.afterDataModules, [] { registerPayrollLists(); });
    core::appendStep(hooks.afterDataModules, [] { registerWageSheets(); });
    core::appendStep(hooks.afterDataModules, [] { registerHealthStatements(); });
    core::appendStep(hooks.afterDataModules, [] { registerAnnualSettlement(); });
    core::appendStep(hooks.afterDataModules, [] { registerCertificates(); });
    core::appendStep(hooks.afterDataModules, [] { registerTaxReturns(); });
    core::appendStep(hooks.afterDataModules, [] { registerWorkDocuments(); });
    core::appendStep(hooks.afterDataModules, [] { registerRecaps(); });
}

} // namespace tarix::reports
