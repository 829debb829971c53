// The core's fixtures start the program the program's way: what they set up holds all that
// the program's wiring (app::wireProgram) declares and registers, so that a step added to
// the wiring reaches these tests as it reaches the program. The wiring is done once more on
// top of a fixture's set-up, its modules created and its steps after them run; nothing may
// be added. (Fixtures that stand in for a subsystem are listed in README.md instead.)
#include "core/dm_all.h"
#include "core/forms/main_menu.h"
#include "core/forms/main_window_pages.h"
#include "core/module_registry.h"
#include "core/startup_hooks.h"
#include "employees_fixture.h"
#include "firm_fixture.h"
#include "mainwin_fixture.h"
#include "reports/dispatcher.h"
#include "support/program_registers.h"

#include <algorithm>
#include <iterator>
#include <set>

using namespace tarix;

namespace {

// What the process's registers hold.
struct Registers {
    std::set<QString> modules;
    std::set<QString> commands;
    std::set<QString> reports;
    std::set<QString> pages;
    std::set<QString> tables;
};

Registers current()
{
    Registers r;
    for (const core::DataModule *m : core::moduleRegistry().modules())
        r.modules.insert(m->name());
    for (const QString &id : core::mainMenuCommands().ids())
        r.commands.insert(id);
    for (const QString &name : reports::reportRegister().reportNames())
        r.reports.insert(name);
    for (const core::MainWindowPage &page : core::mainWindowPages())
        r.pages.insert(page.name);
    for (const db::Table *t : core::DMA().tables())
        r.tables.insert(t->databaseName() + u':' + t->tableName());
    return r;
}

// What a fresh run of the program's wiring adds to the registers as they stand: its modules
// created (those that exist are kept) and its steps after them run. The registers are put
// back afterwards, the module declarations too. The table registry is filled again, which
// closes the tables: a test calls this last.
Registers addedByWiring()
{
    const Registers before = current();
    const core::ModuleRegistry declared = core::moduleRegistry();
    Registers after;
    {
        test::ProgramRegisters fresh;
        core::StartupHooks hooks;
        fresh.wire(hooks);
        core::createDataModules(hooks);
        after = current();
    }
    core::moduleRegistry() = declared;
    auto added = [](const std::set<QString> &was, const std::set<QString> &is) {
        std::set<QString> out;
        std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::inserter(out, out.end()));
        return out;
    };
    return {added(before.modules, after.modules), added(before.commands, after.commands),
            added(before.reports, after.reports), added(before.pages, after.pages),
            added(before.tables, after.tables)};
}

QString listed(const std::set<QString> &names)
{
    QStringList out(names.begin(), names.end());
    return out.join(u", ");
}

void expectNothingAdded(const Registers &added)
{
    EXPECT_TRUE(added.modules.empty()) << "data modules: " << listed(added.modules).toStdString();
    EXPECT_TRUE(added.commands.empty()) << "main menu commands: " << listed(added.commands).toStdString();
    EXPECT_TRUE(added.reports.empty()) << "report routines: " << listed(added.reports).toStdString();
    EXPECT_TRUE(added.pages.empty()) << "main window pages: " << listed(added.pages).toStdString();
    EXPECT_TRUE(added.tables.empty()) << "registered tables: " << listed(added.tables).toStdString();
}

using FirmFixtureWiring = firmtest::FirmFixture;
using MainWindowWiring = mainwintest::MainWindowTest;

} // namespace

TEST_F(FirmFixtureWiring, HoldsWhatTheProgramsWiringRegisters)
{
    // The firm opens on what the fixture set up, and the wiring has nothing to add.
    ASSERT_TRUE(openFirm(2007, 1));
    expectNothingAdded(addedByWiring());
}

TEST_F(MainWindowWiring, HoldsWhatTheProgramsWiringRegisters)
{
    ASSERT_EQ(main->openFirmNumber(), 1);
    expectNothingAdded(addedByWiring());
}

namespace {
using EmployeesWiring = test::EmployeesTest;
} // namespace

TEST_F(EmployeesWiring, HoldsWhatTheProgramsWiringRegisters)
{
    expectNothingAdded(addedByWiring());
}
