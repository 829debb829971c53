#pragma once
// The process's registers that the program's wiring fills: the declared data modules, the
// report routines, the main menu's commands and the main window's pages. A test's firm
// opening wires the program after keeping them and restores them when the firm closes, so
// that the next test meets them as they were (what came since is taken out, what was
// replaced is put back). The registers only windows reach (the card's print buttons, the
// settlement pages' prints) are the window side's (support/widgets/menu_registers.h).
#include "core/commands.h"
#include "core/forms/main_window_pages.h"
#include "core/startup_hooks.h"
#include "reports/dispatcher.h"

#include <QString>
#include <map>
#include <vector>

namespace tarix::test {

class ProgramRegisters {
public:
    ProgramRegisters() = default;
    ProgramRegisters(const ProgramRegisters &) = delete;
    ProgramRegisters &operator=(const ProgramRegisters &) = delete;
    ~ProgramRegisters();

    // Keeps the registers, then registers every subsystem as the program's start-up does
    // (app::wireProgram); the hooks receive their start-up steps.
    void wire(core::StartupHooks &hooks);
    // Puts the registers back as they were kept; the module declarations are forgotten.
    void restore();

private:
    bool m_kept = false;
    std::map<QString, core::Command> m_commands;
    std::map<QString, reports::ReportRun> m_reports;
    std::vector<core::MainWindowPage> m_pages;
};

} // namespace tarix::test
