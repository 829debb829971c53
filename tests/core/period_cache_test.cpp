// The open period read from the closed private table is kept between calls; every way the
// Priv row can change makes the next call read it again.
#include "core/period_rules.h"
#include "firm_fixture.h"
#include "platform/db/table.h"

#include <functional>

using namespace tarix;

namespace {

class PeriodCache : public firmtest::FirmFixture {
protected:
    void SetUp() override
    {
        FirmFixture::SetUp();
        // The firm is opened at 2007/07, so the stored period every test starts from is 200707.
        ASSERT_TRUE(openFirm(2007, 7));
        scripted.clearEvents();
        // The accessors read the table itself only while its dataset is closed.
        core::DM().TPRIV_.close();
        // The first call reads the row and keeps 200707. A test passes only if each change below
        // makes the next call read the row again instead of returning this kept value.
        ASSERT_EQ(core::DM().Aktualne_obdobie(), 200707);
        ASSERT_EQ(core::DM().Aktualne_obdobie(), 200707); // now kept
    }
    QString privFolder() { return s().aliasFolder(QStringLiteral("TARIX_PRIV")); }
};

TEST_F(PeriodCache, EveryWriteToPrivIsSeenByTheNextCall)
{
    struct Case {
        const char *how;
        std::function<void()> setMarch;
    };
    // Each case writes the same month by its own route: the program's alias dialect, raw SQLite
    // against the attached schema, a second dataset that posts an edit, and a separate connection
    // on the folder.
    const Case cases[] = {
        {"plain SQL of the program's dialect",
         [this] { s().execute(QStringLiteral("update \":tarix_priv:priv\" set mesiac = 3")); }},
        {"plain SQLite text",
         [this] {
             s().executeRaw(QStringLiteral("UPDATE \"%1\".priv SET mesiac = 3")
                                  .arg(s().schemaOf(QStringLiteral("TARIX_PRIV"))));
         }},
        {"another dataset on the table",
         [this] {
             db::Table other(&s());
             other.setDatabaseName(QStringLiteral("TARIX_PRIV"));
             other.setTableName(QStringLiteral("Priv.DB"));
             other.open();
             other.edit();
             other.setValue(QStringLiteral("MESIAC"), 3);
             other.post();
             other.close();
         }},
        {"another program",
         [this] { test::sqlOn(privFolder(), QStringLiteral("UPDATE priv SET mesiac = 3;")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Resetting to month 7 and reading it back before each case makes every case start from a
        // kept 200707, not from the previous case's 200703.
        s().execute(QStringLiteral("update \":tarix_priv:priv\" set mesiac = 7"));
        ASSERT_EQ(core::DM().Aktualne_obdobie(), 200707);
        c.setMarch();
        EXPECT_EQ(core::DM().Aktualne_obdobie(), 200703);
        EXPECT_EQ(core::DM().Aktualny_mesiac(), 3);
    }
}

TEST_F(PeriodCache, ARollbackBringsBackTheStoredPeriod)
{
    {
        // Inside the transaction the uncommitted 2008/01 is already returned; after the rollback
        // the call must show 200707 again.
        db::Transaction tx(&s());
        s().execute(QStringLiteral("update \":tarix_priv:priv\" set rok = 2008, mesiac = 1"));
        EXPECT_EQ(core::DM().Aktualne_obdobie(), 200801);
        tx.rollback();
    }
    EXPECT_EQ(core::DM().Aktualne_obdobie(), 200707);
}

TEST_F(PeriodCache, TheOpenDatasetsEditIsReadWithoutTheKeptValue)
{
    // While TPRIV_ is open and in edit, the accessor returns the unposted buffer (month 5). After
    // cancel and close it goes back to the stored 7.
    db::Table &privateFolderDb = core::DM().TPRIV_;
    privateFolderDb.open();
    privateFolderDb.edit();
    privateFolderDb.setValue(QStringLiteral("MESIAC"), 5);
    EXPECT_EQ(core::DM().Aktualne_obdobie(), 200705);
    privateFolderDb.cancel();
    privateFolderDb.close();
    EXPECT_EQ(core::DM().Aktualne_obdobie(), 200707);
}

} // namespace
