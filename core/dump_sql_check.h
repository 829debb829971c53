#pragma once
// What the SQL of a schema's dump may do before a restore runs it.
#include <QString>
#include <QStringList>

namespace tarix::core {

// Why the SQL a dump of `schema` makes may not run, in the clerk's words; empty when it may.
// It may hold only what the program's own backup of a schema writes, statement by statement:
// the restore's settings (the search path empty), the schema, its tables without defaults,
// checks or generated values, their rows as plain values, sequences, unique keys, indexes on
// columns, the trigger functions the program gives its tables (their bodies exactly as the
// program writes them) and triggers that run those or the program schema's change mark; and
// no name of another schema of the server (`otherSchemas`) beyond the program schema's types,
// collation and change mark. Anything else could run code with the rights of whoever
// restores (often the administrator) or of whoever later writes the restored tables.
QString restoreSqlProblem(const QString &sql, const QString &schema, const QStringList &otherSchemas);

} // namespace tarix::core
