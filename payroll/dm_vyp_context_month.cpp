// The new payrolls of one month read ahead for a run without typing: every employee's
// entry (what a new record looks at, with the rows its copies take) in a few statements.
#include "payroll/dm_vyp_context.h"
#include "payroll/dm_vyp_context_internal.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace tarix::payroll {

using detail::addCopiedDeduction;
using detail::addCopiedTask;
using detail::column;
using detail::DataQuery;

namespace {

// The columns of the month's reads: each keyed by the employee's code_emp.
struct EmployeeColumns {
    explicit EmployeeColumns(const db::Statement &st)
        : codeEmp(column(st, "code_emp")), vystup(column(st, "vystup")), employee(st)
    {
    }
    int codeEmp, vystup;
    detail::EmployeeList<true> employee;
};

struct PayrollCountColumns {
    explicit PayrollCountColumns(const db::Statement &st) : codeEmp(column(st, "code_emp")), pocet(column(st, "pocet")) {}
    int codeEmp, pocet;
};

struct ChildrenColumns {
    explicit ChildrenColumns(const db::Statement &st) : codeEmp(column(st, "code_emp")), counts(st) {}
    int codeEmp;
    detail::ChildCountColumns counts;
};

struct SumsColumns {
    explicit SumsColumns(const db::Statement &st)
        : codeEmp(column(st, "code_emp")), wageSum(column(st, "sum_n_mzda")), hoursSum(column(st, "sum_hodina"))
    {
    }
    int codeEmp, wageSum, hoursSum;
};

// The copies' sources and the month's stored rows, told apart by `rowKind`.
struct DetailColumns {
    explicit DetailColumns(const db::Statement &st)
        : rowKind(column(st, "druh")), codeEmp(column(st, "code_emp")), codeNumb(column(st, "code_numb")), copied(st)
    {
    }
    int rowKind, codeEmp, codeNumb;
    detail::CopiedColumns copied;
};

} // namespace

// ---- the new payrolls of a month, read ahead ----------------------------------------------

MonthNewPayrolls::Stamp MonthNewPayrolls::Stamp::now(db::Session &s)
{
    static const QString aliasData = QString::fromLatin1(core::kAliasData);
    static const QString deti = QStringLiteral("deti"), vyp = QStringLiteral("vyp");
    Stamp t;
    t.marks = DetailMarks::now(s);
    const QString data = s.schemaOf(aliasData);
    t.writesChildren = s.writesTo(data, deti);
    t.writesVyp = s.writesTo(data, vyp);
    return t;
}

void MonthNewPayrolls::clear()
{
    m_read = false;
    m_held = false;
    m_entries.clear();
}

std::optional<NewEmployee> MonthNewPayrolls::take(db::Session &s, const Request &r, int codeNumb, int codeEmp)
{
    if (!m_read) {
        m_read = true;
        load(s, r);
    }
    if (!m_held || !(r == m_request))
        return std::nullopt;
    if (!(Stamp::now(s) == m_stamp)) {
        clear();
        m_read = true;
        return std::nullopt;
    }
    const auto it = m_entries.find(codeEmp);
    if (it == m_entries.end() || it->employee.Code_numb != codeNumb)
        return std::nullopt;
    NewEmployee n = std::move(*it);
    m_entries.erase(it);
    return n;
}

void MonthNewPayrolls::posted(db::Session &s, int codeEmp)
{
    if (!m_held)
        return;
    m_entries.remove(codeEmp);
    const Stamp now = Stamp::now(s);
    if (now.sameBut(m_stamp)) {
        m_stamp = now;
    } else {
        clear();
        m_read = true;
    }
}

void MonthNewPayrolls::load(db::Session &s, const Request &r)
{
    m_entries.clear();
    m_held = false;
    m_request = r;
    const int period = r.year * 100 + r.month;
    Stamp::now(s); // the write counts start before the reads
    // The employees with the card's fields, as a new record's read takes them.
    static DataQuery<EmployeeColumns> employees(QStringLiteral("select code_emp, vystup, %1 from \":tarix_data:zam\"")
                                                    .arg(EmployeeCard::readColumnList(true)));
    employees.run(s, {}, [&](db::Statement &st) {
        const EmployeeColumns &c = employees.columns();
        NewEmployee n;
        n.found = true;
        n.leaving = db::variantToDate(st.column(c.vystup));
        EmployeeCard::readColumns(st, c.employee.first, n.employee, &n.card);
        n.noDeductions = n.noPieceWork = true;
        if (r.withSums)
            n.periodSums = PeriodSums{n.employee.Code_emp, r.first, r.last, 0.0, 0.0};
        n.copies.emplace();
        m_entries.insert(int(db::variantToInteger(st.column(c.codeEmp))), std::move(n));
    });
    const auto entry = [&](const QVariant &codeEmp) -> NewEmployee * {
        const auto it = m_entries.find(int(db::variantToInteger(codeEmp)));
        return it == m_entries.end() ? nullptr : &*it;
    };
    static DataQuery<PayrollCountColumns> payrolls(QStringLiteral(
        "select code_emp, count(*) pocet from \":tarix_data:vyp\" where v_rok = :y and v_mesiac = :m group by code_emp"));
    payrolls.run(s, {{QStringLiteral("y"), r.year}, {QStringLiteral("m"), r.month}}, [&](db::Statement &st) {
        const PayrollCountColumns &c = payrolls.columns();
        if (NewEmployee *n = entry(st.column(c.codeEmp)))
            n->monthPayrolls = db::variantToInteger(st.column(c.pocet));
    });
    static DataQuery<ChildrenColumns> children(
        QStringLiteral("select code_emp, %1 from \":tarix_data:deti\" group by code_emp").arg(detail::childCountsSql()));
    children.run(s, {}, [&](db::Statement &st) {
        const ChildrenColumns &c = children.columns();
        if (NewEmployee *n = entry(st.column(c.codeEmp)))
            detail::takeChildCounts(*n, st, c.counts);
    });
    if (r.withSums) {
        // The two sums of the quarterly average (QPRX_: the wages and the hours worked of the
        // payrolls taxed by advance), for every employee at once.
        static DataQuery<SumsColumns> sums(QStringLiteral(
            "select code_emp, sum(n_mzda) sum_n_mzda, sum(v_hodina-vh_nadcas) sum_hodina from \":tarix_data:vyp\" "
            "where v_obdobie between :p2 and :p3 and dan_vyrovnana=0 group by code_emp"));
        sums.run(s, {{QStringLiteral("p2"), r.first}, {QStringLiteral("p3"), r.last}}, [&](db::Statement &st) {
            const SumsColumns &c = sums.columns();
            if (NewEmployee *n = entry(st.column(c.codeEmp))) {
                n->periodSums->wages = db::variantToDouble(st.column(c.wageSum));
                n->periodSums->hours = db::variantToDouble(st.column(c.hoursSum));
            }
        });
    }
    // What the copies take and what of the month is stored already, in one result: `rowKind`
    // says what a row is (0 a standing deduction, 1 a task, 2 a deduction row of the month,
    // 3 a piece-work item of the month).
    static DataQuery<DetailColumns> details(
        QStringLiteral("select 0 druh, code_emp, null code_numb, zrid, %1, null ukid, null hodnota "
                       "from \":tarix_data:zrz\" where obdobie_od <= :p and obdobie_do >= :p "
                       "union all "
                       "select 1, code_emp, code_numb, null, %2, ukid, hodnota from \":tarix_data:zam_uk\" "
                       "union all "
                       "select 2, code_emp, null, null, %2, null, null from \":tarix_data:zrv\" where v_obdobie = :p "
                       "union all "
                       "select 3, code_emp, code_numb, null, %2, null, null from \":tarix_data:hsu\" "
                       "where v_obdobie = :p "
                       "order by druh, code_emp, code_numb, zrid, ukid")
            .arg(copiedDeductionColumns(), detail::copiedDeductionBlanks()));
    details.run(s, {{QStringLiteral("p"), period}}, [&](db::Statement &st) {
        const DetailColumns &c = details.columns();
        NewEmployee *n = entry(st.column(c.codeEmp));
        const int kind = int(db::variantToInteger(st.column(c.rowKind)));
        // Rows of another personal number than the employee's own belong to no payroll.
        if (!n || (kind % 2 == 1 && db::variantToInteger(st.column(c.codeNumb)) != n->employee.Code_numb))
            return;
        CopiedRows &rows = *n->copies;
        switch (kind) {
        case 0:
            addCopiedDeduction(rows, st, c.copied);
            n->noDeductions = false;
            break;
        case 1:
            n->noPieceWork = false;
            if (r.withPieceWork)
                addCopiedTask(rows, st, c.copied);
            break;
        case 2:
            n->noDeductions = false;
            n->deductionsStored = true;
            break;
        default:
            n->noPieceWork = false;
            n->pieceWorkStored = true;
            break;
        }
    });
    // Rows of the month are replaced whenever there is something to copy: leftovers of a
    // program that ended after this read would otherwise stay beside the copies.
    for (NewEmployee &n : m_entries) {
        n.copies->replaceDeductions = n.deductionsStored || !n.copies->deductions.empty();
        n.copies->replacePieceWork = n.pieceWorkStored || !n.copies->pieceWork.empty();
    }
    m_stamp = Stamp::now(s);
    m_held = true;
}
} // namespace tarix::payroll
