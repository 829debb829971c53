// Damaged, busy and read-only firm databases: the firm stays in the menu, marked, and
// opening it names the file and the reason; the program never ends without a word.
#include "core/dm_all.h"
#include "platform/db/session.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/forms/startup.h"
#include "core/helpers/messages.h"
#include "core/helpers/parameters.h"
#include "core/module_registry.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/installation.h"
#include "support/scripted_test.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_start.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <sqlite3.h>
#include <thread>

using namespace tarix;

namespace {

// A second program holding the database with BEGIN EXCLUSIVE until `holdMs` passed or the
// holder is destroyed.
class ExclusiveHolder {
public:
    // Starts the holder thread and blocks until that thread reports whether it took the exclusive
    // lock, so the test never starts the program before the lock is in place.
    ExclusiveHolder(const QString &file, int holdMs)
    {
        // The promise carries the lock result from the holder thread back to the constructor; it
        // is moved into the lambda so the thread alone sets it.
        std::promise<bool> locked;
        auto ready = locked.get_future();
        m_thread = std::thread([this, file, holdMs, p = std::move(locked)]() mutable {
            sqlite3 *db = nullptr;
            // ok is true only if both the open and BEGIN EXCLUSIVE succeed; the thread then waits
            // out its time whatever the result.
            bool ok = sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK
                      && sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            // Set before the waiting loop, so the constructor's get() returns as soon as the lock
            // is taken, not after holdMs.
            p.set_value(ok);
            // The deadline counts from the moment the lock was reported: 700 ms in the waited-for
            // test, 60000 ms in the busy test.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdMs);
            // Polls every 10 ms, so after the destructor sets m_release the lock is given up
            // within about one sleep.
            while (!m_release && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // COMMIT ends the exclusive transaction before the connection closes.
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        // Blocks until the thread's set_value above.
        m_locked = ready.get();
    }
    // Releasing and joining here bounds the lock by the holder's scope; the 60000 ms holder is
    // therefore let go at the end of its test.
    ~ExclusiveHolder()
    {
        m_release = true;
        m_thread.join();
    }
    bool locked() const { return m_locked; }

private:
    // Atomic because the test thread writes it and the holder thread reads it in its loop.
    std::atomic<bool> m_release{false};
    // True only if the holder thread reported a successful BEGIN EXCLUSIVE.
    bool m_locked = false;
    std::thread m_thread;
};

// Cuts or extends the file in place: half its size gives the truncated case, 0 the empty one. A
// failed ASSERT here returns only from this helper.
void resizeFile(const QString &file, qint64 size)
{
    QFile f(file);
    ASSERT_TRUE(f.resize(size)) << file.toStdString();
}

// Replaces the first 100 bytes, SQLite's database header, with 'x' while keeping the file's
// length; the write reaches the file when QFile is destroyed.
void overwriteHeader(const QString &file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(100, 'x'));
}

// Each test gets a freshly installed demo installation in inst, and the shared parameters are
// reset after it.
class DamagedDb : public test::ProgramStartTest<> {
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        inst.install();
    }
    void TearDown() override
    {
        // Ends any program the test left running, then resets the global parameters to a
        // default-constructed value so the next test does not inherit them.
        stop();
        MyConsts::Parametre().fill(MyConsts::Parameter{});
        test::ProgramStartTest<>::TearDown();
    }

    // The program's start-up with its own wiring, as app/main.cpp makes it.
    core::TFormMain *start(const QString &folder = {})
    {
        const core::StartupHooks hooks = test::wiredHooks();
        // An empty folder means the fixture's own installation; cases with their own installation
        // pass its path.
        return test::startWithLogin(folder.isEmpty() ? inst.path() : folder, hooks);
    }
    void stop()
    {
        test::endStartedProgram();
    }
    // The database of firm 1, the file the firm tests damage, lock or make read-only.
    QString firmDb() const { return inst.firmFolder(1) + "/tarix.db"; }

    // Triggers the year item of the first firm; no dialog may come up (the opening fails
    // before the cost-centre and period dialogs).
    void openYear(core::TFormMain &main, int year)
    {
        // value(0) gives null when the menu is empty, which the next assert catches rather than
        // crashing.
        QAction *firm = main.openFirmMenu()->actions().value(0);
        ASSERT_TRUE(firm && firm->menu());
        QAction *item = nullptr;
        // Matches the item by its text against the year as a number, e.g. 2007 against "2007".
        for (QAction *a : firm->menu()->actions())
            if (a->text() == QString::number(year))
                item = a;
        ASSERT_NE(item, nullptr) << year;
        // Any dialog that appears fails the test and is closed, so trigger() can return and the
        // test goes on.
        test::whileDialogs([&] { item->trigger(); }, [](QWidget *w) {
            ADD_FAILURE() << "a dialog while opening an unusable firm: " << w->objectName().toStdString();
            w->close();
        });
    }

    // Joins all error messages into one text so the checks below can search it with contains.
    QString errors() const { return scripted.messages(ui::MessageKind::Error).join('\n'); }

    test::Installation inst;
};

} // namespace

TEST_F(DamagedDb, DamagedFirmStaysInTheMenuAndOpeningItNamesFileAndReason)
{
    // Each case damages the file at the given path and names the Slovak reason the opening must
    // show.
    struct Case {
        const char *name;
        std::function<void(const QString &file)> damage;
        const char *reason;
    } cases[] = {
        {"truncated", [](const QString &f) { resizeFile(f, QFileInfo(f).size() / 2); }, "skrátený"},
        {"header overwritten", overwriteHeader, "súbor nie je databáza"},
        // A table's definition that SQLite cannot read back: its reason is told in words.
        {"a table's definition damaged",
         [](const QString &f) {
             // sqlOn takes the firm's folder; writable_schema lets the stored definition of table
             // zam be rewritten so it no longer parses.
             test::sqlOn(QFileInfo(f).path(), "PRAGMA writable_schema = ON; "
                                              "UPDATE sqlite_master SET sql = replace(sql, 'CREATE TABLE', 'CREATE TABLF') "
                                              "WHERE lower(name) = 'zam'");
         },
         "štruktúra databázy je porušená"},
        {"empty file", [](const QString &f) { resizeFile(f, 0); }, "prázdny"},
        {"directory in its place",
         [](const QString &f) {
             // Removes the database and puts a directory of the same name in its place.
             ASSERT_TRUE(QFile::remove(f));
             ASSERT_TRUE(QDir().mkpath(f));
         },
         "priečinok"},
        {"firm header table dropped",
         [](const QString &f) { test::sqlOn(QFileInfo(f).path(), "DROP TABLE inf"); },
         "chýba tabuľka INF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh installation per case, so damage from one case cannot carry into the next.
        test::Installation own; // each case from the shipped rows
        own.install();
        const QString file = own.firmFolder(1) + "/tarix.db";
        c.damage(file);
        // Clears earlier events so the messages checked below come only from this case's start.
        scripted.clearEvents();

        core::TFormMain *main = start(own.path());
        ASSERT_NE(main, nullptr) << errors().toStdString();
        const auto firms = main->openFirmMenu()->actions();
        ASSERT_EQ(firms.size(), 1);
        // An unreadable firm is listed by its folder with a marker, where a readable one shows its
        // stored name, "DEMO STAV, s.r.o. 01".
        EXPECT_EQ(firms[0]->text(), "DATA01 – poškodená databáza");
        // Start-up said nothing of the firm: the menu shows it.
        EXPECT_FALSE(scripted.messages().join('\n').contains("DATA01")) << errors().toStdString();

        openYear(*main, 2007);
        // 0 means no firm is open; the successful openings in the other tests give 1.
        EXPECT_EQ(core::openedFirm().firm, 0);
        const QString shown = errors();
        // The message names the absolute path in the platform's native separators.
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains("poškodená")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.reason))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(Msg(65193))) << shown.toStdString();
        // SQLite's own English is not shown to the clerk.
        for (const char *english : {"database", "malformed", "TABLF", "syntax"})
            EXPECT_FALSE(shown.contains(QString::fromLatin1(english))) << shown.toStdString();

        // Each case ends its program so the next case starts with none running.
        stop();
    }
}

TEST_F(DamagedDb, FirmLockedForAMomentIsWaitedForAndOpens)
{
    // A lock held for 700 ms, which this test expects the start-up to wait out so the firm opens
    // normally.
    ExclusiveHolder holder(firmDb(), 700);
    ASSERT_TRUE(holder.locked());
    core::TFormMain *main = start();
    ASSERT_NE(main, nullptr) << errors().toStdString();
    const auto firms = main->openFirmMenu()->actions();
    ASSERT_EQ(firms.size(), 1);
    EXPECT_EQ(firms[0]->text(), "DEMO STAV, s.r.o. 01");
    test::openFirmFromMenu(*main, 2007, 7);
    EXPECT_EQ(core::openedFirm().firm, 1);
    // (test_core lacks the tables of the layers above the core: those are reported apart.)
    EXPECT_FALSE(errors().contains("DATA01")) << errors().toStdString();
    EXPECT_FALSE(errors().contains("používa iný program")) << errors().toStdString();
}

TEST_F(DamagedDb, FirmLockedPastTheWaitIsMarkedBusyNotMissing)
{
    // A lock held far longer than the start-up waits; the holder's destructor releases it when the
    // test ends.
    ExclusiveHolder holder(firmDb(), 60000);
    ASSERT_TRUE(holder.locked());
    // Without the firm the program would end with "no database found".
    core::TFormMain *main = start();
    ASSERT_NE(main, nullptr) << errors().toStdString();
    const auto firms = main->openFirmMenu()->actions();
    ASSERT_EQ(firms.size(), 1);
    // A locked firm gets the busy marker, not the damaged one, and stays in the menu instead of
    // being treated as missing.
    EXPECT_EQ(firms[0]->text(), "DATA01 – databáza je obsadená");

    openYear(*main, 2007);
    EXPECT_EQ(core::openedFirm().firm, 0);
    const QString shown = errors();
    EXPECT_TRUE(shown.contains("používa iný program")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(QFileInfo(firmDb()).absoluteFilePath())));
    // A lock is not reported as damage.
    EXPECT_FALSE(shown.contains("poškodená")) << shown.toStdString();
}

TEST_F(DamagedDb, DamagedYearIsReportedAndStaysInTheMenu)
{
    // Only the 2007 year database is damaged; the firm's database and the other years stay intact.
    overwriteHeader(inst.yearFolder(2007) + "/tarix.db");
    core::TFormMain *main = start();
    ASSERT_NE(main, nullptr) << errors().toStdString();
    // A damaged year gives a start-up warning naming its folder, not an error that ends the
    // program.
    const auto warnings = scripted.messages(ui::MessageKind::Warning).join('\n');
    EXPECT_TRUE(warnings.contains("ROK2007")) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains("súbor nie je databáza")) << warnings.toStdString();
    EXPECT_FALSE(warnings.contains("file is not a database")) << warnings.toStdString();

    const auto firms = main->openFirmMenu()->actions();
    ASSERT_EQ(firms.size(), 1);
    QStringList years;
    for (QAction *a : firms[0]->menu()->actions())
        years << a->text();
    // The damaged year stays listed among all five years.
    EXPECT_EQ(years, (QStringList{"2004", "2005", "2006", "2007", "2008"}));

    openYear(*main, 2007);
    EXPECT_EQ(core::openedFirm().firm, 0);
    const QString shown = errors();
    EXPECT_TRUE(shown.contains("ROK2007")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("poškodená")) << shown.toStdString();
    // The other years still open.
    test::openFirmFromMenu(*main, 2006, 7);
    EXPECT_EQ(core::openedFirm().firm, 1);
}

TEST_F(DamagedDb, ADroppedOrChangedTableIsNamedWithItsFileWithoutSql)
{
    const struct {
        const char *name;
        const char *change;
        const char *said;
    } cases[] = {
        {"a table dropped", "DROP TABLE firma.zp_univ", "tabuľka neexistuje"},
        {"a column renamed", "ALTER TABLE firma.zp_univ RENAME COLUMN X1 TO X1_stary",
         "v tabuľke chýba položka X1; databáza je poškodená alebo z inej verzie programu"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::Installation damaged;
        damaged.install();
        {
            db::Session change;
            change.setAlias(QStringLiteral("FIRMA"), damaged.firmFolder(1));
            change.attach(QStringLiteral("FIRMA"));
            change.executeRaw(QString::fromUtf8(c.change));
        }
        scripted.clearEvents();
        core::TFormMain *main = start(damaged.path());
        ASSERT_NE(main, nullptr) << errors().toStdString();
        openYear(*main, 2007);
        EXPECT_EQ(core::openedFirm().firm, 0);
        const QString shown = errors();
        // The message gives the file, then the table in parentheses as Zp_univ, though the change
        // names it zp_univ.
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(damaged.firmFolder(1) + "/tarix.db") + " (tabuľka Zp_univ"))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.said))) << shown.toStdString();
        // No SQL text may reach the clerk.
        EXPECT_FALSE(shown.contains("select", Qt::CaseInsensitive)) << shown.toStdString();
        stop();
    }
}

TEST_F(DamagedDb, ReadOnlyFirmOrYearIsRefusedAtOpeningWithASlovakMessage)
{
    // The opening writes to both: the firm's data and the year's parameters (its upgrades).
    for (const QString &db : {firmDb(), inst.yearFolder(2007) + "/tarix.db"}) {
        SCOPED_TRACE(db.toStdString());
        scripted.clearEvents();
        // Read permission for everyone and write for no one: the file stays readable, so the firm
        // is listed under its own name.
        ASSERT_TRUE(QFile::setPermissions(db, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        core::TFormMain *main = start();
        ASSERT_NE(main, nullptr) << errors().toStdString();
        // Readable: listed under its own name.
        EXPECT_EQ(main->openFirmMenu()->actions().value(0)->text(), "DEMO STAV, s.r.o. 01");

        openYear(*main, 2007);
        EXPECT_EQ(core::openedFirm().firm, 0);
        const QString shown = errors();
        EXPECT_TRUE(shown.contains("len na čítanie")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(QFileInfo(db).absoluteFilePath())));
        EXPECT_FALSE(shown.contains("insert", Qt::CaseInsensitive)) << shown.toStdString();
        // Restores the owner's write permission, so each pass leaves exactly one file read-only
        // and the installation can be removed afterwards.
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        stop();
    }
}
