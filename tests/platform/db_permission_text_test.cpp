// The right a refused login lacks is read from the statement the server refused, not from
// the transaction control the layer wraps around it.
#include "platform/db/db_error.h"
#include "platform/db/pg_connection.h"
#include "support/pg_test_server.h"

#include <gtest/gtest.h>

using namespace tarix;
using namespace tarix::db;

namespace {

// The closing sentence of every expected permission text; the tests compare whole strings, so it
// must match what permissionText and PermissionError append after the right.
QString advice() { return QStringLiteral("Požiadajte správcu databázy o toto právo."); }

} // namespace

// The right comes from the statement that names the refused object. The layer's SAVEPOINT, BEGIN
// and RELEASE around it are skipped, and zamestnanec does not count as zam. A sequence yields
// USAGE, and a database with no CREATE in the text yields CONNECT.
TEST(PermissionText, NamesTheRightOfTheRefusedStatement)
{
    const struct Case {
        const char *name;
        const char *reason;
        const char *sql;
        const char *said; // "<right> na <object>"
    } cases[] = {
        {"plain", "permission denied for table zam", "UPDATE data01.zam SET x = 1", "UPDATE na tabuľku zam"},
        {"under the statement's savepoint", "permission denied for database tarix",
         "SAVEPOINT tarix_stmt; CREATE SCHEMA priv_1\n; RELEASE SAVEPOINT tarix_stmt", "CREATE na databázu tarix"},
        {"under the program's savepoints", "permission denied for schema data01",
         "BEGIN; SAVEPOINT sp1; CREATE TABLE data01.x (a int)", "CREATE na schému data01"},
        {"the statement naming the object", "permission denied for table vyp",
         "SAVEPOINT tarix_stmt; SELECT 1; DELETE FROM \"data01\".\"vyp\"\n; RELEASE SAVEPOINT tarix_stmt",
         "DELETE na tabuľku vyp"},
        {"a name that only begins the same", "permission denied for table zam",
         "INSERT INTO data01.zamestnanec VALUES (1); UPDATE data01.zam SET x = 1", "UPDATE na tabuľku zam"},
        {"a sequence", "permission denied for sequence _data_version", "SAVEPOINT tarix_stmt; SELECT nextval('x')",
         "USAGE na sekvenciu _data_version"},
        {"the connection", "permission denied for database tarix", "SELECT 1", "CONNECT na databázu tarix"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The server name is passed through as given, so the expected text is built from server,
        // right and advice alone.
        EXPECT_EQ(permissionText(QStringLiteral("srv"), QString::fromUtf8(c.reason), QString::fromUtf8(c.sql)),
                  QStringLiteral("Prihlásenie na databázový server srv nemá právo %1. %2")
                      .arg(QString::fromUtf8(c.said), advice()));
    }
}

TEST(PermissionText, ADeniedCreateSchemaInATransactionNamesCreate)
{
    TARIX_REQUIRE_PG_SERVER();
    test::PgTestDatabase database;
    const test::PgTestRole clerk(database, QStringLiteral("clerk"));
    // Revoking CREATE from PUBLIC runs on the database's own conninfo, not the clerk's, and is
    // what leaves the clerk without the right.
    PgConnection(database.conninfo())
        .executeRaw(QStringLiteral("REVOKE CREATE ON DATABASE %1 FROM PUBLIC").arg(database.name()));
    PgConnection conn(clerk.conninfo());
    // Inside a transaction the layer runs the text under a savepoint of its own.
    conn.begin();
    try {
        // The expected text names CREATE on the database even though the server refused the text
        // inside the layer's savepoint.
        conn.executeRaw(QStringLiteral("CREATE SCHEMA priv_novej_stanice"));
        ADD_FAILURE() << "created without the right";
    } catch (const PermissionError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Prihlásenie na databázový server %1 nemá právo CREATE na databázu %2. %3")
                                .arg(conn.serverName(), database.name(), advice()));
    }
    // The failed transaction must be ended here so that the second attempt runs outside any
    // transaction.
    conn.rollback();
    // Outside one, the same.
    EXPECT_THROW(
        {
            try {
                conn.executeRaw(QStringLiteral("CREATE SCHEMA priv_novej_stanice"));
            } catch (const PermissionError &e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("nemá právo CREATE na databázu"))) << e.text().toStdString();
                // The rethrow lets EXPECT_THROW check the type; the check above asserts only the
                // right and the object part of the text.
                throw;
            }
        },
        PermissionError);
}
