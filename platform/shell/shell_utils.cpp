#include "platform/shell/shell_utils.h"

#include "platform/shell/file_errors.h"
#include "platform/shell/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarix::ShellUtils {

namespace {

constexpr qint64 kCopyBlock = 8192;

QString systemError(int error) { return QString::fromLocal8Bit(::strerror(error)); }

// Makes a folder of the trash (and those above it) for this user only, as the trash and
// base-directory conventions of the desktop ask. Empty, or why it cannot be made.
QString makePrivateFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return {};
    if (!QDir().mkpath(folder))
        return QStringLiteral("priečinok %1 sa nedá vytvoriť").arg(QDir::toNativeSeparators(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return {};
}

dev_t deviceOf(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// Renames without ever replacing what has the new name (a plain rename would replace an
// empty folder or a file of another item of the trash); 0, or the system's error number.
int renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: the name was free a moment ago.
    struct stat st = {};
    if (::lstat(target.constData(), &st) == 0)
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// The trash a path goes into: the user's own in the data home when the path is on its
// device, else the one of the path's volume (topdir/.Trash-uid); `topdir` is set for the
// latter, whose info files name the path relative to it. Empty, with `why`, when the
// user's own trash cannot be made: then nothing is trashed anywhere else either.
QString trashFor(const QString &path, QString &topdir, QString &why)
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    const QString home = dataHome + QStringLiteral("/Trash");
    topdir.clear();
    const QStringList homeFolders{dataHome, home, home + QStringLiteral("/files"), home + QStringLiteral("/info")};
    for (const QString &folder : homeFolders)
        if (why = makePrivateFolder(folder); !why.isEmpty())
            return {};
    if (deviceOf(home) == deviceOf(path))
        return home;
    topdir = QStorageInfo(QFileInfo(path).absolutePath()).rootPath();
    if (topdir.isEmpty() || deviceOf(topdir) != deviceOf(path)) {
        why = QStringLiteral("priečinok %1 je na inom disku ako kôš používateľa").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const QString volume = QDir(topdir).filePath(QStringLiteral(".Trash-%1").arg(::getuid()));
    const QStringList volumeFolders{volume, volume + QStringLiteral("/files"), volume + QStringLiteral("/info")};
    for (const QString &folder : volumeFolders)
        if (why = makePrivateFolder(folder); !why.isEmpty())
            return {};
    return volume;
}

// Moves a file or folder into the desktop's trash (the freedesktop.org trash): its info
// file, written first under a name no other item of the trash has, says where it was and
// when it went; then the item is renamed into the trash, never copied. Empty, or why it
// stayed where it is.
QString moveToTrash(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString topdir, why;
    const QString trash = trashFor(absolute, topdir, why);
    if (trash.isEmpty())
        return QStringLiteral("Kôš nie je k dispozícii: %1").arg(why);
    const QString origin = topdir.isEmpty() ? absolute : QDir(topdir).relativeFilePath(absolute);
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    const QByteArray info =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(origin, "/") + "\nDeletionDate=" + when.toUtf8() + "\n";
    const QString base = QFileInfo(absolute).fileName();
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1.%2").arg(base).arg(n);
        const QString target = trash + QStringLiteral("/files/") + name;
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        QFile infoFile(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
        if (!infoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (infoFile.exists())
                continue;
            return QStringLiteral("Do koša %1 sa nedá zapisovať: %2")
                .arg(QDir::toNativeSeparators(trash), infoFile.errorString());
        }
        const bool written = infoFile.write(info) == info.size() && infoFile.flush();
        const QString writeError = infoFile.errorString();
        infoFile.close();
        if (!written) {
            infoFile.remove();
            return QStringLiteral("Do koša %1 sa nedá zapisovať: %2").arg(QDir::toNativeSeparators(trash), writeError);
        }
        const int error = renameWithoutReplacing(absolute, target);
        if (error == 0)
            return {};
        infoFile.remove();
        // Another program took the name meanwhile: the next one.
        if (error == EEXIST || error == ENOTEMPTY)
            continue;
        return QStringLiteral("%1 sa nedá presunúť do koša %2: %3")
            .arg(QDir::toNativeSeparators(absolute), QDir::toNativeSeparators(trash), systemError(error));
    }
    return QStringLiteral("Kôš %1 už nemá voľné meno pre %2.").arg(QDir::toNativeSeparators(trash), base);
}

} // namespace

bool ShellDeleteFile(const QString &name, bool toRecycleBin, QString *why)
{
    if (why)
        why->clear();
    if (name.trimmed().isEmpty())
        return false;
    const QString path = shell::findCaseInsensitive(name);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    if (QDir::cleanPath(info.absoluteFilePath()) == QDir::rootPath())
        return false;
    // Not Qt's moveToTrash: without the data home's folder it moves the item into the
    // current folder's "files" and reports success.
    if (toRecycleBin) {
        const QString problem = moveToTrash(path);
        if (why)
            *why = problem;
        return problem.isEmpty();
    }
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool FileHasAttributes(const QString &name, int bits)
{
    const QFileInfo info(shell::findCaseInsensitive(name));
    if (!info.exists())
        return false;
    int attributes = 0;
    if (!(info.permissions() & QFileDevice::WriteOwner))
        attributes |= kAttributeReadOnly;
    if (info.fileName().startsWith(QLatin1Char('.')))
        attributes |= kAttributeHidden;
    if (info.isDir())
        attributes |= kAttributeDirectory;
    return (attributes & bits) == bits;
}

void CopyFileTo(const QString &source, const QString &destination)
{
    QFile in(shell::findCaseInsensitive(source));
    if (!QFileInfo(in.fileName()).isFile() || !in.open(QIODevice::ReadOnly))
        throw shell::EFileOpenError(source);

    QString target = QFileInfo(shell::findCaseInsensitive(destination)).absoluteFilePath();
    if (QFileInfo(target).isDir())
        target = QDir(target).filePath(QFileInfo(in.fileName()).fileName());

    // The copy is written beside the target and renamed over it at the end: a failed copy
    // keeps the earlier file, and copying a file onto itself cannot destroy it.
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        throw shell::EFileCreateError(target);

    QByteArray buffer(kCopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), kCopyBlock);
        if (got < 0) {
            out.cancelWriting();
            throw shell::EReadError(source);
        }
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got) {
            out.cancelWriting();
            throw shell::EWriteError(target);
        }
    }
    if (!out.commit())
        throw shell::EWriteError(target);
}

} // namespace tarix::ShellUtils
