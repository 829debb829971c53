/*
 * Turns failures reported by SQLite, a database server and Qt's file classes into short Slovak
 * phrases, and builds whole Slovak sentences around a path from them. The phrase functions only
 * map codes or examine the file system. The sentence functions first pass the library's own text
 * to logLibraryReason, so the original wording reaches standard error while the caller gets the
 * Slovak sentence.
 */
#include "platform/library_reasons.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <sqlite3.h>

namespace tarix {

// Masks to the low byte, where SQLite keeps the primary code of an extended one, so every extended
// I/O error lands on the IOERR phrase. A code not listed, success codes included, gets the general
// phrase.
QString sqliteReasonInWords(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("databázu drží iný program");
    case SQLITE_NOTADB: return QStringLiteral("súbor nie je databáza");
    case SQLITE_CORRUPT: return QStringLiteral("štruktúra databázy je porušená");
    case SQLITE_CANTOPEN: return QStringLiteral("súbor sa nedá otvoriť");
    case SQLITE_READONLY: return QStringLiteral("databázu možno iba čítať");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("k súboru nie je prístup");
    case SQLITE_IOERR: return QStringLiteral("súbor sa nedá prečítať z disku");
    case SQLITE_FULL: return QStringLiteral("disk je plný");
    case SQLITE_NOMEM: return QStringLiteral("programu nestačí pamäť");
    case SQLITE_CONSTRAINT: return QStringLiteral("údaje porušujú pravidlo databázy");
    case SQLITE_ERROR: return QStringLiteral("databáza príkaz odmietla");
    default: return QStringLiteral("databáza sa nedá čítať");
    }
}

QString serverReasonInWords(const QString &sqlState)
{
    // Classes first where the whole class means one thing to the clerk.
    static const std::pair<const char16_t *, const char16_t *> kStates[] = {
        {u"53100", u"disk servera je plný"},
        {u"53200", u"serveru nestačí pamäť"},
        {u"53300", u"server má priveľa spojení"},
        {u"25006", u"server prijíma iba čítanie"},
        {u"42501", u"prihlásenie nemá potrebné právo"},
        {u"42P01", u"tabuľka na serveri neexistuje"},
        {u"3F000", u"schéma na serveri neexistuje"},
        {u"42703", u"v tabuľke chýba položka"},
        {u"57014", u"server príkaz zrušil"},
        {u"57P01", u"server sa vypína"},
        {u"XX001", u"údaje na serveri sú poškodené"},
        {u"XX002", u"údaje na serveri sú poškodené"},
        {u"55P03", u"údaje drží iný program"},
        {u"40P01", u"údaje drží iný program"},
        {u"40001", u"údaje drží iný program"},
        {u"08", u"spojenie so serverom sa prerušilo"},
        {u"23", u"údaje porušujú pravidlo databázy"},
        {u"22", u"údaje majú nesprávnu hodnotu"},
        {u"58", u"server nemá prístup k svojim súborom"},
    };
    // The first entry whose text begins the state wins, compared case-sensitively. 42P01 matches
    // its own entry, while 08006 falls to class 08. An empty or unlisted state gets the default
    // phrase.
    for (const auto &[state, words] : kStates)
        if (sqlState.startsWith(QStringView(state)))
            return QString::fromUtf16(words);
    return QStringLiteral("server príkaz odmietol");
}

// Examines the file system before the error code. The folder missing or not a folder comes first.
// For reading, it then checks for a missing or unreadable file. For writing, it checks for a
// read-only disk, no right to write the file (or the folder, when the file does not exist), or
// less than 1 MiB free. Only when none of these applies does error choose the phrase.
QString fileReasonInWords(QFileDevice::FileError error, const QString &path, bool writing)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("priečinok %1 neexistuje").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 nie je priečinok").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!writing) {
        // A dangling symbolic link is not reported as missing; it falls to the readability check.
        if (!file.exists() && !file.isSymLink())
            return QStringLiteral("súbor neexistuje");
        if (!file.isReadable())
            return QStringLiteral("k súboru nie je prístup");
    } else {
        const QStorageInfo disk(folder.absoluteFilePath());
        if (disk.isValid() && disk.isReadOnly())
            return QStringLiteral("disk je len na čítanie");
        if (file.exists() ? !file.isWritable() : !folder.isWritable())
            return QStringLiteral("do priečinka alebo súboru nie je právo zapisovať");
        if (disk.isValid() && disk.bytesAvailable() < qint64(1024) * 1024)
            return QStringLiteral("disk je plný");
    }
    switch (error) {
    case QFileDevice::ReadError: return QStringLiteral("súbor sa nedá prečítať");
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError: return QStringLiteral("súbor sa nedá otvoriť");
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError: return QStringLiteral("práca so súborom sa prerušila");
    default: return QStringLiteral("súbor sa nedá zapísať");
    }
}

QString fileFailureText(const QFileDevice &file, const QString &path, bool writing)
{
    return fileFailureText(path, file.error(), file.errorString(), writing);
}

QString fileFailureText(const QString &path, QFileDevice::FileError error, const QString &libraryText, bool writing)
{
    const QString shown = QDir::toNativeSeparators(path);
    logLibraryReason(shown, libraryText);
    return (writing ? QStringLiteral("Súbor %1 sa nedá zapísať: %2.") : QStringLiteral("Súbor %1 sa nedá otvoriť: %2."))
        .arg(shown, fileReasonInWords(error, path, writing));
}

QString temporaryFolderFailureText(const QString &libraryText)
{
    const QString temp = QDir::tempPath();
    logLibraryReason(QDir::toNativeSeparators(temp), libraryText);
    // A name inside the folder, so that the folder itself is what is looked at.
    return QStringLiteral("Nedá sa vytvoriť dočasný priečinok: %1.")
        .arg(fileReasonInWords(QFileDevice::WriteError, QDir(temp).filePath(QStringLiteral("tarix")), true));
}

// An empty library text logs nothing.
void logLibraryReason(const QString &what, const QString &libraryText)
{
    if (!libraryText.isEmpty())
        qWarning("%s: %s", qUtf8Printable(what), qUtf8Printable(libraryText));
}

} // namespace tarix
