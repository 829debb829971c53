// A new payroll made in a run without typing (the month's creation, bulk entry, the import)
// on either database: its copied deductions and piece-work items and the payroll itself are
// stored by one commit. Before the post another program sees none of them; a post that fails
// (the payroll's checks refuse it, the database refuses its record) leaves neither the
// payroll nor a copied row, whether each payroll is its own transaction or the whole run is
// one, and the run's other payrolls are stored as without it. What such a run stores is what
// the payroll screen's two steps store, and rows a program left behind are replaced. A run
// that a refusal of the database stops (the month's creation) stores nothing of it. What a
// run reads ahead for the month's new payrolls is what each record's own read finds.
#include "dm_vyp_fixture.h"

#include "core/helpers/messages.h"
#include "payroll/dm_vyp_context.h"
#include "platform/db/table.h"
#include "platform/errors.h"
#include "support/both_backends.h"
#include "support/demo_context.h"
#include "support/payroll_entry.h"
#include "support/stored_rows.h"

#include <sqlite3.h>

#include <functional>
#include <optional>

using namespace tarix;
using namespace tarix::payroll;
using namespace tarix::payroll::testing;

namespace {

constexpr int kJanuary = 200701;
// Hudák (one standing deduction), Čierny (an hourly wage; a deduction and two tasks given
// here), Chudý (nothing to copy), Kováč (two standing deductions).
const DemoEmployee kHudak = kDemo[0];
const DemoEmployee kCierny = kDemo[2];
const DemoEmployee kChudy = kDemo[3];
const DemoEmployee kKovac = kDemo[7];
const DemoEmployee kRun[] = {kHudak, kCierny, kChudy, kKovac};

class NewPayrollRunTest : public PayrollModuleOnBothTest {
protected:
    void SetUp() override
    {
        PayrollModuleOnBothTest::SetUp();
        if (IsSkipped())
            return;
        giveDetailsToEmployee3(session);
        other = std::make_unique<test::DemoContext>(dir);
        other->session().setAlias(QStringLiteral("TARIX_DATA"), session.aliasFolder(QStringLiteral("TARIX_DATA")));
    }
    void TearDown() override
    {
        other.reset();
        PayrollModuleOnBothTest::TearDown();
    }

    // January's payroll of the employee and its details (without their own numbers, in
    // their order), as the session `s` reads them.
    static QList<QVariantList> payroll(db::Session &s, const DemoEmployee &e)
    {
        const db::Params key{{"e", e.codeEmp}, {"p", kJanuary}};
        return test::storedRows(s, "select * from \":tarix_data:vyp\" where code_emp = :e and v_obdobie = :p", key)
               + details(s, e);
    }
    static QList<QVariantList> details(db::Session &s, const DemoEmployee &e)
    {
        const db::Params key{{"e", e.codeEmp}, {"p", kJanuary}};
        return test::storedRows(s, "select 'zrv', v_obdobie, code_emp, typ, prijemca, predcislo_u, cislo_u, banka_u, "
                                   "ssym_u, vsym, ksym, spp, suma, typ_sumy, poznamka, vypocitana_suma "
                                   "from \":tarix_data:zrv\" where code_emp = :e and v_obdobie = :p order by zrid",
                                key)
               + test::storedRows(s, "select 'hsu', v_obdobie, code_numb, code_emp, ukid, pocet, suma1, suma "
                                     "from \":tarix_data:hsu\" where code_emp = :e and v_obdobie = :p order by hsuid",
                                  key);
    }

    // The employee's new payroll as a run makes it: the whole month worked, or (`refused`)
    // hours without a day, which the payroll's checks refuse. The failure's text, if any;
    // the record is then given up, as the runs give up a refused row.
    QString runPayroll(const DemoEmployee &e, bool refused = false)
    {
        db::Table &t = dmv->TVYP_;
        try {
            dmv->setEmployee(e.codeNumb, e.codeEmp);
            t.insert();
            const double fund = t.fieldByName("V_fmes").asFloat();
            t.setValue("V_den", refused ? 0.0 : fund);
            t.setValue("V_hodina", fund * t.fieldByName("F_doba").asFloat());
            t.post();
        } catch (const EMyError &e) {
            t.cancel();
            return e.text();
        }
        return {};
    }

    // The run over kRun: each payroll its own transaction, or all in one. The failures.
    QStringList run(bool oneTransaction, const std::function<bool(const DemoEmployee &)> &refused)
    {
        BatchScope batch(*dmv);
        std::optional<db::Transaction> tx;
        if (oneTransaction)
            tx.emplace(&session);
        QStringList failures;
        for (const DemoEmployee &e : kRun)
            if (const QString failure = runPayroll(e, refused(e)); !failure.isEmpty())
                failures << failure;
        if (tx)
            tx->commit();
        return failures;
    }

    // Every payroll of kRun and its details as stored.
    QList<QList<QVariantList>> stored()
    {
        QList<QList<QVariantList>> all;
        for (const DemoEmployee &e : kRun)
            all << payroll(session, e);
        return all;
    }

    // The database refuses Čierny's payroll record (refuse_it: a constraint of the server, a
    // trigger of SQLite).
    void refuseCierny()
    {
        const QString schema = session.schemaOf("TARIX_DATA");
        session.executeRaw(session.serverConnection()
                               ? QString("ALTER TABLE %1.vyp ADD CONSTRAINT refuse_it CHECK (code_emp <> 3)").arg(schema)
                               : QString("CREATE TRIGGER %1.refuse_it BEFORE INSERT ON vyp WHEN new.code_emp = 3 "
                                         "BEGIN SELECT RAISE(ABORT, 'zablokované'); END")
                                     .arg(schema));
    }

    void clearMonth()
    {
        for (const char *table : {"vyp", "zrv", "hsu"})
            session.execute(QStringLiteral("delete from \":tarix_data:%1\" where v_obdobie = 200701").arg(table));
        dmv->TVYP_.refresh();
    }

    std::unique_ptr<test::DemoContext> other;
};
TARIX_INSTALLATION_ON_BOTH_BACKENDS(NewPayrollRunTest);

int countCommit(void *commits)
{
    ++*static_cast<int *>(commits);
    return 0;
}

} // namespace

TEST_P(NewPayrollRunTest, ThePayrollAndItsCopiesAreOneCommitAsTheScreenMakesThem)
{
    // Rows a program left that ended while making Čierny's payroll: the copies replace them.
    session.execute("insert into \":tarix_data:zrv\" (v_obdobie, code_emp, typ, prijemca, suma, typ_sumy, "
                    "vypocitana_suma) values (200701, 3, 'P', 'Zabudnutá', 50, 0, 50)");
    session.execute("insert into \":tarix_data:hsu\" (v_obdobie, code_numb, code_emp, ukid, pocet, suma1, suma) "
                    "values (200701, 103, 3, 1, 5, 15, 75)");
    int commits = 0;
    if (session.handle())
        sqlite3_commit_hook(session.handle(), countCommit, &commits);
    {
        BatchScope batch(*dmv);
        dmv->setEmployee(kCierny.codeNumb, kCierny.codeEmp);
        db::Table &t = dmv->TVYP_;
        t.insert();
        // Nothing is written before the post: the leftovers are still all there is.
        EXPECT_EQ(details(other->session(), kCierny).size(), 2);
        const double fund = t.fieldByName("V_fmes").asFloat();
        t.setValue("V_den", fund);
        t.setValue("V_hodina", fund * t.fieldByName("F_doba").asFloat());
        EXPECT_EQ(commits, 0);
        t.post();
    }
    if (session.handle()) {
        sqlite3_commit_hook(session.handle(), nullptr, nullptr);
        EXPECT_EQ(commits, 1);
    }
    const QList<QVariantList> made = payroll(other->session(), kCierny);
    ASSERT_EQ(made.size(), 4); // the payroll, its deduction, its two tasks
    EXPECT_EQ(made[1][3], QVariant("X"));
    EXPECT_GT(made[1][15].toDouble(), 0.0); // the amount computed for it
    EXPECT_EQ(made[2].mid(4), (QVariantList{qint64(1), 0.0, 15.0, 0.0}));
    EXPECT_EQ(made[3].mid(4), (QVariantList{qint64(2), 0.0, 28.0, 0.0}));

    // The payroll screen's two steps (copies, then the post) store the same.
    clearMonth();
    test::postWholeMonth(*dmv, kCierny.codeNumb, kCierny.codeEmp);
    EXPECT_EQ(payroll(session, kCierny), made);
}

TEST_P(NewPayrollRunTest, AFailedPostLeavesNoCopyAndTheRunsOtherPayrollsAreAsWithoutIt)
{
    // The run as it stores the month when nothing fails.
    EXPECT_TRUE(run(false, [](const DemoEmployee &) { return false; }).isEmpty());
    QList<QList<QVariantList>> expected = stored();
    ASSERT_EQ(expected[1].size(), 4);
    expected[1].clear(); // Čierny's payroll fails below
    clearMonth();

    const QString schema = session.schemaOf("TARIX_DATA");
    const struct {
        const char *name;
        bool byChecks; // refused by the payroll's checks, else by the database
    } faults[] = {{"the payroll's checks", true}, {"the database", false}};
    for (const auto &fault : faults) {
        for (const bool oneTransaction : {false, true}) {
            SCOPED_TRACE(std::string(fault.name) + (oneTransaction ? ", one transaction" : ", each on its own"));
            if (!fault.byChecks)
                refuseCierny(); // after his copies went
            const QStringList failures =
                run(oneTransaction, [&](const DemoEmployee &e) { return fault.byChecks && e.codeEmp == 3; });
            ASSERT_EQ(failures.size(), 1);
            if (fault.byChecks) {
                EXPECT_EQ(failures[0], Msg(65044));
            }
            EXPECT_EQ(stored(), expected);
            EXPECT_TRUE(details(other->session(), kCierny).isEmpty());
            clearMonth();
            if (!fault.byChecks)
                session.executeRaw(session.serverConnection()
                                       ? QString("ALTER TABLE %1.vyp DROP CONSTRAINT refuse_it").arg(schema)
                                       : QString("DROP TRIGGER %1.refuse_it").arg(schema));
        }
    }
}

TEST_P(NewPayrollRunTest, ARunThatARefusalStopsStoresNothingOfIt)
{
    // The month's creation: a refusal of the database stops the run (on the server the
    // inserts go without waiting, so it may come back at a later payroll or at the commit).
    refuseCierny();
    QString stopped;
    {
        BatchScope batch(*dmv, BatchScope::Refusal::OfTheRun);
        db::Transaction tx(&session);
        // A refusal that comes back only with a later payroll's statement or with the commit
        // is the database's own error, which stops the run as well.
        try {
            for (const DemoEmployee &e : kRun)
                if (stopped = runPayroll(e); !stopped.isEmpty())
                    break;
            if (stopped.isEmpty())
                tx.commit();
        } catch (const EMyError &e) {
            stopped = e.text();
        } catch (const std::exception &e) {
            stopped = QString::fromUtf8(e.what());
        }
        if (dmv->TVYP_.isEditing())
            dmv->TVYP_.cancel();
    }
    EXPECT_FALSE(stopped.isEmpty());
    EXPECT_EQ(stored(), QList<QList<QVariantList>>(std::size(kRun)));
    EXPECT_EQ(session.run("select count(*) from \":tarix_data:zrv\" where v_obdobie = 200701").asInteger(0, 0), 0);
}

TEST_P(NewPayrollRunTest, BulkEntryPostsEachRowWithItsCopiesOrNothingOfIt)
{
    dmv->THSV_.open();
    dmv->Napln_hsv();
    // Čierny's row: hours without a day, which the payroll's checks refuse.
    session.execute("update \":tarix_priv:hsv\" set v_den = 0, v_hodina = 40 where code_emp = 3");
    session.execute("update \":tarix_priv:hsv\" set v_den = 20, v_hodina = 160 where code_emp <> 3");
    dmv->Uctuj_hsv();
    ASSERT_EQ(dmv->rowsNotPosted().size(), 1);
    EXPECT_TRUE(dmv->rowsNotPosted()[0].startsWith("103 ")) << dmv->rowsNotPosted()[0].toStdString();
    EXPECT_TRUE(payroll(other->session(), kCierny).isEmpty());
    // Kováč's two standing deductions went with his payroll, in their order.
    const QList<QVariantList> kovac = details(other->session(), kKovac);
    ASSERT_EQ(kovac.size(), 2);
    EXPECT_EQ(kovac[0][3], QVariant("S"));
    EXPECT_EQ(kovac[1][3], QVariant("P"));
    EXPECT_EQ(dmv->Pocet_zauctovanych, session.run("select count(*) from \":tarix_data:vyp\" where v_obdobie = 200701")
                                           .asInteger(0, 0));
}

// What follows the payroll table on the payroll screen: how often it was told the current
// row changed or the rows were read again.
struct FollowerOfThePayroll : db::DataLink {
    int told = 0;
    void dataSetChanged() override { ++told; }
    void dataSetScrolled() override { ++told; }
    void recordChanged(db::Field *field) override { told += field ? 0 : 1; }
};

TEST_P(NewPayrollRunTest, TheScreensFollowersStandStillInTheRunAndFollowItsLastPayrollAfterIt)
{
    // Kováč (the run's last) carries an exemption; the payroll screen's sources are on, and
    // the exemption list follows them.
    const QString exemption =
        session.run("select min(id) from \":tarix_comm:cis_vvz\" where id <> '0'").asString(0, 0);
    ASSERT_FALSE(exemption.isEmpty());
    session.execute("update \":tarix_data:zam\" set vynimka_vz = :v where code_emp = :e",
                    {{"v", exemption}, {"e", kKovac.codeEmp}});
    db::Table &exemptions = core::DM().CIS5_;
    ASSERT_TRUE(dmv->DS_VYPL.isEnabled());
    ASSERT_EQ(exemptions.masterSource(), &dmv->DS_VYPL);
    if (!exemptions.isActive())
        exemptions.open();

    for (const bool oneTransaction : {true, false}) {
        SCOPED_TRACE(oneTransaction ? "one transaction" : "a transaction per payroll");
        clearMonth();
        FollowerOfThePayroll follower;
        follower.setDataSource(&dmv->DS_VYPL);
        QStringList failures;
        {
            BatchScope batch(*dmv);
            std::optional<db::Transaction> tx;
            if (oneTransaction)
                tx.emplace(&session);
            for (const DemoEmployee &e : kRun)
                failures << runPayroll(e);
            if (tx)
                tx->commit();
            // Not once per payroll: each telling would re-read the exemption list.
            EXPECT_EQ(follower.told, 0);
        }
        EXPECT_EQ(failures, QStringList(std::size(kRun), QString()));
        // Told once the run is over: the screen shows the run's last payroll.
        EXPECT_GE(follower.told, 1);
        EXPECT_EQ(dmv->TVYP_.fieldByName("Code_emp").asInt(), kKovac.codeEmp);
        ASSERT_EQ(exemptions.recordCount(), 1);
        EXPECT_EQ(exemptions.fieldByName("ID").asString(), exemption);
    }
}

TEST_P(NewPayrollRunTest, TheMonthReadAheadIsWhatEachRecordsOwnReadFinds)
{
    // January to March stored (the quarterly average of April sums them), Šťastná's April
    // payroll stored, a deduction row Hudák's April payroll left behind.
    for (const int month : {1, 2, 3}) {
        demo.setPeriod(2007, month);
        BatchScope batch(*dmv);
        for (const DemoEmployee &e : kDemo)
            EXPECT_EQ(runPayroll(e), QString());
    }
    demo.setPeriod(2007, 4);
    test::postWholeMonth(*dmv, kDemo[1].codeNumb, kDemo[1].codeEmp);
    session.execute("insert into \":tarix_data:zrv\" (v_obdobie, code_emp, typ, prijemca, suma, typ_sumy, "
                    "vypocitana_suma) values (200704, 1, 'P', 'Zabudnutá', 50, 0, 50)");

    // Among them one taxed by withholding, whose payrolls the average leaves out.
    ASSERT_GT(session.run("select count(*) from \":tarix_data:vyp\" where dan_vyrovnana = 1").asInteger(0, 0), 0);

    MonthNewPayrolls month;
    const RequestedSums sums{dmv->QPRX_.sqlText(), 200701, 200703};
    for (const DemoEmployee &e : kDemo) {
        SCOPED_TRACE(e.codeEmp);
        const std::optional<NewEmployee> ahead =
            month.take(session, {2007, 4, true, true, 200701, 200703}, e.codeNumb, e.codeEmp);
        ASSERT_TRUE(ahead);
        const NewEmployee own = loadNewEmployee(session, e.codeNumb, e.codeEmp, 2007, 4, &sums);
        NewPayrollCopies copies;
        copies.codeNumb = e.codeNumb;
        copies.codeEmp = e.codeEmp;
        copies.period = 200704;
        loadNewPayrollCopies(session, copies, true, true);

        EXPECT_EQ(ahead->monthPayrolls, own.monthPayrolls);
        EXPECT_EQ(ahead->found, own.found);
        EXPECT_EQ(ahead->leaving, own.leaving);
        EXPECT_EQ(ahead->employee, own.employee);
        for (int c = 0; c < EmployeeCard::Pocet; ++c)
            EXPECT_EQ(ahead->card.text(EmployeeCard::ContextColumn(c)), own.card.text(EmployeeCard::ContextColumn(c)))
                << EmployeeCard::contextColumns()[size_t(c)];
        EXPECT_EQ(ahead->childrenReducingInsurance, own.childrenReducingInsurance);
        EXPECT_EQ(ahead->childrenForBonus, own.childrenForBonus);
        EXPECT_EQ(ahead->childrenPd, own.childrenPd);
        ASSERT_TRUE(ahead->periodSums && own.periodSums);
        EXPECT_EQ(ahead->periodSums->wages, own.periodSums->wages);
        EXPECT_EQ(ahead->periodSums->hours, own.periodSums->hours);
        EXPECT_EQ(ahead->noDeductions, own.noDeductions);
        EXPECT_EQ(ahead->noPieceWork, own.noPieceWork);
        EXPECT_EQ(ahead->deductionsStored, own.deductionsStored);
        EXPECT_EQ(ahead->pieceWorkStored, own.pieceWorkStored);

        ASSERT_TRUE(ahead->copies);
        const CopiedRows &a = *ahead->copies;
        const CopiedRows &o = copies.rows;
        EXPECT_EQ(a.deductionValues, o.deductionValues);
        ASSERT_EQ(a.deductions.size(), o.deductions.size());
        for (size_t i = 0; i < a.deductions.size(); ++i) {
            EXPECT_EQ(a.deductions[i].Typ, o.deductions[i].Typ);
            EXPECT_EQ(a.deductions[i].Suma, o.deductions[i].Suma);
            EXPECT_EQ(a.deductions[i].Typ_sumy, o.deductions[i].Typ_sumy);
        }
        ASSERT_EQ(a.pieceWork.size(), o.pieceWork.size());
        for (size_t i = 0; i < a.pieceWork.size(); ++i) {
            EXPECT_EQ(a.pieceWork[i].UKID, o.pieceWork[i].UKID);
            EXPECT_EQ(a.pieceWork[i].Suma1, o.pieceWork[i].Suma1);
        }
        // Read ahead, rows of the month are replaced also when none was stored at the read.
        EXPECT_EQ(a.replaceDeductions, o.replaceDeductions || !o.deductions.empty());
        EXPECT_EQ(a.replacePieceWork, o.replacePieceWork || !o.pieceWork.empty());
    }
    // Each entry serves once.
    EXPECT_FALSE(month.take(session, {2007, 4, true, true, 200701, 200703}, kHudak.codeNumb, kHudak.codeEmp));

    // Once anything it was read from changes (here an employee's card, as the import writes
    // it before each payroll), the rest of the run reads each record by key.
    MonthNewPayrolls again;
    const MonthNewPayrolls::Request april{2007, 4, true, false, 0, 0};
    EXPECT_TRUE(again.take(session, april, kHudak.codeNumb, kHudak.codeEmp));
    session.execute("update \":tarix_data:zam\" set f_doba = 6 where code_emp = 4");
    EXPECT_FALSE(again.take(session, april, kChudy.codeNumb, kChudy.codeEmp));
    EXPECT_FALSE(again.take(session, april, kKovac.codeNumb, kKovac.codeEmp));
}
