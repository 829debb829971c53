/*
 * Tests of the shell helpers: copying files, deleting them or moving them to the trash, checking
 * file attributes, running programs and waiting for them, and handing documents to the desktop's
 * opener. Each test works inside the fixture's temporary folder, where put and get write and read
 * files by relative name. fakeOpener and openerWithoutPrograms put a script named xdg-open first
 * on PATH, so tests can check what it was asked to open through files it writes. TearDown waits
 * for every opener whose pid was logged, then restores PATH and XDG_DATA_HOME and clears the
 * main-window provider and the failure reporter that tests install.
 */
#include "platform/shell/file_errors.h"
#include "platform/shell/shell_utils.h"
#include "platform/shell/desktop/main_window.h"
#include "platform/shell/launcher.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

namespace SU = tarix::ShellUtils;
using namespace tarix::shell;

namespace {

// Fixture for every test here: each test object gets its own temporary folder and its own copy of
// the environment values captured when it is built.
class ShellTest : public ::testing::Test {
protected:
    // All files of a test live under this folder; the folder and its contents are removed when the
    // fixture is destroyed.
    QTemporaryDir dir;
    // Captured before any test changes PATH, so TearDown can put it back; the opener helpers also
    // prepend to this saved value, not to the current one.
    QByteArray savedPath = qgetenv("PATH");
    // TearDown treats a null value as a variable that was not set and removes it rather than
    // setting it empty.
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");

    void TearDown() override
    {
        // Runs before the reporter and window provider are cleared, so ends of openers seen during
        // the wait are still handled with what the test installed.
        waitForOpenersToEnd();
        qputenv("PATH", savedPath);
        if (savedDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
        // Tests install a provider and a reporter that capture their locals by reference; clearing
        // them stops later calls from reaching those captures.
        SU::setMainWindowProvider(nullptr);
        SU::setOpenFailureReporter({});
    }

    // Joins a relative name onto the temporary folder, passing backslashes and letter case through
    // as given, which lets tests hand odd spellings to the functions under test.
    QString path(const QString &name) const { return dir.filePath(name); }
    void put(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile f(path(name));
        // An ASSERT inside a void helper returns only from the helper; the test goes on but is
        // already marked failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray get(const QString &name) const
    {
        QFile f(path(name));
        // A file that cannot be opened reads as the marker <missing>, so a missing file fails
        // comparisons instead of matching empty content; waitForOpenersToEnd skips this marker.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QByteArray pattern(qsizetype size)
    {
        QByteArray b(size, Qt::Uninitialized);
        // Each byte depends on its position, and the i/256 term shifts the sequence every 256
        // bytes, so runs do not repeat; for example i = 300 gives (39300 + 1) & 0xFF = 133.
        for (qsizetype i = 0; i < size; ++i)
            b[i] = char((i * 131 + i / 256) & 0xFF);
        return b;
    }
    // A stand-in for the desktop's opener that notes what it was asked to open.
    void fakeOpener()
    {
        // The script appends its own pid ($$) to opener.pids for waitForOpenersToEnd, then writes
        // its first argument, with no trailing newline, to opened.txt for comparison with the
        // expected path.
        put(QStringLiteral("bin/xdg-open"),
            "#!/bin/sh\necho $$ >> \"" + path(QStringLiteral("opener.pids")).toUtf8() + "\"\nprintf '%s' \"$1\" > \""
                + path(QStringLiteral("opened.txt")).toUtf8() + "\"\n");
        // Owner read, write and execute only; without the execute bit the script could not be run
        // from PATH.
        QFile::setPermissions(path(QStringLiteral("bin/xdg-open")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Prepended to the saved PATH, so this xdg-open is found before any installed one while
        // programs such as sh still resolve.
        qputenv("PATH", path(QStringLiteral("bin")).toUtf8() + ":" + savedPath);
    }
    // The desktop's opener of a machine with no program for the document: it says so and
    // ends with its exit code for it, as xdg-open does.
    void openerWithoutPrograms()
    {
        // Logs its pid as fakeOpener does, writes a complaint to stderr and exits with 3 without
        // opening anything.
        put(QStringLiteral("bin/xdg-open"),
            "#!/bin/sh\necho $$ >> \"" + path(QStringLiteral("opener.pids")).toUtf8()
                + "\"\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        QFile::setPermissions(path(QStringLiteral("bin/xdg-open")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", path(QStringLiteral("bin")).toUtf8() + ":" + savedPath);
    }
    // The launcher's object for an opener goes once the opener's end is seen; a test that
    // ended before would leave it behind (and the leak check of the sanitizer build fails).
    void waitForOpenersToEnd() const
    {
        // One pid per line; a missing log reads as <missing> and the trailing newline leaves an
        // empty last piece, and both are skipped.
        for (const QByteArray &pid : get(QStringLiteral("opener.pids")).split('\n')) {
            if (pid.trimmed().isEmpty() || pid.startsWith('<'))
                continue;
            // A process's /proc entry disappears only once the process has been reaped, so its
            // absence shows the opener is fully gone.
            const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(pid.trimmed());
            EXPECT_TRUE(waitFor([&] { return !QFile::exists(proc); })) << proc.toStdString();
        }
        // After the processes end, events are pumped for another 100 ms so the launcher sees the
        // ends and the objects it scheduled for deletion are destroyed; processEvents outside a
        // running event loop does not run deferred deletions, so they are sent explicitly.
        for (QDeadlineTimer settle(100); !settle.hasExpired(); QThread::msleep(5)) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Generous: the sanitizer build runs every test at once on a loaded machine.
    static bool waitFor(const std::function<bool()> &done)
    {
        // Caps the wait at 30 s; done is checked once more after the loop, so a condition that
        // became true during the last sleep still counts.
        QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired()) {
            // Events are pumped between checks because what tests wait for, such as opener ends
            // and reporter calls, arrives through the event loop.
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return done();
    }
};

} // namespace

// dst.bin is overwritten for each size: 0, 1, just under, at and just over 8192, and three times
// 8192 plus 17; the patterned content shows any byte lost or doubled at these boundaries.
TEST_F(ShellTest, CopyFileToCopiesEveryByteWhateverTheSize)
{
    for (qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(8191), qsizetype(8192), qsizetype(8193),
                           qsizetype(3 * 8192 + 17)}) {
        const QByteArray content = pattern(size);
        put(QStringLiteral("src.bin"), content);
        SU::CopyFileTo(path(QStringLiteral("src.bin")), path(QStringLiteral("dst.bin")));
        EXPECT_EQ(get(QStringLiteral("dst.bin")), content) << size;
    }
}

// DATA05 is named with backslashes and lower case, yet the existing DATA05/Zam.DB must be
// overwritten and the shorter new content must leave no tail of the longer old one; DATA06/ with a
// trailing slash must receive the file under the source's own name.
TEST_F(ShellTest, CopyFileToAFolderKeepsTheSourceName)
{
    put(QStringLiteral("DATA/Zam.DB"), "zam");
    put(QStringLiteral("DATA05/Zam.DB"), "old, longer content");
    QDir(dir.path()).mkdir(QStringLiteral("DATA06"));
    // The source is also spelled data\zam.db, so CopyFileTo has to treat backslashes as folder
    // separators and match names whatever their case.
    SU::CopyFileTo(path(QStringLiteral("data\\zam.db")), dir.path() + QStringLiteral("\\data05"));
    SU::CopyFileTo(path(QStringLiteral("DATA/Zam.DB")), path(QStringLiteral("DATA06/")));
    EXPECT_EQ(get(QStringLiteral("DATA05/Zam.DB")), QByteArray("zam"));
    EXPECT_EQ(get(QStringLiteral("DATA06/Zam.DB")), QByteArray("zam"));
    // Exactly one file, hidden ones included, shows no second file was created under the requested
    // spelling.
    EXPECT_EQ(QDir(path(QStringLiteral("DATA05"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Zam.DB")});
}

TEST_F(ShellTest, CopyFileToOntoItselfKeepsTheFile)
{
    put(QStringLiteral("a.db"), pattern(20000));
    // The two names differ only in case and resolve to the same file; the 20000 bytes must
    // survive, so the target cannot be emptied before the source is read.
    SU::CopyFileTo(path(QStringLiteral("a.db")), path(QStringLiteral("A.DB")));
    EXPECT_EQ(get(QStringLiteral("a.db")), pattern(20000));
}

// An unopenable source raises EFileOpenError whose text and fileName carry the path as given, a
// folder as source fails the same way, and a target in a missing folder raises EFileCreateError.
TEST_F(ShellTest, CopyFileToNamesTheFileItCouldNotOpenOrCreate)
{
    put(QStringLiteral("src.txt"), "x");
    const QString missing = path(QStringLiteral("missing.txt"));
    try {
        SU::CopyFileTo(missing, path(QStringLiteral("dst.txt")));
        FAIL() << "no error";
    } catch (const EFileOpenError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Cannot open file %1").arg(missing));
        EXPECT_EQ(e.fileName(), missing);
    }
    EXPECT_THROW(SU::CopyFileTo(dir.path(), path(QStringLiteral("dst.txt"))), EFileOpenError); // a folder
    const QString target = path(QStringLiteral("nofolder/dst.txt"));
    try {
        SU::CopyFileTo(path(QStringLiteral("src.txt")), target);
        FAIL() << "no error";
    } catch (const EFileCreateError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Cannot create file %1").arg(target));
    }
    // Neither failing call may leave a partly created target behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("dst.txt"))));
}

TEST_F(ShellTest, CopyFileToRaisesOnAReadError)
{
    // Reading this file at offset 0 fails with an I/O error on Linux.
    if (!QFile::exists(QStringLiteral("/proc/self/mem")))
        GTEST_SKIP();
    // dst.bin already holds content, and the failed read must leave it as it was.
    put(QStringLiteral("dst.bin"), "earlier");
    EXPECT_THROW(SU::CopyFileTo(QStringLiteral("/proc/self/mem"), path(QStringLiteral("dst.bin"))), EReadError);
    EXPECT_EQ(get(QStringLiteral("dst.bin")), QByteArray("earlier"));
}

TEST_F(ShellTest, CopyFileToRaisesOnAWriteErrorAndKeepsTheEarlierFile)
{
    // A file-size limit makes the write fail half-way, like a full disk.
    put(QStringLiteral("big.bin"), pattern(50000));
    put(QStringLiteral("dst.bin"), "earlier");
    // The current limit is kept so it can be restored, since the limit applies to the whole test
    // process.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; ignoring it
    // makes the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // With a 20000-byte limit the 50000-byte copy fails part-way through.
    small.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is recorded in threw so that the limit and the signal handler are restored
    // before any expectation is checked.
    bool threw = false;
    try {
        SU::CopyFileTo(path(QStringLiteral("big.bin")), path(QStringLiteral("dst.bin")));
    } catch (const EWriteError &) {
        threw = true;
    }
    // Restored before the checks below, since get and the tests that follow run in the same
    // process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(get(QStringLiteral("dst.bin")), QByteArray("earlier"));
    // Only the two files remain, so nothing written before the failure is left as a further file
    // in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("big.bin"), QStringLiteral("dst.bin")}));
}

// A whole tree named with backslashes and lower case is removed, a single file named in another
// case is removed, and false comes back for a file already gone, for an empty name and for the
// root folder.
TEST_F(ShellTest, ShellDeleteFileRemovesFilesAndWholeFolders)
{
    put(QStringLiteral("DATA05/Zam.DB"), "x");
    put(QStringLiteral("DATA05/sub/deeper/file.txt"), "y");
    put(QStringLiteral("single.txt"), "z");
    EXPECT_TRUE(SU::ShellDeleteFile(dir.path() + QStringLiteral("\\data05"), false));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("DATA05"))));
    EXPECT_TRUE(SU::ShellDeleteFile(path(QStringLiteral("SINGLE.TXT")), false));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("single.txt"))));
    EXPECT_FALSE(SU::ShellDeleteFile(path(QStringLiteral("single.txt")), false));
    EXPECT_FALSE(SU::ShellDeleteFile(QString(), false));
    EXPECT_FALSE(SU::ShellDeleteFile(QStringLiteral("/"), false));
}

TEST_F(ShellTest, ShellDeleteFileIntoTheTrashKeepsTheFolderRecoverable)
{
    QTemporaryDir dataHome;
    // The trash under XDG_DATA_HOME is redirected to a temporary folder so the user's own trash is
    // not touched; TearDown restores the variable.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    put(QStringLiteral("DATA07/Zam.DB"), "x");
    EXPECT_TRUE(SU::ShellDeleteFile(path(QStringLiteral("DATA07")), true));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("DATA07"))));
    // The freedesktop trash keeps moved items under Trash/files with their original names, so the
    // folder and its file can be read back there.
    QFile trashed(dataHome.filePath(QStringLiteral("Trash/files/DATA07/Zam.DB")));
    ASSERT_TRUE(trashed.open(QIODevice::ReadOnly));
    EXPECT_EQ(trashed.readAll(), QByteArray("x"));
}

// A case holds only when the file has every given bit: 0 is true for any existing file and false
// for a missing one, and readonly.txt fails once the directory bit is added.
TEST_F(ShellTest, FileHasAttributes)
{
    put(QStringLiteral("DATA01/Zam.DB"), "x");
    put(QStringLiteral(".hidden"), "x");
    put(QStringLiteral("readonly.txt"), "x");
    // Only the owner's read bit is left, which FileHasAttributes must report as
    // kAttributeReadOnly.
    QFile::setPermissions(path(QStringLiteral("readonly.txt")), QFile::ReadOwner);
    struct Case {
        QString name;
        int bits;
        bool expected;
    } cases[] = {
        {path(QStringLiteral("data01")), SU::kAttributeDirectory, true},
        {path(QStringLiteral("DATA01/Zam.DB")), SU::kAttributeDirectory, false},
        {path(QStringLiteral("DATA01/Zam.DB")), 0, true},
        {path(QStringLiteral("DATA02")), SU::kAttributeDirectory, false}, // missing: no attributes at all
        {path(QStringLiteral("DATA02")), 0, false},
        {path(QStringLiteral(".hidden")), SU::kAttributeHidden, true},
        {path(QStringLiteral("readonly.txt")), SU::kAttributeReadOnly, true},
        {path(QStringLiteral("readonly.txt")), SU::kAttributeReadOnly | SU::kAttributeDirectory, false},
        {path(QStringLiteral("DATA01/Zam.DB")), SU::kAttributeReadOnly, false},
        {path(QStringLiteral("DATA01/Zam.DB")), SU::kAttributeArchive, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SU::FileHasAttributes(c.name, c.bits), c.expected) << c.name.toStdString() << " " << c.bits;
}

// ExecuteAndWait returns 0 once the program has started and leaves the exit code in Kod_ukoncenia;
// a program killed by a signal leaves -1 there. Parameters come as one string in which double
// quotes group words, and a bare name such as sh is looked up on PATH.
TEST_F(ShellTest, ExecuteAndWaitKeepsTheExitCode)
{
    // Reset first, so the value checked below can only come from this run.
    SU::Kod_ukoncenia = 0;
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"exit 3\"")), 0);
    EXPECT_EQ(SU::Kod_ukoncenia, 3);
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("sh"), QStringLiteral("-c \"exit 0\""), QString(), SU::kShowNormal), 0);
    EXPECT_EQ(SU::Kod_ukoncenia, 0);
    // The shell sends SIGKILL to itself, so it ends without a normal exit code.
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"kill -9 $$\"")), 0);
    EXPECT_EQ(SU::Kod_ukoncenia, -1);
}

// A name not on PATH, a path that does not exist and a missing working folder each return -1 and
// leave the 7 set here in Kod_ukoncenia.
TEST_F(ShellTest, ExecuteAndWaitCannotStartWhatIsNotThere)
{
    SU::Kod_ukoncenia = 7;
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("no-such-program-tarix")), -1);
    EXPECT_EQ(SU::ExecuteAndWait(path(QStringLiteral("missing/prog"))), -1);
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("/bin/sh"), QString(), path(QStringLiteral("nofolder"))), -1);
    EXPECT_EQ(SU::Kod_ukoncenia, 7);
}

TEST_F(ShellTest, ExecuteAndWaitRunsInTheFolderWithQuotedParameters)
{
    // The script prints each argument followed by |, so two words|x| shows the quoted pair stayed
    // one argument; it runs with VYSTUPY as its folder, reached through a backslash and lower
    // case.
    put(QStringLiteral("VYSTUPY/args.sh"), "printf '%s|' \"$@\" > out.txt\n");
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("/bin/sh"), QStringLiteral("args.sh \"two words\" x"),
                                 dir.path() + QStringLiteral("\\vystupy")),
              0);
    EXPECT_EQ(get(QStringLiteral("VYSTUPY/out.txt")), QByteArray("two words|x|"));
}

TEST_F(ShellTest, ExecuteAndWaitHidesTheMainWindowAndKeepsTheInterfaceAlive)
{
    QMainWindow window;
    window.show();
    SU::setMainWindowProvider([&window] { return &window; });

    // A 20 ms timer during the 0.4 s run counts ticks and samples visibility; at least 5 ticks
    // shows ExecuteAndWait pumps events while it waits instead of blocking.
    int ticks = 0;
    bool hiddenWhileRunning = true;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        // Once false it stays false, so a single visible sample fails the check.
        hiddenWhileRunning = hiddenWhileRunning && !window.isVisible();
    });
    timer.start(20);
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"sleep 0.4\"")), 0);
    timer.stop();
    EXPECT_GE(ticks, 5); // events were processed while waiting
    EXPECT_TRUE(hiddenWhileRunning);
    // The window is shown again once the program has ended.
    EXPECT_TRUE(window.isVisible());

    // Shown again when the program cannot start.
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("no-such-program-tarix")), -1);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ShellTest, ExecuteAndWaitOpensADocumentWithTheDesktopOpener)
{
    fakeOpener();
    put(QStringLiteral("VYSTUPY/hlasenie.rtf"), "{\\rtf1}");
    // A document name with a working folder is handed to xdg-open as a full path, with the folder
    // found as VYSTUPY though vystupy was given; the call returns 0 because the opener started.
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("hlasenie.rtf"), QString(), path(QStringLiteral("vystupy"))), 0);
    EXPECT_EQ(get(QStringLiteral("opened.txt")), path(QStringLiteral("VYSTUPY/hlasenie.rtf")).toUtf8());
}

// ShellOpenFile starts the document or program and returns true without waiting, so the effects
// are polled for; it returns false for a missing file or a program that cannot be found.
TEST_F(ShellTest, ShellOpenFileReturnsAtOnce)
{
    fakeOpener();
    put(QStringLiteral("zostava1.CSV"), "a;b");
    EXPECT_TRUE(SU::ShellOpenFile(path(QStringLiteral("ZOSTAVA1.csv"))));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(path(QStringLiteral("opened.txt"))); }));
    // opened.txt exists as soon as the script opens it for writing, before printf has written, so
    // its content is waited for separately.
    EXPECT_TRUE(waitFor([&] { return get(QStringLiteral("opened.txt")) == path(QStringLiteral("zostava1.CSV")).toUtf8(); }));

    // A program with parameters and a working folder: touch creates started inside dir.
    EXPECT_TRUE(SU::ShellOpenFile(QStringLiteral("/bin/sh"), QStringLiteral("-c \"touch started\""), dir.path()));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(path(QStringLiteral("started"))); }));

    EXPECT_FALSE(SU::ShellOpenFile(path(QStringLiteral("missing.pdf"))));
    EXPECT_FALSE(SU::ShellOpenFile(QStringLiteral("no-such-program-tarix")));
}

// No program of the desktop opens the document: the clerk is told so with its full path,
// whether the document was handed over (the opener's answer comes later) or waited for, and
// with the main window back in front. A document that did open says nothing.
TEST_F(ShellTest, ADocumentNoProgramOpensIsReportedWithItsFullPath)
{
    QStringList reported;
    SU::setOpenFailureReporter([&reported](const QString &text) { reported << text; });
    put(QStringLiteral("VYSTUPY/chyby1_200703.txt"), "x");
    const QString full = path(QStringLiteral("VYSTUPY/chyby1_200703.txt"));

    fakeOpener();
    EXPECT_TRUE(SU::ShellOpenFile(full));
    EXPECT_TRUE(waitFor([&] { return QFile::exists(path(QStringLiteral("opened.txt"))); }));
    // Time for the opener's end to be seen.
    for (QDeadlineTimer settle(300); !settle.hasExpired(); QThread::msleep(10))
        QCoreApplication::processEvents();
    // A document that did open must bring no report; the pause above lets the opener's end be
    // processed first.
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();

    openerWithoutPrograms();
    // A relative name with a lower-case folder: the report must carry the full path as found on
    // disk and begin with Súbor.
    EXPECT_TRUE(SU::ShellOpenFile(QStringLiteral("chyby1_200703.txt"), QString(), path(QStringLiteral("vystupy"))));
    // The report comes only after the opener has ended, through the event loop, so it is waited
    // for.
    ASSERT_TRUE(waitFor([&] { return !reported.isEmpty(); }));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(full)) << reported[0].toStdString();
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("Súbor "))) << reported[0].toStdString();

    QMainWindow window;
    window.show();
    SU::setMainWindowProvider([&window] { return &window; });
    bool shownWhenTold = false;
    // This reporter also records whether the window was visible at the moment of the report.
    SU::setOpenFailureReporter([&](const QString &text) {
        reported << text;
        shownWhenTold = window.isVisible();
    });
    // Still 0: the opener started, and its exit code 3 brings a report rather than a failure to
    // start.
    EXPECT_EQ(SU::ExecuteAndWait(full), 0);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_TRUE(reported[1].contains(full));
    EXPECT_TRUE(shownWhenTold);

    // No opener at all.
    qputenv("PATH", path(QStringLiteral("empty")).toUtf8());
    EXPECT_EQ(SU::ExecuteAndWait(full), -1);
    ASSERT_EQ(reported.size(), 3);
    EXPECT_TRUE(reported[2].contains(full));
}

// A window manager drops a hidden window's maximised state; the main window comes back
// maximised after the outside program, not at its normal size.
TEST_F(ShellTest, ExecuteAndWaitBringsTheMainWindowBackMaximised)
{
    QMainWindow window;
    window.resize(1024, 720);
    window.showMaximized();
    SU::setMainWindowProvider([&window] { return &window; });
    // What the window manager does to the hidden window.
    QTimer::singleShot(100, [&] { window.setWindowState(Qt::WindowNoState); });
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"sleep 0.3\"")), 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
}

TEST_F(ShellTest, ExecuteAndWaitFindsTheMainWindowByItself)
{
    // With no provider, ExecuteAndWait must still hide this window; the shot at 100 ms samples its
    // visibility in the middle of the run.
    SU::setMainWindowProvider(nullptr); // the window layer looks the main window up
    QMainWindow window;
    window.show();
    bool hidden = false;
    QTimer::singleShot(100, [&] { hidden = !window.isVisible(); });
    EXPECT_EQ(SU::ExecuteAndWait(QStringLiteral("/bin/sh"), QStringLiteral("-c \"sleep 0.3\"")), 0);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(window.isVisible());
}
