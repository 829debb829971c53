#pragma once
// The program started as a clerk starts it, on either backend of a fresh demo installation of
// 2007 (the test's parameter, TARIX_INSTALLATION_ON_BOTH_BACKENDS), with the core's and the
// payroll's registration and whatever a derived test registers more, and firm 01 opened for a
// month from the firm menu. The tear-down takes back what the run registered and made, so
// that later tests of the program meet the menu and the modules as they were.
#include "core/card_page_provider.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/helpers/parameters.h"
#include "core/installation.h"
#include "core/session.h"
#include "core/startup_hooks.h"
#include "payroll/dm_v.h"
#include "payroll/forms/form_main_vyp.h"
#include "payroll/forms/rzp_pages.h"
#include "payroll/forms/subsystem.h"
#include "payroll/ini_settings.h"
#include "support/both_backends.h"
#include "support/data_modules.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/scripted_test.h"
#include "support/widgets/menu_registers.h"
#include "support/widgets/program_start.h"

#include <QMenu>

#include <memory>

namespace tarix::payrolltest {

class ProgramOnBackendTest : public test::ScriptedTest<>, public ::testing::WithParamInterface<test::Backend> {
protected:
    // The installation's options and the month of 2007 the firm is opened for.
    virtual core::InstallationOptions options() const { return {true, 2007, 2007}; }
    virtual int month() const { return 7; }
    // The registration of the subsystems above the payroll, after the payroll's.
    virtual void registerMore(core::StartupHooks &) {}

    void SetUp() override
    {
        test::ScriptedTest<>::SetUp();
        registers.keep();
        dir = std::make_unique<test::Installation>(GetParam());
        if (GetParam() == test::Backend::Server && !dir->onServer())
            GTEST_SKIP() << test::kNoPgServer;
        dir->install(options());
        // The core's modules and the payroll's, made by start-up in the program's order (the
        // payroll's registration declares its module again, which makes nothing twice) and
        // freed here in the reverse order.
        std::vector<test::ModuleSteps> all = test::coreModules();
        all.push_back({payroll::createDMV, payroll::destroyDMV});
        modules.handOver(all, true);
        core::StartupHooks hooks;
        hooks.afterDataModules = [] { core::DMA().Registruj_tabulky(); };
        payroll::registerSubsystem(hooks);
        registerMore(hooks);
        main = test::startWithLogin(dir->path(), hooks);
        ASSERT_NE(main, nullptr);
        test::openFirmFromMenu(*main, 2007, month());
        ASSERT_EQ(core::DM().Aktualne_obdobie(), 200700 + month());
        scripted.clearEvents();
    }

    void TearDown() override
    {
        if (main)
            main->hide();
        registers.restore();
        payroll::payrollScreenPrintCommands().clear();
        payroll::settlementPrintCommands().clear();
        core::dropOpenFirm();
        core::closeSession();
        modules.destroy();
        core::registerPieceWorkPage(nullptr);
        payroll::setSettings({});
        MyConsts::Parametre().fill(MyConsts::Parameter{});
        test::ScriptedTest<>::TearDown();
    }

    // The menu bar's menus opened, as the clerk opens them: their items' states brought up
    // to date.
    void openMenus() const
    {
        for (QMenu *m : {main->menuSystem(), main->mainMenu(), main->overviewsMenu(), main->settingsMenu()})
            emit m->aboutToShow();
    }

    QStringList errors() const { return scripted.messages(ui::MessageKind::Error); }

    std::unique_ptr<test::Installation> dir;
    test::DataModules modules;
    test::MenuRegisters registers;
    core::TFormMain *main = nullptr;
};

} // namespace tarix::payrolltest
