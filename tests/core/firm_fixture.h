#pragma once
// A program folder made by the installation generator, with the process-wide pieces a firm
// opening uses as start-up leaves them: paths, INI files, the program's session, then the
// program's own wiring (app::wireProgram) with every subsystem's data modules, commands,
// reports and start-up steps, the table registry filled by them. The tests open the firm
// themselves (openFirm opens it as the clerk does).
#include "core/app_ini.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/file_choice.h"
#include "core/helpers/parameters.h"
#include "core/installation.h"
#include "core/period_rules.h"
#include "core/session.h"
#include "core/startup_hooks.h"
#include "platform/db/session.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/both_backends.h"
#include "support/data_modules.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/program_folder.h"
#include "support/program_registers.h"
#include "support/scripted_test.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_start.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

namespace tarix::firmtest {

class FirmFixture : public test::ScriptedTest<> {
protected:
    explicit FirmFixture(test::Backend backend = test::Backend::Embedded) : dir(backend) {}

    void SetUp() override
    {
        if (dir.backend() == test::Backend::Server && !dir.onServer())
            GTEST_SKIP() << test::kNoPgServer;
        install({});
    }
    void TearDown() override
    {
        closeProgram();
        modules.destroy();
        test::ScriptedTest<>::TearDown();
    }

    // The installation made with the options, and the program started on it as far as the
    // data side goes: its wiring, the data modules it declares, the steps after them and
    // those once the clerk is in.
    void install(const core::InstallationOptions &options)
    {
        closeProgram();
        dir.install(options);
        program.open(root(), dir.serverConninfo());
        core::StartupHooks hooks;
        registers.wire(hooks);
        wired = true;
        core::createDataModules(hooks);
        core::readyDataSide(hooks);
        scripted.clearEvents();
    }

    // As the program ends: the firm, the modules in reverse order, the registers the wiring
    // filled put back as they were, the session.
    void closeProgram()
    {
        if (wired) {
            wired = false;
            test::endWiredDataSide();
            registers.restore();
        }
        program.close();
    }

    // Opens firm 01 in `year` as the clerk does, the period dialog confirming `month`; false
    // when the opening failed.
    bool openFirm(int year, int month)
    {
        core::OpeningSteps steps;
        steps.choosePeriod = [this, year, month] { core::confirmPeriod(core::DM(), year, year, month, root()); };
        return core::openFirmAndYear(1, year, steps);
    }

    QString root() const { return dir.root(); }
    db::Session &s() { return core::session(); }
    QVariant one(const QString &sql) { return s().run(sql).value(0, 0); }
    qint64 count(const QString &sql) { return one(sql).toLongLong(); }

    test::Installation dir;
    test::ProgramFolder program;
    // Modules a test creates besides the program's (none by default).
    test::DataModules modules;
    test::ProgramRegisters registers;
    bool wired = false;
};

// The same on both backends (TARIX_INSTALLATION_ON_BOTH_BACKENDS).
class BackendFirmFixture : public FirmFixture, public ::testing::WithParamInterface<test::Backend> {
protected:
    BackendFirmFixture() : FirmFixture(GetParam()) {}
    bool onServer() const { return dir.onServer(); }
};

// The shared helpers under the names the core's tests know.
using test::sqlOn;
using test::whileDialogs;

} // namespace tarix::firmtest
