#pragma once
// What the files of DataSet and of Table, its table-backed kind, share. Only they include this.
#include <QString>
#include <QStringList>

namespace tarix::db::detail {

// The names of a list of fields separated by semicolons, trimmed, blanks left out.
QStringList splitFields(const QString &s);

} // namespace tarix::db::detail
