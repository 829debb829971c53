// A start-up that fails once the server session is made, in a process that then just
// returns: what the process's statics still hold (the session, its connection's register)
// goes at exit without touching memory already freed.
#include "core/database_server.h"
#include "core/forms/startup.h"
#include "core/installation.h"
#include "platform/db/pg_connection.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/pg_test_server.h"
#include "support/widgets/program_start.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace tarix;

namespace {

// Set for the child process of the test below: the program folder it starts on.
constexpr const char *kFolderVariable = "TARIX_EXIT_TEST_FOLDER";

// Starts the program on the folder and leaves as a caller that returns after the failure
// does: no end of the program, the statics go at exit. 0 when start-up failed as expected.
[[noreturn]] void startFailingAndExit(const QString &folder)
{
    static ui::ScriptedUserInterface scripted;
    ui::setCurrent(&scripted);
    core::StartupOptions options;
    options.programFolder = folder;
    options.showWindows = false;
    const bool failed = core::startProgram(options, test::wiredHooks()) == nullptr;
    const bool told = scripted.messages(ui::MessageKind::Error).join(u'\n').contains(QStringLiteral("nemá právo CREATE"));
    ui::setCurrent(nullptr);
    if (!failed || !told)
        std::fprintf(stderr, "start-up %s: %s\n", failed ? "failed" : "went on",
                     qPrintable(scripted.messages().join(u'\n')));
    std::exit(failed && told ? 0 : 3);
}

} // namespace

TEST(StartupExit, AStartFailingAfterTheServerSessionIsMadeExitsWithoutInvalidAccess)
{
    TARIX_REQUIRE_PG_SERVER();
    // The child: this test program run again on the folder prepared below. By hand it runs
    // under a checker named in TARIX_EXIT_TEST_UNDER, e.g.
    //   TARIX_EXIT_TEST_UNDER="valgrind --undef-value-errors=no --error-exitcode=9" test_core
    //       --gtest_filter=StartupExit.*
    // (the test framework's own registration reads uninitialised padding, hence no such errors).
    if (const QString folder = qEnvironmentVariable(kFolderVariable); !folder.isEmpty())
        startFailingAndExit(folder);
    test::PgTestDatabase database;
    QTemporaryDir program;
    core::createServerInstallation(database.conninfo(), program.path(), {.demoPayrolls = false});
    // A workstation the server has not met, started with a login that may not create its
    // private schema: start-up fails right after the session is made.
    const test::PgTestRole clerk(database, QStringLiteral("clerk"));
    db::PgConnection admin(database.conninfo());
    admin.executeRaw(QStringLiteral("REVOKE CREATE ON DATABASE %1 FROM PUBLIC; DROP SCHEMA %2 CASCADE; "
                                    "GRANT USAGE ON SCHEMA tarix, data, rok2007 TO %3")
                         .arg(database.name(), core::workstationPrivateSchema(program.path() + u'/'), clerk.name()));
    ini::IniFile(program.filePath(QStringLiteral("TRX.INI")))
        .writeString(QStringLiteral("NETWORK"), QStringLiteral("Database_Server"), clerk.conninfo());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFolderVariable), program.path());
    // glibc's heap fills freed memory, so that a destructor reading what was freed goes wrong.
    env.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.perturb=165"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Not the working folder an earlier test may have left and removed.
    child.setWorkingDirectory(program.path());
    QStringList command = QProcess::splitCommand(qEnvironmentVariable("TARIX_EXIT_TEST_UNDER"));
    command << QCoreApplication::applicationFilePath()
            << QStringLiteral("--gtest_filter=StartupExit.AStartFailingAfterTheServerSessionIsMadeExitsWithoutInvalidAccess");
    child.start(command.takeFirst(), command);
    ASSERT_TRUE(child.waitForFinished(600000));
    const QString said = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    if (qEnvironmentVariableIsSet("TARIX_EXIT_TEST_UNDER"))
        std::printf("%s\n", qPrintable(said));
}
