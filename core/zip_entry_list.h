#pragma once
// The list of a backup archive's entries, read from the zip's central directory as unzip
// reads it, and what of it a restore refuses before anything is unpacked.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarix::core {

// What an archive's bytes list: its entries' names in the directory's order; or why it is
// refused. `damaged`: no directory the program can read (its end record, its records or a
// local header out of place, another count of records than the end record gives). Else
// `refused` names, in the clerk's words, an entry unzip would make otherwise than the list
// says or outside the folder: a link, a device or other special file, a name that leaves
// the folder, a name twice, a name another field would replace, encryption, zip64.
struct ZipEntryList {
    QStringList names;
    bool damaged = false;
    QString refused;
};
ZipEntryList readZipEntryList(const QByteArray &archive);

// The names in a zip archive's directory. Throws EMyError when the file is not a readable
// archive or holds what a restore refuses.
QStringList archiveEntries(const QString &zipFile);
// Whether an archive entry would land outside the folder it is unpacked into.
bool unsafeEntry(const QString &entry);

} // namespace tarix::core
