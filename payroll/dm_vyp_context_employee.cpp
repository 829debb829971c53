// The employee's part of the calculation's context: the employee's row (with the card's
// fields a new record starts from), the deduction rows and piece-work items of a payroll,
// the marks that tell when they may have changed, and the month's rows read at once for a
// batch run.
#include "payroll/dm_vyp_context.h"
#include "payroll/dm_vyp_context_internal.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace tarix::payroll {

using detail::column;
using detail::DataQuery;

// ---- the month's details for a batch run -------------------------------------------------

namespace {

// A field of a record struct from a slot of a row as read: a number, a logical or a blank in
// its member's form put in place, anything else converted by writeField.
template <typename T>
void takeSlot(T &record, const FieldDef<T> &def, const db::StoredValues &row, int i)
{
    using Kind = db::ValueSlots::Kind;
    // The slot is the value as the row read it, tagged by its kind; `def.member` is a pointer to
    // one of the record's members, and the visit below works out that member's type at compile
    // time.
    const db::ValueSlots::Slot &v = row.slot(i);
    // `taken` is true only when the slot could be written straight into the member. Every other
    // case is left to writeField at the end.
    const bool taken = std::visit(
        [&](auto member) {
            using V = std::decay_t<decltype(record.*member)>;
            // A blank resets the member whatever its type, so writeField never sees a null slot.
            if (v.kind == Kind::Null) {
                record.*member = V(); // 0, false, "" or an empty optional
                return true;
            }
            // A real or an integer slot fills a double or an optional double, an integer being
            // widened (7 becomes 7.0). A text slot falls through to writeField.
            if constexpr (std::is_same_v<V, double> || std::is_same_v<V, std::optional<double>>) {
                if (v.kind == Kind::Real || v.kind == Kind::Integer) {
                    record.*member = v.kind == Kind::Real ? v.real : double(v.integer);
                    return true;
                }
            } else if constexpr (std::is_same_v<V, int>) {
                // Only an integer that fits an int is put in place. A value such as 3000000000 is
                // not truncated here but goes to writeField with the rest.
                if (v.kind == Kind::Integer && v.integer >= std::numeric_limits<int>::min()
                    && v.integer <= std::numeric_limits<int>::max()) {
                    record.*member = int(v.integer);
                    return true;
                }
            } else if constexpr (std::is_same_v<V, bool>) {
                // Any integer other than zero is true, so 2 gives true as 1 does.
                if (v.kind == Kind::Integer) {
                    record.*member = v.integer != 0;
                    return true;
                }
            }
            // A kind the member's type has no branch for, and any member of another type, is left
            // to writeField.
            return false;
        },
        def.member);
    if (!taken)
        writeField(record, def, row.at(i));
}



// The columns of a deduction row (Zrv) and of a piece-work item (Hsu) in a statement.
struct ZrvColumns {
    // Each index is looked up by its name in the statement, so a select may list these columns in
    // any order or among others.
    explicit ZrvColumns(const db::Statement &st)
        : deductionId(column(st, "zrid")), typ(column(st, "typ")), suma(column(st, "suma")),
          sumType(column(st, "typ_sumy")), vypocitanaSuma(column(st, "vypocitana_suma"))
    {
    }
    // Positions of the columns in the statement, read by zrvRow.
    int deductionId, typ, suma, sumType, vypocitanaSuma;
};

// The second argument lets DetailColumns read the item's sum from "suma_hsu", because in its union
// "suma" is the deduction's column.
struct HsuColumns {
    // `suma` names the item's sum where a deduction's sum is named so too.
    explicit HsuColumns(const db::Statement &st, const char *suma = "suma")
        : itemId(column(st, "hsuid")), ukid(column(st, "ukid")), pocet(column(st, "pocet")), suma1(column(st, "suma1")),
          suma(column(st, suma))
    {
    }
    int itemId, ukid, pocet, suma1, suma;
};

// The braces fill ZrvRow in this order: id, type, sum, sum's type, computed sum.
ZrvRow zrvRow(db::Statement &st, const ZrvColumns &c)
{
    return {int(db::variantToInteger(st.column(c.deductionId))), st.column(c.typ).toString(),
            db::variantToDouble(st.column(c.suma)), int(db::variantToInteger(st.column(c.sumType))),
            db::variantToDouble(st.column(c.vypocitanaSuma))};
}

// Fills HsuRow in order: id, ukid, count, suma1, sum.
HsuRow hsuRow(db::Statement &st, const HsuColumns &c)
{
    return {int(db::variantToInteger(st.column(c.itemId))), int(db::variantToInteger(st.column(c.ukid))),
            db::variantToDouble(st.column(c.pocet)), db::variantToDouble(st.column(c.suma1)),
            db::variantToDouble(st.column(c.suma))};
}

// Adds code_emp so that MonthDetails::load can sort each row to its employee.
struct DeductionColumns {
    explicit DeductionColumns(const db::Statement &st) : codeEmp(column(st, "code_emp")), zrv(st) {}
    int codeEmp;
    ZrvColumns zrv;
};

// Adds both halves of the key MonthDetails::load files each item under.
struct PieceWorkColumns {
    explicit PieceWorkColumns(const db::Statement &st)
        : codeNumb(column(st, "code_numb")), codeEmp(column(st, "code_emp")), hsu(st)
    {
    }
    int codeNumb, codeEmp;
    HsuColumns hsu;
};

// The deductions' and the items' rows of one result, told apart by `rowKind`.
struct DetailColumns {
    // In this union "suma" belongs to the deduction, so the item's sum is read from "suma_hsu".
    explicit DetailColumns(const db::Statement &st) : rowKind(column(st, "druh")), zrv(st), hsu(st, "suma_hsu") {}
    int rowKind;
    ZrvColumns zrv;
    HsuColumns hsu;
};

// The new payroll's counts and sums, then the employee's generated columns, which end the text.
struct NewEmployeeColumns {
    // `employee.first` is the position readColumns starts from; loadNewEmployee's select lists
    // those columns last through readColumnList(true, "z.").
    explicit NewEmployeeColumns(const db::Statement &st)
        : pocet(column(st, "pocet")), children(st), wageSum(column(st, "sum_n_mzda")),
          hoursSum(column(st, "sum_hodina")), deductionSources(column(st, "zdroj_zrazky")), storedDeductions(column(st, "zrazky")),
          taskSources(column(st, "zdroj_ukoly")), storedTasks(column(st, "ukoly")), codeEmp(column(st, "code_emp")),
          vystup(column(st, "vystup")), employee(st)
    {
    }
    int pocet;
    detail::ChildCountColumns children;
    int wageSum, hoursSum, deductionSources, storedDeductions, taskSources, storedTasks, codeEmp, vystup;
    detail::EmployeeList<true> employee;
};

} // namespace

namespace {

// The schema of TARIX_DATA, attached; looked up again only when the session's attachments
// changed (an alias re-pointed, a database attached or detached), as a mark is taken for
// every payroll of a batch.
const QString &attachedDataSchema(db::Session &s)
{
    // One remembered lookup: the session it was made for, that session's attachment generation at
    // the time, and the schema found.
    struct Known {
        const db::Session *session = nullptr;
        quint64 attachments = 0;
        QString schema;
    };
    // Static, so there is one entry for all sessions: alternating between two sessions looks the
    // schema up on every call.
    static Known known; // the sessions are used from one thread
    // A different session, changed attachments or an empty schema each force a new lookup, so a
    // lookup that found nothing is tried again next time.
    if (known.session != &s || known.attachments != s.attachmentGeneration() || known.schema.isEmpty()) {
        static const QString aliasData = QString::fromLatin1(core::kAliasData);
        // The generation is read after attaching, so that this attach does not leave the entry out
        // of date at once.
        s.attach(aliasData);
        known = {&s, s.attachmentGeneration(), s.schemaOf(aliasData)};
    }
    return known.schema;
}

} // namespace

// A snapshot of the session's counters. Cached rows stay usable while a later snapshot compares
// equal to the one taken with them.
DetailMarks DetailMarks::now(db::Session &s)
{
    static const QString zam = QStringLiteral("zam"), zrv = QStringLiteral("zrv"), hsu = QStringLiteral("hsu"),
                         zrz = QStringLiteral("zrz"), zamUk = QStringLiteral("zam_uk");
    const QString &data = attachedDataSchema(s);
    DetailMarks t;
    t.session = &s;
    t.generation = s.dataGeneration();
    t.dataVersion = s.dataVersion(data);
    t.writesEmployees = s.writesTo(data, zam);
    t.writesZrv = s.writesTo(data, zrv);
    t.writesHsu = s.writesTo(data, hsu);
    // Both source tables share one mark, so a write to either one changes it.
    t.writesSources = s.writesTo(data, zrz) + s.writesTo(data, zamUk);
    t.attachments = s.attachmentGeneration();
    return t;
}

// Replaces everything held: all employees, and the given month's deduction rows and piece-work
// items, then stamps them.
void MonthDetails::load(db::Session &s, int period)
{
    clear();
    m_employees.clear();
    m_deductions.clear();
    m_pieceWork.clear();
    // The result is discarded; the call also attaches TARIX_DATA through attachedDataSchema before
    // the queries are prepared.
    DetailMarks::now(s); // the write counts start before the reads
    static DataQuery<detail::EmployeeList<false>> employees(
        QStringLiteral("select %1 from \":tarix_data:zam\"").arg(EmployeeCard::readColumnList(false)));
    const auto defs = EmployeeData::fields();
    // One buffer for every row: columnsInto overwrites it row by row, and each slot is moved into
    // `e` before the next row.
    db::StoredValues row(int(defs.size())); // read into row after row
    employees.run(s, {}, [&](db::Statement &st) {
        st.columnsInto(employees.columns().first, row);
        EmployeeData e;
        // Slot i matches defs[i] because readColumnNames(false) lists EmployeeData::fields() in
        // the same order.
        for (size_t i = 0; i < defs.size(); ++i)
            takeSlot(e, defs[i], row, int(i));
        // A later row with the same (Code_numb, Code_emp) replaces the earlier one.
        m_employees.insert(key(e.Code_numb, e.Code_emp), e);
    });
    static DataQuery<DeductionColumns> deductions(QStringLiteral(
        "select code_emp, zrid, typ, suma, typ_sumy, vypocitana_suma from \":tarix_data:zrv\" "
        "where v_obdobie = :p order by code_emp, zrid"));
    deductions.run(s, {{QStringLiteral("p"), period}}, [&](db::Statement &st) {
        const DeductionColumns &c = deductions.columns();
        // Grouped by code_emp alone. The order by zrid keeps each list in id order, and
        // storedAmounts pairs amounts with rows by that index.
        m_deductions[int(db::variantToInteger(st.column(c.codeEmp)))].push_back(zrvRow(st, c.zrv));
    });
    static DataQuery<PieceWorkColumns> pieceWork(QStringLiteral(
        "select code_numb, code_emp, hsuid, ukid, pocet, suma1, suma from \":tarix_data:hsu\" "
        "where v_obdobie = :p order by code_numb, code_emp, hsuid"));
    pieceWork.run(s, {{QStringLiteral("p"), period}}, [&](db::Statement &st) {
        const PieceWorkColumns &c = pieceWork.columns();
        // Items are keyed by both numbers, unlike the deductions.
        m_pieceWork[key(int(db::variantToInteger(st.column(c.codeNumb))), int(db::variantToInteger(st.column(c.codeEmp))))]
            .push_back(hsuRow(st, c.hsu));
    });
    // The stamp is taken after the reads, so their own attaching and preparing do not make
    // isCurrent false.
    m_stamp = DetailMarks::now(s);
    // Set last; a period of 0 means nothing is loaded, and isCurrent and storedAmounts both test
    // for it.
    m_period = period;
}

const CalcContext *RecordDetails::current(db::Session &s, const Key &key)
{
    // Returns nullptr when nothing is held, the key differs or any mark moved; the caller must
    // then read again.
    return m_held && key == m_key && DetailMarks::now(s) == m_marks ? &m_rows : nullptr;
}

void RecordDetails::keep(db::Session &s, const Key &key, const CalcContext &c)
{
    m_key = key;
    m_rows.employee = c.employee;
    m_rows.deductions = c.deductions;
    m_rows.pieceWork = c.pieceWork;
    // Taken after the reads: they may have attached or prepared.
    m_marks = DetailMarks::now(s);
    // Set after the copies and the marks, because `current` trusts them only when this is true.
    m_held = true;
}

// Remembers one employee with the two "has none" flags, for emptyDetails and takeEmployee to hand
// back while nothing has changed.
void RecordDetails::keepEmployee(db::Session &s, const EmployeeData &e, bool noDeductions, bool noPieceWork)
{
    m_employee = e;
    m_empty = {noDeductions, noPieceWork};
    m_employeeMarks = DetailMarks::now(s);
}

RecordDetails::EmptyDetails RecordDetails::emptyDetails(db::Session &s, int codeNumb, int codeEmp)
{
    if (m_employee && m_employee->Code_numb == codeNumb && m_employee->Code_emp == codeEmp
        && DetailMarks::now(s) == m_employeeMarks)
        return m_empty;
    // A default EmptyDetails is returned when the employee or any mark differs.
    return {};
}

std::optional<EmployeeData> RecordDetails::takeEmployee(db::Session &s, int codeNumb, int codeEmp)
{
    // The kept employee is cleared on every call, whether or not it matches, so it can be taken
    // once only.
    std::optional<EmployeeData> e = std::exchange(m_employee, std::nullopt);
    // The check uses sameEmployees rather than ==, a different test from the one emptyDetails
    // uses.
    if (e && e->Code_numb == codeNumb && e->Code_emp == codeEmp
        && DetailMarks::now(s).sameEmployees(m_employeeMarks))
        return e;
    return std::nullopt;
}

bool MonthDetails::isCurrent(db::Session &s, int period)
{
    // True only for the loaded period while no mark has moved since load or storedAmounts.
    return m_period != 0 && period == m_period && DetailMarks::now(s) == m_stamp;
}

const EmployeeData *MonthDetails::employee(int codeNumb, int codeEmp) const
{
    const auto it = m_employees.constFind(key(codeNumb, codeEmp));
    return it == m_employees.cend() ? nullptr : &it.value();
}

// Puts the amounts just written into the held rows, pairing by index up to the shorter list. For
// example, 3 rows and 2 amounts update the first two rows.
void MonthDetails::storedAmounts(db::Session &s, int codeEmp, const std::vector<double> &amounts)
{
    if (m_period == 0)
        return;
    const auto rows = m_deductions.find(codeEmp);
    if (rows != m_deductions.end())
        for (size_t i = 0; i < rows->size() && i < amounts.size(); ++i)
            (*rows)[i].Vypocitana_suma = amounts[i];
    static const QString zrv = QStringLiteral("zrv");
    // Only the Zrv write count is taken again, so this employee's own updates do not make
    // isCurrent drop the whole month, while writes to other tables still do.
    m_stamp.writesZrv = s.writesTo(attachedDataSchema(s), zrv);
}

const std::array<const char *, EmployeeCard::Pocet> &EmployeeCard::contextColumns()
{
    static const std::array<const char *, Pocet> names{
        "VYNIMKA_VZ", "F_sadzba_premii", "MV_plat", "Fixny_mv_plat", "V_sadzba", "Pouz_auto", "Zvys_ostatne",
        "VYHL", "Ne_zaloha", "Ne_pozicky", "Ne_odborar", "Ne_poistovna", "Ne_exekucia", "Sporenie", "N_ddp",
        "N_sadzba_ddp", "Nz_ddp", "Nz_sadzba_ddp", "Spor_plat", "U_zdrav", "U_nemoc", "U_dochod", "U_fondzam",
        "U_invalid", "U_uraz", "U_rezerva", "U_garancne", "ZPS", "ZTP", "U_sviatky", "Dan_zrazkou", "PN_DENNE"};
    return names;
}

// Each accessor converts the value stored at the column's place in contextColumns.
double EmployeeCard::num(ContextColumn c) const { return db::variantToDouble(m_values[size_t(c)]); }
int EmployeeCard::wholeNumber(ContextColumn c) const { return int(db::variantToInteger(m_values[size_t(c)])); }
bool EmployeeCard::log(ContextColumn c) const { return db::variantToBool(m_values[size_t(c)]); }
QString EmployeeCard::text(ContextColumn c) const { return db::variantToString(m_values[size_t(c)]); }

namespace {

// The names readColumnList lists, in its order.
const QStringList &readColumnNames(bool withCard)
{
    // Built once: the employee's columns, in the order of EmployeeData::fields().
    static const QStringList employee = [] {
        QStringList columns;
        for (const FieldDef<EmployeeData> &def : EmployeeData::fields())
            columns << QString::fromLatin1(def.name);
        return columns;
    }();
    // The card's columns follow the employee's, the layout readColumns relies on when it reads the
    // card from first + n.
    static const QStringList card = [] {
        QStringList columns = employee;
        for (const char *name : EmployeeCard::contextColumns())
            columns << QString::fromLatin1(name);
        return columns;
    }();
    return withCard ? card : employee;
}

} // namespace

QString EmployeeCard::readColumnList(bool withCard, const QString &prefix)
{
    // With prefix "z." every name gets it, giving "z.<name>, z.<name>, …".
    QStringList columns;
    for (const QString &name : readColumnNames(withCard))
        columns << prefix + name;
    return columns.join(QStringLiteral(", "));
}

int EmployeeCard::firstReadColumn(const db::Statement &st, bool withCard)
{
    const QStringList &names = readColumnNames(withCard);
    // The names must be the statement's last columns. With 40 columns and 30 names, first is 10.
    const int first = st.columnCount() - int(names.size());
    QStringList missing;
    for (int i = 0; i < int(names.size()); ++i)
        if (first + i < 0 || st.columnName(first + i).compare(names[i], Qt::CaseInsensitive) != 0)
            missing << names[i];
    // Every mismatched name is reported in one error, together with the statement's text.
    if (!missing.isEmpty())
        throw db::FieldMissingError(missing, QStringLiteral("príkaze %1").arg(st.sql()));
    return first;
}

void EmployeeCard::readColumns(db::Statement &st, int first, EmployeeData &e, EmployeeCard *card)
{
    // Reset first, so fields the row leaves blank do not keep the last employee's values.
    e = EmployeeData();
    const auto defs = EmployeeData::fields();
    const int n = int(defs.size());
    for (int i = 0; i < n; ++i)
        writeField(e, defs[size_t(i)], st.column(first + i));
    // Without a card only the employee's columns are read; the card's values follow directly after
    // them.
    if (card)
        for (int i = 0; i < Pocet; ++i)
            card->m_values[size_t(i)] = st.column(first + n + i);
}

bool loadEmployee(db::Session &s, int codeNumb, int codeEmp, EmployeeData &e, EmployeeCard *card)
{
    auto text = [](bool withCard) {
        return QStringLiteral("select %1 from \":tarix_data:zam\" where code_numb = :n and code_emp = :e")
            .arg(EmployeeCard::readColumnList(withCard));
    };
    // Two statements, prepared once each, one with the card's columns and one without.
    static DataQuery<detail::EmployeeList<false>> employee(text(false));
    static DataQuery<detail::EmployeeList<true>> withCard(text(true));
    bool found = false;
    const auto read = [&](auto &query) {
        query.run(s, {{QStringLiteral("n"), codeNumb}, {QStringLiteral("e"), codeEmp}}, [&](db::Statement &st) {
            EmployeeCard::readColumns(st, query.columns().first, e, card);
            found = true;
        });
    };
    if (card)
        read(withCard);
    else
        read(employee);
    // False when no row matched the two numbers, in which case `e` and `card` are left untouched.
    return found;
}

const QString &detail::childCountsSql()
{
    // An aggregate without group by gives one row even for an employee with no children, whose
    // sums are then null.
    static const QString sql = QStringLiteral(
        "sum(case when zniz_poistne = 1 then 1 else 0 end) zniz, sum(case when dan_bonus = 1 then 1 else 0 end) bonus, "
        "sum(case when pd = 1 then 1 else 0 end) pd");
    return sql;
}

NewEmployee loadNewEmployee(db::Session &s, int codeNumb, int codeEmp, int year, int month,
                                           const RequestedSums *sums)
{
    // The count and the children's sums are aggregates (always one row), and so are the
    // earlier payrolls' sums; the employee's row joins them, blank when Zam has none, so
    // that the count is there either way.
    auto text = [](const QString &sumsSql) {
        // Each cross join is a one-row subquery and Zam is joined with left join, so one row comes
        // back even for an unknown employee. The sums' join goes in %3, just before the third
        // cross join.
        return QStringLiteral(
                   "select v.pocet, d.zniz, d.bonus, d.pd, %1, q.zdroj_zrazky, q.zrazky, q.zdroj_ukoly, q.ukoly, "
                   "z.code_emp, z.vystup, %2 "
                   "from (select count(*) pocet from \":tarix_data:vyp\" where code_emp = :e and v_rok = :y "
                   "and v_mesiac = :m) v "
                   "cross join (select %4 from \":tarix_data:deti\" where code_emp = :e) d %3"
                   "cross join (select exists (select 1 from \":tarix_data:zrz\" where code_emp = :e "
                   "and obdobie_od <= :p and obdobie_do >= :p) zdroj_zrazky, "
                   "exists (select 1 from \":tarix_data:zrv\" where code_emp = :e and v_obdobie = :p) zrazky, "
                   "exists (select 1 from \":tarix_data:zam_uk\" where code_numb = :n and code_emp = :e) zdroj_ukoly, "
                   "exists (select 1 from \":tarix_data:hsu\" where v_obdobie = :p and code_numb = :n "
                   "and code_emp = :e) ukoly) q "
                   "left join \":tarix_data:zam\" z on z.code_numb = :n and z.code_emp = :e")
            .arg(sumsSql.isEmpty() ? QStringLiteral("null sum_n_mzda, null sum_hodina")
                                   : QStringLiteral("x.sum_n_mzda, x.sum_hodina"),
                 EmployeeCard::readColumnList(true, QStringLiteral("z.")),
                 sumsSql.isEmpty() ? QString() : QStringLiteral("cross join (%1) x ").arg(sumsSql),
                 detail::childCountsSql());
    };
    static DataQuery<NewEmployeeColumns> withoutSums(text(QString()));
    static std::optional<DataQuery<NewEmployeeColumns>> withSums;
    static QString withSumsOf;
    // Only one statement with sums is kept: a different sums text re-prepares it, and two texts
    // used by turns re-prepare on every call.
    if (sums && (!withSums || withSumsOf != sums->sumsSql)) {
        withSums.emplace(text(sums->sumsSql));
        withSumsOf = sums->sumsSql;
    }
    NewEmployee r;
    db::Params params{{QStringLiteral("e"), codeEmp},
                      {QStringLiteral("y"), year},
                      {QStringLiteral("m"), month},
                      {QStringLiteral("n"), codeNumb},
                      {QStringLiteral("p"), year * 100 + month}};
    if (sums) {
        // Bound only when the sums' text is part of the statement.
        params.set(QStringLiteral("p1"), codeEmp);
        params.set(QStringLiteral("p2"), sums->first);
        params.set(QStringLiteral("p3"), sums->last);
    }
    // withSums was built above whenever sums is set.
    DataQuery<NewEmployeeColumns> &query = sums ? *withSums : withoutSums;
    query.run(s, params, [&](db::Statement &st) {
        const NewEmployeeColumns &c = query.columns();
        r.monthPayrolls = db::variantToInteger(st.column(c.pocet));
        detail::takeChildCounts(r, st, c.children);
        if (sums)
            r.periodSums = PeriodSums{codeEmp, sums->first, sums->last, db::variantToDouble(st.column(c.wageSum)),
                                 db::variantToDouble(st.column(c.hoursSum))};
        // Whether there is any: a look that stops at the first row, where a count reads all.
        const bool standing = db::variantToBool(st.column(c.deductionSources));
        const bool stored = db::variantToBool(st.column(c.storedDeductions));
        const bool tasks = db::variantToBool(st.column(c.taskSources));
        const bool items = db::variantToBool(st.column(c.storedTasks));
        // An employee has no deductions only when there is neither a standing one for the month
        // nor a stored one.
        r.noDeductions = !standing && !stored;
        r.noPieceWork = !tasks && !items;
        r.deductionsStored = stored;
        r.pieceWorkStored = items;
        // Null only when the left join found no Zam row; the count, the children's sums and the
        // flags above are filled anyway.
        r.found = !st.column(c.codeEmp).isNull();
        if (!r.found)
            return;
        r.leaving = db::variantToDate(st.column(c.vystup));
        // The employee's columns are read from their first position through the card's last.
        EmployeeCard::readColumns(st, c.employee.first, r.employee, &r.card);
    });
    return r;
}

void loadDetails(db::Session &s, int period, int codeNumb, int codeEmp, bool withPieceWork,
                     std::vector<ZrvRow> &deductions, std::vector<HsuRow> &pieceWork)
{
    // Both tables' rows in one result: the first column says whose, the deduction's columns
    // come first, the item's after them.
    static DataQuery<DetailColumns> query(QStringLiteral(
        "select 0 druh, zrid, typ, suma, typ_sumy, vypocitana_suma, null hsuid, null ukid, null pocet, null suma1, "
        "null suma_hsu "
        "from \":tarix_data:zrv\" where code_emp = :e and v_obdobie = :p "
        "union all "
        "select 1, null, null, null, null, null, hsuid, ukid, pocet, suma1, suma "
        "from \":tarix_data:hsu\" where v_obdobie = :p and code_numb = :n and code_emp = :e and :w = 1 "
        "order by 1, 2, 7"));
    deductions.clear();
    pieceWork.clear();
    query.run(s,
              {{QStringLiteral("p"), period},
               {QStringLiteral("n"), codeNumb},
               {QStringLiteral("e"), codeEmp},
               {QStringLiteral("w"), withPieceWork ? 1 : 0}},
              [&](db::Statement &st) {
                  const DetailColumns &c = query.columns();
                  // 0 marks a deduction and anything else an item; each is read through its own
                  // set of columns.
                  if (db::variantToInteger(st.column(c.rowKind)) == 0)
                      deductions.push_back(zrvRow(st, c.zrv));
                  else
                      pieceWork.push_back(hsuRow(st, c.hsu));
              });
}
// Queues an update for each row whose stored amount differs from the new one. Rows and amounts are
// paired by index up to the shorter list.
int writeDeductionSums(db::Session &s, int codeEmp, int period, const std::vector<ZrvRow> &rows,
                      const std::vector<double> &amounts)
{
    static const QString update = QStringLiteral(
        "update \":tarix_data:zrv\" set vypocitana_suma = :s "
        "where code_emp = :e and v_obdobie = :p and zrid = :z");
    int written = 0;
    for (size_t i = 0; i < rows.size() && i < amounts.size(); ++i) {
        // The comparison is exact, so only an identical double skips the row.
        if (rows[i].Vypocitana_suma == amounts[i])
            continue;
        // Its count is not read: on the server it travels with the post's next statement.
        s.executeDeferred(update, {{QStringLiteral("s"), amounts[i]},
                                   {QStringLiteral("e"), codeEmp},
                                   {QStringLiteral("p"), period},
                                   {QStringLiteral("z"), rows[i].ZRID}});
        // Counts statements queued, not rows the server reports changed.
        ++written;
    }
    return written;
}
} // namespace tarix::payroll
