// The data upgrades write the firm's and the year's databases in one transaction: both
// change or neither, also when the second write fails or the program dies while committing.
#include "core/data_upgrades.h"
#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/installation.h"
#include "core/session.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "support/killed_commit.h"
#include "support/other_user.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarix;

namespace {

class UpgradeAtomic : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::createFolderDatabase(firm(), core::FolderKind::Firm, core::demoFirmSeedResources());
        core::createFolderDatabase(year(), core::FolderKind::Year, core::yearSeedResources(2007));
        db::Session s;
        attach(s);
        // An old payroll record with a blank flag (the first upgrade writes the firm) and a
        // year without parameters 32 and 33 (a later one writes the year folder).
        const db::TableDef &def = s.tableDef("TARIX_DATA", "vyp");
        QStringList names{"code_emp", "v_obdobie"}, values{"1", "200601"};
        for (const db::FieldDef &f : def.fields)
            if (f.required && !names.contains(f.name.toLower())) {
                names << f.name;
                values << "0";
            }
        s.execute(QStringLiteral("insert into \":tarix_data:vyp\" (%1) values (%2)").arg(names.join(','), values.join(',')));
        s.execute("update \":tarix_data:vyp\" set v_nepoist_zp = null");
        s.execute("delete from \":tarix_comm:cis_par\" where id in (32, 33)");
    }
    void attach(db::Session &s)
    {
        s.setAlias("TARIX_DATA", firm());
        s.setAlias("TARIX_COMM", year());
    }
    QString firm() const { return dir.path() + "/DATA01"; }
    QString year() const { return dir.path() + "/COMMON/ROK2007"; }

    // Whether the firm's and the year's parts of the upgrade are stored.
    std::pair<bool, bool> stored()
    {
        db::Session s;
        attach(s);
        const bool firmDone = s.run("select count(*) from \":tarix_data:vyp\" where v_nepoist_zp is null").asInteger(0, 0) == 0;
        const bool yearDone = s.run("select count(*) from \":tarix_comm:cis_par\" where id = 32").asInteger(0, 0) == 1;
        return {firmDone, yearDone};
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(UpgradeAtomic, AFailedWriteInTheYearFolderLeavesTheFirmUnchanged)
{
    {
        db::Session s;
        attach(s);
        s.attach("TARIX_COMM");
        s.executeRaw("CREATE TRIGGER tarix_comm.refuse BEFORE INSERT ON cis_par "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        EXPECT_THROW(core::SpecialneCinnosti(s, 1), db::DbError);
        EXPECT_EQ(s.transactionDepth(), 0);
    }
    EXPECT_EQ(stored(), std::make_pair(false, false));
}

TEST_F(UpgradeAtomic, AProgramDyingBetweenTheTwoFoldersCommitsBothOrNeither)
{
    // The program dies when the second journal of the commit is deleted: one folder is
    // committed, the other not yet.
    int journalsDeleted = 0;
    const auto secondJournal = [&](const char *file) {
        const QString name = QString::fromUtf8(file);
        return name.endsWith(QLatin1String("tarix.db-journal")) && ++journalsDeleted == 2;
    };
    ASSERT_TRUE(test::dieWhenDeleting(secondJournal, [&] {
        // The dying program's own files stay in the test's folder.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        db::Session s;
        attach(s);
        s.run("select count(*) from \":tarix_data:vyp\"");
        s.run("select count(*) from \":tarix_comm:cis_par\"");
        journalsDeleted = 0;
        core::SpecialneCinnosti(s, 1);
    })) << "the program did not die between the two folders";
    const auto [firmDone, yearDone] = stored();
    EXPECT_EQ(firmDone, yearDone) << "the firm's part stored: " << firmDone << ", the year's: " << yearDone;
}

// Killed at the commit point of the upgrade (both folders written, neither's crash journal
// settled), the program's start-up session leaves the journal of the whole commit beside the
// data folders: another user who opens them first finds both as before the upgrade.
TEST_F(UpgradeAtomic, AProgramKilledAtTheCommitPointLeavesBothFoldersAsBeforeForAnotherUser)
{
    test::OtherUser::share(dir.path());
    if (!test::OtherUser::reaches(dir.path()))
        GTEST_SKIP() << "another user cannot reach the temporary folder " << dir.path().toStdString();
    ASSERT_TRUE(test::dieAtCommitPoint([&] {
        core::openStartupSession(core::deriveAppPaths(dir.path(), QString(), QString()));
        attach(core::session());
        core::SpecialneCinnosti(core::session(), 1);
    }));
    const QString seen = test::OtherUser::run([&] {
        const auto [firmDone, yearDone] = stored();
        return QStringLiteral("firm %1, year %2").arg(int(firmDone)).arg(int(yearDone));
    });
    EXPECT_EQ(seen, QStringLiteral("firm 0, year 0"));
    EXPECT_EQ(stored(), std::make_pair(false, false));
}

// A user who cannot see the journal of the killed commit (the program kept its session's
// file in a folder of its own) finds the firm marked in the menu and is refused its opening
// with the reason; the firm and the year stay as the killed program left them, and the
// program's owner then finds both as before the upgrade.
TEST_F(UpgradeAtomic, AUserWhoCannotSeeTheCommitsJournalIsRefusedTheFirmAndChangesNothing)
{
    test::OtherUser::share(dir.path());
    if (!test::OtherUser::reaches(dir.path()))
        GTEST_SKIP() << "another user cannot reach the temporary folder " << dir.path().toStdString();
    const QString own = dir.filePath("own");
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_TRUE(test::dieAtCommitPoint([&] {
        db::Session s(db::EmbeddedOptions{own});
        attach(s);
        core::SpecialneCinnosti(s, 1);
    }));
    test::OtherUser other;
    other.hide(own);
    const QString seen = test::OtherUser::run([&] {
        db::Session s(db::EmbeddedOptions{dir.filePath("SESSIONS")});
        const QList<core::FirmEntry> firms = core::firmList(s, dir.path() + u'/');
        QString refusal;
        try {
            core::checkDatabase(firm(), "INF", "firmy", true);
        } catch (const std::exception &e) {
            refusal = errorText(e);
        }
        return (firms.isEmpty() ? QStringLiteral("no firm") : firms.first().caption()) + u'\n' + refusal;
    });
    const QStringList lines = seen.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << seen.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("DATA01 – nedokončený zápis"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Priečinok %1 nie je možné otvoriť").arg(firm()))) << seen.toStdString();
    other.showAgain();
    EXPECT_EQ(stored(), std::make_pair(false, false));
}
