#pragma once
// What the SQL of a schema's dump may do before a restore runs it.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace tarix::core {

// The values a server session has of the settings that change how it reads SQL text
// (db::kSqlReadingSettings), by name.
using SessionSettings = QHash<QString, QString>;

// The values every connection of the program sets.
SessionSettings programSessionSettings();

// Why a session that reads SQL text otherwise than the check does may not run a restore;
// empty when it reads it alike.
QString sessionReadingProblem(const SessionSettings &session);

// Why the SQL a dump of `schema` makes may not run on a session of the settings `session`,
// in the clerk's words; empty when it may. The SQL is UTF-8 text, read a statement at a
// time: the check holds little beside it, whatever its size.
// It may hold only what the program's own backup of a schema writes, statement by statement:
// the restore's settings (the search path empty), the schema, its tables without defaults,
// checks or generated values, their rows as plain values, sequences, unique keys, indexes on
// columns, the trigger functions the program gives its tables (their bodies exactly as the
// program writes them) and triggers that run those or the program schema's change mark; and
// no name of another schema of the server (`otherSchemas`) beyond the program schema's types,
// collation and change mark. Anything else could run code with the rights of whoever
// restores (often the administrator) or of whoever later writes the restored tables. No
// setting that changes how the server reads what follows is set to another value than the
// program's own.
QString restoreSqlProblem(const QByteArray &sql, const QString &schema, const QStringList &otherSchemas,
                          const SessionSettings &session);

} // namespace tarix::core
