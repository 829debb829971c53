#include "platform/db/commit_journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <QtEndian>
#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarix::db {

namespace {

// ---- the guard --------------------------------------------------------------------------------

sqlite3_vfs g_guard;
sqlite3_vfs *g_base = nullptr;

// A look the guard refused: the folder journal being settled and the file it could not see.
struct RefusedLook {
    QString journal;
    QString file;
};
// The folder journal this thread opened last: a crash journal is opened before SQLite looks
// for the super-journal it names.
thread_local QString g_lastJournal;
thread_local std::optional<RefusedLook> g_refusedLook;

bool superJournalName(const char *path)
{
    const char *mj = path ? std::strstr(path, "-mj") : nullptr;
    if (!mj)
        return false;
    for (const char *next; (next = std::strstr(mj + 3, "-mj"));)
        mj = next;
    const char *digits = mj + 3;
    if (!*digits)
        return false;
    for (const char *c = digits; *c; ++c)
        if (!std::isxdigit(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

// Whether stat's failure says the file is not there (rather than that it cannot be seen).
bool notThere(int error) { return error == ENOENT || error == ENOTDIR; }

// A super-journal is readable by whoever may read its folder: another user settling one of
// its folders reads the list of journals in it.
void readableAsItsFolder(const char *path)
{
    struct stat folder;
    if (::stat(QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath()).constData(), &folder) != 0)
        return;
    ::chmod(path, S_IRUSR | S_IWUSR | (folder.st_mode & (S_IRGRP | S_IROTH)));
}

int guardedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    const int rc = g_base->xOpen(g_base, name, file, flags, outFlags);
    if (rc == SQLITE_OK && name) {
        if (flags & SQLITE_OPEN_MAIN_JOURNAL)
            g_lastJournal = QFile::decodeName(name);
        else if ((flags & SQLITE_OPEN_SUPER_JOURNAL) && (flags & SQLITE_OPEN_CREATE))
            readableAsItsFolder(name);
    }
    return rc;
}

// SQLite's own look takes a file it cannot see for a missing one: a crash journal whose
// super-journal lies in a folder this user may not enter would be taken as committed (the
// folder keeps the half of a commit that the other folders roll back). Such a look fails
// instead, and the folder is left as it is.
int guardedAccess(sqlite3_vfs *, const char *path, int flags, int *exists)
{
    const int rc = g_base->xAccess(g_base, path, flags, exists);
    if (rc != SQLITE_OK || flags != SQLITE_ACCESS_EXISTS || *exists)
        return rc;
    struct stat st;
    if (::stat(path, &st) == 0 || notThere(errno))
        return rc;
    g_refusedLook = RefusedLook{g_lastJournal, QFile::decodeName(path)};
    return SQLITE_IOERR_ACCESS;
}

// A super-journal that no journal names any more is deleted by whoever settled the last of
// its folders; one this user may not delete (another user's, in a folder that keeps files to
// their owners) stays for its owner's clean-up. Only the deletion at the commit point (the
// synced one) must succeed.
int guardedDelete(sqlite3_vfs *, const char *path, int syncDir)
{
    const int rc = g_base->xDelete(g_base, path, syncDir);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_DELETE_NOENT && !syncDir && superJournalName(path))
        return SQLITE_OK;
    return rc;
}

// ---- session files ----------------------------------------------------------------------------

// Whether a folder's rollback journal names this super-journal (the record SQLite appends
// at the journal's end: the name, its length, a checksum and the journal's magic number).
// A journal that is there but cannot be read is taken as naming it.
bool journalNamesSuperJournal(const QString &journal, const QByteArray &superJournal)
{
    static const QByteArray kMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) {
        struct stat st;
        return ::stat(QFile::encodeName(journal).constData(), &st) == 0 || !notThere(errno);
    }
    if (f.size() < 16 + superJournal.size())
        return false;
    f.seek(f.size() - 16);
    const QByteArray tail = f.read(16);
    if (tail.size() != 16 || tail.mid(8) != kMagic)
        return false;
    const qint64 length = qFromBigEndian<quint32>(tail.constData());
    if (length != superJournal.size())
        return false;
    f.seek(f.size() - 16 - length);
    return f.read(length) == superJournal;
}

// A super-journal is needed while one of the folders' journals it lists still names it;
// unreadable, it is kept.
bool superJournalNeeded(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray self = QFile::encodeName(path);
    for (const QByteArray &journal : f.readAll().split('\0'))
        if (!journal.isEmpty() && journalNamesSuperJournal(QFile::decodeName(journal), self))
            return true;
    return false;
}

// Another user's process counts too (kill answers EPERM for it).
bool processRuns(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

// The files of programs that ended without removing them: a session file goes, and its
// super-journal too once no folder's journal names it (SQLite needs it to settle the
// folders' unfinished commit, and only it).
void removeEndedSessions(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("session-*.db*")}, QDir::Files)) {
        bool ok = false;
        const qint64 pid = name.section(u'-', 1, 1).toLongLong(&ok);
        if (!ok || pid <= 0 || processRuns(pid))
            continue;
        const QString path = dir.filePath(name);
        if (name.endsWith(QLatin1String(".db")) || (isSuperJournalName(name) && !superJournalNeeded(path)))
            QFile::remove(path); // another user's file may stay
    }
}

QString ownSessionFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("tarix/sessions"));
}

// The folder exists (made now when missing) and this user may make files in it. A folder of
// the installation is made alone, with the permissions of the folder it is made in; the
// user's own one with its parents.
bool usableFolder(const QString &folder, bool ownFolder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (!QFileInfo(folder).isDir()) {
        if (ownFolder) {
            if (!QDir().mkpath(folder))
                return false;
        } else if (::mkdir(path.constData(), S_IRWXU) == 0) {
            struct stat parent;
            if (::stat(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), &parent) == 0)
                ::chmod(path.constData(), parent.st_mode & 07777);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    return ::access(path.constData(), W_OK | X_OK) == 0;
}

} // namespace

sqlite3_vfs *layOverDefaultFileSystem(sqlite3_vfs &layer, const char *name,
                                      const std::function<void(sqlite3_vfs &)> &replaceMethods)
{
    sqlite3_initialize();
    sqlite3_vfs *below = sqlite3_vfs_find(nullptr);
    layer = *below;
    layer.zName = name;
    layer.pNext = nullptr;
    replaceMethods(layer);
    sqlite3_vfs_register(&layer, 1);
    return below;
}

void installJournalGuard()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = layOverDefaultFileSystem(g_guard, "tarix_guard", [](sqlite3_vfs &guard) {
            guard.xOpen = &guardedOpen;
            guard.xAccess = &guardedAccess;
            guard.xDelete = &guardedDelete;
        });
    });
}

bool isSuperJournalName(const QString &path) { return superJournalName(QFile::encodeName(path).constData()); }

QString sessionMainFile(const QString &folder)
{
    const QString own = ownSessionFolder();
    QString chosen;
    if (!folder.isEmpty() && usableFolder(QDir::cleanPath(folder), false))
        chosen = QDir::cleanPath(folder);
    else if (!own.isEmpty() && usableFolder(own, true))
        chosen = own;
    else
        return {};
    removeEndedSessions(chosen);
    // Files an earlier run left in the user's own folder go too.
    if (chosen != own && !own.isEmpty() && QFileInfo(own).isDir())
        removeEndedSessions(own);
    return QDir(chosen).filePath(QStringLiteral("session-%1-%2.db")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

QString unsettledCommitText(const QString &folder, const QString &unreachableFile)
{
    return QStringLiteral("Priečinok %1 nie je možné otvoriť: program ukončený uprostred zápisu do viacerých "
                          "priečinkov v ňom zanechal nedokončený zápis. Či ho dokončiť, alebo vrátiť, určuje "
                          "súbor %2, ku ktorému tento používateľ nemá prístup, preto sa v priečinku nič "
                          "nezmenilo. Otvorte ho ako používateľ, pod ktorým program bežal, alebo požiadajte "
                          "správcu o prístup k priečinku %3.")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(unreachableFile),
             QDir::toNativeSeparators(QFileInfo(unreachableFile).absolutePath()));
}

std::optional<UnsettledCommitError> takeUnsettledCommit(int extendedCode)
{
    if (extendedCode != SQLITE_IOERR_ACCESS || !g_refusedLook)
        return std::nullopt;
    const RefusedLook look = *std::exchange(g_refusedLook, std::nullopt);
    const QString folder = QFileInfo(look.journal.isEmpty() ? look.file : look.journal).absolutePath();
    return UnsettledCommitError(unsettledCommitText(folder, look.file), folder, extendedCode);
}

void throwIfUnsettledCommit(int extendedCode)
{
    if (std::optional<UnsettledCommitError> e = takeUnsettledCommit(extendedCode))
        throw *e;
}

} // namespace tarix::db
