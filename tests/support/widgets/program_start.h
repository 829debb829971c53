#pragma once
// The program started on a program folder as app/main.cpp starts it (windows not shown),
// with the login dialog answered, a firm opened through the menu "Výber firmy" with its
// cost-centre and period dialogs answered, and the program ended again; and the fixture of
// a test that starts it.
#include "core/forms/startup.h"
#include "support/scripted_test.h"
#include "support/widgets/menu_registers.h"

#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace tarix::core {
class TFormMain;
}

namespace tarix::test {

// A login dialog handler that enters each text in turn and confirms it (the default: the
// empty password of a new installation). A window that is not the login dialog fails the
// test.
std::function<void(QWidget *)> loginWith(const QStringList &entries = {QString()});

// core::startProgram on the folder with the hooks, the login answered by `login`.
// Returns null when the program ends at start-up.
core::TFormMain *startWithLogin(const QString &programFolder, const core::StartupHooks &hooks,
                                const std::function<void(QWidget *)> &login = loginWith());

// The program's own wiring (app::wireProgram) done on an emptied module list, as the
// program starts: every subsystem's data modules declared, its commands, reports and pages
// registered; the hooks that start-up runs its steps from.
core::StartupHooks wiredHooks();

// Takes back what the program's wiring made on the data side: the open firm, the session,
// the declared data modules (the table registry keeps none of their tables), what the
// subsystems handed to the core's windows, the calculation's settings and the year's
// parameters. The registers of commands, reports and pages are the caller's to restore
// (ProgramStartTest's, test::ProgramRegisters).
void endWiredDataSide();

// Ends the program that startWithLogin started, as the program ends, and frees what its
// start-up and a firm it opened left in the process: the open firm, the data modules (the
// table registry filled again without them), the module list, what the wiring handed over
// and the year's statutory parameters; the next test starts from none of them.
void endStartedProgram();

// The item of a menu with the text (as the menu shows it, with its "&"); a failure of the
// test and null when the menu has none.
QAction *menuItem(QMenu *menu, const QString &text);

// Chooses the year item of a firm of the menu (by its place, the first by default) and
// answers the dialogs that follow: the whole firm, and the month. Throws SetupFailure when
// the menu has no such firm or year.
void openFirmFromMenu(core::TFormMain &main, int year, int month, int firmIndex = 0);

// A test that starts the program: the scripted user interface, and the menu's registers
// (start-up registers the settings' commands) kept before the test and restored after the
// derived tear-down has ended the program.
template <class Script = ui::ScriptedUserInterface>
class ProgramStartTest : public ScriptedTest<Script> {
protected:
    void SetUp() override
    {
        ScriptedTest<Script>::SetUp();
        registers.keep();
    }
    void TearDown() override
    {
        registers.restore();
        ScriptedTest<Script>::TearDown();
    }

    MenuRegisters registers;
};

} // namespace tarix::test
