// A write transaction waits for a database another program holds, and says clearly that it
// is busy, with nothing changed, when the wait runs out. Embedded only: SQLite locks the
// whole database, the server only the rows written (its waits: DbSessionSql's busy case and
// the next-number lock in db_shared_data_test.cpp).
#include "db_test_schema.h"

#include "platform/db/db_error.h"
#include "platform/db/table.h"

#include "support/write_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace tarix::db;
using namespace tarix::db::testing;

namespace {

// Another program writes the firm's database and keeps its transaction open for a while.
struct Locker : tarix::test::WriteLock {
    Locker(const QString &firm, std::chrono::milliseconds hold)
        : WriteLock(firm, hold, QStringLiteral(R"(update ":tarix_data:vyp" set v_mesiace1 = 1 where code_emp = 1005)")) {}
};

struct Firm {
    Install in;
    Table t{&in.s};
    Firm()
    {
        in.s.execute(QStringLiteral(R"(insert into ":tarix_data:vyp" (code_emp, v_obdobie, n_brutto, v_den) values
            (1003, 200702, 1000, 20), (1005, 200702, 900, 19))"));
        t.setDatabaseName(QStringLiteral("TARIX_DATA"));
        t.setTableName(QStringLiteral("Vyp"));
        t.open();
    }
    double brutto(int codeEmp)
    {
        return in.s.run(QStringLiteral(R"(select n_brutto from ":tarix_data:vyp" where code_emp = :e)"),
                        {{QStringLiteral("e"), codeEmp}})
            .value(0, 0)
            .toDouble();
    }
};

} // namespace

TEST(DbBusy, APostAndABatchThatReadsFirstWaitForTheLockAndSucceed)
{
    Firm f;
    ASSERT_TRUE(f.t.findKey({1003, 200702}));
    {
        Locker other(f.in.firm, std::chrono::milliseconds(1000));
        f.t.edit();
        f.t.setValue(QStringLiteral("N_brutto"), 1500);
        EXPECT_NO_THROW(f.t.post());
    }
    EXPECT_EQ(f.brutto(1003), 1500);
    {
        Locker other(f.in.firm, std::chrono::milliseconds(1000));
        // A batch reads the month, then writes it.
        Transaction batch(&f.in.s);
        const double sum = f.in.s.run(QStringLiteral(R"(select sum(n_brutto) from ":tarix_data:vyp")")).value(0, 0).toDouble();
        f.in.s.execute(QStringLiteral(R"(update ":tarix_data:vyp" set n_brutto = :s where code_emp = 1005)"),
                       {{QStringLiteral("s"), sum}});
        EXPECT_NO_THROW(batch.commit());
    }
    EXPECT_EQ(f.brutto(1005), 2400);
}

TEST(DbBusy, ALockHeldPastTheTimeoutGivesTheBusyMessageAndChangesNothing)
{
    Firm f;
    f.in.s.setBusyTimeout(200);
    ASSERT_TRUE(f.t.findKey({1003, 200702}));
    Locker other(f.in.firm, std::chrono::milliseconds(1500));
    f.t.edit();
    f.t.setValue(QStringLiteral("N_brutto"), 1500);
    try {
        f.t.post();
        ADD_FAILURE() << "saved while another program held the database";
    } catch (const BusyError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Databáza je zamknutá iným programom alebo inou stanicou; "
                                           "skúste operáciu zopakovať neskôr."));
    }
    EXPECT_EQ(f.t.state(), DataSetState::Edit);
    EXPECT_EQ(f.t.value(QStringLiteral("N_brutto")).toDouble(), 1500);
    EXPECT_EQ(f.in.s.transactionDepth(), 0);
    f.in.s.setBusyTimeout(5000);
    EXPECT_EQ(f.brutto(1003), 1000); // waits for the other program, which changed only its own row
}

// A run whose transactions write one folder takes the write lock of that folder alone: it
// waits for another program holding it, keeps other programs out of it, leaves them the
// folders it has not touched, and still commits or rolls back every folder it wrote as one.
TEST(DbBusy, AOneFolderTransactionLocksItsFolderAloneAndStillCommitsAsOne)
{
    Firm f;
    std::unique_ptr<Session> other = f.in.otherProgram();
    other->setBusyTimeout(200);
    const auto otherWrites = [&](const char *sql) {
        try {
            other->execute(QString::fromLatin1(sql));
            return true;
        } catch (const BusyError &) {
            return false;
        }
    };
    const auto stored = [&](const char *sql) { return other->run(QString::fromLatin1(sql)).value(0, 0).toLongLong(); };
    OneFolderWrites firmOnly(f.in.s, QStringLiteral("TARIX_DATA"));
    {
        // Begun while another program writes the firm: it waits for it.
        Locker locker(f.in.firm, std::chrono::milliseconds(500));
        Transaction tx(&f.in.s);
        EXPECT_FALSE(otherWrites(R"(update ":tarix_data:inf" set nazov = 'Iná')"));
        EXPECT_TRUE(otherWrites(R"(update ":tarix_priv:priv" set mesiac = 2)"));
        f.in.s.execute(QStringLiteral(R"(update ":tarix_data:vyp" set v_den = 21 where code_emp = 1003)"));
        f.in.s.execute(QStringLiteral(R"(update ":tarix_priv:priv" set mesiac = 3)"));
        tx.rollback();
    }
    EXPECT_EQ(stored(R"(select count(*) from ":tarix_data:vyp" where v_den = 21)"), 0);
    EXPECT_EQ(stored(R"(select mesiac from ":tarix_priv:priv")"), 2);
    {
        Transaction tx(&f.in.s);
        f.in.s.execute(QStringLiteral(R"(update ":tarix_data:vyp" set v_den = 21 where code_emp = 1003)"));
        f.in.s.execute(QStringLiteral(R"(update ":tarix_priv:priv" set mesiac = 3)"));
        tx.commit();
    }
    EXPECT_EQ(stored(R"(select count(*) from ":tarix_data:vyp" where v_den = 21)"), 1);
    EXPECT_EQ(stored(R"(select mesiac from ":tarix_priv:priv")"), 3);
}
