// An office set up on the database server from the README alone: its statements make the
// roles, the database and the grants, the administrator installs and starts each new
// workstation first, and a clerk's login then starts there, works, and is told in Slovak
// that firm administration is the administrator's.
#include "core/database_server.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_admin.h"
#include "core/forms/form_main.h"
#include "core/forms/startup.h"
#include "core/installation.h"
#include "core/session.h"
#include "platform/db/pg_connection.h"
#include "platform/db/pg_schema.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/pg_test_server.h"
#include "support/scripted_test.h"
#include "support/widgets/program_start.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace tarix;

namespace {

// The SQL blocks of the README's section on the database server, in their order.
QStringList readmeSqlBlocks()
{
    QFile f(QStringLiteral(TARIX_SOURCE_DIR "/README.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("## An office on a database server"));
    const QString section = text.mid(from, text.indexOf(QStringLiteral("\n## "), from + 1) - from);
    static const QRegularExpression block(QStringLiteral("```sql\\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (auto it = block.globalMatch(section); it.hasNext();)
        blocks << it.next().captured(1);
    return blocks;
}

// The README's example names as this test's own: roles belong to the whole cluster, which
// other test programs share.
QString withNames(QString sql, const QString &database)
{
    for (const char *role : {"mzdy_spravca", "mzdy_uctovnici", "jana"})
        sql.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(role))),
                    database + u'_' + QLatin1String(role));
    return sql.replace(QRegularExpression(QStringLiteral("\\bmzdy\\b")), database);
}

// The cluster's connection string without its user: each login is then libpq's default
// user (PGUSER), as on a workstation.
QString withoutUser(const QString &conninfo)
{
    return QString(conninfo).remove(QRegularExpression(QStringLiteral("(^|\\s)user=\\S+")));
}

// Runs a block as psql does, each statement on its own (CREATE DATABASE runs in none).
void runAsPsql(const QString &conninfo, const QString &block)
{
    db::PgConnection conn(conninfo);
    if (block.contains(QLatin1String("$$")))
        conn.executeRaw(block);
    else
        for (const QString &statement : block.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty())
                conn.executeRaw(statement);
}

// Drops the roles the README's statements made, once their database is gone.
struct Roles {
    QStringList names;
    ~Roles()
    {
        for (const QString &r : names)
            try {
                db::PgConnection(test::pgTestConninfo()).executeRaw(QStringLiteral("DROP ROLE IF EXISTS %1").arg(r));
            } catch (...) {
                // The cluster goes with the test run anyway.
            }
    }
};

class ServerSetup : public test::ProgramStartTest<> {
protected:
    void TearDown() override
    {
        test::endStartedProgram();
        qunsetenv("PGUSER");
        test::ProgramStartTest<>::TearDown();
    }

    core::TFormMain *startAs(const QString &login, const QString &folder)
    {
        qputenv("PGUSER", login.toUtf8());
        const core::StartupHooks hooks = test::wiredHooks();
        return test::startWithLogin(folder, hooks);
    }

    // Chooses an item of the main menu as the clerk does.
    static void choose(core::TFormMain &main, const char *name)
    {
        for (QMenu *m : {main.menuSystem(), main.mainMenu()})
            emit m->aboutToShow();
        QAction *a = main.findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
};

} // namespace

TEST_F(ServerSetup, AClerkStartsANewWorkstationTheAdministratorStartedFirst)
{
    TARIX_REQUIRE_PG_SERVER();
    const QStringList blocks = readmeSqlBlocks();
    ASSERT_EQ(blocks.size(), 3) << "the README's set-up statements";
    Roles roles;
    test::PgTestDatabase database;
    const QString name = database.name();
    for (const char *role : {"mzdy_spravca", "mzdy_uctovnici", "jana"})
        roles.names << name + u'_' + QLatin1String(role);
    const QString admin = roles.names[0], clerk = roles.names[2];

    // 1: the roles and the database (made anew by the README's own statement).
    db::PgConnection(test::pgTestConninfo()).executeRaw(QStringLiteral("DROP DATABASE %1").arg(name));
    runAsPsql(test::pgTestConninfo(), withNames(blocks[0], name));
    // 2: in the database.
    runAsPsql(database.conninfo(), withNames(blocks[1], name));
    // 3: the administrator's installation.
    const QString server = withoutUser(database.conninfo());
    QTemporaryDir adminFolder, clerkFolder;
    qputenv("PGUSER", admin.toUtf8());
    core::createServerInstallation(server, adminFolder.path(), {.demoFirm = true, .firstYear = 2007, .lastYear = 2007,
                                                                .demoPayrolls = false});
    // 4: the grants on every schema.
    runAsPsql(database.conninfo(), withNames(blocks[2], name));

    // A new workstation the administrator has not started: the clerk is refused, told the
    // right the login lacks.
    core::createServerInstallation(server, clerkFolder.path(), {.demoFirm = false, .firstYear = 2007, .lastYear = 2007,
                                                                .demoPayrolls = false});
    db::PgConnection(database.conninfo())
        .executeRaw(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(core::workstationPrivateSchema(clerkFolder.path() + u'/')));
    EXPECT_EQ(startAs(clerk, clerkFolder.path()), nullptr);
    EXPECT_TRUE(scripted.messages(ui::MessageKind::Error).join(u'\n').contains(QStringLiteral("nemá právo CREATE na databázu")))
        << scripted.messages().join(u'\n').toStdString();
    test::endStartedProgram();
    scripted.clearEvents();

    // 5: the administrator starts it first (the installation's command on it), then the clerk.
    qputenv("PGUSER", admin.toUtf8());
    EXPECT_EQ(core::createServerInstallation(server, clerkFolder.path(), {.demoFirm = false, .firstYear = 2007,
                                                                          .lastYear = 2007, .demoPayrolls = false}),
              QStringList{core::workstationPrivateSchema(clerkFolder.path() + u'/')});
    core::TFormMain *main = startAs(clerk, clerkFolder.path());
    ASSERT_NE(main, nullptr) << scripted.messages().join(u'\n').toStdString();
    EXPECT_EQ(db::PgConnection(server + QStringLiteral(" user=") + clerk).exec(QStringLiteral("SELECT current_user")).value(0, 0).toString(), clerk);
    test::openFirmFromMenu(*main, 2007, 4);
    db::Table &inf = core::DM().TINF_;
    ASSERT_TRUE(inf.isActive()) << scripted.messages().join(u'\n').toStdString();
    inf.edit();
    inf.setValue(QStringLiteral("NAZOV"), QStringLiteral("Firma úradníčky"));
    inf.post();
    EXPECT_EQ(db::PgConnection(database.conninfo()).exec(QStringLiteral("SELECT nazov FROM data01.inf")).value(0, 0).toString(),
              QStringLiteral("Firma úradníčky"));

    // Firm administration is the administrator's: said in Slovak, nothing of the server's
    // own texts, nothing made, and said before anything is asked or closed: the firm stays
    // open.
    db::PgConnection superuser(database.conninfo());
    const QStringList schemas = db::serverSchemas(superuser);
    scripted.clearEvents();
    for (const char *command : {"mnu_zalohovanie", "mnu_obnova", "mnu_pridanie_firmy", "mnu_novy_rok_db"}) {
        SCOPED_TRACE(command);
        choose(*main, command);
        EXPECT_EQ(main->openFirmNumber(), 1);
        EXPECT_TRUE(inf.isActive());
    }
    EXPECT_TRUE(scripted.questions().isEmpty()) << scripted.questions().join(u'\n').toStdString();
    const QStringList errors = scripted.messages(ui::MessageKind::Error);
    ASSERT_EQ(errors.size(), 4) << errors.join(u'\n').toStdString();
    for (const QString &e : errors) {
        EXPECT_TRUE(e.contains(QStringLiteral("robí správca databázy svojím prihlásením"))) << e.toStdString();
        EXPECT_TRUE(e.contains(clerk)) << e.toStdString();
        for (const char *english : {"permission", "denied", "SELECT", "Query"})
            EXPECT_FALSE(e.contains(QLatin1String(english))) << e.toStdString();
    }
    EXPECT_EQ(db::serverSchemas(superuser), schemas);
    EXPECT_TRUE(QDir(adminFolder.filePath(QStringLiteral("ZALOHA"))).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());
}
