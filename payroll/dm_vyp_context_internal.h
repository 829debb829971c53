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
#include <vector>

namespace tarix::payroll::detail {

// A query of the program's dialect over tables of TARIX_DATA, run once per payroll record:
// rewritten once for the schema the alias is attached under, then run through the
// session's cached statements, its rows read column by column. `Columns` takes the numbers
// of the columns its reader reads by name from the prepared statement, once (a name the
// text does not return throws there, before any row is read); the reader finds them in
// columns().
template <typename Columns>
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

// The employee's columns readColumnList put at the end of a statement, their names checked
// once when it is prepared; read in order from `first`.
template <bool withCard>
struct EmployeeList {
    explicit EmployeeList(const db::Statement &st) : first(EmployeeCard::firstReadColumn(st, withCard)) {}
    int first;
};

// The counts of an employee's children a new record's defaults take, over Deti: those that
// lower the contributions (reducingInsurance), those of the tax bonus (bonus) and those the child
// allowance is paid for (pd).
const QString &childCountsSql();
struct ChildCountColumns {
    explicit ChildCountColumns(const db::Statement &st)
        : reducingInsurance(column(st, "zniz")), bonus(column(st, "bonus")), pd(column(st, "pd"))
    {
    }
    int reducingInsurance, bonus, pd;
};
inline void takeChildCounts(NewEmployee &n, db::Statement &st, const ChildCountColumns &c)
{
    n.childrenReducingInsurance = db::variantToInteger(st.column(c.reducingInsurance));
    n.childrenForBonus = db::variantToInteger(st.column(c.bonus));
    n.childrenPd = db::variantToInteger(st.column(c.pd));
}

// copiedDeductionColumns() one by one, and as many blanks (for the rows of a union that
// copy nothing).
const QStringList &copiedDeductionNames();
const QString &copiedDeductionBlanks();

// A standing deduction's copied columns and a task's (ukid, hodnota) in a statement.
struct CopiedColumns {
    explicit CopiedColumns(const db::Statement &st);
    std::vector<int> deduction; // copiedDeductionColumns(), in their order
    int typ, suma, sumType, ukid, hodnota;
};

// A standing deduction's copied columns as the copies keep them.
void addCopiedDeduction(CopiedRows &rows, db::Statement &st, const CopiedColumns &c);
// A task as a new payroll's piece-work item starts: count 0, the task's unit price.
void addCopiedTask(CopiedRows &rows, db::Statement &st, const CopiedColumns &c);

} // namespace tarix::payroll::detail
