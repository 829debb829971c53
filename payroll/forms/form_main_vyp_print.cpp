// Printing from the payroll screen: the payslip and the piece-work report through the
// print commands the reports subsystem registers.
#include "payroll/forms/form_main_vyp.h"

#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "payroll/dm_v.h"
#include "payroll/forms/form_main_vyp_internal.h"

namespace tarix::payroll {

using namespace detail;

core::CommandRegistry &payrollScreenPrintCommands()
{
    // The registry is built once, on first call, and declares only the codes "VP" and "VYK". A
    // code with no registered handler makes runPrintCommand do nothing.
    static core::CommandRegistry commands({QStringLiteral("VP"), QStringLiteral("VYK")});
    return commands;
}

void TFormMainVyp::ShowReportVP1()
{
    db::Table &vyp = dmv().TVYP_;
    if (!vyp.isActive() || vyp.isEditing() || vyp.isEmpty())
        return;
    runPrintCommand(QStringLiteral("VP"));
}

void TFormMainVyp::ShowReportVYK()
{
    db::Table &vyp = dmv().TVYP_;
    // An edited payroll is refused with message 65199 before the emptiness check. ShowReportVP1
    // instead returns silently while editing.
    if (isEditingPayroll(vyp)) {
        MyConsts::Sprava_chyba(Msg(65199));
        return;
    }
    if (!vyp.isActive() || vyp.isEmpty())
        return;
    runPrintCommand(QStringLiteral("VYK"));
}

void TFormMainVyp::runPrintCommand(const QString &code)
{
    if (const core::Command *command = payrollScreenPrintCommands().find(code)) {
        // The handler runs synchronously, with this form as the context's owner.
        const core::CommandHandler run = command->run;
        run(core::CommandContext{this});
    }
}

} // namespace tarix::payroll
