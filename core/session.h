#pragma once
// The program's database session and its aliases.
#include "core/helpers/app_paths.h"

#include <memory>

namespace tarix::db {
class Session;
}

namespace tarix::core {

inline constexpr const char *kAliasComm = "TARIX_COMM";
inline constexpr const char *kAliasData = "TARIX_DATA";
inline constexpr const char *kAliasDatx = "TARIX_DATX";
inline constexpr const char *kAliasPriv = "TARIX_PRIV";

// Creates the process-wide session with the start-up aliases: TARIX_COMM on the common
// folder, TARIX_DATA on "DATA01", TARIX_PRIV on the private folder. TARIX_DATX does not
// exist until a firm is opened. With a database server's connection string the session
// runs there, each folder being its schema (database_server.h); on the folders its own
// main database lives in the installation's session folder (AppPaths::sessionFolder).
void openStartupSession(const AppPaths &paths, const QString &serverConninfo = {});

// A session made as start-up makes it (the same backend and session folder), not yet the
// program's: for code that needs the session before start-up hands it over.
std::unique_ptr<db::Session> makeStartupSession(const AppPaths &paths, const QString &serverConninfo = {});
// Makes a session made beforehand the program's, with the start-up aliases, as
// openStartupSession does with its own; the caller keeps it alive until closeSession() or
// another start-up session takes its place.
void adoptStartupSession(db::Session &session, const AppPaths &paths);

// The process-wide session; throws when start-up has not created it.
db::Session &session();

// Closes every table and detaches every database, then ends the session.
void closeSession();

} // namespace tarix::core
