// Claims on the server as leases and in groups: a holder that stops renewing (frozen) loses
// its claim to another workstation after the lease, and finds it gone; a transaction holding
// a group of claims keeps the others' claims of that group out with one server lock, however
// many of its keys it makes. Server only: on folders a claim is a lock of the folder's file.
#include "db_test_schema.h"

#include "platform/db/pg_connection.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace tarix::db;
using namespace tarix::db::testing;

namespace {

const QString kData = QStringLiteral("TARIX_DATA");

class ClaimLease : public ::testing::Test {
protected:
    void SetUp() override { TARIX_REQUIRE_PG_SERVER(); }
    // Another workstation on the same firm, its claims' leases `leaseMs` long.
    std::unique_ptr<Session> workstation(int leaseMs)
    {
        ConnectionSettings settings;
        settings.claimLeaseMs = leaseMs;
        const QString schema = in->s.schemaOf(kData);
        auto s = std::make_unique<Session>(
            ServerOptions{in->database->conninfo(), [schema](const QString &) { return schema; }, settings});
        s->setAlias(kData, in->firm);
        return s;
    }
    // The locks the session's server connection holds now.
    static int locksHeld(Session &s)
    {
        return s.run(QStringLiteral("select count(*) as n from pg_locks where pid = pg_backend_pid() "
                                    "and locktype = 'advisory'"))
            .value(0, 0)
            .toInt();
    }
    std::unique_ptr<Install> in = tarix::test::pgTestConninfo().isEmpty() ? nullptr : std::make_unique<Install>(Backend::Server);
};

TEST_F(ClaimLease, AFrozenHoldersClaimLapsesToAnotherAndItsRenewalFails)
{
    std::unique_ptr<Session> frozen = workstation(800);
    std::unique_ptr<Session> other = workstation(800);
    const QString key = QStringLiteral("vyp 1 200703");
    std::unique_ptr<Claim> mine = frozen->tryClaim(kData, key);
    ASSERT_TRUE(mine);
    // Renewed, it holds past its length.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(other->tryClaim(kData, key));
        QThread::msleep(300);
        EXPECT_TRUE(mine->renew());
    }
    // Not renewed (no event loop runs, as in a frozen program), another takes it once it lapsed.
    QElapsedTimer t;
    t.start();
    std::unique_ptr<Claim> theirs;
    while (!theirs && t.elapsed() < 5000) {
        theirs = other->tryClaim(kData, key);
        QThread::msleep(50);
    }
    ASSERT_TRUE(theirs);
    EXPECT_GE(t.elapsed(), 300);
    // Woken, the first finds it gone, and giving it up leaves the new holder's in place.
    EXPECT_FALSE(mine->renew());
    mine.reset();
    EXPECT_FALSE(frozen->tryClaim(kData, key));
    EXPECT_TRUE(theirs->renew());
}

// A run making the month's payrolls in one transaction goes ahead past a lease that lapsed,
// without writing one of its own: the lapsed holder, woken, must not renew it and then
// insert the payroll the run made.
TEST_F(ClaimLease, ALapsedLeaseIsNotRenewedOnceARunTookItsGroup)
{
    std::unique_ptr<Session> frozen = workstation(300);
    std::unique_ptr<Session> run = workstation(30000);
    const QString march = QStringLiteral("vyp 200703");
    const QString key = QStringLiteral("vyp 7 200703");
    std::unique_ptr<Claim> mine = frozen->tryClaim(kData, key, march);
    ASSERT_TRUE(mine);
    // Not renewed (no event loop runs), until the server sees the lease lapsed.
    PgConnection &server = *run->serverConnection();
    const QString lapsed = QStringLiteral("SELECT 1 FROM tarix.claim WHERE claim_key = $1 AND expires < clock_timestamp()");
    while (server.exec(lapsed, {key}).rowCount() == 0)
        QThread::msleep(50);
    {
        Transaction tx(run.get());
        EXPECT_NO_THROW(run->holdClaimGroupInTransaction(kData, march));
        tx.commit();
    }
    EXPECT_FALSE(mine->renew());
}

TEST_F(ClaimLease, ARollbackKeepsAClaimTakenInsideTheTransaction)
{
    std::unique_ptr<Session> other = workstation(30000);
    std::unique_ptr<Claim> mine;
    {
        Transaction tx(&in->s);
        mine = in->s.tryClaim(kData, QStringLiteral("k"));
        ASSERT_TRUE(mine);
        tx.rollback();
    }
    EXPECT_FALSE(other->tryClaim(kData, QStringLiteral("k")));
    EXPECT_TRUE(mine->renew());
}

TEST_F(ClaimLease, AGroupHeldByATransactionCostsOneLockAndKeepsTheGroupsClaimsOut)
{
    std::unique_ptr<Session> run = workstation(30000);
    std::unique_ptr<Session> clerk = workstation(30000);
    const QString march = QStringLiteral("vyp 200703");
    {
        Transaction tx(run.get());
        run->holdClaimGroupInTransaction(kData, march);
        const int afterFirst = locksHeld(*run);
        // A month's payrolls made in one transaction: the same lock for each.
        for (int i = 0; i < 300; ++i)
            run->holdClaimGroupInTransaction(kData, march);
        EXPECT_EQ(locksHeld(*run), afterFirst);
        EXPECT_FALSE(clerk->tryClaim(kData, QStringLiteral("vyp 7 200703"), march));
        // Another month's, and a claim of no group, go in.
        EXPECT_TRUE(clerk->tryClaim(kData, QStringLiteral("vyp 7 200704"), QStringLiteral("vyp 200704")));
        EXPECT_TRUE(clerk->tryClaim(kData, QStringLiteral("other")));
        tx.commit();
    }
    EXPECT_TRUE(clerk->tryClaim(kData, QStringLiteral("vyp 7 200703"), march));
}

TEST_F(ClaimLease, ATransactionTakingAGroupWaitsForItsLiveClaimsThenIsBusy)
{
    std::unique_ptr<Session> run = workstation(30000);
    std::unique_ptr<Session> clerk = workstation(30000);
    const QString march = QStringLiteral("vyp 200703");
    std::unique_ptr<Claim> open = clerk->tryClaim(kData, QStringLiteral("vyp 7 200703"), march);
    ASSERT_TRUE(open);
    run->setBusyTimeout(300);
    {
        Transaction tx(run.get());
        EXPECT_THROW(run->holdClaimGroupInTransaction(kData, march), BusyError);
    }
    open.reset();
    Transaction tx(run.get());
    EXPECT_NO_THROW(run->holdClaimGroupInTransaction(kData, march));
}

} // namespace
