// The folder store: each firm and each year is a folder under the network root holding one
// SQLite database. Copies are made with SQLite's online backup; a restore replaces the
// folder's files with those of the archive once the database it holds has been checked.
#include "core/firm_store.h"

#include "core/firm_opening.h"
#include "core/helpers/dialogs.h"
#include "platform/library_reasons.h"
#include "platform/db/db_health.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/shell/paths.h"
#include "platform/shell/shell_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace tarix::core {

using namespace detail;

namespace {

const QString kDatabaseFile = QString::fromLatin1(db::Session::kDatabaseFileName);

bool folderExists(const QString &path) { return QFileInfo::exists(shell::findCaseInsensitive(path)); }

// A consistent copy of a folder's database into `target` (a file): SQLite's online backup
// reads the whole database under one read lock, so another program's write is either all
// in the copy or not at all.
void copyDatabase(const QString &source, const QString &target)
{
    sqlite3 *src = nullptr;
    sqlite3 *dst = nullptr;
    // SQLite's own text goes to standard error; the clerk reads the kind of fault.
    auto fail = [&](int code, const char *libraryText) {
        logLibraryReason(QDir::toNativeSeparators(source), QString::fromUtf8(libraryText ? libraryText : sqlite3_errstr(code)));
        sqlite3_close_v2(src);
        sqlite3_close_v2(dst);
        QFile::remove(target);
        throw EMyError(QStringLiteral("Kópia databázy %1 sa nepodarila: %2.")
                           .arg(QDir::toNativeSeparators(source), sqliteReasonInWords(code)));
    };
    int rc = sqlite3_open_v2(source.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sqlite3_errmsg(src));
    sqlite3_busy_timeout(src, db::kDatabaseBusyWaitMs);
    rc = sqlite3_open_v2(target.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sqlite3_errmsg(dst));
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b)
        fail(sqlite3_errcode(dst), sqlite3_errmsg(dst));
    // A busy source is waited for as long as a write waits, then reported.
    for (int tries = 0; tries < 50; ++tries) {
        rc = sqlite3_backup_step(b, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(100);
    }
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        fail(rc, nullptr);
    sqlite3_close_v2(src);
    src = nullptr;
    if ((rc = sqlite3_close_v2(dst)) != SQLITE_OK)
        fail(rc, nullptr);
}

bool isJournal(const QString &name)
{
    return name.endsWith(QStringLiteral("-journal"), Qt::CaseInsensitive)
           || name.endsWith(QStringLiteral("-wal"), Qt::CaseInsensitive)
           || name.endsWith(QStringLiteral("-shm"), Qt::CaseInsensitive);
}

// Copies every file (not folder) of `source` into `target`; the database through a
// consistent copy, journals left out. Throws on the first failure.
void copyFiles(const QString &source, const QString &target)
{
    const QDir dir(source);
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (isJournal(fi.fileName()))
            continue;
        const QString dest = target + fi.fileName();
        if (fi.fileName().compare(kDatabaseFile, Qt::CaseInsensitive) == 0)
            copyDatabase(fi.absoluteFilePath(), dest);
        else
            ShellUtils::CopyFileTo(fi.absoluteFilePath(), dest);
    }
}

void reportUnusableArchive(const QString &archive, const QString &reason)
{
    MyConsts::Sprava_chyba(QStringLiteral("Archív %1 neobsahuje použiteľnú databázu (%2); obnova sa nevykonala.")
                               .arg(QDir::toNativeSeparators(archive), reason));
}

// Whether an unpacked archive holds a usable database with `headerTable`; reported when not.
bool usableArchive(const QString &archive, const QString &unpacked, const QString &headerTable)
{
    const db::DatabaseHealth health = db::checkFolderDatabase(unpacked, headerTable, 0);
    if (!health.ok())
        reportUnusableArchive(archive, health.reason);
    return health.ok();
}

bool restoreFolder(const QString &archive, const QString &target, const QString &headerTable,
                   const QString &safetyCopy)
{
    const auto safetyFill = [&](const QString &tmp) { copyFiles(target, tmp); };
    return restoreFromArchive(archive, safetyCopy, safetyFill, [&](const QString &unpacked) {
        if (!usableArchive(archive, unpacked, headerTable))
            return false;
        // No journal of the replaced database may be applied to the restored one.
        for (const QFileInfo &fi : QDir(target).entryInfoList(QDir::Files | QDir::Hidden))
            if (isJournal(fi.fileName()))
                QFile::remove(fi.absoluteFilePath());
        try {
            // What the archive holds replaces the target's files; its other files stay.
            for (const QFileInfo &fi : QDir(unpacked).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
                QString dest = shell::findCaseInsensitive(target + fi.fileName());
                ShellUtils::CopyFileTo(fi.absoluteFilePath(), dest);
            }
        } catch (const std::exception &e) {
            MyConsts::Sprava_chyba(errorText(e));
            return false;
        }
        return true;
    });
}

class FolderFirmStore : public FirmStore {
public:
    bool exists(const QString &folder) override { return folderExists(folder); }

    bool inUse(const QString &folder) override
    {
        const QString file = shell::findCaseInsensitive(folder + kDatabaseFile);
        if (!QFileInfo::exists(file))
            return false;
        // Another program that has the folder open, even while it does nothing.
        if (db::FolderPresence::held(file))
            return true;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return false;
        }
        sqlite3_busy_timeout(db, 200);
        // An exclusive lock is refused while any other connection reads or writes the file.
        const bool busy = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK;
        if (!busy)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        return busy;
    }

    bool copy(const QString &source, const QString &target, const QString &headerTable) override
    {
        bool ok = QDir().mkpath(target);
        if (ok) {
            try {
                copyFiles(shell::findCaseInsensitive(source), target);
            } catch (const std::exception &) {
                ok = false;
            }
        }
        // A copy without its header table is no firm or year: its folder goes, so that its
        // number or year stays free.
        ok = ok && db::tableExistsInFolder(target, headerTable);
        if (!ok)
            QDir(target).removeRecursively();
        return ok;
    }

    Outcome remove(const QString &folder, const QString &archive) override
    {
        const QString found = shell::findCaseInsensitive(folder);
        if (inUse(found))
            return Outcome::InUse;
        if (!archive.isEmpty() && !packContents([&](const QString &tmp) { copyFiles(found, tmp); }, archive))
            return Outcome::Failed;
        QString why;
        if (ShellUtils::ShellDeleteFile(withoutSlash(found), true, &why))
            return Outcome::Done;
        if (!why.isEmpty())
            throw EMyError(why);
        return Outcome::Failed;
    }

    // A folder without its table is skipped; one that cannot be read now (another program
    // writing past the wait, a damaged file) is reported, never silently left out.
    bool pack(const QString &folder, const QString &headerTable, const QString &archive, const QString &) override
    {
        const QString found = shell::findCaseInsensitive(folder);
        const db::DatabaseHealth h = db::checkFolderDatabase(found, headerTable);
        if (h.state == db::DatabaseState::Missing || (h.state == db::DatabaseState::Damaged && h.tableMissing))
            return true;
        if (!h.ok()) {
            MyConsts::Sprava_chyba(QStringLiteral("Databázu %1 nie je možné zálohovať: %2")
                                       .arg(QDir::toNativeSeparators(h.file), h.reason));
            return false;
        }
        return packContents([&](const QString &tmp) { copyFiles(found, tmp); }, archive);
    }

    // The name is read as the firm menu reads it, through a session of its own on the
    // unpacked copy.
    bool archivedFirmName(const QString &archive, const QString &headerTable, QString &name) override
    {
        name.clear();
        return unpackArchive(archive, [&](const QString &unpacked) {
            if (!usableArchive(archive, unpacked, headerTable))
                return false;
            db::Session copy;
            QString problem;
            if (readFirmName(copy, unpacked, name, &problem))
                return true;
            reportUnusableArchive(archive, problem);
            return false;
        });
    }

    Outcome restore(const QString &archive, const QString &folder, const QString &headerTable, const QString &,
                    const QString &safetyCopy) override
    {
        const QString target = shell::findCaseInsensitive(folder);
        if (inUse(target))
            return Outcome::InUse;
        return restoreFolder(archive, target, headerTable, safetyCopy) ? Outcome::Done : Outcome::Failed;
    }
};

} // namespace

std::unique_ptr<FirmStore> makeFolderFirmStore() { return std::make_unique<FolderFirmStore>(); }

} // namespace tarix::core
