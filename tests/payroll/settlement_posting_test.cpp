// Posting of last year's settlement results into the open month's payrolls: the values
// the UPDATE writes, the recalculation of every payroll it touched, the refusal of a
// closed month and of two health results of one employee, and the protocols compared byte
// for byte with files typed by hand (expected/settlement_protocols.md says why each byte).
#include "dm_vyp_fixture.h"

#include "core/helpers/app_paths.h"
#include "core/helpers/messages.h"
#include "platform/codepage/cp1250.h"
#include "platform/shell/launcher.h"

#include <QFile>

using namespace tarix;
using namespace tarix::payroll;
using namespace tarix::payroll::testing;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// SetUp builds one February 2007 company, routes every shell launch into `opened` instead of
// starting a program, and clears the scripted UI's events. The tests then drive the two posting
// methods of `dmv` and check the month's stored payrolls, the protocol file and the launches.
class SettlementPostingTest : public PayrollModuleTest {
protected:
    void SetUp() override
    {
        PayrollModuleTest::SetUp();
        // Each launch request is recorded by its argument list and reported as successful, so a
        // test can check which protocol would have been shown without anything opening.
        ShellUtils::setStartHook([this](const QString &, const QStringList &arguments, const QString &) {
            opened << arguments;
            return true;
        });
        // February 2007: employee 1 has a settlement of 2006 and a payroll, employee 2 a
        // settlement without a payroll (and a name of 31 characters), employee 3 a payroll
        // without a settlement.
        setPeriod(2);
        // Only the first and third demo employees get a payroll, so employee 2's settlement has no
        // row to be written into.
        newPayroll(kDemo[0]);
        newPayroll(kDemo[2]);
        // Gives employee 2 a long name with characters outside ASCII, which the hand-typed
        // protocols must reproduce exactly in their code page.
        session.execute("update \":tarix_data:zam\" set surname = 'Šťastná-Veľkomoravská', title = 'Bc.' "
                        "where code_emp = 2");
        session.execute("insert into \":tarix_data:rzp\" (code_emp, v_rok, preplatok) values (1, 2006, -350)");
        session.execute("insert into \":tarix_data:rzp\" (code_emp, v_rok, preplatok) values (2, 2006, 1234.5)");
        // the health results are kept under the year they are settled in
        session.execute("insert into \":tarix_data:zp_univ\" (code_emp, v_rok, typ, x1) values (1, 2007, 'VV', 120)");
        session.execute("insert into \":tarix_data:zp_univ\" (code_emp, v_rok, typ, x1) values (2, 2007, 'VV', -55.5)");
        session.execute("insert into \":tarix_data:zp_univ\" (code_emp, v_rok, typ, x1) values (3, 2007, 'XX', 999)");
        // Drops the messages the setup produced, so errors() sees only what the test's own posting
        // shows.
        scripted.clearEvents();
    }

    void TearDown() override
    {
        // Removes the hook because it captures this fixture, which does not outlive the test.
        ShellUtils::setStartHook({});
        PayrollModuleTest::TearDown();
    }

    // Answers yes to both questions the tax posting asks. The second question carries the open
    // month's name and the settled year 2006, so it matches only when the posting targets 200702.
    // Pass false when the run is not expected to end with message 65091.
    void postTax(bool expectErrors = true)
    {
        scripted.answerYes(Msg(65086)).answerYes(Msg(65088, QStringLiteral("február 2007"), 2006));
        dmv->Zauctovanie_preplatkov_dane();
        if (expectErrors) {
            EXPECT_TRUE(errors().contains(Msg(65091)));
        }
    }

    // The health posting has its own pair of questions and its own closing message, 65092.
    void postHealth()
    {
        scripted.answerYes(Msg(65087)).answerYes(Msg(65089, QStringLiteral("február 2007"), 2006));
        dmv->Zauctovanie_preplatkov_zp();
        EXPECT_TRUE(errors().contains(Msg(65092)));
    }

    double stored(int codeEmp, const char *field)
    {
        // The column name is pasted into the SQL text, so only fixed names from the tests may be
        // passed. The result is the first column of the first row found.
        return session.run(QStringLiteral("select %1 from \":tarix_data:vyp\" where code_emp = :e and v_obdobie = 200702")
                               .arg(QString::fromLatin1(field)),
                           {{"e", codeEmp}})
            .asFloat(0, 0);
    }

    // The stored payroll is what posting it by hand computes now.
    void expectRecalculated(int codeEmp)
    {
        // Snapshots the whole month, then edits and posts employee's row without changing it, so
        // that posting recalculates it. If the month is unchanged afterwards, the settlement
        // posting left exactly what a recalculation produces.
        const auto month = storedMonth(200702);
        db::Table &t = dmv->TVYP_;
        ASSERT_TRUE(t.findKey({codeEmp, 200702}));
        t.edit();
        t.post();
        EXPECT_EQ(storedMonth(200702), month);
    }

    QString protocol() const { return TDMV::postingProtocol(2006); }
    QByteArray expected(const char *name) const
    {
        // Expected protocols are read from the source tree, not from the build directory.
        return readFile(QStringLiteral(TARIX_SOURCE_DIR "/tests/payroll/expected/") + QString::fromLatin1(name));
    }

    // The protocol equals the file typed by hand, byte for byte; when it does not, both are
    // shown as text.
    void expectProtocol(const char *name)
    {
        // The bytes are compared as they are; the lenient code-page decoding is used only to print
        // the two texts when they differ.
        const QByteArray actual = readFile(protocol());
        const QByteArray wanted = expected(name);
        EXPECT_TRUE(actual == wanted) << "written:\n"
                                      << codepage::fromCp1250(actual, codepage::Mode::Lenient).toStdString()
                                      << "\nexpected:\n"
                                      << codepage::fromCp1250(wanted, codepage::Mode::Lenient).toStdString();
    }

    QStringList errors() const { return scripted.messages(ui::MessageKind::Error); }

    QStringList opened;
};

// Employee 1's settlement of -350 is written unchanged into D_vyrovnanie and lowers net pay by the
// full 350.
TEST_F(SettlementPostingTest, TaxResultsArePostedRecalculatedAndProtocolled)
{
    const double net1 = stored(1, "N_netto");
    const double net3 = stored(3, "N_netto");
    const double vyrovnanie3 = stored(3, "D_vyrovnanie");
    postTax();
    EXPECT_DOUBLE_EQ(stored(1, "D_vyrovnanie"), -350);
    EXPECT_DOUBLE_EQ(stored(1, "N_netto"), net1 - 350);
    expectRecalculated(1);
    EXPECT_DOUBLE_EQ(stored(3, "D_vyrovnanie"), vyrovnanie3);
    EXPECT_DOUBLE_EQ(stored(3, "N_netto"), net3);
    // A settlement for an employee without a payroll does not create one.
    EXPECT_EQ(count("select count(*) from \":tarix_data:vyp\" where code_emp = 2"), 0);
    expectProtocol("settlement_tax_protocol.txt");
    // Exactly one launch, whose only argument is the protocol's path.
    EXPECT_EQ(opened, QStringList{protocol()});
}

TEST_F(SettlementPostingTest, HealthResultsArePostedWithTheOppositeSign)
{
    const double net1 = stored(1, "N_netto");
    postHealth();
    // The health result of 120 is stored as -120.
    EXPECT_DOUBLE_EQ(stored(1, "Vyrovnanie_zp"), -120);
    // an arrear lowers the tax base too, so net pay drops by less than 120
    EXPECT_LT(stored(1, "N_netto"), net1);
    expectRecalculated(1);
    EXPECT_DOUBLE_EQ(stored(3, "Vyrovnanie_zp"), 0); // its row is not a "VV" row
    expectProtocol("settlement_health_protocol.txt");
}

TEST_F(SettlementPostingTest, TheHealthPostingReplacesTheTaxProtocol)
{
    postTax();
    postHealth();
    // Both postings write to the one path for 2006, so the later run overwrites the file.
    expectProtocol("settlement_health_protocol.txt");
}

// A repeated run must give the same rows and the same protocol bytes.
TEST_F(SettlementPostingTest, ASecondRunGivesTheSamePayrolls)
{
    postTax();
    postHealth();
    const auto first = storedMonth(200702);
    const QByteArray firstProtocol = readFile(protocol());
    postTax();
    postHealth();
    EXPECT_EQ(storedMonth(200702), first);
    EXPECT_EQ(readFile(protocol()), firstProtocol);
}

TEST_F(SettlementPostingTest, AResultChangedToZeroLeavesNetPayWithoutIt)
{
    const double net1 = stored(1, "N_netto");
    postTax();
    ASSERT_DOUBLE_EQ(stored(1, "N_netto"), net1 - 350);
    // The posting must overwrite the earlier -350 with 0 rather than skip a zero result, so net
    // pay returns to its value before either run.
    session.execute("update \":tarix_data:rzp\" set preplatok = 0 where code_emp = 1");
    postTax();
    EXPECT_DOUBLE_EQ(stored(1, "D_vyrovnanie"), 0);
    EXPECT_DOUBLE_EQ(stored(1, "N_netto"), net1);
}

TEST_F(SettlementPostingTest, AClosedMonthChangesNothing)
{
    // Setting the closing date to the last day of the open month closes that month.
    session.execute("update \":tarix_data:inf\" set datum_uzav = '2007-02-28'");
    const auto before = storedMonth(200702);
    for (bool health : {false, true}) {
        SCOPED_TRACE(health);
        // Cleared on each pass, so the second pass's error list holds only its own message.
        scripted.clearEvents();
        if (health) {
            scripted.answerYes(Msg(65087)).answerYes(Msg(65089, QStringLiteral("február 2007"), 2006));
            dmv->Zauctovanie_preplatkov_zp();
        } else {
            scripted.answerYes(Msg(65086)).answerYes(Msg(65088, QStringLiteral("február 2007"), 2006));
            dmv->Zauctovanie_preplatkov_dane();
        }
        // The single error shows the closing date as day.month.year without leading zeros.
        EXPECT_EQ(errors(), QStringList{Msg(65134, QStringLiteral("28.2.2007"))});
        EXPECT_EQ(storedMonth(200702), before);
        EXPECT_FALSE(QFile::exists(protocol()));
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SettlementPostingTest, ANoToEitherQuestionChangesNothing)
{
    const auto before = storedMonth(200702);
    // The first call is declined at the first question, and the second call is declined at the
    // second question.
    scripted.answerNo(Msg(65086));
    dmv->Zauctovanie_preplatkov_dane();
    scripted.answerYes(Msg(65086)).answerNo(Msg(65088, QStringLiteral("február 2007"), 2006));
    dmv->Zauctovanie_preplatkov_dane();
    EXPECT_EQ(storedMonth(200702), before);
    EXPECT_FALSE(QFile::exists(protocol()));
}

TEST_F(SettlementPostingTest, AYearWithoutSettlementsSaysSoAndRecalculatesNothing)
{
    session.execute("delete from \":tarix_data:rzp\"");
    const auto before = storedMonth(200702);
    scripted.answerYes(Msg(65086)).answerYes(Msg(65088, QStringLiteral("február 2007"), 2006));
    dmv->Zauctovanie_preplatkov_dane();
    // This one message is the only error, and the month stays exactly as it was.
    EXPECT_EQ(errors(), QStringList{Msg(65090, 2006)});
    EXPECT_EQ(storedMonth(200702), before);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SettlementPostingTest, TwoHealthResultsOfOneEmployeeStopBeforeAnythingIsWritten)
{
    // A second 'VV' row for employee 1 in the same year.
    session.execute("insert into \":tarix_data:zp_univ\" (code_emp, v_rok, typ, x1) values (1, 2007, 'VV', 80)");
    const auto before = storedMonth(200702);
    scripted.answerYes(Msg(65087)).answerYes(Msg(65089, QStringLiteral("február 2007"), 2006));
    dmv->Zauctovanie_preplatkov_zp();
    const QStringList shown = errors();
    ASSERT_EQ(shown.size(), 1);
    // The one error must name the duplicated employee and contain "101". Comparing the whole month
    // shows that no other employee's row was written either.
    EXPECT_TRUE(shown[0].contains("Hudák")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("101"));
    EXPECT_EQ(storedMonth(200702), before);
}

} // namespace
