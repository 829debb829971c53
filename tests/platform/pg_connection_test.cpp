// The connection to the PostgreSQL server against the throwaway test cluster: connecting and
// its refusals, values in the forms the dataset layer reads from SQLite, prepared statements
// bound by position and by name, the layer's error kinds, transactions and savepoints.
#include "platform/db/db_error.h"
#include "platform/db/pg_connection.h"
#include "platform/db/session.h"
#include "platform/db/sql_dialect.h"
#include "support/pg_test_server.h"

#include <QDate>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace tarix;
using namespace tarix::db;

namespace {

class PgConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TARIX_REQUIRE_PG_SERVER();
        database = std::make_unique<test::PgTestDatabase>();
        conn = std::make_unique<PgConnection>(database->conninfo());
        conn->executeRaw(QStringLiteral("CREATE TABLE t (id bigint PRIMARY KEY, name varchar(20), suma double precision)"));
    }

    qint64 count(PgConnection &c, const QString &where = QStringLiteral("true"))
    {
        return c.exec(QStringLiteral("SELECT count(*) FROM t WHERE ") + where).value(0, 0).toLongLong();
    }

    std::unique_ptr<test::PgTestDatabase> database;
    std::unique_ptr<PgConnection> conn;
};

} // namespace

// A server that is not there and a text that is no connection string need no server.
TEST(PgConnect, RefusalsNameTheServerAndTheReason)
{
    struct Case {
        const char *conninfo;
        const char *server;
        const char *reason;
    } cases[] = {
        {"host=/nonexistent/tarix port=5999 dbname=firma", "/nonexistent/tarix:5999/firma", "server nie je dostupný"},
        {"host=server.invalid dbname=tarix connect_timeout=2", "server.invalid/tarix", "server nie je dostupný"},
        {"host=server dbname", "(chybný názov)", "chybný zápis pripojenia"},
        {"host=x nonsense=1", "(chybný názov)", "chybný zápis pripojenia"},
    };
    for (const Case &c : cases) {
        try {
            PgConnection bad(QString::fromUtf8(c.conninfo));
            ADD_FAILURE() << "connected to " << c.conninfo;
        } catch (const ServerError &e) {
            EXPECT_EQ(e.server(), QString::fromUtf8(c.server)) << c.conninfo;
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Nepodarilo sa pripojiť k databázovému serveru ")
                                            + QString::fromUtf8(c.server) + QStringLiteral(": ")
                                            + QString::fromUtf8(c.reason)))
                << e.text().toStdString();
        }
    }
}

TEST(PgConnect, ThePasswordIsNeverShown)
{
    try {
        PgConnection bad(QStringLiteral("host=/nonexistent/tarix dbname=firma user=mzdy password=tajne123"));
        ADD_FAILURE();
    } catch (const ServerError &e) {
        EXPECT_FALSE(e.text().contains(QStringLiteral("tajne123"))) << e.text().toStdString();
    }
}

TEST_F(PgConnectionTest, ALoginOrDatabaseTheServerRefusesIsNamed)
{
    const QString server = test::pgTestConninfo();
    struct Case {
        QString conninfo;
        const char *reason;
    } cases[] = {
        {server + QStringLiteral(" user=nikto_taky"), "server odmietol prihlásenie"},
        {server + QStringLiteral(" dbname=ziadna_taka"), "databáza na serveri neexistuje"},
    };
    for (const Case &c : cases) {
        try {
            PgConnection bad(c.conninfo);
            ADD_FAILURE() << c.conninfo.toStdString();
        } catch (const ServerError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.reason))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(PgConnection::serverNameOf(c.conninfo)));
        }
    }
}

// Values come back as SQLite hands them to the layer, and bound values go in the same way.
TEST_F(PgConnectionTest, ValuesInTheLayersStoredForms)
{
    struct Case {
        const char *expr;
        QVariant expected;
    } cases[] = {
        {"NULL::bigint", QVariant()},
        {"NULL::text", QVariant()},
        {"5::smallint", QVariant(qint64(5))},
        {"200703::integer", QVariant(qint64(200703))},
        {"9007199254740993::bigint", QVariant(qint64(9007199254740993LL))},
        {"12.5::double precision", QVariant(12.5)},
        {"0.1::double precision", QVariant(0.1)},
        {"avg(x) FROM (VALUES (1), (2)) v(x)", QVariant(1.5)},
        {"true", QVariant(qint64(1))},
        {"'Č' > 'D'", QVariant(qint64(1))},
        {"'2007-03-01'::date", QVariant(QStringLiteral("2007-03-01"))},
        {"'13:05:00'::time(0)", QVariant(QStringLiteral("13:05:00"))},
        {"'2007-03-01 13:05:00'::timestamp(0)", QVariant(QStringLiteral("2007-03-01 13:05:00"))},
        {"'Ľudovít Štúr'::varchar(20)", QVariant(QStringLiteral("Ľudovít Štúr"))},
        {"'\\x00ff41'::bytea", QVariant(QByteArray("\x00\xff" "A", 3))},
        {"''::bytea", QVariant(QByteArray(""))},
        {"(-32768)::smallint", QVariant(qint64(-32768))},
        {"(-2147483648)::integer", QVariant(qint64(-2147483648LL))},
        {"(-9223372036854775807 - 1)::bigint", QVariant(qint64(std::numeric_limits<qint64>::min()))},
        {"4294967295::oid", QVariant(qint64(4294967295LL))},
        {"(-1e308)::double precision", QVariant(-1e308)},
        {"'Infinity'::double precision", QVariant(std::numeric_limits<double>::infinity())},
        {"false", QVariant(qint64(0))},
        {"'0001-01-01'::date", QVariant(QStringLiteral("0001-01-01"))},
        {"'0044-03-15 BC'::date", QVariant(QStringLiteral("0044-03-15 BC"))},
        {"'12345-06-07'::date", QVariant(QStringLiteral("12345-06-07"))},
        {"'infinity'::date", QVariant(QStringLiteral("infinity"))},
        {"'-infinity'::date", QVariant(QStringLiteral("-infinity"))},
        {"'ab'::char(4)", QVariant(QStringLiteral("ab  "))},
        {"''::text", QVariant(QStringLiteral(""))},
        {"0.5::real", QVariant(0.5)},
        {"0.1::real", QVariant(0.1)},
    };
    // Read as text (a statement run once) and as a prepared statement's result, which comes
    // in binary form when every column's type reads alike so: the same value of the same type.
    for (const Case &c : cases) {
        const QString sql = QStringLiteral("SELECT ") + QString::fromUtf8(c.expr);
        const PgResult r = conn->exec(sql);
        EXPECT_EQ(r.value(0, 0), c.expected) << c.expr;
        EXPECT_EQ(r.value(0, 0).typeId(), c.expected.typeId()) << c.expr;
        const PgResult p = conn->prepare(sql).exec();
        EXPECT_EQ(p.value(0, 0), c.expected) << "prepared " << c.expr;
        EXPECT_EQ(p.value(0, 0).typeId(), c.expected.typeId()) << "prepared " << c.expr;
    }
    const PgResult nan = conn->prepare(QStringLiteral("SELECT 'NaN'::double precision, 1::bigint")).exec();
    EXPECT_TRUE(std::isnan(nan.value(0, 0).toDouble()));

    conn->executeRaw(QStringLiteral("CREATE TABLE v (d date, n smallint, b bytea, f double precision, s text)"));
    const QByteArray bytes("\x00\x01\xfe", 3);
    conn->execute(QStringLiteral("INSERT INTO v VALUES ($1, $2, $3, $4, $5)"),
                  {QDate(2005, 1, 31), true, bytes, 1.0 / 3.0, QStringLiteral("O'Neil \"x\" \\")});
    const PgResult r = conn->exec(QStringLiteral("SELECT d, n, b, f, s, d = $1 FROM v"), {QStringLiteral("2005-01-31")});
    EXPECT_EQ(r.value(0, 0), QVariant(QStringLiteral("2005-01-31")));
    EXPECT_EQ(r.value(0, 1), QVariant(qint64(1)));
    EXPECT_EQ(r.value(0, 2), QVariant(bytes));
    EXPECT_EQ(r.value(0, 3), QVariant(1.0 / 3.0));
    EXPECT_EQ(r.value(0, 4), QVariant(QStringLiteral("O'Neil \"x\" \\")));
    EXPECT_EQ(r.value(0, 5), QVariant(qint64(1)));
    EXPECT_EQ(r.columnNames(), (QStringList{"d", "n", "b", "f", "s", "?column?"}));
    const PgResult prepared = conn->prepare(QStringLiteral("SELECT d, n, b, f, s FROM v")).exec();
    ASSERT_EQ(prepared.rowCount(), 1);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(prepared.value(0, c), r.value(0, c)) << c;
}

// A result's columns by name: an alias in any case (the server folds an unquoted one to lower
// case); a name the result lacks, such as a column renamed by its alias or an expression
// left unnamed, fails with or without rows and never reads another column.
TEST_F(PgConnectionTest, ColumnsAreReadByNameAndAMissingNameFails)
{
    conn->execute(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3), ($4, $5, $6)"),
                  {1, QStringLiteral("prvy"), 2.5, 2, QStringLiteral("druhy"), 4.0});
    for (const char *where : {"true", "false"}) {
        SCOPED_TRACE(where);
        const PgResult r = conn->exec(
            QStringLiteral("SELECT name, suma AS Spolu, id, suma * 2 FROM t WHERE %1 ORDER BY id").arg(QLatin1String(where)));
        EXPECT_EQ(r.requireColumn(QStringLiteral("SPOLU")), 1);
        EXPECT_EQ(r.requireColumn(QStringLiteral("Id")), 2);
        for (const QString &missing : {QStringLiteral("suma"), QStringLiteral("dvojnasobok"), QString()}) {
            try {
                r.requireColumn(missing);
                ADD_FAILURE() << "found a column named " << missing.toStdString();
            } catch (const FieldMissingError &e) {
                EXPECT_EQ(e.fields(), QStringList{missing});
                EXPECT_TRUE(e.text().contains(QStringLiteral("spolu"))) << e.text().toStdString();
            }
        }
    }
    const PgResult r = conn->exec(QStringLiteral("SELECT id, name FROM t ORDER BY id"));
    EXPECT_EQ(r.value(1, QStringLiteral("NAME")), QVariant(QStringLiteral("druhy")));
    EXPECT_EQ(r.value(0, QStringLiteral("id")), QVariant(qint64(1)));
    EXPECT_THROW(r.value(0, QStringLiteral("suma")), FieldMissingError);
}

TEST_F(PgConnectionTest, PreparedStatementsBindByPositionAndByName)
{
    PgStatement &ins = conn->prepare(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3)"));
    EXPECT_EQ(&ins, &conn->prepare(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3)"))); // one per text
    EXPECT_EQ(ins.parameterCount(), 3);
    for (int i = 1; i <= 3; ++i) {
        ins.bind(1, i);
        ins.bind(2, QStringLiteral("meno %1").arg(i));
        ins.bind(3, i * 10.5);
        EXPECT_EQ(ins.exec().rowsAffected(), 1);
    }
    ins.clearBindings();
    ins.bind(1, 4);
    ins.exec(); // unbound parameters are NULL
    EXPECT_EQ(count(*conn, QStringLiteral("name IS NULL AND suma IS NULL")), 1);
    EXPECT_THROW(ins.bind(4, 1), DbError);

    // The program's text with named parameters, one of them twice and in another case.
    SqlRewriteContext ctx;
    ctx.target = SqlTarget::Postgres;
    const SqlRewrite rw = rewriteSql(QStringLiteral("select count(*) from t where id between :OD - 1 and :od + 1 and suma > :s"), ctx);
    PgStatement &sel = conn->prepare(rw.sql);
    PgConnection::bindParams(sel, rw, Params{{QStringLiteral("od"), 2}, {QStringLiteral("S"), 20}});
    EXPECT_EQ(sel.exec().value(0, 0).toLongLong(), 2); // ids 2 and 3 (id 1 has 10.5)
    EXPECT_THROW(PgConnection::bindParams(sel, rw, Params{{QStringLiteral("od"), 2}}), DbError);
}

TEST_F(PgConnectionTest, ErrorsAreTheLayersKinds)
{
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'a', 1)"));
    EXPECT_THROW(conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'b', 2)")), KeyViolation);
    EXPECT_THROW(conn->exec(QStringLiteral("SELECT nonsense FROM t")), SqlError);
    EXPECT_THROW(conn->prepare(QStringLiteral("SELECT FROM WHERE")), SqlError);
    try {
        conn->exec(QStringLiteral("SELECT nonsense FROM t"));
    } catch (const SqlError &e) {
        EXPECT_EQ(e.sql(), QStringLiteral("SELECT nonsense FROM t")); // the text is kept for the report
    }

    // A row another connection holds: the write waits for the busy timeout, then BusyError
    // naming the holder by its application name.
    ConnectionSettings holder;
    holder.applicationName = QStringLiteral("TARIX uctaren");
    PgConnection other(database->conninfo(), holder);
    other.begin();
    other.execute(QStringLiteral("UPDATE t SET name = 'x' WHERE id = 1"));
    conn->setBusyTimeout(200);
    try {
        conn->execute(QStringLiteral("UPDATE t SET name = 'y' WHERE id = 1"));
        ADD_FAILURE() << "the row was not locked";
    } catch (const BusyError &e) {
        EXPECT_EQ(e.text(), busyMessage(QStringLiteral("TARIX uctaren")));
    }
    other.rollback();
    EXPECT_EQ(conn->execute(QStringLiteral("UPDATE t SET name = 'y' WHERE id = 1")), 1);
}

TEST_F(PgConnectionTest, TransactionsAndSavepoints)
{
    PgConnection other(database->conninfo());
    conn->begin();
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'a', 1)"));
    EXPECT_EQ(count(other), 0); // not before the commit
    conn->begin(); // a savepoint
    conn->execute(QStringLiteral("INSERT INTO t VALUES (2, 'b', 1)"));
    conn->rollback();
    EXPECT_EQ(conn->transactionDepth(), 1);
    conn->begin();
    conn->execute(QStringLiteral("INSERT INTO t VALUES (3, 'c', 1)"));
    conn->commit();
    // A failed statement undoes itself only: the transaction goes on, as with SQLite.
    EXPECT_THROW(conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'dup', 1)")), KeyViolation);
    EXPECT_THROW(conn->executeRaw(QStringLiteral("INSERT INTO t VALUES (4, 'd', 1); SELECT nonsense")), SqlError);
    conn->execute(QStringLiteral("INSERT INTO t VALUES (5, 'e', 1)"));
    conn->commit();
    EXPECT_EQ(conn->transactionDepth(), 0);
    EXPECT_EQ(other.exec(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM t")).value(0, 0),
              QVariant(QStringLiteral("1,3,5")));

    conn->begin();
    conn->execute(QStringLiteral("DELETE FROM t"));
    conn->rollback();
    EXPECT_EQ(count(other), 3);
    EXPECT_THROW(conn->commit(), StateError);
    EXPECT_THROW(conn->rollback(), StateError);
}

// Inside a transaction each statement's savepoint travels with the statement: every kind of
// failure, also one after rows already came, undoes that statement only, and the results of
// the statements around it are whole.
TEST_F(PgConnectionTest, InsideATransactionEachFailureUndoesItsStatementOnly)
{
    conn->execute(QStringLiteral("INSERT INTO t VALUES (1, 'a', 1), (2, 'b', 1)"));
    PgConnection other(database->conninfo());
    other.begin();
    other.execute(QStringLiteral("UPDATE t SET name = 'held' WHERE id = 2"));
    conn->setBusyTimeout(200);

    PgStatement &ins = conn->prepare(QStringLiteral("INSERT INTO t VALUES ($1, $2, $3)"));
    conn->begin();
    ins.exec({10, QStringLiteral("kept before"), 1});
    struct Failure {
        const char *what;
        std::function<void()> run;
        std::function<bool(const std::exception &)> expected;
    };
    const auto is = [](auto *kind) {
        return [](const std::exception &e) { return dynamic_cast<const std::remove_pointer_t<decltype(kind)> *>(&e) != nullptr; };
    };
    const std::vector<Failure> failures = {
        {"a duplicate key through a prepared statement", [&] { ins.exec({1, QStringLiteral("dup"), 1}); }, is((KeyViolation *)nullptr)},
        {"a duplicate key through a text", [&] { conn->execute(QStringLiteral("INSERT INTO t VALUES (10, 'dup', 1)")); }, is((KeyViolation *)nullptr)},
        {"a refused text", [&] { conn->exec(QStringLiteral("SELECT nonsense FROM t")); }, is((SqlError *)nullptr)},
        {"an error after rows came", [&] { conn->exec(QStringLiteral("SELECT 10 / (x - 3) FROM generate_series(1, 5) x")); }, is((SqlError *)nullptr)},
        {"a row another connection holds", [&] { conn->execute(QStringLiteral("UPDATE t SET name = 'y' WHERE id = 2")); }, is((BusyError *)nullptr)},
        {"a write that half happened", [&] { conn->execute(QStringLiteral("INSERT INTO t SELECT x, 'half', 1 FROM generate_series(20, 30) x UNION ALL SELECT 10, 'dup', 1")); }, is((KeyViolation *)nullptr)},
    };
    int n = 100;
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.what);
        try {
            f.run();
            ADD_FAILURE() << "no failure";
        } catch (const std::exception &e) {
            EXPECT_TRUE(f.expected(e)) << e.what();
        }
        // The transaction goes on: a write and a read of many rows right after.
        ins.exec({++n, QStringLiteral("after"), 1});
        const PgResult rows = conn->exec(QStringLiteral("SELECT x FROM generate_series(1, 1000) x"));
        ASSERT_EQ(rows.rowCount(), 1000);
        EXPECT_EQ(rows.value(999, 0).toLongLong(), 1000);
    }
    conn->begin(); // a savepoint of the program's own around more failures
    EXPECT_THROW(ins.exec({10, QStringLiteral("dup"), 1}), KeyViolation);
    ins.exec({200, QStringLiteral("inner"), 1});
    conn->commit();
    conn->commit();
    other.rollback();
    EXPECT_EQ(other.exec(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM t")).value(0, 0),
              QVariant(QStringLiteral("1,2,10,101,102,103,104,105,106,200")));
    EXPECT_EQ(count(other, QStringLiteral("name IN ('dup', 'half', 'y')")), 0);
}

// The first statement of a program's savepoint runs without a savepoint of its own: when it
// fails, the program's savepoint stands as it was opened, so a rollback of that scope undoes
// what ran in it after the failure and nothing from before it.
TEST_F(PgConnectionTest, AFailedFirstStatementOfASavepointLeavesTheSavepoint)
{
    PgStatement &ins = conn->prepare(QStringLiteral("INSERT INTO t VALUES ($1, 'x', 1)"));
    conn->begin();
    ins.exec({1});
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "committed" : "rolled back");
        conn->begin();
        EXPECT_THROW(ins.exec({1}), KeyViolation); // the scope's first statement
        ins.exec({keep ? 3 : 2});
        conn->begin();
        EXPECT_THROW(conn->exec(QStringLiteral("SELECT nonsense")), SqlError);
        conn->commit();
        keep ? conn->commit() : conn->rollback();
        EXPECT_EQ(conn->transactionDepth(), 1);
    }
    const qint64 before = conn->roundTrips();
    conn->begin();
    ins.exec({4}); // the savepoint, the statement and nothing more: one round trip
    conn->commit();
    EXPECT_EQ(conn->roundTrips() - before, 1);
    conn->commit();
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM t")).value(0, 0),
              QVariant(QStringLiteral("1,3,4")));
}

// Nested scopes, also empty ones and ones ended right after another, keep exactly what their
// commits keep.
TEST_F(PgConnectionTest, NestedScopesKeepWhatTheirCommitsKeep)
{
    const auto ins = [&](int id) { conn->execute(QStringLiteral("INSERT INTO t VALUES (%1, 'x', 1)").arg(id)); };
    conn->begin();
    conn->begin(); // nothing runs in it
    conn->commit();
    conn->begin();
    conn->rollback();
    conn->begin();
    ins(1);
    conn->begin();
    conn->begin();
    ins(2);
    conn->rollback(); // undoes 2
    conn->begin();
    conn->commit();
    conn->commit();
    conn->commit(); // keeps 1
    conn->commit();
    conn->begin();
    conn->begin();
    ins(3);
    conn->begin();
    ins(4);
    conn->commit();
    conn->rollback(); // undoes 3 and 4
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM t")).value(0, 0),
              QVariant(QStringLiteral("1")));
    conn->begin();
    ins(5);
    conn->rollback(); // the last word before the commit: undoes 5
    conn->commit();
    EXPECT_EQ(conn->transactionDepth(), 0);
    PgConnection other(database->conninfo());
    EXPECT_EQ(other.exec(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM t")).value(0, 0),
              QVariant(QStringLiteral("1")));
    conn->begin();
    conn->begin();
    ins(6);
    conn->commit();
    conn->rollback(); // a savepoint released and the whole transaction undone
    EXPECT_EQ(count(other), 1);
}

// A level whose first statement went without waiting and without its savepoint (a post's
// save of a row it holds): committed, it keeps its writes and those of levels inside it, and
// a level inside it or a statement that fails in it still rolls back alone; rolled back, it cannot undo its writes alone, so
// every later statement and the commit refuse and nothing of the transaction is stored,
// until the rollback of the whole transaction. A level whose savepoint was already made
// rolls back as ever.
TEST_F(PgConnectionTest, ALevelWithoutItsSavepointKeepsOrLosesTheWholeTransaction)
{
    PgStatement &ins = conn->prepare(QStringLiteral("INSERT INTO t VALUES ($1, 'x', 1)"));
    PgConnection other(database->conninfo());
    conn->begin();
    ins.exec({1});
    conn->begin();
    ins.execDeferred({2}, 1, true); // the level's first statement
    EXPECT_THROW(ins.exec({1}), KeyViolation); // undoes itself only
    conn->begin();
    ins.exec({3});
    conn->rollback(); // undoes 3 only
    ins.exec({4});
    conn->commit();
    conn->begin();
    ins.exec({5}); // the savepoint is made with it
    ins.execDeferred({6}, 1, true);
    conn->rollback(); // undoes 5 and 6
    conn->commit();
    EXPECT_EQ(other.exec(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM t")).value(0, 0),
              QVariant(QStringLiteral("1,2,4")));

    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "inside a level" : "in the transaction");
        conn->begin();
        ins.exec({10});
        if (nested)
            conn->begin();
        conn->begin();
        ins.execDeferred({11}, 1, true);
        conn->rollback();
        EXPECT_TRUE(conn->transactionFailed());
        EXPECT_THROW(count(*conn), DbError);
        EXPECT_THROW(ins.exec({12}), DbError);
        if (nested)
            conn->commit();
        EXPECT_THROW(conn->commit(), DbError);
        EXPECT_EQ(conn->transactionDepth(), 0);
        EXPECT_FALSE(conn->transactionFailed());
        EXPECT_EQ(count(other, QStringLiteral("id >= 10")), 0);
    }
    conn->begin();
    conn->begin();
    ins.execDeferred({13}, 1, true);
    conn->rollback();
    conn->rollback(); // the whole transaction: the failure ends with it
    conn->begin();
    ins.exec({14});
    conn->commit();
    EXPECT_EQ(count(other, QStringLiteral("id >= 10")), 1);
}

// A read sent without waiting among writes sent so: its rows show the writes before it, a
// failure before it comes with its rows, and one after it only with a later answer (here
// the commit's), the transaction failing either way. Its rows are kept however far the
// writes behind it go and however large the result (more than a socket holds).
TEST_F(PgConnectionTest, ARowsReadAheadWaitOnlyForTheAnswersBeforeThem)
{
    conn->executeRaw(QStringLiteral("ALTER TABLE t ALTER COLUMN name TYPE text"));
    PgStatement &ins = conn->prepare(QStringLiteral("INSERT INTO t VALUES ($1, $2, 1)"));
    PgStatement &read = conn->prepare(QStringLiteral("SELECT id, name FROM t WHERE id BETWEEN $1 AND 1000 ORDER BY id"));
    PgConnection other(database->conninfo());
    const QString wide(20, QChar(u'\u00e1'));

    struct Case {
        const char *name;
        bool failsBefore, failsAfter;
    };
    for (const Case &c : {Case{"nothing fails", false, false}, Case{"a write before the read fails", true, false},
                          Case{"a write after the read fails", false, true}}) {
        SCOPED_TRACE(c.name);
        conn->executeRaw(QStringLiteral("DELETE FROM t"));
        ins.exec({QVariant(0), QStringLiteral("stored")});
        conn->begin();
        // Rows of some 30 kB each: the read's result is several times what a socket holds.
        for (int id = 1; id <= 200; ++id)
            ins.execDeferred({id, QString(wide).repeated(750)}, 1, false);
        if (c.failsBefore)
            ins.execDeferred({QVariant(0), QStringLiteral("again")}, 1, false);
        const auto kept = read.sendKept({1});
        // More writes behind the read than were ever on their way at once before.
        for (int id = 1001; id <= 1600; ++id)
            ins.execDeferred({id, QStringLiteral("x")}, 1, false);
        if (c.failsAfter)
            ins.execDeferred({QVariant(0), QStringLiteral("again")}, 1, false);
        if (c.failsBefore) {
            EXPECT_THROW(conn->takeKept(*kept), KeyViolation);
            EXPECT_THROW(conn->commit(), KeyViolation);
        } else {
            ASSERT_TRUE(conn->takeKept(*kept));
            ASSERT_EQ(kept->result.rowCount(), 200);
            EXPECT_EQ(kept->result.value(199, 0), QVariant(qint64(200)));
            EXPECT_EQ(kept->result.value(199, 1), QVariant(QString(wide).repeated(750)));
            if (c.failsAfter) {
                EXPECT_THROW(conn->commit(), KeyViolation);
            } else {
                conn->commit();
            }
        }
        EXPECT_EQ(conn->transactionDepth(), 0);
        EXPECT_EQ(count(other), c.failsBefore || c.failsAfter ? 1 : 801);
    }
}

// A parameter the server types as a domain (the program's money, logical and counter
// columns are domains) is declared of the domain's base type, which the server reads
// without a domain lookup per value; the values stored and compared are the same.
TEST_F(PgConnectionTest, ParametersOfADomainAreDeclaredOfItsBaseType)
{
    conn->executeRaw(QStringLiteral("CREATE DOMAIN amount AS double precision; CREATE DOMAIN flag AS smallint; "
                                    "CREATE TABLE d (id bigint PRIMARY KEY, suma amount, ok flag, name varchar(10))"));
    const QString insert = QStringLiteral("INSERT INTO d VALUES ($1, $2, $3, $4)");
    const QString update = QStringLiteral("UPDATE d SET suma = suma + $1 WHERE ok = $2 AND id = $3");
    PgStatement &ins = conn->prepare(insert);
    PgStatement &upd = conn->prepare(update);
    ins.exec({1, 2.5, 1, QStringLiteral("a")});
    ins.exec({2, QVariant(), 0, QVariant()});
    EXPECT_EQ(upd.exec({0.25, 1, 1}).rowsAffected(), 1);
    EXPECT_EQ(upd.exec({0.25, 1, 2}).rowsAffected(), 0);
    const PgResult rows = conn->exec(QStringLiteral("SELECT suma, ok, name FROM d ORDER BY id"));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, 0), QVariant(2.75));
    EXPECT_EQ(rows.value(0, 1).toInt(), 1);
    EXPECT_TRUE(rows.value(1, 0).isNull());

    const auto declared = [&](const QString &sql) {
        return conn->exec(QStringLiteral("SELECT parameter_types::text FROM pg_prepared_statements WHERE statement = $1"),
                          {sql})
            .value(0, 0)
            .toString();
    };
    EXPECT_EQ(declared(insert), QStringLiteral("{bigint,\"double precision\",smallint,\"character varying\"}"));
    EXPECT_EQ(declared(update), QStringLiteral("{\"double precision\",smallint,bigint}"));
    // Only the statement as declared stays prepared.
    EXPECT_EQ(conn->exec(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement = $1"), {insert})
                  .value(0, 0)
                  .toLongLong(),
              1);
}

// A read ahead whose answer was the last one on its way leaves the connection between a
// request and its sync point: whatever comes next (a commit, a rollback, a statement outside
// the transaction, a setting) ends that first, so the server never waits for the rest of a
// request while the workstation waits for its answer.
TEST_F(PgConnectionTest, WhatFollowsTheLastReadAheadIsAnswered)
{
    PgStatement &ins = conn->prepare(QStringLiteral("INSERT INTO t VALUES ($1, 'x', 1)"));
    PgStatement &read = conn->prepare(QStringLiteral("SELECT id FROM t WHERE id >= $1 ORDER BY id"));
    struct Case {
        const char *name;
        bool refused; // the read comes after a write the server refused
        std::function<void()> end;
        qint64 stored;
    };
    const Case cases[] = {
        {"the commit", false, [&] { conn->commit(); }, 2},
        {"the rollback", false, [&] { conn->rollback(); }, 0},
        {"the commit after a refused write", true, [&] { EXPECT_THROW(conn->commit(), KeyViolation); }, 0},
        {"the rollback after a refused write", true, [&] { conn->rollback(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        conn->executeRaw(QStringLiteral("DELETE FROM t"));
        conn->begin();
        ins.execDeferred({1}, 1, false);
        ins.execDeferred({2}, 1, false);
        if (c.refused)
            ins.execDeferred({1}, 1, false);
        const auto kept = read.sendKept({1});
        if (c.refused) {
            EXPECT_THROW(conn->takeKept(*kept), KeyViolation);
        } else {
            ASSERT_TRUE(conn->takeKept(*kept));
            EXPECT_EQ(kept->result.rowCount(), 2);
        }
        c.end();
        EXPECT_EQ(conn->transactionDepth(), 0);
        // The connection answers at once, outside a transaction and in a new one.
        EXPECT_EQ(count(*conn), c.stored);
        conn->setBusyTimeout(1234);
        conn->setBusyTimeout(5000);
        conn->begin();
        EXPECT_EQ(count(*conn), c.stored);
        conn->commit();
        PgConnection other(database->conninfo());
        EXPECT_EQ(count(other), c.stored);
    }
}

// An answer that does not come within the limit gives the connection up, inside a
// transaction and outside one: the request fails saying so, the server ends the session and
// what it held (here a row lock) goes, and the connection is made anew.
TEST_F(PgConnectionTest, AnAnswerThatDoesNotComeInTimeGivesTheConnectionUp)
{
    conn->exec(QStringLiteral("INSERT INTO t VALUES (1, 'a', 1)"));
    ConnectionSettings settings;
    settings.answerTimeoutMs = 1000;
    settings.keepaliveIdleSeconds = 1; // the server checks for its client this often
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside one");
        PgConnection slow(database->conninfo(), settings);
        if (inTransaction) {
            slow.begin();
            slow.exec(QStringLiteral("UPDATE t SET name = 'b' WHERE id = 1"));
        }
        QElapsedTimer waited;
        waited.start();
        try {
            slow.exec(QStringLiteral("SELECT pg_sleep(30)"));
            ADD_FAILURE() << "the answer was awaited for good";
        } catch (const ServerError &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("server neodpovedal do 1 s"))) << e.text().toStdString();
        }
        EXPECT_LT(waited.elapsed(), 5000);
        EXPECT_TRUE(slow.isLost());
        if (inTransaction) {
            EXPECT_THROW(slow.commit(), ServerError);
            // The row lock goes with the server's session, well before the sleep ends.
            PgConnection other(database->conninfo());
            other.setBusyTimeout(10000);
            waited.restart();
            EXPECT_EQ(other.execute(QStringLiteral("UPDATE t SET suma = 2 WHERE id = 1")), 1);
            EXPECT_LT(waited.elapsed(), 8000);
        }
        slow.reconnect();
        EXPECT_EQ(slow.exec(QStringLiteral("SELECT name FROM t WHERE id = 1")).value(0, 0), QVariant(QStringLiteral("a")));
    }
}

// A scope of schema work whose commit the server refuses (here a key checked only at the
// commit, outermost and nested) leaves with the server's refusal, never with a complaint
// that no transaction is open, and nothing of it stays.
TEST_F(PgConnectionTest, AScopeWhoseCommitIsRefusedLeavesWithTheRefusal)
{
    conn->executeRaw(QStringLiteral("CREATE TABLE k (id bigint UNIQUE DEFERRABLE INITIALLY DEFERRED)"));
    for (const int nesting : {0, 1}) {
        SCOPED_TRACE(nesting);
        std::unique_ptr<Transaction> outer = nesting ? std::make_unique<Transaction>(*conn) : nullptr;
        try {
            Transaction tr(*conn);
            conn->execute(QStringLiteral("INSERT INTO k VALUES (1), (1)"));
            conn->execute(QStringLiteral("INSERT INTO t VALUES (7, 'x', 1)"));
            tr.commit();
            if (outer)
                outer->commit();
            ADD_FAILURE() << "the commit was kept";
        } catch (const StateError &e) {
            ADD_FAILURE() << "a state error instead of the refusal: " << e.what();
        } catch (const KeyViolation &) {
        }
        outer.reset();
        EXPECT_EQ(conn->transactionDepth(), 0);
        EXPECT_EQ(count(*conn, QStringLiteral("id = 7")), 0);
        EXPECT_EQ(conn->exec(QStringLiteral("SELECT count(*) FROM k")).value(0, 0).toLongLong(), 0);
    }
}
