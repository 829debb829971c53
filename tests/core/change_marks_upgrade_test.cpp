// A firm on the database server made by an older build marks every write statement with one
// trigger per table and fills the pages of its payroll table to the last byte; opening it
// with this build replaces those marks of the firm, the year and the workstation by this
// build's (pg_schema.h), gives the payroll table its room on each page, and leaves them so
// at the next opening. A login that may not do so (not the tables' owner) still opens the
// firm, which keeps the older marks and full pages until the administrator opens it.
#include "platform/db/pg_connection.h"
#include "platform/db/session.h"
#include "support/demo_context.h"
#include "support/installation.h"
#include "support/pg_test_server.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarix;

namespace {

const char *const kFolders[] = {"TARIX_DATA", "TARIX_COMM", "TARIX_PRIV"};
const QString kCurrent = QStringLiteral(
    "_data_changed row, _data_changed_delete row, _data_changed_truncate statement, _data_changed_update row");

class ChangeMarksUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        TARIX_REQUIRE_PG_SERVER();
        dir.install(test::kDemo2007WithoutPayrolls);
        // The older build's marks on every table of the firm, the year and the workstation.
        for (const QString &folder : {dir.firmFolder(1), dir.yearFolder(2007), dir.privateFolder()})
            dir.sql(folder, QStringLiteral(
                                "DO $$ DECLARE t text; m text; BEGIN FOR t IN SELECT c.relname FROM pg_class c "
                                "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                                "AND c.relkind = 'r' LOOP FOREACH m IN ARRAY ARRAY['_data_changed', "
                                "'_data_changed_update', '_data_changed_delete', '_data_changed_truncate'] LOOP "
                                "EXECUTE format('DROP TRIGGER IF EXISTS %I ON %I', m, t); END LOOP; "
                                "EXECUTE format('CREATE TRIGGER _data_changed AFTER INSERT OR UPDATE OR DELETE OR "
                                "TRUNCATE ON %I FOR EACH STATEMENT EXECUTE FUNCTION tarix.data_changed()', t); "
                                "END LOOP; END $$"));
        // ... and the payroll table as an older build made it: pages filled to the last byte.
        dir.sql(dir.firmFolder(1), QStringLiteral("ALTER TABLE vyp RESET (fillfactor)"));
    }

    // The fillfactor each named table of the firm has ("" for the server's default).
    static QString fillFactors(db::Session &s)
    {
        return s.serverConnection()->exec(QStringLiteral(
            "SELECT string_agg(c.relname || '=' || coalesce((SELECT o FROM unnest(c.reloptions) o "
            "WHERE o LIKE 'fillfactor=%'), ''), ' ' ORDER BY c.relname) FROM pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relname IN ('vyp', 'zam', 'zp_univ')"),
            {s.schemaOf(QStringLiteral("TARIX_DATA"))}).value(0, 0).toString();
    }

    // The change marks the tables of an opened folder have (each trigger's name and whether
    // it fires for a row or a statement), each set with the number of its tables.
    static QStringList marks(db::Session &s, const char *alias)
    {
        const db::PgResult r = s.serverConnection()->exec(QStringLiteral(
            "SELECT kind || ' ' || count(*) FROM (SELECT c.relname, string_agg(t.tgname || CASE WHEN t.tgtype & 1 = 1 "
            "THEN ' row' ELSE ' statement' END, ', ' ORDER BY t.tgname) kind FROM pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_trigger t ON t.tgrelid = c.oid "
            "AND t.tgname LIKE '\\_data\\_changed%' WHERE n.nspname = $1 AND c.relkind = 'r' "
            "GROUP BY c.relname) m GROUP BY kind ORDER BY kind"), {s.schemaOf(QString::fromLatin1(alias))});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }
    static bool allOf(const QStringList &kinds, const QString &kind)
    {
        return kinds.size() == 1 && kinds[0].startsWith(kind + u' ');
    }

    test::Installation dir{test::Backend::Server};
};

} // namespace

TEST_F(ChangeMarksUpgrade, AnOpeningReplacesTheOlderMarksOnceAndForAll)
{
    QVariant firstTriggers;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        test::DemoContext firm(dir);
        firm.open(dir, test::programOpening());
        for (const char *alias : kFolders) {
            SCOPED_TRACE(alias);
            const QStringList kinds = marks(firm.session(), alias);
            EXPECT_TRUE(allOf(kinds, kCurrent)) << kinds.join(u'|').toStdString();
        }
        // Only the table of hundreds of columns keeps room for its rows' new versions.
        EXPECT_EQ(fillFactors(firm.session()), QStringLiteral("vyp=fillfactor=50 zam= zp_univ="));
        // The second opening finds them current and makes none anew.
        const QVariant triggers = firm.session().serverConnection()->exec(QStringLiteral(
            "SELECT string_agg(oid::text, ',' ORDER BY oid) FROM pg_trigger WHERE tgname LIKE '\\_data\\_changed%'")).value(0, 0);
        if (opening == 1)
            firstTriggers = triggers;
        else
            EXPECT_EQ(triggers, firstTriggers);
        firm.close();
    }
}

TEST_F(ChangeMarksUpgrade, ALoginThatMayNotReplaceThemOpensTheFirmWithTheOlderMarks)
{
    // A clerk's login: the rights on the data, owner of nothing (roles belong to the whole
    // cluster: named after the installation's database, dropped at the end).
    const QString admin = dir.serverConninfo();
    const QString clerk = QStringLiteral("clerk_") + QRegularExpression(QStringLiteral("dbname=(\\S+)")).match(admin).captured(1);
    struct Role {
        QString admin, name;
        ~Role()
        {
            try {
                db::PgConnection(admin).executeRaw(QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(name));
            } catch (...) {
                // The cluster goes with the test run anyway.
            }
        }
    } role{admin, clerk};
    db::PgConnection(admin).executeRaw(QStringLiteral(
        "CREATE ROLE %1 LOGIN; "
        "DO $$ DECLARE s text; BEGIN FOR s IN SELECT nspname FROM pg_namespace WHERE nspname = 'tarix' "
        "OR nspname ~ '^(data|rok|priv_)' LOOP "
        "EXECUTE format('GRANT USAGE ON SCHEMA %I TO %1', s); "
        "EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %1', s); "
        "EXECUTE format('GRANT USAGE, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO %1', s); END LOOP; END $$").arg(clerk));

    test::Workstation clerks = dir.workstation();
    clerks.conninfo = admin + QStringLiteral(" user=") + clerk;
    {
        test::DemoContext firm(clerks);
        firm.open(clerks, test::programOpening());
        for (const char *alias : kFolders) {
            SCOPED_TRACE(alias);
            const QStringList kinds = marks(firm.session(), alias);
            EXPECT_TRUE(allOf(kinds, QStringLiteral("_data_changed statement"))) << kinds.join(u'|').toStdString();
        }
        EXPECT_EQ(fillFactors(firm.session()), QStringLiteral("vyp= zam= zp_univ="));
        firm.close();
    }
    test::DemoContext firm(dir);
    firm.open(dir, test::programOpening());
    for (const char *alias : kFolders)
        EXPECT_TRUE(allOf(marks(firm.session(), alias), kCurrent)) << alias;
    EXPECT_EQ(fillFactors(firm.session()), QStringLiteral("vyp=fillfactor=50 zam= zp_univ="));
    firm.close();
}
