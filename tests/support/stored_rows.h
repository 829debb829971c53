#pragma once
// Every column of every row a query returns, in its order, as the layer hands them over, and
// every row of the tables of a folder as text: for comparing what is stored before and after
// something that must change nothing.
#include "platform/db/session.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace tarix::test {

inline QList<QVariantList> storedRows(db::Session &s, const QString &sql, const db::Params &params = {})
{
    QList<QVariantList> rows;
    const db::SqlResult r = s.run(sql, params);
    for (int i = 0; i < r.rowCount(); ++i) {
        QVariantList row;
        for (int c = 0; c < r.columnCount(); ++c)
            row << r.value(i, c);
        rows << row;
    }
    return rows;
}

// Every row of every table of the alias's folder, one line each ("table: cell|cell|...",
// a null as "<null>"), sorted, so that two dumps compare whatever order the rows came in.
inline QStringList tableRows(db::Session &s, const QString &alias)
{
    QStringList all;
    for (const QString &table : s.tableNames(alias)) {
        const db::SqlResult r = s.run(QStringLiteral("select * from \":%1:%2\"").arg(alias, table));
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < r.columnCount(); ++c)
                cells << (r.isNull(i, c) ? QStringLiteral("<null>") : r.text(i, c));
            all << table + QStringLiteral(": ") + cells.join(u'|');
        }
    }
    all.sort();
    return all;
}

} // namespace tarix::test
