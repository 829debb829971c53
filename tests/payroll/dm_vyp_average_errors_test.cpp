// The averages of earlier payrolls are 0 when there is nothing to read them from, but a
// database that cannot be read now makes no average: a 0 stored then would be a wrong payroll.
#include "dm_vyp_fixture.h"

#include "core/session.h"
#include "platform/db/db_error.h"
#include "support/installation.h"

#include <QDir>
#include <sqlite3.h>

using namespace tarix;
using namespace tarix::payroll;
using namespace tarix::payroll::testing;

namespace {

using AverageErrorsTest = PayrollModuleTest;

TEST_F(AverageErrorsTest, AYearWithoutItsFolderGivesNoAverageButABusyDatabaseIsNamed)
{
    setPeriod(1, 2007);
    if (!dmv->TVYP_.isActive())
        dmv->TVYP_.open();

    // The year before read through a folder that holds no database: nothing to average.
    const QString empty = dir.filePath("EMPTY");
    ASSERT_TRUE(QDir().mkpath(empty));
    session.setAlias(core::kAliasDatx, empty);
    EXPECT_DOUBLE_EQ(dmv->Priemerny_zarobok(1, 200610, false, 200612), 0);

    // Another program holds the firm's database past the wait: the error goes on, no 0.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(dir.firmFolder(1)).filePath("tarix.db").toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    session.setBusyTimeout(50);
    EXPECT_THROW(dmv->Priemerny_zarobok(1, 200701, false, 200701), db::BusyError);
    EXPECT_THROW(dmv->Vypocet_pravdepodobneho_zarobku(1, 200601, false, 200612), db::BusyError);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_DOUBLE_EQ(dmv->Priemerny_zarobok(1, 200701, false, 200701), 0);
}

} // namespace
