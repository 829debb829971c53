// A firm whose table cannot be read, opened as the program opens it (core::openFirmAndYear),
// on both backends: what the clerk reads names the table and gives the kind of fault in
// Slovak words, ending in one full stop; the database's own English (SQLite's "malformed", the server's
// "division by zero") goes to standard error, not to the clerk.
#include "core/firm_opening.h"
#include "support/both_backends.h"
#include "support/demo_context.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/scripted_test.h"
#include "support/setup_failure.h"

#include <QFile>
#include <sqlite3.h>

using namespace tarix;

namespace {

const char *const kLibraryWords[] = {"malformed", "database disk image", "division", "ERROR", "syntax", "near \"",
                                     "no such", "relation", "SELECT", "FROM "};

// The employees' table of firm 01 made unreadable: on SQLite its first page overwritten (a
// damaged file), on the server a view in its place whose every read the server refuses.
void damageEmployees(const test::Installation &dir)
{
    const QString folder = dir.firmFolder(1);
    if (dir.backend() == test::Backend::Server) {
        dir.sql(folder, QStringLiteral("ALTER TABLE zam RENAME TO zam_stary; "
                                       "CREATE VIEW zam AS SELECT * FROM zam_stary WHERE 1 / (SELECT count(*) - "
                                       "count(*) FROM zam_stary) = 1"));
        return;
    }
    const QString file = folder + QStringLiteral("/tarix.db");
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT rootpage FROM sqlite_master WHERE lower(name) = 'zam'), "
                           "(SELECT page_size FROM pragma_page_size)", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const qint64 root = sqlite3_column_int64(st, 0), pageSize = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    ASSERT_GT(root, 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((root - 1) * pageSize));
    f.write(QByteArray(int(pageSize), '\xA5'));
}

class TableFailureWords : public test::ScriptedTest<>, public ::testing::WithParamInterface<test::Backend> {};

TEST_P(TableFailureWords, ADamagedTableIsNamedInOneSlovakSentence)
{
    if (GetParam() == test::Backend::Server)
        TARIX_REQUIRE_PG_SERVER();
    test::Installation dir(GetParam());
    dir.install(test::kDemo2007WithoutPayrolls);
    damageEmployees(dir);
    ASSERT_FALSE(HasFatalFailure());

    test::DemoContext context(dir);
    try {
        context.open(dir, test::programOpening(4));
    } catch (const test::SetupFailure &) {
        // The failed opening has told the clerk; what it said is checked below.
    }
    const QStringList errors = scripted.messages(ui::MessageKind::Error);
    ASSERT_FALSE(errors.isEmpty()) << "nothing said of the damaged table";
    const QString shown = errors.join(u'\n');
    // The table that failed (the damaged one, or one whose opening reads it) is named.
    EXPECT_TRUE(shown.contains(QStringLiteral("tabuľka"))) << shown.toStdString();
    for (const char *english : kLibraryWords)
        EXPECT_FALSE(shown.contains(QLatin1String(english))) << shown.toStdString();
    for (const QString &m : errors) {
        EXPECT_TRUE(m.trimmed().endsWith(u'.')) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral(".."))) << m.toStdString();
    }
    scripted.clearEvents();
    context.close();
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(TableFailureWords);

} // namespace
