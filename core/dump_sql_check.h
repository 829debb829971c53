#pragma once
// What the SQL of a schema's dump may do before a restore runs it.
#include <QString>
#include <QStringList>

namespace tarix::core {

// Why the SQL a dump of `schema` makes may not run, in the clerk's words; empty when it may.
// It may only make the schema's objects and rows: statements of the kinds a dump of the
// program's schemas holds, settings of the restore itself, and no name of another schema
// of the server (`otherSchemas`) beyond the program schema's types, collation and the
// function that announces writes. A crafted archive whose entries all claim the schema
// would otherwise run what it likes with the clerk's rights.
QString restoreSqlProblem(const QString &sql, const QString &schema, const QStringList &otherSchemas);

} // namespace tarix::core
