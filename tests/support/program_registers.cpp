/*
 * wire copies the main menu's commands, the report routines and the main window's pages, then
 * empties the module list and lets the program's wiring fill the registers. restore empties each
 * register and refills it from those copies. m_kept makes restore act once after each wire.
 */
#include "support/program_registers.h"

#include "app/program_wiring.h"
#include "core/forms/main_menu.h"
#include "core/module_registry.h"

namespace tarix::test {

ProgramRegisters::~ProgramRegisters()
{
    try {
        restore();
    } catch (const std::exception &e) {
        qWarning("The program's registers were not restored: %s", e.what());
    }
}

void ProgramRegisters::wire(core::StartupHooks &hooks)
{
    // Restoring first makes the copies hold the state from before this object's earlier wiring,
    // not what that wiring left behind.
    restore();
    core::CommandRegistry &menu = core::mainMenuCommands();
    for (const QString &id : menu.ids())
        m_commands.emplace(id, *menu.find(id));
    reports::ReportRegister &routines = reports::reportRegister();
    for (const QString &name : routines.reportNames())
        m_reports.emplace(name, *routines.findReport(name));
    m_pages = core::mainWindowPages();
    m_kept = true;
    // The program declares its modules on an empty list.
    core::moduleRegistry().clear();
    app::wireProgram(hooks);
}

void ProgramRegisters::restore()
{
    if (!m_kept)
        return;
    m_kept = false;
    // Module declarations are never copied, so after restore the module list is empty whatever it
    // held before wire.
    core::moduleRegistry().clear();
    core::CommandRegistry &menu = core::mainMenuCommands();
    // Every id is removed, not just the new ones, so a command the wiring replaced comes back as
    // it was kept.
    for (const QString &id : menu.ids())
        menu.remove(id);
    for (const auto &[id, command] : m_commands)
        menu.add(id, command.run, command.enabled);
    reports::ReportRegister &routines = reports::reportRegister();
    for (const QString &name : routines.reportNames())
        routines.unregisterReport(name);
    for (const auto &[name, run] : m_reports)
        routines.registerReport(name, run);
    // Pages are cleared and re-registered in their kept order.
    core::clearMainWindowPages();
    for (const core::MainWindowPage &page : m_pages)
        core::registerMainWindowPage(page);
    m_commands.clear();
    m_reports.clear();
    m_pages.clear();
}

} // namespace tarix::test
