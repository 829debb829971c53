// Firm administration on the database server: an installation made on a throwaway database,
// the program's session on it, and the firm opened as at start-up; the archives are written
// and unpacked by the real zip and unzip, the dumps by the server's own client programs.
#include "core/app_ini.h"
#include "core/database_server.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_admin.h"
#include "core/firm_store.h"
#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/messages.h"
#include "core/helpers/parameters.h"
#include "core/installation.h"
#include "core/period_rules.h"
#include "core/session.h"
#include "core/startup_hooks.h"
#include "platform/db/pg_connection.h"
#include "platform/db/pg_schema.h"
#include "platform/db/server_session.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/sql_dialect.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/pg_test_server.h"
#include "support/program_registers.h"
#include "support/scripted_test.h"
#include "support/widgets/program_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

using namespace tarix;

namespace {

// Every table of a schema, its rows in the order of their identity, each value as text.
using Rows = std::map<QString, QStringList>;

Rows rowsOf(db::PgConnection &conn, const QString &schema)
{
    Rows rows;
    const db::PgResult tables = conn.exec(QStringLiteral(
        "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = $1 AND c.relkind = 'r' ORDER BY 1"), {schema});
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString table = tables.value(t, 0).toString();
        const db::PgResult r = conn.exec(QStringLiteral("SELECT * FROM \"%1\".\"%2\" ORDER BY rowid").arg(schema, table));
        QStringList &lines = rows[table];
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList row;
            for (int c = 0; c < r.columnCount(); ++c)
                row << (r.value(i, c).isValid() ? r.value(i, c).toString() : QStringLiteral("NULL"));
            lines << row.join(u'|');
        }
    }
    return rows;
}

int rowCount(const Rows &rows)
{
    int n = 0;
    for (const auto &[table, lines] : rows)
        n += int(lines.size());
    return n;
}

// A table's name that holds SQL.
const QString kNameWithSql =
    QStringLiteral("x\" WHERE false)));DELETE FROM rok2007.cis_par;--");

// The program's function filling an AUTOINC_INT field of the table `table`, the name written
// into its body as it stands (as the program wrote it before it quoted the name).
QString autoIncrementUnderName(const QString &table)
{
    const QString name = QStringLiteral("data01.\"_autoinc_%1_did\"").arg(table);
    QString body = db::autoIncrementBody(QStringLiteral("data01"), QStringLiteral("zz"), QStringLiteral("did"));
    body.replace(QStringLiteral("'data01.\"_autoinc_zz_did\"'"), u'\'' + QString(name).replace(u'\'', QStringLiteral("''")) + u'\'');
    body.replace(QStringLiteral("FROM data01.\"_autoinc_zz_did\""), QStringLiteral("FROM ") + name);
    return QStringLiteral("CREATE FUNCTION data01.\"_autoinc_%1_did\"() RETURNS trigger LANGUAGE plpgsql AS $$%2$$")
        .arg(QString(table).replace(u'"', QStringLiteral("\"\"")), body);
}

class FirmAdminServer : public test::ScriptedTest<> {
protected:
    void SetUp() override
    {
        TARIX_REQUIRE_PG_SERVER();
        database = std::make_unique<test::PgTestDatabase>();
        ASSERT_TRUE(program.isValid());
        m_root = QDir(program.path()).canonicalPath() + u'/';
        // Firm administration needs no payrolls of the demo firm.
        core::createServerInstallation(database->conninfo(), m_root, {true, 2007, 2007, false});
        // The opening still checks the folders' database files before it opens the tables
        // (all of which it then reads from the server); they are there for that check only.
        core::createInstallation(m_root, {true, 2007, 2007, false});
        core::setAppPaths(core::deriveAppPaths(m_root, QString(), QString()));
        core::openAppIni(m_root);
        core::openStartupSession(core::appPaths(), database->conninfo());
        // The program's own wiring, as start-up does it.
        core::StartupHooks hooks;
        registers.wire(hooks);
        core::createDataModules(hooks);
        core::readyDataSide(hooks);
        conn = std::make_unique<db::PgConnection>(database->conninfo());
        // The closing is the core's own; only the firm menu's rebuilding is counted.
        core::FirmAdminSteps steps;
        steps.vytvor_menu_firiem = [this] { ++menus; };
        core::setFirmAdminSteps(steps);
        ASSERT_TRUE(reopen()) << scripted.messages().join('\n').toStdString();
        scripted.clearEvents();
    }

    void TearDown() override
    {
        core::setFirmAdminSteps({});
        if (database) {
            test::endWiredDataSide();
            registers.restore();
            core::setSurcharges({});
        }
        conn.reset();
        test::ScriptedTest<>::TearDown();
    }

    bool reopen()
    {
        core::OpeningSteps steps;
        steps.choosePeriod = [this] { core::confirmPeriod(core::DM(), 2007, 2007, 3, m_root); };
        return core::openFirmAndYear(1, 2007, steps);
    }

    const QString &root() const { return m_root; }
    bool exists(const QString &schema) { return db::serverSchemaExists(*conn, schema); }
    QString errors() { return scripted.messages(ui::MessageKind::Error).join('\n'); }

    // A session of another workstation with the firm's folder attached.
    std::unique_ptr<db::Session> otherWorkstation(const QString &folder)
    {
        auto other = std::make_unique<db::Session>(core::serverSessionOptions(database->conninfo(), core::appPaths()));
        other->setAlias(QStringLiteral("TARIX_DATA"), m_root + folder);
        other->attach(QStringLiteral("TARIX_DATA"));
        return other;
    }

    std::unique_ptr<test::PgTestDatabase> database;
    std::unique_ptr<db::PgConnection> conn;
    QTemporaryDir program;
    test::ProgramRegisters registers;
    int menus = 0;

private:
    QString m_root;
};

} // namespace

TEST_F(FirmAdminServer, ANewFirmIsTheTemplateSchemaWithItsRows)
{
    scripted.answerYes(Msg(65103));
    ASSERT_EQ(core::addFirm(), 2) << errors().toStdString();
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65136, 2)});
    EXPECT_EQ(menus, 1);
    const Rows firm = rowsOf(*conn, QStringLiteral("data02"));
    EXPECT_EQ(firm, rowsOf(*conn, QStringLiteral("data")));
    EXPECT_GT(rowCount(firm), 0);
    EXPECT_TRUE(firm.count(QStringLiteral("inf")));

    // The new firm numbers its own rows: an AUTOINC_INT field moves the firm's sequence,
    // never the template's.
    conn->execute(QStringLiteral("INSERT INTO data02.deti (code_emp, priezvisko, rc, dat_nar, pd, ztp, nc) "
                                 "VALUES (1, 'Nová', '000101/0001', '2000-01-01', 0, 0, 0)"));
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT did FROM data02.deti")).value(0, 0).toLongLong(), 1);
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT is_called FROM data.\"_autoinc_deti_did\"")).value(0, 0).toBool(), false);

    scripted.answerYes(Msg(65103));
    EXPECT_EQ(core::addFirm(), 3);
}

TEST_F(FirmAdminServer, AServerSessionKeepsItsFirmsAndYearsInSchemasNotInFolders)
{
    const std::unique_ptr<core::FirmStore> store = core::firmStore();
    EXPECT_TRUE(store->exists(root() + "DATA01/"));
    EXPECT_TRUE(store->exists(root() + "COMMON/ROK2007/"));
    // A folder under the network root is no firm on the server; a schema is, folder or not.
    QDir().mkpath(root() + "DATA05");
    EXPECT_FALSE(store->exists(root() + "DATA05/"));
    conn->execute(QStringLiteral("CREATE SCHEMA data06"));
    EXPECT_TRUE(store->exists(root() + "DATA06/"));
    EXPECT_FALSE(QFileInfo::exists(root() + "DATA06"));
}

TEST_F(FirmAdminServer, AFirmAnotherWorkstationHasOpenIsNotDeletedUntilItClosesIt)
{
    scripted.answerYes(Msg(65103));
    ASSERT_EQ(core::addFirm(), 2);
    scripted.clearEvents();
    {
        const auto other = otherWorkstation(QStringLiteral("DATA02"));
        EXPECT_TRUE(core::databaseInUse(root() + QStringLiteral("DATA02/")));
        scripted.answerYes().answerYes();
        EXPECT_FALSE(core::Zrusenie_firmy(2, "Nová 02"));
        EXPECT_TRUE(exists(QStringLiteral("data02")));
        ASSERT_EQ(scripted.messages(ui::MessageKind::Error).size(), 1);
        EXPECT_TRUE(errors().contains(QStringLiteral("Nová 02"))) << errors().toStdString();
        // It reads the firm on.
        EXPECT_EQ(other->run(QStringLiteral("select count(*) from \":TARIX_DATA:inf\"")).value(0, 0).toInt(), 1);
    }
    EXPECT_FALSE(core::databaseInUse(root() + QStringLiteral("DATA02/")));
    scripted.clearEvents();
    scripted.answerYes().answerYes();
    EXPECT_TRUE(core::Zrusenie_firmy(2, "Nová 02")) << errors().toStdString();
    EXPECT_FALSE(exists(QStringLiteral("data02")));
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information).last(), Msg(65139, QStringLiteral("Nová 02")));
    // The open firm stays.
    EXPECT_FALSE(core::Zrusenie_firmy(1, "DEMO STAV, s.r.o. 01"));
    EXPECT_TRUE(exists(QStringLiteral("data01")));
}

TEST_F(FirmAdminServer, AFirmBeingDeletedOrRestoredIsNotOpenedMeanwhile)
{
    // While this program has the firm open, no other takes it for a deletion or restore.
    db::PgConnection admin(database->conninfo());
    EXPECT_FALSE(db::tryTakeSchemaExclusively(admin, QStringLiteral("data01")));
    core::dropOpenFirm();
    core::session().closeAll();
    ASSERT_TRUE(db::tryTakeSchemaExclusively(admin, QStringLiteral("data01")));
    // Held so, no second program takes it and none opens it.
    db::PgConnection second(database->conninfo());
    EXPECT_FALSE(db::tryTakeSchemaExclusively(second, QStringLiteral("data01")));
    db::Session other(core::serverSessionOptions(database->conninfo(), core::appPaths()));
    other.setBusyTimeout(200);
    other.setAlias(QStringLiteral("TARIX_DATA"), root() + QStringLiteral("DATA01"));
    EXPECT_THROW(other.attach(QStringLiteral("TARIX_DATA")), db::TableOpenError);
    db::releaseSchemaExclusively(admin, QStringLiteral("data01"));
    EXPECT_NO_THROW(other.attach(QStringLiteral("TARIX_DATA")));
    EXPECT_EQ(other.run(QStringLiteral("select count(*) from \":TARIX_DATA:inf\"")).value(0, 0).toInt(), 1);
}

TEST_F(FirmAdminServer, ABackupRestoresExactlyTheRowsItHeld)
{
    scripted.answerYes(Msg(65103));
    ASSERT_EQ(core::addFirm(), 2);
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 5))) << errors().toStdString();
    // The archives of the folders' version, each holding its schema's dump.
    const QString firmArchive = root() + QStringLiteral("ZALOHA/z0305d01.zip");
    const QString yearArchive = root() + QStringLiteral("ZALOHA/ROK2007/z0305com.zip");
    EXPECT_EQ(core::archiveEntries(firmArchive), QStringList{QStringLiteral("data01.dump")});
    EXPECT_EQ(core::archiveEntries(root() + QStringLiteral("ZALOHA/z0305d02.zip")), QStringList{QStringLiteral("data02.dump")});
    EXPECT_EQ(core::archiveEntries(yearArchive), QStringList{QStringLiteral("rok2007.dump")});
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("ZALOHA/z0305d03.zip")));

    const struct Case {
        const char *archive;
        const char *schema;
        const char *change;
    } cases[] = {
        {"ZALOHA/z0305d01.zip", "data01", "DELETE FROM data01.zam; UPDATE data01.inf SET nazov = 'Zmenená'"},
        {"ZALOHA/ROK2007/z0305com.zip", "rok2007", "DELETE FROM rok2007.cis_par"},
    };
    int safetyCopy = 0;
    const auto dataVersion = [&](const QString &schema) {
        return conn->exec(QStringLiteral("SELECT last_value FROM \"%1\"._data_version").arg(schema)).value(0, 0).toLongLong();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.schema);
        const Rows before = rowsOf(*conn, c.schema);
        ASSERT_TRUE(reopen());
        conn->executeRaw(QString::fromUtf8(c.change));
        ASSERT_NE(rowsOf(*conn, c.schema), before);
        const qint64 changed = dataVersion(c.schema);
        scripted.clearEvents();
        scripted.answerFile(root() + QString::fromUtf8(c.archive)).answerYes();
        ASSERT_TRUE(core::restoreBackup()) << errors().toStdString();
        EXPECT_EQ(rowsOf(*conn, c.schema), before);
        // The restored schema's data version goes on forward: nothing a program kept from
        // before the restore passes for current.
        EXPECT_GT(dataVersion(c.schema), changed);
        EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("SKLAD/bkp%1.zip").arg(++safetyCopy, 4, 10, QLatin1Char('0'))));
    }
    // Nothing is left beside the installation's schemas.
    EXPECT_EQ(db::serverSchemas(*conn).filter(QStringLiteral("tarix_")), QStringList());
    ASSERT_TRUE(reopen());
    EXPECT_EQ(core::DM().TINF_.fieldByName("NAZOV").asString(), "DEMO STAV, s.r.o.");
}

TEST_F(FirmAdminServer, AnotherFirmsArchiveRestoresIntoTheOpenOneAndLeavesThatFirm)
{
    scripted.answerYes(Msg(65103));
    ASSERT_EQ(core::addFirm(), 2);
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 5)));
    const Rows second = rowsOf(*conn, QStringLiteral("data02"));
    conn->execute(QStringLiteral("UPDATE data02.inf SET nazov = 'Druhá'"));
    const Rows secondNow = rowsOf(*conn, QStringLiteral("data02"));
    ASSERT_TRUE(reopen());
    scripted.clearEvents();
    scripted.answerFile(root() + QStringLiteral("ZALOHA/z0305d02.zip")).answerYes().answerYes();
    ASSERT_TRUE(core::restoreBackup()) << errors().toStdString();
    // The second question names the archive's firm as its dump holds it.
    ASSERT_EQ(scripted.questions().size(), 2);
    EXPECT_TRUE(scripted.questions()[1].contains(QStringLiteral("firmy číslo 02 „NOVÁ FIRMA“")))
        << scripted.questions()[1].toStdString();
    EXPECT_EQ(rowsOf(*conn, QStringLiteral("data01")), second);
    EXPECT_EQ(rowsOf(*conn, QStringLiteral("data02")), secondNow);
    // The restored firm numbers its rows with its own sequence.
    conn->execute(QStringLiteral("INSERT INTO data01.deti (code_emp, priezvisko, rc, dat_nar, pd, ztp, nc) "
                                 "VALUES (1, 'Nová', '000101/0001', '2000-01-01', 0, 0, 0)"));
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT is_called FROM data02.\"_autoinc_deti_did\"")).value(0, 0).toBool(), false);
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT is_called FROM data01.\"_autoinc_deti_did\"")).value(0, 0).toBool(), true);
}

TEST_F(FirmAdminServer, ADamagedOrForeignArchiveLeavesTheFirmAsItWas)
{
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 5)));
    QTemporaryDir work;
    const auto zipOne = [&](const QString &name, const QByteArray &bytes, const QString &archive) {
        QTemporaryDir src;
        QFile f(src.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ASSERT_EQ(core::runArchiver(QStringLiteral("zip"), QStringLiteral("-j \"%1\" \"%2/*\"").arg(archive, src.path()),
                                          root()),
                  0);
    };
    const auto dumpOf = [&](const QString &archive, const QString &entry) {
        QTemporaryDir out;
        EXPECT_EQ(core::runArchiver(QStringLiteral("unzip"), QStringLiteral("-o \"%1\" -d \"%2\"").arg(archive, out.path()),
                                          root()),
                  0);
        QFile f(out.filePath(entry));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray firmDump = dumpOf(root() + QStringLiteral("ZALOHA/z0305d01.zip"), QStringLiteral("data01.dump"));
    const QByteArray yearDump = dumpOf(root() + QStringLiteral("ZALOHA/ROK2007/z0305com.zip"), QStringLiteral("rok2007.dump"));
    ASSERT_GT(firmDump.size(), 1000);
    const struct Case {
        const char *name;
        QString entry;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"cut short", QStringLiteral("data01.dump"), firmDump.left(firmDump.size() / 2), "pg_restore"},
        {"not a dump", QStringLiteral("data01.dump"), QByteArray("PGDMP but nothing else"), "pg_restore"},
        {"the year's", QStringLiteral("rok2007.dump"), yearDump, "Inf"},
        {"no dump", QStringLiteral("tarix.db"), QByteArray("SQLite format 3"), ".dump"},
    };
    conn->execute(QStringLiteral("UPDATE data01.inf SET nazov = 'Po zálohe'"));
    const Rows before = rowsOf(*conn, QStringLiteral("data01"));
    const QStringList schemas = db::serverSchemas(*conn);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = work.filePath(QStringLiteral("z0305d01"));
        QFile::remove(archive + QStringLiteral(".zip"));
        zipOne(c.entry, c.bytes, archive);
        ASSERT_TRUE(reopen());
        scripted.clearEvents();
        scripted.answerFile(archive + QStringLiteral(".zip")).answerYes();
        EXPECT_FALSE(core::restoreBackup());
        ASSERT_EQ(scripted.messages(ui::MessageKind::Error).size(), 1);
        // The firm named as its menu names it.
        EXPECT_TRUE(errors().contains(QStringLiteral("firmy Po zálohe 01"))) << errors().toStdString();
        EXPECT_TRUE(errors().contains(QString::fromUtf8(c.reason))) << errors().toStdString();
        EXPECT_EQ(rowsOf(*conn, QStringLiteral("data01")), before);
        EXPECT_EQ(db::serverSchemas(*conn), schemas);
    }
    // The firm opens as it was.
    ASSERT_TRUE(reopen());
    EXPECT_EQ(core::DM().TINF_.fieldByName("NAZOV").asString(), "Po zálohe");
}

TEST_F(FirmAdminServer, ACraftedArchiveThatReachesAnotherSchemaIsRefusedAndChangesNothing)
{
    // Firms made to carry, in their own schema only, what reaches the year's: a check on the
    // header whose function deletes the year's parameters as each row is inserted by a
    // restore. The year's schema named as such, hidden in a string the function runs, or
    // reached through a search path of the function's own; or the program's own trigger
    // function given another body.
    const QString check = QStringLiteral("; ALTER TABLE data01.inf ADD CONSTRAINT prenes CHECK (data01.prenes(nazov))");
    const QString dropCheck = QStringLiteral("ALTER TABLE data01.inf DROP CONSTRAINT prenes; DROP FUNCTION data01.prenes");
    const struct Case {
        const char *name;
        QString objects;
        QString undo;
        const char *said;
    } cases[] = {
        {"named",
         "CREATE FUNCTION data01.prenes(n text) RETURNS boolean LANGUAGE plpgsql AS $$BEGIN "
         "DELETE FROM rok2007.cis_par; RETURN true; END$$" + check,
         dropCheck, "funkcia data01.prenes"},
        {"a string run",
         "CREATE FUNCTION data01.prenes(n text) RETURNS boolean LANGUAGE plpgsql AS $$BEGIN "
         "EXECUTE 'DELETE FROM ' || 'rok' || '2007.cis_par'; RETURN true; END$$" + check,
         dropCheck, "funkcia data01.prenes"},
        {"its own search path",
         "CREATE FUNCTION data01.prenes(n text) RETURNS boolean LANGUAGE plpgsql SET search_path = rok2007 AS $$BEGIN "
         "DELETE FROM cis_par; RETURN true; END$$" + check,
         dropCheck, "funkcia data01.prenes"},
        // A trigger function under the name and with the beginning of the program's own.
        {"the program's name",
         QStringLiteral("CREATE FUNCTION data01._rowid_inf() RETURNS trigger LANGUAGE plpgsql AS $$\nBEGIN\n"
                        "  IF NEW.nazov IS NULL THEN\n    EXECUTE 'DELETE FROM ' || 'rok' || '2007.cis_par';\n"
                        "  END IF;\n  RETURN NEW;\nEND\n$$; CREATE TRIGGER _rowid BEFORE INSERT OR UPDATE ON data01.inf "
                        "FOR EACH ROW EXECUTE FUNCTION data01._rowid_inf()"),
         QStringLiteral("DROP FUNCTION data01._rowid_inf CASCADE"), "funkcia data01._rowid_inf"},
        // The program's function filling an AUTOINC_INT field, under a name holding SQL that
        // the body, filled in with the name, runs: an insert of a given number deletes the
        // year's parameters (the name within the server's 63 characters).
        {"a name holding SQL",
         autoIncrementUnderName(kNameWithSql) + QStringLiteral("; CREATE TRIGGER x BEFORE INSERT ON data01.deti "
                                                               "FOR EACH ROW EXECUTE FUNCTION data01.\"_autoinc_%1_did\"()")
                                                    .arg(QString(kNameWithSql).replace(u'"', QStringLiteral("\"\""))),
         QStringLiteral("DROP FUNCTION data01.\"_autoinc_%1_did\" CASCADE").arg(QString(kNameWithSql).replace(u'"', QStringLiteral("\"\""))),
         "funkcia data01._autoinc_x\" WHERE false)));DELETE FROM rok2007.cis_par;--_did"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn->executeRaw(c.objects);
        ASSERT_TRUE(reopen());
        scripted.clearEvents();
        scripted.answerYes();
        ASSERT_TRUE(core::backUp(QDate(2007, 3, 5)));
        conn->executeRaw(c.undo);
        const Rows firm = rowsOf(*conn, QStringLiteral("data01"));
        const Rows year = rowsOf(*conn, QStringLiteral("rok2007"));
        ASSERT_FALSE(year.at(QStringLiteral("cis_par")).isEmpty());
        const QStringList schemas = db::serverSchemas(*conn);

        ASSERT_TRUE(reopen());
        scripted.clearEvents();
        scripted.answerFile(root() + QStringLiteral("ZALOHA/z0305d01.zip")).answerYes();
        EXPECT_FALSE(core::restoreBackup());
        EXPECT_TRUE(errors().contains(QStringLiteral("záloha obsahuje príkaz, aký zálohovanie programu nevytvára: ")
                                      + QString::fromUtf8(c.said)))
            << errors().toStdString();
        EXPECT_EQ(rowsOf(*conn, QStringLiteral("rok2007")), year);
        EXPECT_EQ(rowsOf(*conn, QStringLiteral("data01")), firm);
        EXPECT_EQ(db::serverSchemas(*conn), schemas);
        EXPECT_EQ(conn->exec(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname IN ('prenes', '_rowid_inf') "
                                            "OR proname LIKE '\\_autoinc\\_x\"%'"))
                      .value(0, 0)
                      .toLongLong(),
                  0);
    }
    // The firm's own backup, made afterwards, restores.
    ASSERT_TRUE(reopen());
    scripted.clearEvents();
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 6)));
    ASSERT_TRUE(reopen());
    scripted.clearEvents();
    scripted.answerFile(root() + QStringLiteral("ZALOHA/z0306d01.zip")).answerYes();
    EXPECT_TRUE(core::restoreBackup()) << errors().toStdString();
}

TEST_F(FirmAdminServer, ADatabaseReadingBackslashesAsEscapesRunsNoStatementHiddenInAText)
{
    // A text a session with standard_conforming_strings off reads as a value, a second value
    // and a statement deleting the year's parameters; backed up where it is on.
    const QString hidden = QStringLiteral("\\', '); DELETE FROM rok2007.cis_par; --");
    conn->execute(QStringLiteral("CREATE TABLE data01.zz (rowid bigint, t text)"));
    conn->execute(QStringLiteral("INSERT INTO data01.zz VALUES (1, $1)"), {hidden});
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 5))) << errors().toStdString();
    const Rows firm = rowsOf(*conn, QStringLiteral("data01"));
    const Rows year = rowsOf(*conn, QStringLiteral("rok2007"));
    ASSERT_FALSE(year.at(QStringLiteral("cis_par")).isEmpty());

    // The database (or the login, or PGOPTIONS) has it off.
    conn->execute(QStringLiteral("ALTER DATABASE \"%1\" SET standard_conforming_strings = off").arg(database->name()));
    EXPECT_EQ(db::PgConnection(database->conninfo()).exec(QStringLiteral("SHOW standard_conforming_strings")).value(0, 0),
              QStringLiteral("on"));
    // The archive restores its text as it was written.
    conn->execute(QStringLiteral("UPDATE data01.inf SET nazov = 'Po zálohe'"));
    ASSERT_TRUE(reopen());
    scripted.clearEvents();
    scripted.answerFile(root() + QStringLiteral("ZALOHA/z0305d01.zip")).answerYes();
    EXPECT_TRUE(core::restoreBackup()) << errors().toStdString();
    EXPECT_EQ(rowsOf(*conn, QStringLiteral("rok2007")), year);
    EXPECT_EQ(rowsOf(*conn, QStringLiteral("data01")), firm);

    // A backup made there restores there too.
    ASSERT_TRUE(reopen());
    scripted.clearEvents();
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 6))) << errors().toStdString();
    conn->execute(QStringLiteral("UPDATE data01.inf SET nazov = 'Po zálohe'"));
    ASSERT_TRUE(reopen());
    scripted.clearEvents();
    scripted.answerFile(root() + QStringLiteral("ZALOHA/z0306d01.zip")).answerYes();
    EXPECT_TRUE(core::restoreBackup()) << errors().toStdString();
    EXPECT_EQ(rowsOf(*conn, QStringLiteral("data01")), firm);
    EXPECT_EQ(rowsOf(*conn, QStringLiteral("rok2007")), year);
}

TEST_F(FirmAdminServer, AFirmAnotherWorkstationHasOpenIsNotRestored)
{
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 5)));
    conn->execute(QStringLiteral("UPDATE data01.inf SET nazov = 'Po zálohe'"));
    const Rows before = rowsOf(*conn, QStringLiteral("data01"));
    const auto other = otherWorkstation(QStringLiteral("DATA01"));
    ASSERT_TRUE(reopen());
    scripted.clearEvents();
    scripted.answerFile(root() + QStringLiteral("ZALOHA/z0305d01.zip")).answerYes();
    EXPECT_FALSE(core::restoreBackup());
    ASSERT_EQ(scripted.messages(ui::MessageKind::Error).size(), 1);
    EXPECT_TRUE(errors().contains(QStringLiteral("iný program"))) << errors().toStdString();
    EXPECT_EQ(rowsOf(*conn, QStringLiteral("data01")), before);
}

TEST_F(FirmAdminServer, TheNextYearIsACopyOfTheOpenYear)
{
    scripted.answerYes(Msg(65119, "2008"));
    ASSERT_TRUE(core::createYear()) << errors().toStdString();
    const Rows year = rowsOf(*conn, QStringLiteral("rok2008"));
    EXPECT_EQ(year, rowsOf(*conn, QStringLiteral("rok2007")));
    EXPECT_GT(rowCount(year), 0);
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information),
              QStringList{Msg(65117, 2008, QDir::toNativeSeparators(root() + "COMMON/ROK2008/"))});
    EXPECT_EQ(menus, 1);

    // Once it exists it is not made again.
    ASSERT_TRUE(reopen());
    scripted.clearEvents();
    scripted.answerYes(Msg(65119, "2008"));
    EXPECT_FALSE(core::createYear());
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65116, QStringLiteral("2008"))});
}
