#pragma once
// A test on its own copy of the demo installation with a firm opened for a period (see
// DemoContext), and the scripted user interface, on the embedded database or on the test
// cluster's server (skipped without one). `dir` is the program folder, `session`
// the default session on the firm, `demo` the context (period, options).
#include "support/demo_context.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/scripted_test.h"

#include <utility>

namespace tarix::test {

template <class Script = ui::ScriptedUserInterface>
class DemoFirmTest : public ScriptedTest<Script> {
protected:
    explicit DemoFirmTest(core::InstallationOptions installation = {true, 2007, 2007}, DemoOptions options = {},
                          Backend backend = Backend::Embedded)
        : dir(backend), m_installation(installation), m_options(std::move(options))
    {
    }

    void SetUp() override
    {
        if (dir.backend() == Backend::Server && !dir.onServer())
            GTEST_SKIP() << kNoPgServer;
        dir.install(m_installation);
        demo.open(dir, m_options);
    }
    void TearDown() override
    {
        demo.close();
        ScriptedTest<Script>::TearDown();
    }

    // The program folder with its trailing separator.
    QString root() const { return dir.root(); }

    // The year folder of the session (the open period stays).
    void openYear(int year) { session.setAlias(QStringLiteral("TARIX_COMM"), dir.yearFolder(year)); }

    Installation dir;
    DemoContext demo{dir};
    db::Session &session = demo.session();

private:
    core::InstallationOptions m_installation;
    DemoOptions m_options;
};

// A copy of the installation with the session's aliases on the firm, the year and the
// private folder, and nothing of an opening: no module made, no table open, no upgrade. For
// the tests of the parts an opening is made of (the table registry, the modules' SQL
// texts), which make their own modules on the shipped data; the default session is this
// one.
template <class Script = ui::ScriptedUserInterface>
class FirmFoldersTest : public ScriptedTest<Script> {
protected:
    explicit FirmFoldersTest(core::InstallationOptions installation = {true, 2007, 2007}, int firm = 1, int year = 2007)
        : m_installation(installation), m_firm(firm), m_year(year)
    {
    }

    void SetUp() override
    {
        dir.install(m_installation);
        session.setAlias(QStringLiteral("TARIX_PRIV"), dir.privateFolder());
        session.setAlias(QStringLiteral("TARIX_DATA"), dir.firmFolder(m_firm));
        session.setAlias(QStringLiteral("TARIX_COMM"), dir.yearFolder(m_year));
        db::Session::setDefaultSession(&session);
    }
    void TearDown() override
    {
        session.closeAll();
        if (db::Session::defaultSession() == &session)
            db::Session::setDefaultSession(nullptr);
        ScriptedTest<Script>::TearDown();
    }

    Installation dir;
    // Never opened: its session only.
    DemoContext folders{dir};
    db::Session &session = folders.session();

private:
    core::InstallationOptions m_installation;
    int m_firm;
    int m_year;
};

} // namespace tarix::test
