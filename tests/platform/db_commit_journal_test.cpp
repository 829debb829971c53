// A commit over two folders whose program was killed at its commit point (both folders
// written, each with a crash journal naming the journal of the whole commit) ends the same
// for whoever opens the folders next: as before the commit in both. With the session's
// files in a folder beside the data, another user sees the commit's journal and rolls both
// folders back; one who cannot see it (the session's files in a folder of their owner's
// own) is refused, told which folder and why, and changes nothing, until the owner opens them.
#include "platform/db/commit_journal.h"
#include "platform/db/db_error.h"
#include "platform/db/db_health.h"
#include "platform/db/session.h"
#include "support/killed_commit.h"
#include "support/other_user.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarix;

namespace {

class KilledCommit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const QString &f : kFolders)
            db::createDatabaseFromDdl(folder(f), QStringLiteral("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1);"));
        test::OtherUser::share(dir.path());
        if (!test::OtherUser::reaches(dir.path()))
            GTEST_SKIP() << "another user cannot reach the temporary folder " << dir.path().toStdString();
    }

    QString folder(const QString &name) const { return dir.filePath(name); }
    QString sharedSessions() const { return dir.filePath(QStringLiteral("SESSIONS")); }

    // The killed program writes 2 into both folders in one commit, its session's files in
    // `sessionFolder`.
    void killCommitWithSessionIn(const QString &sessionFolder)
    {
        ASSERT_TRUE(test::dieAtCommitPoint([&] {
            db::Session s(db::EmbeddedOptions{sessionFolder});
            for (const QString &f : kFolders)
                s.setAlias(f, folder(f));
            db::Transaction t(&s);
            for (const QString &f : kFolders)
                s.execute(QStringLiteral("update \":%1:t\" set v = 2").arg(f));
            t.commit();
        }));
        for (const QString &f : kFolders)
            ASSERT_TRUE(QFileInfo(folder(f) + QStringLiteral("/tarix.db-journal")).size() > 0) << f.toStdString();
    }

    // What a session (its own files in `sessionFolder`) reads in each folder: "A=1", or the
    // refusal's text.
    QStringList read(const QString &sessionFolder)
    {
        db::Session s(db::EmbeddedOptions{sessionFolder});
        QStringList seen;
        for (const QString &f : kFolders) {
            s.setAlias(f, folder(f));
            try {
                seen << f + u'=' + QString::number(s.run(QStringLiteral("select v from \":%1:t\"").arg(f)).asInteger(0, 0));
            } catch (const db::UnsettledCommitError &e) {
                seen << f + QStringLiteral(" refused: ") + e.text();
            }
        }
        return seen;
    }

    // The folders' files as they lie on disk.
    QList<QByteArray> onDisk() const
    {
        QList<QByteArray> files;
        for (const QString &f : kFolders)
            for (const char *name : {"/tarix.db", "/tarix.db-journal"}) {
                QFile file(folder(f) + QLatin1String(name));
                files << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>"));
            }
        return files;
    }

    QStringList superJournals(const QString &sessionFolder) const
    {
        QStringList found;
        for (const QString &name : QDir(sessionFolder).entryList(QDir::Files))
            if (db::isSuperJournalName(name))
                found << name;
        return found;
    }

    const QStringList kFolders{QStringLiteral("A"), QStringLiteral("B")};
    QTemporaryDir dir;
    test::OtherUser other;
};

} // namespace

TEST_F(KilledCommit, AnotherUserSeesTheCommitsJournalBesideTheDataAndRollsBothFoldersBack)
{
    killCommitWithSessionIn(sharedSessions());
    ASSERT_EQ(superJournals(sharedSessions()).size(), 1);
    const QStringList killedSession = QDir(sharedSessions()).entryList({QStringLiteral("session-*.db")}, QDir::Files);
    ASSERT_EQ(killedSession.size(), 1);
    // The other user's first look is the check before an opening, the second a session's.
    const QString seen = test::OtherUser::run([&] {
        const db::DatabaseHealth h = db::checkFolderDatabase(folder(QStringLiteral("A")), QStringLiteral("t"));
        return QStringLiteral("check %1 %2\n").arg(int(h.state)).arg(h.reason) + read(sharedSessions()).join(u'\n');
    });
    EXPECT_EQ(seen, QStringLiteral("check %1 \nA=1\nB=1").arg(int(db::DatabaseState::Healthy)));
    // Nothing of the killed program stays: the journals are settled, the commit's own went
    // with the last of them, and its session's file went when the other user's began.
    for (const QString &f : kFolders)
        EXPECT_FALSE(QFileInfo::exists(folder(f) + QStringLiteral("/tarix.db-journal"))) << f.toStdString();
    EXPECT_TRUE(superJournals(sharedSessions()).isEmpty());
    EXPECT_FALSE(QDir(sharedSessions()).exists(killedSession.first()));
    EXPECT_EQ(read(sharedSessions()), (QStringList{QStringLiteral("A=1"), QStringLiteral("B=1")}));
}

TEST_F(KilledCommit, AUserWhoCannotSeeTheCommitsJournalIsRefusedAndChangesNothing)
{
    // The session's files in a folder of their owner's own, as in the user's home.
    const QString own = dir.filePath(QStringLiteral("own"));
    ASSERT_TRUE(QDir().mkpath(own));
    killCommitWithSessionIn(own);
    const QStringList journal = superJournals(own);
    ASSERT_EQ(journal.size(), 1);
    other.hide(own);
    const QList<QByteArray> left = onDisk();

    const QString seen = test::OtherUser::run([&] {
        const db::DatabaseHealth h = db::checkFolderDatabase(folder(QStringLiteral("A")), QStringLiteral("t"));
        return QStringLiteral("check %1 %2\n").arg(int(h.state)).arg(h.reason) + read(sharedSessions()).join(u'\n');
    });
    const QStringList lines = seen.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << seen.toStdString();
    const auto refusal = [&](const QString &f) {
        return QStringLiteral("Priečinok %1 nie je možné otvoriť: program ukončený uprostred zápisu do viacerých "
                              "priečinkov v ňom zanechal nedokončený zápis. Či ho dokončiť, alebo vrátiť, určuje "
                              "súbor %2, ku ktorému tento používateľ nemá prístup, preto sa v priečinku nič "
                              "nezmenilo. Otvorte ho ako používateľ, pod ktorým program bežal, alebo požiadajte "
                              "správcu o prístup k priečinku %3.")
            .arg(folder(f), QDir(own).filePath(journal.first()), own);
    };
    EXPECT_EQ(lines[0], QStringLiteral("check %1 ").arg(int(db::DatabaseState::Unsettled)) + refusal(QStringLiteral("A")));
    EXPECT_EQ(lines[1], QStringLiteral("A refused: ") + refusal(QStringLiteral("A")));
    EXPECT_EQ(lines[2], QStringLiteral("B refused: ") + refusal(QStringLiteral("B")));
    EXPECT_EQ(onDisk(), left);

    // Their owner sees it: both folders as before the commit, and the commit's journal gone.
    other.showAgain();
    EXPECT_EQ(read(own), (QStringList{QStringLiteral("A=1"), QStringLiteral("B=1")}));
    EXPECT_TRUE(superJournals(own).isEmpty());
}
