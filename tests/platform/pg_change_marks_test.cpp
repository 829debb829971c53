// The change marks of the server's tables (pg_schema.h): a write that changes a row marks its
// table's schema (the schema's version sequence moves, and the programs listening learn of
// it when the write commits); a write that changes no value marks nothing; a table marks
// once per transaction, again after a savepoint that marked it was rolled back; and the
// marks of an older build (one statement trigger) are replaced by the upgrade.
#include "db_test_schema.h"

#include "platform/db/pg_connection.h"
#include "platform/db/pg_schema.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tarix::db;
using namespace tarix::db::testing;

namespace {

class ChangeMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        TARIX_REQUIRE_PG_SERVER();
        in = std::make_unique<Install>(Backend::Server);
        in->s.attach(QStringLiteral("TARIX_DATA"));
        schema = in->s.schemaOf(QStringLiteral("TARIX_DATA"));
        conn = std::make_unique<PgConnection>(in->database->conninfo());
        conn->executeRaw(QStringLiteral("SET search_path = %1, tarix").arg(schema));
        conn->executeRaw(QStringLiteral("INSERT INTO inf VALUES ('Druhá', NULL)"));
    }

    // The marks a script made: the moves of the schema's version sequence.
    qint64 marksOf(const QString &script)
    {
        const auto version = [&] {
            return conn->exec(QStringLiteral("SELECT last_value FROM _data_version")).value(0, 0).toLongLong();
        };
        const qint64 before = version();
        conn->executeRaw(script);
        return version() - before;
    }

    // The program's change-mark triggers of each table of the schema, by name and kind.
    QStringList triggers()
    {
        const PgResult r = conn->exec(QStringLiteral(
            "SELECT c.relname || ': ' || coalesce(string_agg(t.tgname || CASE WHEN t.tgtype & 1 = 1 THEN ' row' "
            "ELSE ' statement' END, ', ' ORDER BY t.tgname), '') FROM pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace LEFT JOIN pg_trigger t ON t.tgrelid = c.oid "
            "AND t.tgname LIKE '\\_data\\_changed%' WHERE n.nspname = $1 AND c.relkind = 'r' "
            "GROUP BY c.relname ORDER BY c.relname"), {schema});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }

    std::unique_ptr<Install> in;
    QString schema;
    std::unique_ptr<PgConnection> conn;
};

const QString kCurrent = QStringLiteral(
    "_data_changed row, _data_changed_delete row, _data_changed_truncate statement, _data_changed_update row");

} // namespace

TEST_F(ChangeMarks, AWriteMarksWhenItChangesARowOnceATableAndTransaction)
{
    const struct {
        const char *script;
        qint64 marks;
    } cases[] = {
        {"UPDATE inf SET nazov = nazov", 0},
        {"UPDATE inf SET nazov = 'Iná' WHERE nazov = 'nikto'", 0},
        {"DELETE FROM inf WHERE nazov = 'nikto'", 0},
        {"INSERT INTO inf SELECT * FROM inf WHERE false", 0},
        {"UPDATE inf SET nazov = 'Prvá'", 1},
        {"UPDATE inf SET datum_uzav = '2007-01-31' WHERE nazov = 'Prvá'", 1},
        {"UPDATE inf SET datum_uzav = '2007-01-31'", 0},
        {"INSERT INTO inf VALUES ('Tretia', NULL), ('Štvrtá', NULL)", 1},
        {"DELETE FROM inf WHERE nazov IN ('Tretia', 'Štvrtá')", 1},
        {"BEGIN; UPDATE inf SET nazov = 'A'; INSERT INTO inf VALUES ('B', NULL); DELETE FROM inf WHERE nazov = 'B'; "
         "COMMIT",
         1},
        {"BEGIN; UPDATE inf SET nazov = 'C'; UPDATE zam SET sid = sid; INSERT INTO ppv (code_emp, druh) VALUES (1, 'A'); "
         "COMMIT",
         2},
        // A savepoint rolled back takes its mark (and its notification) with it: the next
        // change marks again.
        {"BEGIN; SAVEPOINT a; UPDATE inf SET nazov = 'D'; ROLLBACK TO a; UPDATE inf SET nazov = 'E'; COMMIT", 2},
        {"BEGIN; SAVEPOINT a; UPDATE inf SET nazov = 'F'; RELEASE a; UPDATE inf SET nazov = 'G'; COMMIT", 1},
        {"BEGIN; UPDATE inf SET nazov = 'H'; ROLLBACK; UPDATE inf SET nazov = 'I'", 2},
        {"TRUNCATE ppv", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(marksOf(QString::fromUtf8(c.script)), c.marks);
    }
}

TEST_F(ChangeMarks, OnlyACommittedChangeReachesAnotherProgram)
{
    // The other program keeps what it read of the firm while its version stands.
    std::unique_ptr<Session> other = in->otherProgram();
    other->attach(QStringLiteral("TARIX_DATA"));
    const auto settled = [&](qint64 from) {
        // What another process committed reaches the program a moment later.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (other->dataVersion(schema) == from && std::chrono::steady_clock::now() < deadline) {
            other->run(QStringLiteral("select 1 from dual"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return other->dataVersion(schema);
    };
    const qint64 start = other->dataVersion(schema);
    // Writes that change nothing, then (in the year's schema, which the program does not
    // watch here) a change whose notice comes after theirs: once it is in, theirs would be.
    const QString yearSchema = in->s.schemaOf(QStringLiteral("TARIX_COMM"));
    other->attach(QStringLiteral("TARIX_COMM"));
    const qint64 yearStart = other->dataVersion(yearSchema);
    conn->executeRaw(QStringLiteral("UPDATE inf SET nazov = nazov; DELETE FROM zam WHERE code_emp = -1"));
    conn->executeRaw(QStringLiteral("UPDATE %1.cis_stat SET nazov = 'Slovensko' WHERE kod3 = '703'").arg(yearSchema));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (other->dataVersion(yearSchema) == yearStart && std::chrono::steady_clock::now() < deadline) {
        other->run(QStringLiteral("select 1 from dual"));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(other->dataVersion(yearSchema), yearStart);
    EXPECT_EQ(other->dataVersion(schema), start);

    conn->executeRaw(QStringLiteral("UPDATE inf SET nazov = 'Nová'"));
    EXPECT_NE(settled(start), start);
}

TEST_F(ChangeMarks, TheMarksOfAnOlderBuildAreReplacedByTheUpgradeOnce)
{
    ASSERT_FALSE(triggers().isEmpty());
    for (const QString &t : triggers())
        EXPECT_TRUE(t.endsWith(kCurrent)) << t.toStdString();
    // An older build's schema: one statement trigger on each table.
    conn->executeRaw(QStringLiteral(
        "DO $$ DECLARE t text; m text; BEGIN FOR t IN SELECT c.relname FROM pg_class c JOIN pg_namespace n "
        "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind = 'r' LOOP "
        "FOREACH m IN ARRAY ARRAY['_data_changed', '_data_changed_update', '_data_changed_delete', "
        "'_data_changed_truncate'] LOOP EXECUTE format('DROP TRIGGER %I ON %I', m, t); END LOOP; "
        "EXECUTE format('CREATE TRIGGER _data_changed AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %I "
        "FOR EACH STATEMENT EXECUTE FUNCTION tarix.data_changed()', t); END LOOP; END $$"));
    for (const QString &t : triggers())
        EXPECT_TRUE(t.endsWith(QStringLiteral(": _data_changed statement"))) << t.toStdString();
    // Still trusted by a program that attaches it: the older marks announce every write
    // statement.
    {
        std::unique_ptr<Session> other = in->otherProgram();
        other->attach(QStringLiteral("TARIX_DATA"));
        EXPECT_EQ(other->dataVersion(schema), other->dataVersion(schema));
    }
    // Each write statement marks (the body of this build marks a table once per transaction).
    EXPECT_EQ(marksOf(QStringLiteral("UPDATE inf SET nazov = nazov")), 1);

    const int tables = int(triggers().size());
    EXPECT_EQ(upgradeChangeMarks(*conn, schema), tables);
    for (const QString &t : triggers())
        EXPECT_TRUE(t.endsWith(kCurrent)) << t.toStdString();
    EXPECT_EQ(marksOf(QStringLiteral("UPDATE inf SET nazov = nazov")), 0);
    EXPECT_EQ(upgradeChangeMarks(*conn, schema), 0);
}
