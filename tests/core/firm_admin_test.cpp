// Firm administration on a temporary installation: adding and deleting firms, backups and
// restores through a scripted archiver (which may hand the work to the real zip and unzip),
// and the next year's parameter folder.
#include "core/firm_admin.h"
#include "core/firm_store.h"
#include "core/helpers/messages.h"
#include "core/period_rules.h"
#include "firm_fixture.h"
#include "platform/db/db_health.h"
#include "support/write_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <thread>

using namespace tarix;

namespace {

// One archiver run as the hook saw it: the program name and its parameter string exactly as
// passed. Tests check the order and count of these.
struct Call {
    QString program;
    QString parameters;
};

// Each test gets a fresh installation from SetUp. Archiver and firm-menu hooks are replaced with
// recording ones. TearDown undoes both the environment change and the hooks before the base
// fixture's teardown.
class FirmAdmin : public firmtest::FirmFixture {
protected:
    // Installs with these options and opens year 2007. FirmAdminOldYears overrides this with an
    // older range of years.
    void SetUp() override { open({true, 2007, 2007}, 2007); }
    void TearDown() override
    {
        // savedDataHome was read when the fixture was built, before open changed the variable. A
        // null value means it was unset then, so it is unset again rather than set to empty.
        if (savedDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
        // The hooks installed by open capture this fixture, so they are replaced with empty ones
        // before the fixture goes away.
        core::setArchiver({});
        core::setFirmAdminSteps({});
        firmtest::FirmFixture::TearDown();
    }

    // The variable is set before install and the hooks only after the reopen. Installing and
    // opening therefore never reach the recording archiver or the menu counter.
    void open(const core::InstallationOptions &options, int year)
    {
        // A deleted firm goes into a trash of the test's own, never the user's.
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        install(options);
        ASSERT_TRUE(reopen(year));
        // Each archiver run is recorded; the real programs do the work unless a status is scripted.
        core::setArchiver([this](const QString &program, const QString &parameters, const QString &folder) {
            // Every run is recorded before the status is decided, so scripted failures appear in
            // calls too.
            calls.push_back({program, parameters});
            // Keyed by program name. For example, scriptedStatus["zip"] = 12 makes each zip run
            // return 12 without running zip, while unzip still runs for real.
            if (scriptedStatus.contains(program))
                return scriptedStatus.value(program);
            return core::runArchiver(program, parameters, folder);
        });
        // The closing is the core's own; only the firm menu's rebuilding is counted.
        core::FirmAdminSteps steps;
        // menus counts rebuilds of the firm menu. Adding a firm or creating a year is expected to
        // bump it by exactly one.
        steps.vytvor_menu_firiem = [this] { ++menus; };
        core::setFirmAdminSteps(steps);
        // Drops the questions and messages produced while installing and opening, so each test
        // sees only its own.
        scripted.clearEvents();
    }

    // Tests call this after operations that leave the databases closed, as backUp does.
    bool reopen(int year) { return openFirm(year, 3); }

    // Root plus DATA, the number zero-padded to two digits, and a trailing slash. For example,
    // firm(3) gives root() + "DATA03/" and firm(41) gives "DATA41/".
    QString firm(int n) const { return root() + QStringLiteral("DATA%1/").arg(n, 2, 10, QLatin1Char('0')); }
    bool exists(const QString &path) const { return QFileInfo::exists(path); }

    // A temporary folder that goes away with the fixture, taking anything moved to the trash with
    // it.
    QTemporaryDir dataHome;
    // A default member initializer, so it captures the value before open overwrites the variable.
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    std::vector<Call> calls;
    // Exit statuses returned instead of running the program, per program name; a name not present
    // runs for real.
    QHash<QString, int> scriptedStatus;
    int menus = 0;
};

// A zip archive holding empty stored entries of the given names (enough for its directory);
// its end record counting `endCount` entries when not -1, its last entry made on Unix with
// the file mode `lastMode` when not 0.
QByteArray zipOf(const QStringList &names, int endCount = -1, quint32 lastMode = 0)
{
    // local collects local headers with their names, and central collects the central directory
    // records. The archive is local, then central, then the end record.
    QByteArray local, central;
    // Zip fields are little-endian, so bytes are appended low first.
    auto u16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray &b, quint32 v) { u16(b, quint16(v & 0xffff)); u16(b, quint16(v >> 16)); };
    for (const QString &n : names) {
        const QByteArray name = n.toUtf8();
        // The entry's local header offset is taken before writing it; its central record points
        // back to it.
        const quint32 offset = quint32(local.size());
        // A local header signature, version 10, no flags, method 0 (stored), zero time and date.
        // CRC and both sizes are zero, so every entry is empty.
        u32(local, 0x04034b50); u16(local, 10); u16(local, 0); u16(local, 0); u16(local, 0); u16(local, 0);
        u32(local, 0); u32(local, 0); u32(local, 0); u16(local, quint16(name.size())); u16(local, 0);
        local += name;
        // Compared by text, so an earlier entry sharing the last entry's name also gets the mode.
        const quint32 mode = n == names.last() ? lastMode : 0;
        // 0x0314 as "version made by" means host 3 (Unix) with version 20. That makes readers take
        // the high half of the external attributes as a Unix mode.
        u32(central, 0x02014b50); u16(central, mode ? 0x0314 : 20); u16(central, 10); u16(central, 0); u16(central, 0);
        u16(central, 0); u16(central, 0); u32(central, 0); u32(central, 0); u32(central, 0);
        u16(central, quint16(name.size())); u16(central, 0); u16(central, 0); u16(central, 0); u16(central, 0);
        // The mode goes into the high 16 bits. For example, 020666 (a character device, read-write
        // for all) is 0x21B6, stored as 0x21B60000.
        u32(central, mode << 16); u32(central, offset);
        central += name;
    }
    QByteArray end;
    // With -1 the real count is written. zipOf({"tarix.db", "zam.db"}, 1) writes two central
    // records but an end record saying 1; a test expects this mismatch to be refused as
    // unreadable.
    const quint16 count = quint16(endCount < 0 ? names.size() : endCount);
    u32(end, 0x06054b50); u16(end, 0); u16(end, 0); u16(end, count); u16(end, count);
    // The central directory starts right after the local part, so its offset is local.size().
    u32(end, quint32(central.size())); u32(end, quint32(local.size())); u16(end, 0);
    return local + central + end;
}

// Creates missing parent folders. WriteOnly truncates, so an existing archive is overwritten.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// A year archive is z, month and day, then com; a firm archive is z, month and day, d, and a
// two-digit firm number. For example, 5 March with firm 3 gives z0305d03.
TEST(FirmAdminNames, ArchivesAreNamedByMonthAndDay)
{
    const QDate march5(2007, 3, 5);
    EXPECT_EQ(core::yearBackupName(march5), "z0305com");
    EXPECT_EQ(core::firmBackupName(march5, 3), "z0305d03");
    EXPECT_EQ(core::firmBackupName(QDate(2007, 12, 24), 41), "z1224d41");
}

// "..x" passes because only a whole ".." component leaves the folder. Backslashes count as
// separators, and a leading slash, backslash or drive prefix counts as outside.
TEST(FirmAdminNames, EntriesLeavingTheFolderAreDangerous)
{
    const struct Case {
        const char *entry;
        bool bad;
    } cases[] = {{"tarix.db", false}, {"sub/a.txt", false}, {"..x", false}, {"../x", true},
                 {"a/../../x", true}, {"/etc/x", true},     {"\\x", true},  {"C:x", true},
                 {"a\\..\\x", true}};
    for (const Case &c : cases)
        EXPECT_EQ(core::unsafeEntry(c.entry), c.bad) << c.entry;
}

// Firm 1 comes with the installation and DATA03 is made by hand, so the first free number is 2.
// Answering no returns 0, and the next free number, 4, stays unmade.
TEST_F(FirmAdmin, AddingAFirmTakesTheFirstFreeNumberAndCopiesTheTemplate)
{
    QDir().mkpath(firm(3));
    scripted.answerYes(Msg(65103));
    EXPECT_EQ(core::addFirm(), 2);
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65136, 2)});
    EXPECT_TRUE(db::tableExistsInFolder(firm(2), "Inf"));
    EXPECT_EQ(menus, 1);

    scripted.answerNo(Msg(65103));
    EXPECT_EQ(core::addFirm(), 0);
    EXPECT_FALSE(exists(firm(4)));
}

// Lowercase "data05" with no database in it still counts as firm 5.
TEST_F(FirmAdmin, AFolderSessionKeepsItsFirmsAndYearsInFolders)
{
    const std::unique_ptr<core::FirmStore> store = core::firmStore();
    EXPECT_TRUE(store->exists(firm(1)));
    EXPECT_TRUE(store->exists(root() + "COMMON/ROK2007/"));
    EXPECT_FALSE(store->exists(firm(5)));
    // A folder holds the number whatever the case of its name, database or not.
    QDir().mkpath(root() + "data05");
    EXPECT_TRUE(store->exists(firm(5)));
}

// Folders 2 to 99 plus the installed firm 1 take every two-digit number, so adding returns 0 with
// an error.
TEST_F(FirmAdmin, NinetyNineFirmsLeaveNoNumber)
{
    for (int n = 2; n <= 99; ++n)
        QDir().mkpath(firm(n));
    scripted.answerYes(Msg(65103));
    EXPECT_EQ(core::addFirm(), 0);
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65137)});
}

// The copy fails, reports the same error as having no free number, and leaves no DATA02 behind.
TEST_F(FirmAdmin, AFailedCopyLeavesTheNumberFree)
{
    // A template without its database gives no firm header.
    ASSERT_TRUE(QFile::rename(root() + "DATA/tarix.db", root() + "template.db"));
    scripted.answerYes(Msg(65103));
    EXPECT_EQ(core::addFirm(), 0);
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65137)});
    EXPECT_FALSE(exists(firm(2)));
}

// Firm 1 is the open one, so its deletion is refused with an error and its folder stays.
TEST_F(FirmAdmin, TheOpenFirmIsNeverDeletedAndAnotherGoesAfterTwoQuestions)
{
    EXPECT_FALSE(core::Zrusenie_firmy(1, "DEMO STAV, s.r.o. 01"));
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65141)});
    EXPECT_TRUE(exists(firm(1)));

    scripted.answerYes(Msg(65103));
    ASSERT_EQ(core::addFirm(), 2);
    scripted.clearEvents();
    // No to the second question keeps it.
    scripted.answerYes(Msg(65138, QStringLiteral("Nová 02"))).answerNo(Msg(65165, QStringLiteral("firmu Nová 02")));
    EXPECT_FALSE(core::Zrusenie_firmy(2, "Nová 02"));
    EXPECT_TRUE(exists(firm(2)));

    QTemporaryDir trash;
    qputenv("XDG_DATA_HOME", trash.path().toUtf8());
    // Unnamed answers accept whatever the two questions say. The trash is this temporary folder,
    // not the fixture's.
    scripted.answerYes().answerYes();
    EXPECT_TRUE(core::Zrusenie_firmy(2, "Nová 02"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(exists(firm(2)));
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information).last(), Msg(65139, QStringLiteral("Nová 02")));
}

// Two zip runs with -j: the year archive into ZALOHA/ROK2007, then firm 1's folder contents. Zip
// adds the .zip the file checks expect. Afterwards no database is open and no firm is current.
TEST_F(FirmAdmin, ABackupArchivesTheYearAndEveryFirmUnderTheDaysNames)
{
    scripted.answerYes();
    EXPECT_TRUE(core::backUp(QDate(2007, 3, 5)));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, "zip");
    EXPECT_TRUE(calls[0].parameters.startsWith("-j \"" + root() + "ZALOHA/ROK2007/z0305com\" \""))
        << calls[0].parameters.toStdString();
    EXPECT_TRUE(calls[1].parameters.startsWith("-j \"" + root() + "ZALOHA/z0305d01\" \""));
    EXPECT_TRUE(calls[1].parameters.endsWith("/*\""));
    EXPECT_TRUE(exists(root() + "ZALOHA/ROK2007/z0305com.zip"));
    EXPECT_TRUE(exists(root() + "ZALOHA/z0305d01.zip"));
    // The databases stay closed.
    EXPECT_FALSE(core::DM().TINF_.isActive());
    EXPECT_EQ(core::openedFirm().firm, 0);
}

TEST_F(FirmAdmin, AFailedArchiverIsReported)
{
    // Every zip run reports status 12. Two errors are expected, the first naming the status.
    scriptedStatus["zip"] = 12;
    scripted.answerYes();
    EXPECT_FALSE(core::backUp(QDate(2007, 3, 5)));
    ASSERT_EQ(scripted.messages(ui::MessageKind::Error).size(), 2);
    EXPECT_TRUE(scripted.messages(ui::MessageKind::Error).first().contains("12"));
}

// Each transaction in the writer sets centres 1 and 2 to the same n<i>. A consistent copy
// therefore restores equal names, which the end of the test checks.
TEST_F(FirmAdmin, ABackupTakenWhileAnotherProgramWritesRestoresAConsistentFirm)
{
    const QString before = one("select count(*) from zam").toString();
    // Another program renames both centres in one transaction, again and again.
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    const QByteArray file = (firm(1) + "tarix.db").toUtf8();
    std::thread writer([&] {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // A direct SQLite connection to the firm's file, separate from the test's session. The
        // busy timeout makes it wait up to 5000 ms on the backup's lock instead of failing at
        // once.
        db::registerCollations(db);
        sqlite3_busy_timeout(db, 5000);
        for (int i = 0; !stop; ++i) {
            const QByteArray sql = QStringLiteral("begin immediate; update Cis_vm set NAZOV = 'n%1' where ID = 1; "
                                                  "update Cis_vm set NAZOV = 'n%1' where ID = 2; commit;")
                                       .arg(i)
                                       .toUtf8();
            // A failed exec can leave the transaction open. Rolling back lets the next begin
            // immediate start cleanly.
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
                ++writes;
            else
                sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
            // A clerk's program pauses between saves, however briefly.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        sqlite3_close_v2(db);
    });
    // Waiting for three committed writes ensures the backup starts while writing is under way.
    while (writes < 3)
        std::this_thread::yield();
    scripted.answerYes();
    const bool backedUp = core::backUp(QDate(2007, 3, 5));
    // The writer is stopped and joined before any ASSERT. An early return would otherwise destroy
    // a joinable thread and terminate the program.
    stop = true;
    writer.join();
    ASSERT_TRUE(backedUp) << scripted.messages().join('\n').toStdString();
    // The firm was archived although the other program kept writing.
    ASSERT_TRUE(exists(root() + "ZALOHA/z0305d01.zip"));

    // The firm changes afterwards, then comes back from the archive.
    ASSERT_TRUE(reopen(2007));
    // Removes every zam row, so only the restore can bring the count back.
    s().execute("delete from \":tarix_data:zam\"");
    // A journal left beside the firm's database must not be applied to the restored one.
    writeFile(firm(1) + "tarix.db-journal", QByteArray(512, '\x01'));
    // The dialog gets the archive, then yes. The restore is expected to drop the stray journal and
    // first save the current firm as SKLAD/bkp0001.zip, the first number as none existed.
    scripted.answerFile(root() + "ZALOHA/z0305d01.zip").answerYes();
    ASSERT_TRUE(core::restoreBackup()) << scripted.messages().join('\n').toStdString();
    EXPECT_FALSE(exists(firm(1) + "tarix.db-journal"));
    EXPECT_TRUE(exists(root() + "SKLAD/bkp0001.zip"));
    ASSERT_TRUE(reopen(2007));
    EXPECT_EQ(one("select count(*) from zam").toString(), before);
    EXPECT_EQ(one("select NAZOV from \":tarix_data:cis_vm\" where ID = 1").toString(),
              one("select NAZOV from \":tarix_data:cis_vm\" where ID = 2").toString());
}

TEST_F(FirmAdmin, AnArchiveOfAnotherFirmRestoresIntoTheOpenOne)
{
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 5)));
    // Renamed as if it came from firm 3, while firm 1 stays open.
    ASSERT_TRUE(QFile::rename(root() + "ZALOHA/z0305d01.zip", root() + "ZALOHA/z0305d03.zip"));
    ASSERT_TRUE(reopen(2007));
    s().execute("update \":tarix_data:inf\" set NAZOV = 'Zmenená'");
    scripted.clearEvents();
    // A name that breaks the rule opens the dialog again.
    writeFile(root() + "ZALOHA/zaloha.zip", "x");
    // After the open firm's question, the second one names the archive's firm.
    scripted.answerFile(root() + "ZALOHA/zaloha.zip").answerFile(root() + "ZALOHA/z0305d03.zip").answerYes().answerYes();
    // Exactly two questions are expected, the second naming firm 03 and the open firm 01. The data
    // lands in firm 1, restoring its name, and no DATA03 appears.
    ASSERT_TRUE(core::restoreBackup());
    ASSERT_EQ(scripted.questions().size(), 2);
    EXPECT_TRUE(scripted.questions()[1].contains("firmy číslo 03 „DEMO STAV, s.r.o.“, nie otvorenej firmy číslo 01"))
        << scripted.questions()[1].toStdString();
    ASSERT_TRUE(reopen(2007));
    EXPECT_EQ(one("select NAZOV from \":tarix_data:inf\"").toString(), "DEMO STAV, s.r.o.");
    EXPECT_FALSE(exists(firm(3)));
}

TEST_F(FirmAdmin, SafetyCopiesNumberUpwardAndAFailedOneStopsTheRestore)
{
    // bkp0001 already exists, so the next safety copy must be bkp0002.
    writeFile(root() + "SKLAD/bkp0001.zip", "old");
    writeFile(root() + "ZALOHA/z0305d01.zip", zipOf({"tarix.db"}));
    // The safety copy's zip fails with 2, so the restore stops after that single call without
    // unpacking.
    scriptedStatus["zip"] = 2;
    scripted.answerFile(root() + "ZALOHA/z0305d01.zip").answerYes();
    EXPECT_FALSE(core::restoreBackup());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, "zip");
    EXPECT_TRUE(calls[0].parameters.startsWith("-j \"" + root() + "SKLAD/bkp0002\" "))
        << calls[0].parameters.toStdString();
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error).size(), 1);
    // Nothing was unpacked: the firm is as it was.
    EXPECT_TRUE(db::tableExistsInFolder(firm(1), "Zam"));
}

TEST_F(FirmAdmin, AnArchiveUnzipWouldUnpackOtherwiseThanItsListSaysIsRefusedBeforeUnpacking)
{
    // A link made by the real zip: unpacked, the restore would copy the file it points to.
    QTemporaryDir src;
    writeFile(src.filePath("heslo.txt"), "what the clerk may read");
    ASSERT_TRUE(QFile::link(src.filePath("heslo.txt"), src.filePath("tarix.db")));
    QDir().mkpath(root() + "ZALOHA");
    // -y stores the symbolic link itself rather than the file it points to. Zip writes
    // src/link.zip.
    ASSERT_EQ(core::runArchiver("zip", "-j -y \"" + src.filePath("link") + "\" \"" + src.filePath("tarix.db") + "\"", root()), 0);
    QFile link(src.filePath("link.zip"));
    ASSERT_TRUE(link.open(QIODevice::ReadOnly));
    const struct Case {
        const char *name;
        QByteArray archive;
        const char *said;
    } cases[] = {
        {"a link", link.readAll(), "obsahuje odkaz na iný súbor (tarix.db)"},
        {"a name leaving the folder", zipOf({"tarix.db", "../x"}), "obsahuje položku mimo priečinka (../x)"},
        {"a device", zipOf({"tarix.db", "zam.db"}, -1, 020666), "obsahuje zariadenie alebo iný osobitný súbor (zam.db)"},
        {"central records beyond its end record's count", zipOf({"tarix.db", "zam.db"}, 1), "nie je čitateľný zip archív"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        scripted.clearEvents();
        // The same archive path is reused for every case. Each restore must fail with one error
        // containing the expected phrase and without any unzip run.
        writeFile(root() + "ZALOHA/z0305d01.zip", c.archive);
        scripted.answerFile(root() + "ZALOHA/z0305d01.zip").answerYes();
        EXPECT_FALSE(core::restoreBackup());
        const QStringList errors = scripted.messages(ui::MessageKind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains(QString::fromUtf8(c.said))) << errors.first().toStdString();
        // Nothing was unpacked: the firm is as it was.
        for (const Call &call : calls)
            EXPECT_NE(call.program, "unzip");
        // The entry ../x unpacked in firm 1's folder would land at root()+"x".
        EXPECT_FALSE(exists(root() + "x"));
        EXPECT_TRUE(db::checkFolderDatabase(firm(1), "Inf").ok());
        // Reopens so the next case starts from an open firm.
        ASSERT_TRUE(reopen(2007));
    }
}

TEST_F(FirmAdmin, ARestoreShortOfMemoryTellsTheClerkSoAndChangesNothing)
{
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 5)));
    ASSERT_TRUE(reopen(2007));
    s().execute("update \":tarix_data:inf\" set NAZOV = 'Po zálohe'");
    // The unpacking runs out of memory.
    core::setArchiver([](const QString &program, const QString &parameters, const QString &folder) {
        if (program == "unzip")
            throw std::bad_alloc();
        return core::runArchiver(program, parameters, folder);
    });
    scripted.clearEvents();
    scripted.answerFile(root() + "ZALOHA/z0305d01.zip").answerYes();
    EXPECT_FALSE(core::restoreBackup());
    const QStringList errors = scripted.messages(ui::MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("sa nevykonala: Na počítači nie je dosť voľnej pamäte.")) << errors.first().toStdString();
    ASSERT_TRUE(reopen(2007));
    // The name written after the backup survives, showing that nothing was restored.
    EXPECT_EQ(one("select NAZOV from \":tarix_data:inf\"").toString(), "Po zálohe");
}

TEST_F(FirmAdmin, AnArchiveWithoutAFirmDatabaseIsRefused)
{
    QTemporaryDir src;
    writeFile(src.filePath("readme.txt"), "not a firm");
    QDir().mkpath(root() + "ZALOHA");
    // A real archive, built with the real zip, that holds only readme.txt and no firm database.
    ASSERT_EQ(core::runArchiver("zip", "-j \"" + root() + "ZALOHA/z0305d01\" \"" + src.path() + "/*\"",
                                      root()),
              0);
    scripted.answerFile(root() + "ZALOHA/z0305d01.zip").answerYes();
    EXPECT_FALSE(core::restoreBackup());
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error).size(), 1);
    EXPECT_TRUE(db::checkFolderDatabase(firm(1), "Inf").ok());
    // Refused with one error. The firm's database still checks as sound and the stray file was not
    // unpacked into it.
    EXPECT_FALSE(exists(firm(1) + "readme.txt"));
}

// Creates the year after the open 2007. It adds COMMON/ROK2008 with Cis_par, reports the folder
// with native separators, and rebuilds the menu once.
TEST_F(FirmAdmin, TheNextYearIsCopiedFromTheOpenOne)
{
    scripted.answerYes(Msg(65119, "2008"));
    ASSERT_TRUE(core::createYear());
    EXPECT_TRUE(db::tableExistsInFolder(root() + "COMMON/ROK2008/", "Cis_par"));
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information),
              QStringList{Msg(65117, 2008, QDir::toNativeSeparators(root() + "COMMON/ROK2008/"))});
    EXPECT_EQ(menus, 1);
}

class FirmAdminOldYears : public FirmAdmin {
protected:
    // Opens 2005 in an installation whose options run to 2006, so the next year already exists.
    void SetUp() override { open({true, 2005, 2006}, 2005); }
};

TEST_F(FirmAdminOldYears, AnExistingNextYearIsRefused)
{
    scripted.answerYes(Msg(65119, QStringLiteral("2006")));
    EXPECT_FALSE(core::createYear());
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65116, QStringLiteral("2006"))});
    // The refusal comes before anything is closed.
    EXPECT_TRUE(core::DM().TINF_.isActive()); // nothing was closed
}

TEST_F(FirmAdmin, AFirmAnotherProgramIsWritingIsNeitherDeletedNorRestored)
{
    scripted.answerYes(Msg(65103));
    ASSERT_EQ(core::addFirm(), 2);
    scripted.clearEvents();
    {
        // The lock lasts 1500 ms, within this block only. Both questions are answered yes, yet
        // deletion is refused with one error naming the firm.
        test::WriteLock lock(firm(2), std::chrono::milliseconds(1500), "update \":tarix_data:inf\" set nazov = nazov");
        scripted.answerYes().answerYes();
        EXPECT_FALSE(core::Zrusenie_firmy(2, "Nová 02"));
    }
    EXPECT_TRUE(exists(firm(2)));
    ASSERT_EQ(scripted.messages(ui::MessageKind::Error).size(), 1);
    EXPECT_TRUE(scripted.messages(ui::MessageKind::Error).first().contains("Nová 02"));

    scripted.clearEvents();
    writeFile(root() + "ZALOHA/z0305d01.zip", zipOf({"tarix.db"}));
    {
        test::WriteLock lock(firm(1), std::chrono::milliseconds(1500), "update \":tarix_data:inf\" set nazov = nazov");
        scripted.answerFile(root() + "ZALOHA/z0305d01.zip").answerYes();
        EXPECT_FALSE(core::restoreBackup());
    }
    // With firm 1 locked the restore stops before any archiver run, so not even a safety copy is
    // made.
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(scripted.messages(ui::MessageKind::Error).size(), 1);
    EXPECT_TRUE(scripted.messages(ui::MessageKind::Error).first().startsWith("Firmu DEMO STAV, s.r.o. 01 práve používa"))
        << scripted.messages(ui::MessageKind::Error).first().toStdString();
}

TEST_F(FirmAdmin, AFirmAnotherProgramHasOpenButLeavesIdleIsNotDeleted)
{
    scripted.answerYes(Msg(65103));
    ASSERT_EQ(core::addFirm(), 2);
    scripted.clearEvents();
    {
        // Another program's session with the firm attached, reading and writing nothing.
        db::Session other;
        other.setAlias(QStringLiteral("TARIX_DATA"), firm(2));
        other.attach(QStringLiteral("TARIX_DATA"));
        EXPECT_TRUE(core::databaseInUse(firm(2)));
        scripted.answerYes().answerYes();
        EXPECT_FALSE(core::Zrusenie_firmy(2, "Nová 02"));
        EXPECT_TRUE(exists(firm(2)));
        EXPECT_EQ(scripted.messages(ui::MessageKind::Error).size(), 1);
    }
    // Once that program has closed it, the firm goes.
    EXPECT_FALSE(core::databaseInUse(firm(2)));
    scripted.clearEvents();
    scripted.answerYes().answerYes();
    EXPECT_TRUE(core::Zrusenie_firmy(2, "Nová 02"));
    EXPECT_FALSE(exists(firm(2)));
}

TEST_F(FirmAdmin, BackupAndSafetyFoldersAreFoundWhateverTheCaseOfTheirNames)
{
    // Mixed and lowercase folders made beforehand are used as found, and no uppercase twins are
    // created beside them.
    QDir().mkpath(root() + "Zaloha/rok2007");
    QDir().mkpath(root() + "sklad");
    scripted.answerYes();
    ASSERT_TRUE(core::backUp(QDate(2007, 3, 5)));
    EXPECT_TRUE(exists(root() + "Zaloha/rok2007/z0305com.zip"));
    EXPECT_TRUE(exists(root() + "Zaloha/z0305d01.zip"));
    EXPECT_FALSE(exists(root() + "ZALOHA"));

    ASSERT_TRUE(reopen(2007));
    scripted.answerFile(root() + "Zaloha/z0305d01.zip").answerYes();
    ASSERT_TRUE(core::restoreBackup());
    // The safety copy goes into the existing lowercase sklad as bkp0001.
    EXPECT_TRUE(exists(root() + "sklad/bkp0001.zip"));
    EXPECT_FALSE(exists(root() + "SKLAD"));
}
