#pragma once
// What the files of the payroll's context share: the query over TARIX_DATA run once per
// record, the look-up of a column by name, and a copied deduction or task as a new
// payroll's copies keep it. Only the context's own files include this.
#include "payroll/dm_vyp_context.h"

#include "core/session.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <optional>
#include <utility>

namespace tarix::payroll::detail {

// The columns of a text generated from the same list its reader reads in order: none taken
// by name.
struct GeneratedColumns {
    explicit GeneratedColumns(const db::Statement &) {}
};

// A query of the program's dialect over tables of TARIX_DATA, run once per payroll record:
// rewritten once for the schema the alias is attached under, then run through the
// session's cached statements, its rows read column by column. `Columns` takes the numbers
// of the columns its reader reads by name from the prepared statement, once (a name the
// text does not return throws there, before any row is read); the reader finds them in
// columns().
template <typename Columns = GeneratedColumns>
class DataQuery {
public:
    explicit DataQuery(QString sql) : m_sql(std::move(sql)) {}

    template <typename RowFn>
    void run(db::Session &s, const db::Params &params, RowFn &&row)
    {
        const QString alias = core::kAliasData;
        const QString schema = s.schemaOf(alias);
        s.attach(alias);
        if (schema != m_schema || m_rewrite.sql.isEmpty()) {
            m_rewrite = s.rewrite(m_sql);
            m_schema = schema;
        }
        db::Session::Lease st(s, m_rewrite.sql);
        db::Session::bindParams(*st, m_rewrite, params);
        if (!m_columns)
            m_columns.emplace(*st);
        while (st->step())
            row(*st);
    }
    const Columns &columns() const { return *m_columns; }

private:
    QString m_sql;
    QString m_schema;
    db::SqlRewrite m_rewrite;
    std::optional<Columns> m_columns;
};

// The column of that name in a prepared statement (a missing one throws).
inline int column(const db::Statement &st, const char *name) { return db::requireColumn(st, QString::fromLatin1(name)); }

// The places of the calculation's fields among copiedDeductionColumns().
constexpr int kCopiedTyp = 0, kCopiedSuma = 9, kCopiedTypSumy = 10, kCopiedCount = 12;

// A standing deduction's copied columns as the copies keep them.
void addCopiedDeduction(CopiedRows &rows, db::Statement &st, int first);
// A task as a new payroll's piece-work item starts: count 0, the task's unit price.
void addCopiedTask(CopiedRows &rows, db::Statement &st, int first);

} // namespace tarix::payroll::detail
