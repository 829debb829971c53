// The server's faults a workstation survives: a connection the server ended is reported as
// such (nothing unsaved is taken for saved), closing the firm over it works, and the session
// connects anew; a frozen workstation's transaction, row locks and claims go after the
// configured idle limit, and meanwhile the busy message names the workstation that holds
// them; a login without a right is told which right on which object.
#include "db_test_schema.h"

#include "platform/db/pg_connection.h"
#include "platform/db/table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <string>

using namespace tarix;
using namespace tarix::db;
using namespace tarix::db::testing;

namespace {

const QString kData = QStringLiteral("TARIX_DATA");
constexpr const char *kHolderVariable = "TARIX_FROZEN_HOLDER";

class ServerFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        TARIX_REQUIRE_PG_SERVER();
        in = std::make_unique<Install>(Backend::Server);
        in->s.execute(QStringLiteral("insert into \":tarix_data:zam\" (code_emp, code_numb, sid, surname, zps) "
                                     "values (1, 101, 1, 'Hudák', 0)"));
    }
    // Ends this program's server session from outside, as a restarted server or an
    // administrator does.
    void endSessionOnServer(Session &s)
    {
        PgConnection admin(in->database->conninfo());
        admin.exec(QStringLiteral("SELECT pg_terminate_backend($1)"), {s.serverConnection()->backendPid()});
    }
    qint64 codeNumb(Session &s)
    {
        return s.run(QStringLiteral("select code_numb from \":tarix_data:zam\" where code_emp = 1")).asInteger(0, 0);
    }

    // The other workstation, another process of this program, ends its transaction idle for
    // 1.5 s; once it says that it holds its locks it is stopped, as a frozen machine is.
    void startFrozenHolder(QProcess &holder, const QString &mode)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kHolderVariable), in->database->conninfo());
        env.insert(QStringLiteral("TARIX_FROZEN_SCHEMA"), in->s.schemaOf(kData));
        env.insert(QStringLiteral("TARIX_FROZEN_MODE"), mode);
        holder.setProcessEnvironment(env);
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=DISABLED_FrozenWorkstation.HoldsAndWaits")});
        // Its test framework speaks first; "held" says the locks are taken.
        ASSERT_EQ(nextLine(holder), QStringLiteral("held"));
        ::kill(pid_t(holder.processId()), SIGSTOP);
    }
    static QString nextLine(QProcess &p, const QString &prefix = QStringLiteral("held"))
    {
        QString said;
        while (!said.startsWith(prefix) && (p.canReadLine() || p.waitForReadyRead(30000)))
            if (p.canReadLine())
                said = QString::fromUtf8(p.readLine()).trimmed();
        return said;
    }
    // Tries the save until it goes in; how long that took, or -1 when it never did.
    qint64 savedWithin(const QString &save)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            try {
                in->s.execute(save);
                return waited.elapsed();
            } catch (const BusyError &) {
                QThread::msleep(100);
            }
        }
        return -1;
    }

    std::unique_ptr<Install> in;
};

} // namespace

TEST_F(ServerFaults, AConnectionTheServerEndedIsReportedAndMadeAnew)
{
    Session &s = in->s;
    Table zam(&s);
    zam.setDatabaseName(kData);
    zam.setTableName(QStringLiteral("Zam"));
    zam.open();
    const int before = s.serverConnection()->backendPid();
    endSessionOnServer(s);

    // A save over the ended connection says that it was not saved.
    zam.edit();
    zam.setValue(QStringLiteral("Code_numb"), 202);
    try {
        zam.post();
        ADD_FAILURE() << "a save over an ended connection passed";
    } catch (const ServerError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("sa prerušilo"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("neboli uložené, sa neuložili"))) << e.text().toStdString();
    }
    EXPECT_TRUE(s.serverConnection()->isLost());

    // Closing everything over it throws nothing; the session then connects anew.
    EXPECT_NO_THROW(s.closeAll());
    EXPECT_FALSE(zam.isActive());
    ASSERT_NO_THROW(s.restoreConnection());
    EXPECT_NE(s.serverConnection()->backendPid(), before);
    EXPECT_EQ(codeNumb(s), 101);
    zam.open();
    zam.edit();
    zam.setValue(QStringLiteral("Code_numb"), 303);
    zam.post();
    EXPECT_EQ(codeNumb(s), 303);
    // Another program sees the saves of the new connection.
    EXPECT_EQ(codeNumb(*in->otherProgram()), 303);

    // A connection that still answers is kept.
    const int now = s.serverConnection()->backendPid();
    s.closeAll();
    s.restoreConnection();
    EXPECT_EQ(s.serverConnection()->backendPid(), now);
}

// However the work reaches the server when it has ended the session (a single statement, a
// batch of writes sent together, a transaction's first statement), it is told as the lost
// connection, never as the server's own text, and the session then connects anew.
TEST_F(ServerFaults, WorkOverASessionTheServerEndedIsToldAsTheLostConnection)
{
    Session &s = in->s;
    const QString update = QStringLiteral("update \":tarix_data:zam\" set code_numb = code_numb + 1 where code_emp = 1");
    const struct {
        const char *what;
        std::function<void()> work;
    } cases[] = {
        {"a statement", [&] { s.execute(update); }},
        {"a batch of writes",
         [&] {
             Transaction tx(&s);
             for (int i = 0; i < 5; ++i)
                 s.executeDeferred(update);
             tx.commit();
         }},
        {"a transaction", [&] {
             Transaction tx(&s);
             s.execute(update);
             tx.commit();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(codeNumb(s), 101);
        endSessionOnServer(s);
        try {
            c.work();
            ADD_FAILURE() << "the work went in over an ended session";
        } catch (const ServerError &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("sa prerušilo"))) << e.text().toStdString();
        } catch (const DbError &e) {
            ADD_FAILURE() << "told as: " << e.text().toStdString();
        }
        EXPECT_TRUE(s.serverConnection()->isLost());
        EXPECT_EQ(s.transactionDepth(), 0);
        s.closeAll();
        ASSERT_NO_THROW(s.restoreConnection());
    }
    EXPECT_EQ(codeNumb(s), 101);
}

// The program's warnings while `work` runs.
QStringList warningsOf(const std::function<void()> &work)
{
    static QStringList *caught = nullptr;
    QStringList lines;
    caught = &lines;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        *caught << m;
    });
    work();
    qInstallMessageHandler(before);
    caught = nullptr;
    return lines;
}

// Every statement over an ended session fails alike: the library's reason goes to standard
// error once per loss, not once per statement (the screens' tables each read again).
TEST_F(ServerFaults, ALostSessionIsWrittenToStandardErrorOncePerLoss)
{
    Session &s = in->s;
    for (int loss = 0; loss < 2; ++loss) {
        SCOPED_TRACE(loss);
        codeNumb(s);
        endSessionOnServer(s);
        const QStringList lines = warningsOf([&] {
            for (int i = 0; i < 20; ++i)
                EXPECT_THROW(codeNumb(s), ServerError);
        });
        EXPECT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
        s.closeAll();
        ASSERT_NO_THROW(s.restoreConnection());
    }
}

TEST_F(ServerFaults, ATransactionWhoseConnectionWentEndsWithoutATrace)
{
    Session &s = in->s;
    s.attach(kData);
    {
        Transaction tx(&s);
        s.execute(QStringLiteral("update \":tarix_data:zam\" set code_numb = 404 where code_emp = 1"));
        endSessionOnServer(s);
        EXPECT_THROW(s.execute(QStringLiteral("update \":tarix_data:zam\" set sid = 2 where code_emp = 1")), ServerError);
        EXPECT_THROW(tx.commit(), ServerError);
    }
    EXPECT_EQ(s.transactionDepth(), 0);
    EXPECT_NO_THROW(s.closeAll());
    ASSERT_NO_THROW(s.restoreConnection());
    EXPECT_EQ(codeNumb(s), 101);
}

TEST_F(ServerFaults, AFrozenWorkstationsLocksAndClaimsGoAfterTheIdleLimit)
{
    QProcess holder;
    startFrozenHolder(holder, QStringLiteral("locks"));
    if (HasFatalFailure())
        return;

    Session &s = in->s;
    s.setBusyTimeout(300);
    const QString save = QStringLiteral("update \":tarix_data:zam\" set code_numb = 505 where code_emp = 1");
    // Within the limit the save is busy, and the message names the workstation.
    try {
        s.execute(save);
        ADD_FAILURE() << "the frozen workstation's row lock was not held";
    } catch (const BusyError &e) {
        EXPECT_EQ(e.text(), busyMessage(QStringLiteral("TARIX stanica-2"))) << e.text().toStdString();
    }
    EXPECT_FALSE(s.tryClaim(kData, QStringLiteral("vyp 1 200703")));

    // After it the server has ended the frozen transaction: the save and the claim pass.
    const qint64 waited = savedWithin(save);
    EXPECT_GE(waited, 0);
    EXPECT_LT(waited, 10000);
    EXPECT_TRUE(s.tryClaim(kData, QStringLiteral("vyp 1 200703")));
    EXPECT_EQ(codeNumb(s), 505);

    ::kill(pid_t(holder.processId()), SIGCONT);
    holder.kill();
    holder.waitForFinished(5000);
}

// Frozen in the middle of a batch, its writes on their way without their answers awaited:
// the server still sees it idle in its transaction and ends it after the limit, so another
// workstation's save goes in; woken, its commit is refused saying that nothing was saved,
// and nothing of it is stored.
TEST_F(ServerFaults, AWorkstationFrozenMidBatchHoldsNoOneAndStoresNothing)
{
    QProcess holder;
    startFrozenHolder(holder, QStringLiteral("batch"));
    if (HasFatalFailure())
        return;
    in->s.setBusyTimeout(300);
    const qint64 waited = savedWithin(QStringLiteral("update \":tarix_data:zam\" set code_numb = 505 where code_emp = 1"));
    EXPECT_GE(waited, 0);
    EXPECT_LT(waited, 10000);

    ::kill(pid_t(holder.processId()), SIGCONT);
    holder.write("go\n");
    const QString woken = nextLine(holder, QStringLiteral("refused"));
    EXPECT_TRUE(woken.contains(QStringLiteral("neboli uložené, sa neuložili"))) << woken.toStdString();
    holder.waitForFinished(10000);
    EXPECT_EQ(codeNumb(in->s), 505);
}

TEST_F(ServerFaults, ALoginWithoutARightIsToldWhichRightOnWhichObject)
{
    // A clerk's login that may read the employees but not change them.
    const test::PgTestRole clerkRole(*in->database, QStringLiteral("clerk"));
    const QString schema = in->s.schemaOf(kData);
    PgConnection(in->database->conninfo())
        .executeRaw(QStringLiteral("GRANT USAGE ON SCHEMA %2, tarix TO %1; GRANT SELECT ON ALL TABLES IN SCHEMA %2 TO %1")
                        .arg(clerkRole.name(), schema));
    {
        Session clerk(ServerOptions{clerkRole.conninfo(), [&](const QString &) { return schema; }});
        clerk.setAlias(kData, in->firm);
        EXPECT_EQ(codeNumb(clerk), 101);
        const QString server = clerk.serverConnection()->serverName();
        const struct {
            const char *sql;
            QString message;
        } cases[] = {
            {"update \":tarix_data:zam\" set code_numb = 9 where code_emp = 1",
             QStringLiteral("Prihlásenie na databázový server %1 nemá právo UPDATE na tabuľku zam. "
                            "Požiadajte správcu databázy o toto právo.").arg(server)},
            {"insert into \":tarix_data:zam\" (code_emp, code_numb, sid, surname, zps) values (2, 2, 1, 'X', 0)",
             QStringLiteral("Prihlásenie na databázový server %1 nemá právo INSERT na tabuľku zam. "
                            "Požiadajte správcu databázy o toto právo.").arg(server)},
            {"delete from \":tarix_data:zam\"",
             QStringLiteral("Prihlásenie na databázový server %1 nemá právo DELETE na tabuľku zam. "
                            "Požiadajte správcu databázy o toto právo.").arg(server)},
        };
        for (const auto &c : cases) {
            try {
                clerk.execute(QString::fromUtf8(c.sql));
                ADD_FAILURE() << "passed: " << c.sql;
            } catch (const PermissionError &e) {
                EXPECT_EQ(e.text(), c.message);
                EXPECT_FALSE(e.text().contains(QStringLiteral("zam set"))) << "the SQL is shown";
            }
        }
    }
    EXPECT_EQ(codeNumb(in->s), 101);
}

// The frozen workstation's side; it runs only as the child process of the test above.
TEST(DISABLED_FrozenWorkstation, HoldsAndWaits)
{
    const QString conninfo = qEnvironmentVariable(kHolderVariable);
    if (conninfo.isEmpty())
        GTEST_SKIP() << "runs only as the frozen workstation of the test above";
    const QString schema = qEnvironmentVariable("TARIX_FROZEN_SCHEMA");
    ConnectionSettings settings;
    settings.applicationName = QStringLiteral("TARIX stanica-2");
    settings.idleInTransactionTimeoutMs = 1500;
    Session s(ServerOptions{conninfo, [&](const QString &) { return schema; }, settings});
    s.setAlias(kData, QStringLiteral("/firma/DATA01"));
    if (qEnvironmentVariable("TARIX_FROZEN_MODE") == u"batch") {
        // In the middle of a batch: writes sent without waiting for their answers.
        s.begin();
        for (int i = 0; i < 50; ++i)
            s.executeDeferred(QStringLiteral("update \":tarix_data:zam\" set code_numb = :n where code_emp = 1"),
                              {{QStringLiteral("n"), 600 + i}});
        std::cout << "held" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        // Woken: the save is refused, saying that nothing was saved.
        try {
            s.commit();
            std::cout << "saved" << std::endl;
        } catch (const DbError &e) {
            std::cout << "refused " << e.text().toStdString() << std::endl;
        }
        return;
    }
    const std::unique_ptr<Claim> claim = s.tryClaim(kData, QStringLiteral("vyp 1 200703"));
    ASSERT_TRUE(claim);
    s.begin();
    s.execute(QStringLiteral("update \":tarix_data:zam\" set code_numb = 606 where code_emp = 1"));
    std::cout << "held" << std::endl;
    std::string line;
    std::getline(std::cin, line);
}
