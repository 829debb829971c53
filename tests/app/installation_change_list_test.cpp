// The installation generator as whoever sets a program folder up runs it: the folder it
// makes carries the change list the "Pomoc" menu opens, this version's, also over an older
// one left in the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(InstallationGenerator, TheProgramFolderCarriesThisVersionsChangeList)
{
    const QByteArray shipped = fileBytes(QStringLiteral(TARIX_SOURCE_DIR "/tools/mkinst/tarix_zmeny.txt"));
    ASSERT_FALSE(shipped.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString list = QDir(dir.path()).filePath(QStringLiteral("tarix_zmeny.txt"));
    // A run into an empty folder, and a second one over an older list.
    for (const QByteArray &before : {QByteArray(), QByteArrayLiteral("TARIX - popis zmien starej verzie\r\n")}) {
        if (!before.isEmpty()) {
            QFile old(list);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write(before);
        }
        QProcess mkinst;
        mkinst.start(QStringLiteral(TARIX_MKINST), {QStringLiteral("--without-demo-payrolls"), dir.path()});
        ASSERT_TRUE(mkinst.waitForFinished(-1));
        ASSERT_EQ(mkinst.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(mkinst.exitCode(), 0) << mkinst.readAllStandardError().toStdString();
        EXPECT_EQ(fileBytes(list), shipped);
    }
}

} // namespace
