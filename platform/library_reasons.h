#pragma once
// A library's reason for a failure in the clerk's words. The libraries (SQLite, the database
// server's client, Qt's files) explain a failure in English and in their own terms; the
// clerk reads the kind of fault in a Slovak phrase that can stand inside a sentence ("disk je
// plný"), and the library's own text goes to standard error for whoever looks after the
// files and the server.
#include <QFileDevice>
#include <QString>

namespace tarix {

// An SQLite result code (primary or extended): "databázu drží iný program", "štruktúra
// databázy je porušená", "disk je plný", ...
QString sqliteReasonInWords(int code);

// A database server's SQLSTATE ("53100", "08006", ...): "disk servera je plný", "spojenie so
// serverom sa prerušilo", ...; an unknown state "server príkaz odmietol".
QString serverReasonInWords(const QString &sqlState);

// What a failed file operation on `path` (a write when `writing`, else a read) meant: the
// folder or file missing, no right to it, read-only, the disk full, else that it could not be
// read or written (as `error` says). Looks at the file and its disk, since Qt's error codes
// do not tell these apart.
QString fileReasonInWords(QFileDevice::FileError error, const QString &path, bool writing);

// The sentence of a file that could not be written (or, `writing` false, opened to be read):
// "Súbor /a/b.pdf sa nedá zapísať: do priečinka alebo súboru nie je právo zapisovať." The
// file's own error text goes to standard error.
QString fileFailureText(const QFileDevice &file, const QString &path, bool writing);
// The same from a failure's kind and the library's (or a layer's) own text of it.
QString fileFailureText(const QString &path, QFileDevice::FileError error, const QString &libraryText, bool writing);

// The sentence of a temporary folder that could not be made, `libraryText` (QTemporaryDir's
// errorString) to standard error: "Nedá sa vytvoriť dočasný priečinok: disk je plný."
QString temporaryFolderFailureText(const QString &libraryText);

// Writes the library's own text of a failure to standard error, with what was being done.
void logLibraryReason(const QString &what, const QString &libraryText);

} // namespace tarix
