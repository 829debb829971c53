/*
 * Looks up the columns of a SqlResult by name and reads its cells with checks. Lookups ignore
 * case, and the first column with a given name wins. For plain value and text reads a missing name
 * throws DbError, while requireColumn throws FieldMissingError listing the columns the result has.
 */
#include "platform/db/sql_result.h"

#include "platform/db/db_error.h"
#include "platform/db/statement.h"

#include <stdexcept>

namespace tarix::db {

int SqlResult::columnIndex(const QString &name) const
{
    // With eight columns or fewer a linear scan is used and the hash is never built.
    if (m_columns.size() <= 8) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    if (m_byName.isEmpty())
        for (int i = int(m_columns.size()); i-- > 0;) // the first of a name wins
            m_byName.insert(m_columns[i].toCaseFolded(), i);
    return m_byName.value(name.toCaseFolded(), -1);
}

int SqlResult::checkedColumn(const QString &name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw DbError(QStringLiteral("Výsledok neobsahuje stĺpec %1").arg(name));
    return c;
}

int SqlResult::requireColumn(const QString &name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw FieldMissingError({name}, QStringLiteral("príkaze so stĺpcami %1").arg(m_columns.join(u", ")));
    return c;
}

int requireColumn(const Statement &statement, const QString &name)
{
    for (int c = 0, n = statement.columnCount(); c < n; ++c)
        if (statement.columnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw FieldMissingError({name}, QStringLiteral("príkaze %1").arg(statement.sql()));
}

QVariant SqlResult::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        throw std::out_of_range("SqlResult: row or column out of range");
    return m_rows[row][column];
}

QVariant SqlResult::value(int row, const QString &column) const { return value(row, checkedColumn(column)); }

QString SqlResult::text(int row, int column) const
{
    // value has already checked the row and column and thrown out_of_range if they were off, so
    // m_types.at only reads the type.
    return formatDisplay(value(row, column), m_types.at(column), QString());
}

QString SqlResult::text(int row, const QString &column) const { return text(row, checkedColumn(column)); }

} // namespace tarix::db
