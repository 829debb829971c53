#include "payroll/dm_vyp_context.h"
#include "payroll/dm_vyp_context_internal.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace tarix::payroll {

using detail::addCopiedDeduction;
using detail::addCopiedTask;
using detail::DataQuery;
using detail::kCopiedCount;

const QString &copiedDeductionColumns()
{
    static const QString columns = QStringLiteral(
        "typ, prijemca, predcislo_u, cislo_u, banka_u, ssym_u, vsym, ksym, spp, suma, typ_sumy, poznamka");
    return columns;
}

namespace {

// Rows a multi-row insert of the copies carries at most, so that its parameters stay well
// within what either database binds to one statement.
constexpr int kRowsPerInsert = 50;

// `count` rows inserted by multi-row statements of at most kRowsPerInsert rows each, whose
// counts are not read: "<head> values (<row>), (<row>), ...", each row's values given by
// `row` from its place in the statement (texts made once per number of rows, in `made`),
// its parameters bound by `bind` from that place and the row's index.
void insertRows(db::Session &s, std::vector<QString> &made, const QString &head, int count,
                const db::Params &common, const std::function<QStringList(int)> &row,
                const std::function<void(db::Params &, int, size_t)> &bind)
{
    for (int first = 0; first < count; first += kRowsPerInsert) {
        const int rows = std::min(kRowsPerInsert, count - first);
        if (made.size() <= size_t(rows))
            made.resize(size_t(rows) + 1);
        QString &text = made[size_t(rows)];
        if (text.isEmpty()) {
            QStringList values;
            for (int r = 0; r < rows; ++r)
                values << u'(' + row(r).join(QStringLiteral(", ")) + u')';
            text = head + QStringLiteral(" values ") + values.join(QStringLiteral(", "));
        }
        db::Params params = common;
        for (int r = 0; r < rows; ++r)
            bind(params, r, size_t(first + r));
        s.executeDeferred(text, params);
    }
}

} // namespace

namespace detail {

// A standing deduction's copied columns as the copies keep them.
void addCopiedDeduction(CopiedRows &rows, db::Statement &st, int first)
{
    QVariantList values;
    values.reserve(kCopiedCount);
    for (int c = 0; c < kCopiedCount; ++c)
        values << st.column(first + c);
    ZrvRow row;
    row.Typ = db::variantToString(values[kCopiedTyp]);
    row.Suma = db::variantToDouble(values[kCopiedSuma]);
    row.Typ_sumy = int(db::variantToInteger(values[kCopiedTypSumy]));
    rows.deductions.push_back(row);
    rows.deductionValues.push_back(std::move(values));
}

// A task as a new payroll's piece-work item starts: count 0, the task's unit price.
void addCopiedTask(CopiedRows &rows, db::Statement &st, int first)
{
    HsuRow item;
    item.UKID = int(db::variantToInteger(st.column(first)));
    item.Suma1 = db::variantToDouble(st.column(first + 1));
    rows.pieceWork.push_back(item);
}

} // namespace detail

void loadNewPayrollCopies(db::Session &s, NewPayrollCopies &copies, bool deductions, bool pieceWork)
{
    CopiedRows &rows = copies.rows;
    rows.deductionValues.clear();
    rows.deductions.clear();
    rows.pieceWork.clear();
    if (!deductions && !pieceWork)
        return;
    // The sources' rows and the counts of the month's rows stored already in one result: the
    // first column says what a row is, the deduction's columns come first, the task's (or
    // the count) after them. Read under the payroll's claim: no program that is alive adds
    // rows of the month until the post.
    const QString blanks = QStringLiteral("null, ").repeated(kCopiedCount - 1) + QStringLiteral("null");
    static DataQuery query(QStringLiteral(
        "select 0, zrid, %1, null, null from \":tarix_data:zrz\" "
        "where code_emp = :e and obdobie_od <= :p and obdobie_do >= :p and :d = 1 "
        "union all "
        "select 1, null, %2, ukid, hodnota from \":tarix_data:zam_uk\" "
        "where code_numb = :n and code_emp = :e and :w = 1 "
        "union all "
        "select 2, null, %2, count(*), null from \":tarix_data:zrv\" where code_emp = :e and v_obdobie = :p "
        "union all "
        "select 3, null, %2, count(*), null from \":tarix_data:hsu\" "
        "where v_obdobie = :p and code_numb = :n and code_emp = :e and :w = 1 "
        "order by 1, 2, 15")
                               .arg(copiedDeductionColumns(), blanks));
    query.run(s,
              {{QStringLiteral("p"), copies.period},
               {QStringLiteral("n"), copies.codeNumb},
               {QStringLiteral("e"), copies.codeEmp},
               {QStringLiteral("d"), deductions ? 1 : 0},
               {QStringLiteral("w"), pieceWork ? 1 : 0}},
              [&](db::Statement &st) {
                  if (db::variantToInteger(st.column(0)) == 0) {
                      addCopiedDeduction(rows, st, 2);
                  } else if (db::variantToInteger(st.column(0)) == 1) {
                      addCopiedTask(rows, st, 2 + kCopiedCount);
                  } else {
                      const bool stored = db::variantToInteger(st.column(2 + kCopiedCount)) != 0;
                      (db::variantToInteger(st.column(0)) == 2 ? rows.replaceDeductions : rows.replacePieceWork) =
                          stored;
                  }
              });
}

void storeNewPayrollCopies(db::Session &s, const NewPayrollCopies &copies, const std::vector<double> &amounts)
{
    const db::Params key{{QStringLiteral("p"), copies.period},
                         {QStringLiteral("n"), copies.codeNumb},
                         {QStringLiteral("e"), copies.codeEmp}};
    const CopiedRows &rows = copies.rows;
    if (rows.replaceDeductions)
        s.executeDeferred(QStringLiteral("delete from \":tarix_data:zrv\" where code_emp = :e and v_obdobie = :p"), key);
    if (rows.replacePieceWork && copies.withPieceWork)
        s.executeDeferred(QStringLiteral("delete from \":tarix_data:hsu\" where v_obdobie = :p and code_numb = :n "
                                         "and code_emp = :e"),
                          key);
    // The deductions with their computed amounts, then the tasks; each row's parameters
    // named by its place in the statement.
    static std::vector<QString> deductionInserts, itemInserts;
    static const QString deductionHead =
        QStringLiteral("insert into \":tarix_data:zrv\" (v_obdobie, code_emp, %1, vypocitana_suma)")
            .arg(copiedDeductionColumns());
    static const QString itemHead =
        QStringLiteral("insert into \":tarix_data:hsu\" (v_obdobie, code_numb, code_emp, ukid, suma1, pocet, suma)");
    const auto name = [](int row, int column) { return QStringLiteral("r%1c%2").arg(row).arg(column); };
    insertRows(s, deductionInserts, deductionHead, int(rows.deductionValues.size()), key,
               [&](int r) {
                   QStringList values{QStringLiteral(":p"), QStringLiteral(":e")};
                   for (int c = 0; c <= kCopiedCount; ++c)
                       values << u':' + name(r, c);
                   return values;
               },
               [&](db::Params &params, int r, size_t i) {
                   for (int c = 0; c < kCopiedCount; ++c)
                       params.set(name(r, c), rows.deductionValues[i][c]);
                   params.set(name(r, kCopiedCount), i < amounts.size() ? amounts[i] : 0.0);
               });
    if (copies.withPieceWork)
        insertRows(s, itemInserts, itemHead, int(rows.pieceWork.size()), key,
                   [&](int r) {
                       return QStringList{QStringLiteral(":p"), QStringLiteral(":n"), QStringLiteral(":e"),
                                          u':' + name(r, 0), u':' + name(r, 1), QStringLiteral("0"),
                                          QStringLiteral("0")};
                   },
                   [&](db::Params &params, int r, size_t i) {
                       params.set(name(r, 0), rows.pieceWork[i].UKID);
                       params.set(name(r, 1), rows.pieceWork[i].Suma1);
                   });
}
} // namespace tarix::payroll
