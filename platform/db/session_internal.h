#pragma once
// What the files of Session share: SQLite connections set up and spoken to the layer's way,
// and the count that tells readers the attachments changed. Only the session's own files
// include this.
#include <QString>
#include <QtGlobal>

struct sqlite3;

namespace tarix::db::detail {

// Double-quoted tokens read as names only, extended result codes, the layer's collations.
void configureConnection(sqlite3 *db);

// Runs one or more statements; SQLite's errors as the layer's typed errors.
void execOn(sqlite3 *db, const QString &sql);

// The URI of a database file opened in the given mode ("rw", "ro").
QString databaseUri(const QString &file, const char *mode);

// The next attachment generation, unique across the sessions of the process.
quint64 nextAttachmentGeneration();

} // namespace tarix::db::detail
