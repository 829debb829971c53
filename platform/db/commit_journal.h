#pragma once
// What keeps a commit over several folders atomic for every user of those folders.
//
// SQLite commits the attached databases of one connection together through a journal of the
// whole commit (the super-journal): a list of the folders' own journals, written beside the
// connection's main database and deleted at the commit point. A program killed before that
// point leaves each folder a crash journal that names the super-journal. Whoever opens such
// a folder next rolls it back while the super-journal exists, and takes the commit as done
// when it does not. Two things follow:
//  - the connection's main database lives where every user of the data can see the
//    super-journal (sessionMainFile: a folder of the installation beside the data folders,
//    its permissions those of the folder it is made in);
//  - a super-journal that may exist but cannot be seen (a folder this user may not enter) is
//    never taken for a missing one. Every SQLite connection of the program goes through a
//    file-system layer (installJournalGuard) that fails such an opening instead: the folder
//    stays exactly as the killed program left it until a user who can see the super-journal
//    opens it, and the clerk reads UnsettledCommitError naming the folder.
#include "platform/db/db_error.h"

#include <QString>

#include <functional>
#include <optional>

struct sqlite3_vfs;

namespace tarix::db {

// Puts the guard below every SQLite connection the process opens from now on (it becomes
// the default file system of SQLite, over the one that was the default). Once per process;
// the session and the database checks call it before they open anything.
void installJournalGuard();

// Makes `layer` SQLite's default file system: a copy of the default named `name`, with the
// methods `replaceMethods` puts in; a replaced method reaches the one below through the
// file system returned. `layer` must outlive every connection.
sqlite3_vfs *layOverDefaultFileSystem(sqlite3_vfs &layer, const char *name,
                                      const std::function<void(sqlite3_vfs &)> &replaceMethods);

// A new file name for a session's own main database in `folder` (made when missing, with the
// permissions of the folder it is made in, so that the users who may write beside it may
// write there too); empty `folder`: the user's own data folder (tarix/sessions). A folder
// that cannot be made or written falls back to the user's own one; empty when neither can
// be used (the session then keeps its main database in memory, and a commit over several
// folders is not atomic). Files that ended programs left there go first: a session file
// once its program is gone, a super-journal once no folder's journal names it (a journal
// this user cannot read is taken as naming it); a file this user may not delete stays.
QString sessionMainFile(const QString &folder);

// Whether a name is one SQLite gives a super-journal ("<main database>-mj" and hex digits).
bool isSuperJournalName(const QString &path);

// The text of an opening the guard refused: the folder whose journal could not be settled
// and the file whose existence this user cannot see.
QString unsettledCommitText(const QString &folder, const QString &unreachableFile);

// After SQLite failed with SQLITE_IOERR_ACCESS: the error of the look the guard refused on
// this thread since the last such call (it is taken), if any.
std::optional<UnsettledCommitError> takeUnsettledCommit(int extendedCode);
// The same, thrown.
void throwIfUnsettledCommit(int extendedCode);

} // namespace tarix::db
