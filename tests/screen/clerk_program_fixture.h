#pragma once
// The program as a clerk starts it, on either backend: the installation the generator
// makes (the demo firm with its payrolls of January to March 2007), the subsystems wired by
// the program's own routine (app::wireProgram), the login answered, and firm 01 opened for
// March 2007 from the firm menu. Documents the program hands to the desktop are recorded,
// not opened. The tear-down destroys the data modules the run made and takes back what
// the wiring registered, so that the next test starts as the program does.
#include "reports/program_fixture.h"

#include "app/program_wiring.h"
#include "platform/shell/launcher.h"
#include "support/both_backends.h"
#include "support/pg_test_server.h"

#include <QStringList>

namespace tarix::screentest {

template <class Script = ui::ScriptedUserInterface>
class ClerkProgramOf : public reports::fixtures::ProgramTest<Script>,
                       public ::testing::WithParamInterface<test::Backend> {
protected:
    using Base = reports::fixtures::ProgramTest<Script>;
    using Base::main;
    using Base::scripted;

    ClerkProgramOf() : installed(this->GetParam()) {}

    void SetUp() override
    {
        Base::SetUp();
        if (installed.backend() == test::Backend::Server && !installed.onServer())
            GTEST_SKIP() << test::kNoPgServer;
        installed.install();
        core::StartupHooks hooks;
        app::wireProgram(hooks);
        ShellUtils::setStartHook([this](const QString &program, const QStringList &args, const QString &) {
            handedToDesktop << program + u' ' + args.join(u' ');
            return true;
        });
        main = test::startWithLogin(installed.path(), hooks);
        ASSERT_NE(main, nullptr);
        this->openFirm(2007, 3);
        scripted.clearEvents();
    }

    void TearDown() override
    {
        ShellUtils::setStartHook({});
        // The firm's tables close while the modules that own them still exist: the base
        // closes the firm and the session, and only then are the wiring's modules freed.
        Base::TearDown();
        core::moduleRegistry().destroyAll();
        core::moduleRegistry().clear();
    }

    // The number the firm's data answers to `sql` (the first column of the first row).
    qint64 countOf(const QString &sql) { return core::session().run(sql).asInteger(0, 0); }

    // Brings every menu under the main window up to date, as the clerk opening it does, and
    // returns the item of that name (null and a failure when there is none).
    QAction *menuAction(const char *name)
    {
        for (QMenu *m : main->template findChildren<QMenu *>())
            emit m->aboutToShow();
        QAction *a = main->template findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    test::Installation installed;
    QStringList handedToDesktop;
};

using ClerkProgram = ClerkProgramOf<>;

} // namespace tarix::screentest
