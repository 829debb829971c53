// What a new payroll copies from its employee (the standing deductions and the piece-work
// tasks), read when the record is made and stored with it in its post's transaction.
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
using detail::column;
using detail::copiedDeductionBlanks;
using detail::copiedDeductionNames;
using detail::DataQuery;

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
            bind(params, r, size_t(first) + size_t(r));
        s.executeDeferred(text, params);
    }
}

// A new payroll's copies and the counts of its month's rows.
struct NewCopiesColumns {
    explicit NewCopiesColumns(const db::Statement &st) : rowKind(column(st, "druh")), pocet(column(st, "pocet")), copied(st)
    {
    }
    int rowKind, pocet;
    detail::CopiedColumns copied;
};

} // namespace

namespace detail {

const QStringList &copiedDeductionNames()
{
    static const QStringList names = copiedDeductionColumns().split(QStringLiteral(", "));
    return names;
}

const QString &copiedDeductionBlanks()
{
    static const QString blanks =
        QStringLiteral("null, ").repeated(copiedDeductionNames().size() - 1) + QStringLiteral("null");
    return blanks;
}

CopiedColumns::CopiedColumns(const db::Statement &st)
    : typ(column(st, "typ")), suma(column(st, "suma")), sumType(column(st, "typ_sumy")), ukid(column(st, "ukid")),
      hodnota(column(st, "hodnota"))
{
    for (const QString &name : copiedDeductionNames())
        deduction.push_back(db::requireColumn(st, name));
}

void addCopiedDeduction(CopiedRows &rows, db::Statement &st, const CopiedColumns &c)
{
    QVariantList values;
    values.reserve(qsizetype(c.deduction.size()));
    for (const int column : c.deduction)
        values << st.column(column);
    ZrvRow row;
    row.Typ = db::variantToString(st.column(c.typ));
    row.Suma = db::variantToDouble(st.column(c.suma));
    row.Typ_sumy = int(db::variantToInteger(st.column(c.sumType)));
    rows.deductions.push_back(row);
    rows.deductionValues.push_back(std::move(values));
}

void addCopiedTask(CopiedRows &rows, db::Statement &st, const CopiedColumns &c)
{
    HsuRow item;
    item.UKID = int(db::variantToInteger(st.column(c.ukid)));
    item.Suma1 = db::variantToDouble(st.column(c.hodnota));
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
    // The sources' rows and the counts of the month's rows stored already in one result:
    // `rowKind` says what a row is (0 a standing deduction, 1 a task, 2 and 3 the counts of the
    // month's deductions and items). Read under the payroll's claim: no program that is alive
    // adds rows of the month until the post. The counts' column is typed in the first branch:
    // the server types a union's columns branch by branch from the left, and two blanks
    // would make it a text that no count matches.
    static DataQuery<NewCopiesColumns> query(
        QStringLiteral("select 0 druh, zrid, %1, null ukid, null hodnota, cast(null as integer) pocet from \":tarix_data:zrz\" "
                       "where code_emp = :e and obdobie_od <= :p and obdobie_do >= :p and :d = 1 "
                       "union all "
                       "select 1, null, %2, ukid, hodnota, null from \":tarix_data:zam_uk\" "
                       "where code_numb = :n and code_emp = :e and :w = 1 "
                       "union all "
                       "select 2, null, %2, null, null, count(*) from \":tarix_data:zrv\" "
                       "where code_emp = :e and v_obdobie = :p "
                       "union all "
                       "select 3, null, %2, null, null, count(*) from \":tarix_data:hsu\" "
                       "where v_obdobie = :p and code_numb = :n and code_emp = :e and :w = 1 "
                       "order by druh, zrid, ukid")
            .arg(copiedDeductionColumns(), copiedDeductionBlanks()));
    query.run(s,
              {{QStringLiteral("p"), copies.period},
               {QStringLiteral("n"), copies.codeNumb},
               {QStringLiteral("e"), copies.codeEmp},
               {QStringLiteral("d"), deductions ? 1 : 0},
               {QStringLiteral("w"), pieceWork ? 1 : 0}},
              [&](db::Statement &st) {
                  const NewCopiesColumns &c = query.columns();
                  const qint64 kind = db::variantToInteger(st.column(c.rowKind));
                  if (kind == 0) {
                      addCopiedDeduction(rows, st, c.copied);
                  } else if (kind == 1) {
                      addCopiedTask(rows, st, c.copied);
                  } else {
                      const bool stored = db::variantToInteger(st.column(c.pocet)) != 0;
                      (kind == 2 ? rows.replaceDeductions : rows.replacePieceWork) = stored;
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
    const int copied = int(copiedDeductionNames().size()); // the amount's parameter follows them
    insertRows(s, deductionInserts, deductionHead, int(rows.deductionValues.size()), key,
               [&](int r) {
                   QStringList values{QStringLiteral(":p"), QStringLiteral(":e")};
                   for (int c = 0; c <= copied; ++c)
                       values << u':' + name(r, c);
                   return values;
               },
               [&](db::Params &params, int r, size_t i) {
                   for (int c = 0; c < copied; ++c)
                       params.set(name(r, c), rows.deductionValues[i][c]);
                   params.set(name(r, copied), i < amounts.size() ? amounts[i] : 0.0);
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
