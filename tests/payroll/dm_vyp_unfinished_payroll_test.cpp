// A new payroll copies its standing deductions before it is stored. The firm keeps a note of
// it until the payroll is stored or cancelled; when its program ended in between, the rows
// the note names are cleared the next time any program looks, and nothing else is touched.
#include "dm_vyp_fixture.h"

#include <QDir>
#include <QFile>

using namespace tarix;
using namespace tarix::payroll;
using namespace tarix::payroll::testing;

namespace {

class UnfinishedPayrollTest : public PayrollModuleTest {
protected:
    void SetUp() override
    {
        PayrollModuleTest::SetUp();
        for (int emp : {2, 3})
            session.execute(QStringLiteral("insert into \":tarix_data:zrz\" (code_emp, typ, datum_od, obdobie_od, "
                                           "obdobie_do, suma, typ_sumy, prijemca) values (%1, 'X', '2007-01-01', "
                                           "200701, 999999, 100, 1, 'Súdny exekútor')")
                                .arg(emp));
    }

    int rows(int codeEmp)
    {
        return int(session
                       .run("select count(*) from \":tarix_data:zrv\" where code_emp = :e and v_obdobie = 200701 "
                            "and typ = 'X'",
                            {{"e", codeEmp}})
                       .asInteger(0, 0));
    }
    // The copied row of employee `codeEmp`'s January payroll, which was never stored.
    void copiedRow(int codeEmp)
    {
        session.execute("insert into \":tarix_data:zrv\" (v_obdobie, code_emp, typ, suma, typ_sumy, "
                        "vypocitana_suma) values (200701, :e, 'X', 100, 1, 0)",
                        {{"e", codeEmp}});
    }
    // The note an earlier build kept in the workstation's private folder.
    QString privateNote() const
    {
        return QDir(session.aliasFolder(QStringLiteral("TARIX_PRIV"))).filePath(QStringLiteral("NOVA_VYPLATA.TXT"));
    }
    void writePrivateNote(const QString &firmFolder, int codeEmp)
    {
        QFile f(privateNote());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((firmFolder + QStringLiteral("\n%1\n200701\n").arg(codeEmp)).toUtf8());
    }
    QString firmFolder() { return session.aliasFolder(QStringLiteral("TARIX_DATA")); }
};

TEST_F(UnfinishedPayrollTest, TheNoteLastsFromTheNewPayrollUntilItIsStoredOrCancelled)
{
    for (const bool store : {true, false}) {
        SCOPED_TRACE(store ? "stored" : "cancelled");
        const DemoEmployee e = store ? kDemo[1] : kDemo[2];
        dmv->setEmployee(e.codeNumb, e.codeEmp);
        dmv->TVYP_.insert();
        EXPECT_EQ(unfinishedPayrollNotes(session), QStringList{QStringLiteral("%1/200701").arg(e.codeEmp)});
        EXPECT_EQ(rows(e.codeEmp), 1);
        if (store)
            dmv->TVYP_.post();
        else
            dmv->TVYP_.cancel();
        EXPECT_TRUE(unfinishedPayrollNotes(session).isEmpty());
        EXPECT_EQ(rows(e.codeEmp), store ? 1 : 0);
    }
}

TEST_F(UnfinishedPayrollTest, ARowTypedIntoANewPayrollWithNothingToCopyIsNotedWithIt)
{
    // Chudý has no standing deduction and no task: his new payroll writes nothing, and
    // needs no note, until the clerk stores a deduction row of it.
    const DemoEmployee e = kDemo[3];
    dmv->setEmployee(e.codeNumb, e.codeEmp);
    dmv->TVYP_.insert();
    EXPECT_TRUE(unfinishedPayrollNotes(session).isEmpty());
    db::Table &z = dmv->TZRV_;
    z.insert();
    z.setValue("Typ", "X");
    z.setValue("Prijemca", "Exekútor");
    z.setValue("Suma", 50);
    z.post();
    EXPECT_EQ(unfinishedPayrollNotes(session), QStringList{"4/200701"});
    dmv->TVYP_.cancel();
    EXPECT_EQ(rows(e.codeEmp), 0);
    EXPECT_TRUE(unfinishedPayrollNotes(session).isEmpty());
}

TEST_F(UnfinishedPayrollTest, RowsLeftByAProgramThatEndedAreClearedAndOnlyThose)
{
    // Employee 2's payroll was being created when a program ended; employee 3's rows have no
    // payroll either, but no note names them.
    copiedRow(2);
    copiedRow(3);
    leaveUnfinishedPayrollNote(session, 2, 200701);

    // Inside a run's transaction the look waits: the run replaces the copies it makes anyway.
    {
        db::Transaction run(&session);
        dmv->cleanUpUnfinishedPayroll();
        run.commit();
    }
    EXPECT_EQ(rows(2), 1);

    dmv->cleanUpUnfinishedPayroll();
    EXPECT_EQ(rows(2), 0);
    EXPECT_EQ(rows(3), 1);
    EXPECT_TRUE(unfinishedPayrollNotes(session).isEmpty());
}

TEST_F(UnfinishedPayrollTest, ANoteOfAStoredPayrollClearsNothing)
{
    newPayroll(kDemo[1]);
    ASSERT_EQ(rows(2), 1);
    // The program ended after the post but before the note went.
    leaveUnfinishedPayrollNote(session, 2, 200701);
    dmv->cleanUpUnfinishedPayroll();
    EXPECT_EQ(rows(2), 1);
    EXPECT_TRUE(unfinishedPayrollNotes(session).isEmpty());
}

TEST_F(UnfinishedPayrollTest, ANoteAnEarlierBuildKeptInThePrivateFolderIsClearedForItsFirm)
{
    // Another firm's note waits for that firm, and clears nothing here.
    copiedRow(2);
    writePrivateNote(QStringLiteral("/elsewhere/DATA02/"), 2);
    dmv->cleanUpUnfinishedPayroll();
    EXPECT_EQ(rows(2), 1);
    EXPECT_TRUE(QFile::exists(privateNote()));

    // This firm's clears its rows, and goes.
    writePrivateNote(firmFolder(), 2);
    dmv->cleanUpUnfinishedPayroll();
    EXPECT_EQ(rows(2), 0);
    EXPECT_FALSE(QFile::exists(privateNote()));
    EXPECT_TRUE(unfinishedPayrollNotes(session).isEmpty());
}

TEST_F(UnfinishedPayrollTest, ACopyThatFailsLeavesNeitherRowsNorTheNote)
{
    // The standing deductions and the piece-work items are copied together: whichever copy
    // fails, the new payroll is abandoned with nothing copied and no note left to clear.
    const struct {
        const char *source; // the table the failing copy reads
    } cases[] = {{"zrz"}, {"zam_uk"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        const QString schema = session.schemaOf(QStringLiteral("TARIX_DATA"));
        session.executeRaw(QStringLiteral("ALTER TABLE \"%1\".%2 RENAME TO gone").arg(schema, QString::fromLatin1(c.source)));
        dmv->setEmployee(kDemo[1].codeNumb, kDemo[1].codeEmp);
        EXPECT_ANY_THROW(dmv->TVYP_.insert());
        EXPECT_EQ(dmv->TVYP_.state(), db::DataSetState::Browse);
        EXPECT_EQ(rows(kDemo[1].codeEmp), 0);
        EXPECT_EQ(session.run("select count(*) from \":tarix_data:hsu\" where code_emp = 2 and v_obdobie = 200701")
                      .asInteger(0, 0),
                  0);
        EXPECT_TRUE(unfinishedPayrollNotes(session).isEmpty());
        session.executeRaw(QStringLiteral("ALTER TABLE \"%1\".gone RENAME TO %2").arg(schema, QString::fromLatin1(c.source)));
    }
}

} // namespace
