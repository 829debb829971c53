#include "payroll/dm_vyp_context.h"

#include "core/helpers/parameters.h"
#include "core/session.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

namespace tarix::payroll {

namespace {

bool sameStored(const QVariant &a, const QVariant &b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || (db::typeIdOf(a) == db::typeIdOf(b) && a == b));
}

// The fields of a record struct from the columns of the same names of one result row.
template <typename T>
void fillFromRow(T &target, const db::SqlResult &result, int row)
{
    for (int column = 0; column < result.columnCount(); ++column)
        if (const FieldDef<T> *def = T::field(result.columnName(column)))
            writeField(target, *def, result.value(row, column));
}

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
class DotazData {
public:
    explicit DotazData(QString sql) : m_sql(std::move(sql)) {}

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

} // namespace

namespace {

using Member = PayrollRecordAdapter::Member;

// A record's value of a field in its member's form, or blank, put in place (most fields of
// a record, read from their slots without a variant); false for every other value, which
// writeField converts.
inline bool takeValue(PayRecord &r, const Member &m, const db::ValueSlots &values)
{
    using Kind = db::ValueSlots::Kind;
    const db::ValueSlots::Slot &v = values.slot(m.field);
    switch (m.kind) {
    case Member::Kind::Real:
        if (v.kind == Kind::Real)
            r.*m.real = v.real;
        else if (v.kind == Kind::Null)
            r.*m.real = 0.0;
        else
            return false;
        return true;
    case Member::Kind::Optional:
        if (v.kind == Kind::Real)
            r.*m.optional = v.real;
        else if (v.kind == Kind::Null)
            r.*m.optional = std::nullopt;
        else
            return false;
        return true;
    case Member::Kind::Integer:
        if (v.kind == Kind::Integer && v.integer >= std::numeric_limits<int>::min()
            && v.integer <= std::numeric_limits<int>::max())
            r.*m.integer = int(v.integer);
        else if (v.kind == Kind::Null)
            r.*m.integer = 0;
        else
            return false;
        return true;
    case Member::Kind::Logical:
        if (v.kind == Kind::Boolean)
            r.*m.logical = v.integer != 0;
        else if (v.kind == Kind::Null)
            r.*m.logical = false;
        else
            return false;
        return true;
    case Member::Kind::Text:
        if (v.kind == Kind::Other && db::typeIdOf(values.other(m.field)) == QMetaType::QString)
            r.*m.text = *static_cast<const QString *>(values.other(m.field).constData());
        else if (v.kind == Kind::Null)
            r.*m.text = QString(); // a blank text reads as ""
        else
            return false;
        return true;
    case Member::Kind::Other:
        break;
    }
    return false;
}

// Whether the two records hold the same value of the field.
inline bool sameMember(const PayRecord &a, const PayRecord &b, const Member &m)
{
    switch (m.kind) {
    case Member::Kind::Real: return a.*m.real == b.*m.real;
    case Member::Kind::Optional: return a.*m.optional == b.*m.optional;
    case Member::Kind::Integer: return a.*m.integer == b.*m.integer;
    case Member::Kind::Logical: return a.*m.logical == b.*m.logical;
    case Member::Kind::Text: return a.*m.text == b.*m.text;
    case Member::Kind::Other: break;
    }
    const FieldDef<PayRecord> &def = PayRecord::fields()[size_t(m.def)];
    return std::visit([&](auto member) { return a.*member == b.*member; }, def.member);
}

// Whether the record's value of a number or logical field is the one the dataset holds
// already, known from the field's slot without making and normalising a variant (most
// fields of a computed record).
inline bool holdsMember(const db::ValueSlots &values, const PayRecord &r, const Member &m)
{
    using Kind = db::ValueSlots::Kind;
    const db::ValueSlots::Slot &v = values.slot(m.field);
    switch (m.type) {
    case FieldType::Float:
    case FieldType::Money:
        if (v.kind != Kind::Real)
            return false;
        if (m.real)
            return r.*m.real == v.real;
        if (m.optional)
            return (r.*m.optional).has_value() && *(r.*m.optional) == v.real;
        return false;
    case FieldType::Integer:
    case FieldType::SmallInt:
        return v.kind == Kind::Integer && m.integer && qint64(r.*m.integer) == v.integer;
    case FieldType::Logical:
        return v.kind == Kind::Boolean && m.logical && r.*m.logical == (v.integer != 0);
    case FieldType::Text:
        break;
    }
    return false;
}

// Assigns the record's value of a number or logical field through the field's own writer
// (no variant); false for any other field, which goes through setValue.
bool assignMember(db::Field &f, const PayRecord &r, const Member &m)
{
    const db::FieldType type = f.type();
    if (m.real && (type == db::FieldType::Float || type == db::FieldType::Money)) {
        f.setAsFloat(r.*m.real);
        return true;
    }
    if (m.optional && (r.*m.optional).has_value() && (type == db::FieldType::Float || type == db::FieldType::Money)) {
        f.setAsFloat(*(r.*m.optional));
        return true;
    }
    if (m.integer && db::isIntegerType(type)) {
        f.setAsInteger(r.*m.integer);
        return true;
    }
    if (m.logical && type == db::FieldType::Boolean) {
        f.setAsBoolean(r.*m.logical);
        return true;
    }
    return false;
}

} // namespace

// ---- the payroll record ------------------------------------------------------------------

void PayrollRecordAdapter::bind(const db::DataSet &ds)
{
    const auto defs = PayRecord::fields();
    if (m_index.size() == qsizetype(defs.size()))
        return;
    m_index.clear();
    m_calcIndex.clear();
    m_stored.clear();
    m_reals.clear();
    m_integers.clear();
    m_logicals.clear();
    m_others.clear();
    for (size_t i = 0; i < defs.size(); ++i) {
        const FieldDef<PayRecord> &def = defs[i];
        const db::Field *f = ds.findField(QString::fromLatin1(def.name));
        const bool fits = f && (def.calculated ? f->kind() == db::FieldKind::Calculated
                                               : f->kind() == db::FieldKind::Data);
        m_index.append(fits && !def.calculated ? f->index() : -1);
        m_calcIndex.append(fits && def.calculated ? f->index() : -1);
        if (!fits || def.calculated)
            continue;
        Member m;
        m.def = int(i);
        m.field = f->index();
        m.type = def.type;
        if (const auto *member = std::get_if<double PayRecord::*>(&def.member)) {
            m.real = *member;
            m.kind = Member::Kind::Real;
        } else if (const auto *member = std::get_if<std::optional<double> PayRecord::*>(&def.member)) {
            m.optional = *member;
            m.kind = Member::Kind::Optional;
        } else if (const auto *member = std::get_if<int PayRecord::*>(&def.member)) {
            m.integer = *member;
            m.kind = Member::Kind::Integer;
        } else if (const auto *member = std::get_if<bool PayRecord::*>(&def.member)) {
            m.logical = *member;
            m.kind = Member::Kind::Logical;
        } else if (const auto *member = std::get_if<QString PayRecord::*>(&def.member)) {
            m.text = *member;
            m.kind = Member::Kind::Text;
        }
        const int stored = int(m_stored.size());
        if (m.kind == Member::Kind::Real)
            m_reals.push_back({m.real, m.field, stored});
        else if (m.kind == Member::Kind::Integer)
            m_integers.push_back({m.integer, m.field, stored});
        else if (m.kind == Member::Kind::Logical)
            m_logicals.push_back({m.logical, m.field, stored});
        else
            m_others.push_back(stored);
        m_stored.push_back(m);
    }
    m_differ.assign((m_stored.size() + 63) / 64, 0);
}

PayRecord PayrollRecordAdapter::read(const db::DataSet &ds)
{
    bind(ds);
    PayRecord r;
    const auto defs = PayRecord::fields();
    const db::ValueSlots &values = ds.currentRecord().values;
    const int count = values.size();
    if (count == 0)
        return r;
    using Kind = db::ValueSlots::Kind;
    const db::ValueSlots::Slot *cells = &values.slot(0);
    // A number or logical in its member's form, or blank, is put in place; any other value
    // is converted by writeField.
    auto general = [&](int stored) {
        const Member &m = m_stored[size_t(stored)];
        writeField(r, defs[size_t(m.def)], values.at(m.field));
    };
    for (const Plain<double> &f : m_reals) {
        if (f.field >= count)
            continue;
        const db::ValueSlots::Slot &v = cells[f.field];
        if (v.kind == Kind::Real)
            r.*f.member = v.real;
        else if (v.kind == Kind::Null)
            r.*f.member = 0.0;
        else
            general(f.stored);
    }
    for (const Plain<int> &f : m_integers) {
        if (f.field >= count)
            continue;
        const db::ValueSlots::Slot &v = cells[f.field];
        if (v.kind == Kind::Integer && v.integer >= std::numeric_limits<int>::min()
            && v.integer <= std::numeric_limits<int>::max())
            r.*f.member = int(v.integer);
        else if (v.kind == Kind::Null)
            r.*f.member = 0;
        else
            general(f.stored);
    }
    for (const Plain<bool> &f : m_logicals) {
        if (f.field >= count)
            continue;
        const db::ValueSlots::Slot &v = cells[f.field];
        if (v.kind == Kind::Boolean)
            r.*f.member = v.integer != 0;
        else if (v.kind == Kind::Null)
            r.*f.member = false;
        else
            general(f.stored);
    }
    for (const int stored : m_others) {
        const Member &m = m_stored[size_t(stored)];
        if (m.field < count && !takeValue(r, m, values))
            general(stored);
    }
    return r;
}

PayRecord PayrollRecordAdapter::asRead(const db::DataSet &ds, const PayRecord &current)
{
    bind(ds);
    PayRecord stored = current;
    const auto defs = PayRecord::fields();
    // Nothing assigned since the edit began: nothing to put back.
    if (!ds.anyAssignedSinceEdit())
        return stored;
    for (const Member &m : m_stored)
        if (ds.assignedSinceEdit(m.field) && !ds.sameAsBeforeEdit(m.field))
            writeField(stored, defs[size_t(m.def)], ds.valueBeforeEdit(m.field));
    return stored;
}

int PayrollRecordAdapter::write(db::DataSet &ds, const PayRecord &r, const PayRecord *before)
{
    bind(ds);
    const auto defs = PayRecord::fields();
    // One computation of the calculated fields after all assignments, not one per field.
    const bool autoCalc = ds.autoCalcFields;
    ds.autoCalcFields = false;
    db::Field *last = nullptr;
    int written = 0;
    // By reference: an assignment may move the values.
    const db::ValueSlots &values = ds.currentRecord().values;
    // The fields to look at: every one without `before`; with it, those that differ from it
    // or are blank in the dataset (a blank number is written; a text equal to what read()
    // gave is left as it is), found kind by kind before anything is assigned.
    std::fill(m_differ.begin(), m_differ.end(), before ? 0 : ~quint64(0));
    if (before) {
        const int count = values.size();
        const db::ValueSlots::Slot *cells = count > 0 ? &values.slot(0) : nullptr;
        auto mark = [&](int stored) { m_differ[size_t(stored) >> 6] |= quint64(1) << (stored & 63); };
        auto blank = [&](int field) { return field >= count || cells[field].kind == db::ValueSlots::Kind::Null; };
        for (const Plain<double> &f : m_reals)
            if (!((*before).*f.member == r.*f.member) || blank(f.field))
                mark(f.stored);
        for (const Plain<int> &f : m_integers)
            if ((*before).*f.member != r.*f.member || blank(f.field))
                mark(f.stored);
        for (const Plain<bool> &f : m_logicals)
            if ((*before).*f.member != r.*f.member || blank(f.field))
                mark(f.stored);
        for (const int stored : m_others) {
            const Member &m = m_stored[size_t(stored)];
            if (!sameMember(*before, r, m) || (m.type != FieldType::Text && blank(m.field)))
                mark(stored);
        }
    }
    try {
        // In the table's order, as the fields are assigned one after another.
        for (size_t w = 0; w < m_differ.size(); ++w) {
            for (quint64 bits = m_differ[w]; bits; bits &= bits - 1) {
                const size_t stored = w * 64 + size_t(std::countr_zero(bits));
                if (stored >= m_stored.size())
                    break;
                const Member &m = m_stored[stored];
                const bool held = m.field < values.size();
                if (held && holdsMember(values, r, m))
                    continue;
                const FieldDef<PayRecord> &def = defs[size_t(m.def)];
                db::Field &f = ds.field(m.field);
                if (held && assignMember(f, r, m)) {
                    last = &f;
                    ++written;
                    continue;
                }
                const QVariant value = db::normalizeValue(f.type(), readField(r, def), f.size());
                if (sameStored(value, held ? values.at(m.field) : QVariant()))
                    continue;
                f.setValue(value);
                last = &f;
                ++written;
            }
        }
    } catch (...) {
        ds.autoCalcFields = autoCalc;
        throw;
    }
    ds.autoCalcFields = autoCalc;
    if (last && autoCalc)
        ds.fieldChanged(*last);
    return written;
}

void PayrollRecordAdapter::writeCalculated(db::DataSet &ds, const PayRecord &r)
{
    bind(ds);
    const auto defs = PayRecord::fields();
    for (size_t i = 0; i < defs.size(); ++i) {
        const int idx = m_calcIndex[qsizetype(i)];
        if (idx >= 0)
            ds.field(idx).setValue(readField(r, defs[i]));
    }
}

// ---- the context --------------------------------------------------------------------------

FirmHeader loadFirmHeader(db::Session &s)
{
    FirmHeader f;
    const db::SqlResult r = s.run(QStringLiteral("select * from \":tarix_data:inf\""));
    if (r.rowCount() > 0)
        fillFromRow(f, r, 0);
    return f;
}

YearSetup loadYearSettings(db::Session &s)
{
    YearSetup y;
    const db::SqlResult r = s.run(QStringLiteral("select * from \":tarix_comm:setup\""));
    if (r.rowCount() > 0)
        fillFromRow(y, r, 0);
    return y;
}

TaxBands Nacitaj_danove_pasma(db::Session &s)
{
    TaxBands bands;
    const db::SqlResult r = s.run(QStringLiteral(
        "select d_od, d_sadzba, d_sumaplus, d_presah from \":tarix_comm:dzp\" order by d_od"));
    const int cOd = r.requireColumn(QStringLiteral("d_od")), cSadzba = r.requireColumn(QStringLiteral("d_sadzba")),
              cSumaplus = r.requireColumn(QStringLiteral("d_sumaplus")), cPresah = r.requireColumn(QStringLiteral("d_presah"));
    for (int i = 0; i < r.rowCount(); ++i)
        bands.push_back({r.asFloat(i, cOd), r.asFloat(i, cSadzba), r.asFloat(i, cSumaplus), r.asFloat(i, cPresah)});
    return bands;
}

SharedContextCache::Stamp SharedContextCache::stampNow(db::Session &s)
{
    // Taken per record: the names are made once, not converted on every look.
    static const QString aliasData = QString::fromLatin1(core::kAliasData);
    static const QString aliasComm = QString::fromLatin1(core::kAliasComm);
    static const QString inf = QStringLiteral("inf"), setup = QStringLiteral("setup"), dzp = QStringLiteral("dzp");
    s.attach(aliasData);
    s.attach(aliasComm);
    const QString data = s.schemaOf(aliasData);
    const QString comm = s.schemaOf(aliasComm);
    Stamp t;
    t.session = &s;
    t.generation = s.dataGeneration();
    t.dataVersionData = s.dataVersion(data);
    t.dataVersionComm = s.dataVersion(comm);
    t.writesInf = s.writesTo(data, inf);
    t.writesSetup = s.writesTo(comm, setup);
    t.writesDzp = s.writesTo(comm, dzp);
    // Last: the look itself may attach or prepare.
    t.attachments = s.attachmentGeneration();
    return t;
}

const SharedContextCache::Data &SharedContextCache::get(db::Session &s)
{
    Stamp now = stampNow(s);
    if (m_data && now == m_stamp)
        return *m_data;
    Data d;
    const db::SqlResult inf = s.run(QStringLiteral("select * from \":tarix_data:inf\""));
    if (inf.rowCount() > 0) {
        fillFromRow(d.firm, inf, 0);
        const int closing = inf.columnIndex(QStringLiteral("datum_uzav"));
        if (closing >= 0)
            d.Datum_uzav = inf.asDate(0, closing);
    }
    d.setup = loadYearSettings(s);
    d.taxBands = Nacitaj_danove_pasma(s);
    // The reads may have attached or prepared (which moves the attachments' count): the
    // stamp is taken again, so that the next look matches it.
    now = stampNow(s);
    m_data = std::move(d);
    m_stamp = now;
    return *m_data;
}

// ---- the month's details for a batch run -------------------------------------------------

namespace {

QString employeeColumns()
{
    QStringList columns;
    for (const FieldDef<EmployeeData> &def : EmployeeData::fields())
        columns << QString::fromLatin1(def.name);
    return columns.join(QStringLiteral(", "));
}

// A field of a record struct from a slot of a row as read: a number, a logical or a blank in
// its member's form put in place, anything else converted by writeField.
template <typename T>
void takeSlot(T &record, const FieldDef<T> &def, const db::StoredValues &row, int i)
{
    using Kind = db::ValueSlots::Kind;
    const db::ValueSlots::Slot &v = row.slot(i);
    const bool taken = std::visit(
        [&](auto member) {
            using V = std::decay_t<decltype(record.*member)>;
            if (v.kind == Kind::Null) {
                record.*member = V(); // 0, false, "" or an empty optional
                return true;
            }
            if constexpr (std::is_same_v<V, double> || std::is_same_v<V, std::optional<double>>) {
                if (v.kind == Kind::Real || v.kind == Kind::Integer) {
                    record.*member = v.kind == Kind::Real ? v.real : double(v.integer);
                    return true;
                }
            } else if constexpr (std::is_same_v<V, int>) {
                if (v.kind == Kind::Integer && v.integer >= std::numeric_limits<int>::min()
                    && v.integer <= std::numeric_limits<int>::max()) {
                    record.*member = int(v.integer);
                    return true;
                }
            } else if constexpr (std::is_same_v<V, bool>) {
                if (v.kind == Kind::Integer) {
                    record.*member = v.integer != 0;
                    return true;
                }
            }
            return false;
        },
        def.member);
    if (!taken)
        writeField(record, def, row.at(i));
}


int column(const db::Statement &st, const char *name) { return db::requireColumn(st, QString::fromLatin1(name)); }

// The columns of a deduction row (Zrv) and of a piece-work item (Hsu) in a statement.
struct ZrvColumns {
    explicit ZrvColumns(const db::Statement &st)
        : zrid(column(st, "zrid")), typ(column(st, "typ")), suma(column(st, "suma")),
          typSumy(column(st, "typ_sumy")), vypocitanaSuma(column(st, "vypocitana_suma"))
    {
    }
    int zrid, typ, suma, typSumy, vypocitanaSuma;
};

struct HsuColumns {
    // `suma` names the item's sum where a deduction's sum is named so too.
    explicit HsuColumns(const db::Statement &st, const char *suma = "suma")
        : hsuid(column(st, "hsuid")), ukid(column(st, "ukid")), pocet(column(st, "pocet")), suma1(column(st, "suma1")),
          suma(column(st, suma))
    {
    }
    int hsuid, ukid, pocet, suma1, suma;
};

ZrvRow zrvRow(db::Statement &st, const ZrvColumns &c)
{
    return {int(db::variantToInteger(st.column(c.zrid))), st.column(c.typ).toString(),
            db::variantToDouble(st.column(c.suma)), int(db::variantToInteger(st.column(c.typSumy))),
            db::variantToDouble(st.column(c.vypocitanaSuma))};
}

HsuRow hsuRow(db::Statement &st, const HsuColumns &c)
{
    return {int(db::variantToInteger(st.column(c.hsuid))), int(db::variantToInteger(st.column(c.ukid))),
            db::variantToDouble(st.column(c.pocet)), db::variantToDouble(st.column(c.suma1)),
            db::variantToDouble(st.column(c.suma))};
}

struct DeductionColumns {
    explicit DeductionColumns(const db::Statement &st) : codeEmp(column(st, "code_emp")), zrv(st) {}
    int codeEmp;
    ZrvColumns zrv;
};

struct PieceWorkColumns {
    explicit PieceWorkColumns(const db::Statement &st)
        : codeNumb(column(st, "code_numb")), codeEmp(column(st, "code_emp")), hsu(st)
    {
    }
    int codeNumb, codeEmp;
    HsuColumns hsu;
};

// The deductions' and the items' rows of one result, told apart by `druh`.
struct DetailColumns {
    explicit DetailColumns(const db::Statement &st) : druh(column(st, "druh")), zrv(st), hsu(st, "suma_hsu") {}
    int druh;
    ZrvColumns zrv;
    HsuColumns hsu;
};

// The new payroll's counts and sums, then the employee's generated columns, which end the text.
struct NewEmployeeColumns {
    explicit NewEmployeeColumns(const db::Statement &st)
        : pocet(column(st, "pocet")), zniz(column(st, "zniz")), bonus(column(st, "bonus")), pd(column(st, "pd")),
          sumNMzda(column(st, "sum_n_mzda")), sumHodina(column(st, "sum_hodina")),
          zdrojZrazky(column(st, "zdroj_zrazky")), zrazky(column(st, "zrazky")), zdrojUkoly(column(st, "zdroj_ukoly")),
          ukoly(column(st, "ukoly")), codeEmp(column(st, "code_emp")), vystup(column(st, "vystup")),
          employee(st.columnCount() - int(EmployeeData::fields().size()) - EmployeeCard::Pocet)
    {
    }
    int pocet, zniz, bonus, pd, sumNMzda, sumHodina, zdrojZrazky, zrazky, zdrojUkoly, ukoly, codeEmp, vystup, employee;
};

} // namespace

namespace {

// The schema of TARIX_DATA, attached; looked up again only when the session's attachments
// changed (an alias re-pointed, a database attached or detached), as a mark is taken for
// every payroll of a batch.
const QString &attachedDataSchema(db::Session &s)
{
    struct Known {
        const db::Session *session = nullptr;
        quint64 attachments = 0;
        QString schema;
    };
    static Known known; // the sessions are used from one thread
    if (known.session != &s || known.attachments != s.attachmentGeneration() || known.schema.isEmpty()) {
        static const QString aliasData = QString::fromLatin1(core::kAliasData);
        s.attach(aliasData);
        known = {&s, s.attachmentGeneration(), s.schemaOf(aliasData)};
    }
    return known.schema;
}

} // namespace

DetailMarks DetailMarks::now(db::Session &s)
{
    static const QString zam = QStringLiteral("zam"), zrv = QStringLiteral("zrv"), hsu = QStringLiteral("hsu"),
                         zrz = QStringLiteral("zrz"), zamUk = QStringLiteral("zam_uk");
    const QString &data = attachedDataSchema(s);
    DetailMarks t;
    t.session = &s;
    t.generation = s.dataGeneration();
    t.dataVersion = s.dataVersion(data);
    t.writesZam = s.writesTo(data, zam);
    t.writesZrv = s.writesTo(data, zrv);
    t.writesHsu = s.writesTo(data, hsu);
    t.writesSources = s.writesTo(data, zrz) + s.writesTo(data, zamUk);
    t.attachments = s.attachmentGeneration();
    return t;
}

void MonthDetails::load(db::Session &s, int period)
{
    clear();
    m_employees.clear();
    m_deductions.clear();
    m_pieceWork.clear();
    DetailMarks::now(s); // the write counts start before the reads
    static DotazData<> employees(QStringLiteral("select %1 from \":tarix_data:zam\"").arg(employeeColumns()));
    const auto defs = EmployeeData::fields();
    db::StoredValues row(int(defs.size())); // read into row after row
    employees.run(s, {}, [&](db::Statement &st) {
        st.columnsInto(0, row);
        EmployeeData e;
        for (size_t i = 0; i < defs.size(); ++i)
            takeSlot(e, defs[i], row, int(i));
        m_employees.insert(key(e.Code_numb, e.Code_emp), e);
    });
    static DotazData<DeductionColumns> deductions(QStringLiteral(
        "select code_emp, zrid, typ, suma, typ_sumy, vypocitana_suma from \":tarix_data:zrv\" "
        "where v_obdobie = :p order by code_emp, zrid"));
    deductions.run(s, {{QStringLiteral("p"), period}}, [&](db::Statement &st) {
        const DeductionColumns &c = deductions.columns();
        m_deductions[int(db::variantToInteger(st.column(c.codeEmp)))].push_back(zrvRow(st, c.zrv));
    });
    static DotazData<PieceWorkColumns> pieceWork(QStringLiteral(
        "select code_numb, code_emp, hsuid, ukid, pocet, suma1, suma from \":tarix_data:hsu\" "
        "where v_obdobie = :p order by code_numb, code_emp, hsuid"));
    pieceWork.run(s, {{QStringLiteral("p"), period}}, [&](db::Statement &st) {
        const PieceWorkColumns &c = pieceWork.columns();
        m_pieceWork[key(int(db::variantToInteger(st.column(c.codeNumb))), int(db::variantToInteger(st.column(c.codeEmp))))]
            .push_back(hsuRow(st, c.hsu));
    });
    m_stamp = DetailMarks::now(s);
    m_period = period;
}

const CalcContext *RecordDetails::current(db::Session &s, const Key &key)
{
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
    m_held = true;
}

void RecordDetails::keepEmployee(db::Session &s, const EmployeeData &e, bool bezZrazok, bool bezUkolov)
{
    m_employee = e;
    m_empty = {bezZrazok, bezUkolov};
    m_employeeMarks = DetailMarks::now(s);
}

RecordDetails::EmptyDetails RecordDetails::emptyDetails(db::Session &s, int codeNumb, int codeEmp)
{
    if (m_employee && m_employee->Code_numb == codeNumb && m_employee->Code_emp == codeEmp
        && DetailMarks::now(s) == m_employeeMarks)
        return m_empty;
    return {};
}

std::optional<EmployeeData> RecordDetails::takeEmployee(db::Session &s, int codeNumb, int codeEmp)
{
    std::optional<EmployeeData> e = std::exchange(m_employee, std::nullopt);
    if (e && e->Code_numb == codeNumb && e->Code_emp == codeEmp
        && DetailMarks::now(s).sameEmployees(m_employeeMarks))
        return e;
    return std::nullopt;
}

bool MonthDetails::current(db::Session &s, int period)
{
    return m_period != 0 && period == m_period && DetailMarks::now(s) == m_stamp;
}

const EmployeeData *MonthDetails::employee(int codeNumb, int codeEmp) const
{
    const auto it = m_employees.constFind(key(codeNumb, codeEmp));
    return it == m_employees.cend() ? nullptr : &it.value();
}

void MonthDetails::storedAmounts(db::Session &s, int codeEmp, const std::vector<double> &amounts)
{
    if (m_period == 0)
        return;
    const auto rows = m_deductions.find(codeEmp);
    if (rows != m_deductions.end())
        for (size_t i = 0; i < rows->size() && i < amounts.size(); ++i)
            (*rows)[i].Vypocitana_suma = amounts[i];
    static const QString zrv = QStringLiteral("zrv");
    m_stamp.writesZrv = s.writesTo(attachedDataSchema(s), zrv);
}

StatutoryParams statutoryParameters()
{
    StatutoryParams p;
    for (int id = MyConsts::PrvyParameter; id <= MyConsts::PoslednyParameter; ++id) {
        const MyConsts::Parameter &slot = MyConsts::Parametre(id);
        if (slot.Id != 0)
            p.set(id, slot.Hodnota, slot.Skratka, slot.Popis);
    }
    return p;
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

double EmployeeCard::num(ContextColumn c) const { return db::variantToDouble(m_hodnoty[size_t(c)]); }
int EmployeeCard::wholeNumber(ContextColumn c) const { return int(db::variantToInteger(m_hodnoty[size_t(c)])); }
bool EmployeeCard::log(ContextColumn c) const { return db::variantToBool(m_hodnoty[size_t(c)]); }
QString EmployeeCard::text(ContextColumn c) const { return db::variantToString(m_hodnoty[size_t(c)]); }

QString EmployeeCard::readColumnList(bool withCard, const QString &prefix)
{
    QStringList columns;
    for (const FieldDef<EmployeeData> &def : EmployeeData::fields())
        columns << prefix + QString::fromLatin1(def.name);
    if (withCard)
        for (const char *name : contextColumns())
            columns << prefix + QString::fromLatin1(name);
    return columns.join(QStringLiteral(", "));
}

void EmployeeCard::readColumns(db::Statement &st, int first, EmployeeData &e, EmployeeCard *karta)
{
    e = EmployeeData();
    const auto defs = EmployeeData::fields();
    const int n = int(defs.size());
    for (int i = 0; i < n; ++i)
        writeField(e, defs[size_t(i)], st.column(first + i));
    if (karta)
        for (int i = 0; i < Pocet; ++i)
            karta->m_hodnoty[size_t(i)] = st.column(first + n + i);
}

bool loadEmployee(db::Session &s, int codeNumb, int codeEmp, EmployeeData &e, EmployeeCard *karta)
{
    auto text = [](bool withCard) {
        return QStringLiteral("select %1 from \":tarix_data:zam\" where code_numb = :n and code_emp = :e")
            .arg(EmployeeCard::readColumnList(withCard));
    };
    static DotazData<> employee(text(false));
    static DotazData<> withCard(text(true));
    bool found = false;
    (karta ? withCard : employee)
        .run(s, {{QStringLiteral("n"), codeNumb}, {QStringLiteral("e"), codeEmp}}, [&](db::Statement &st) {
            EmployeeCard::readColumns(st, 0, e, karta);
            found = true;
        });
    return found;
}

NewEmployee loadNewEmployee(db::Session &s, int codeNumb, int codeEmp, int year, int month,
                                           const RequestedSums *sums)
{
    // The count and the children's sums are aggregates (always one row), and so are the
    // earlier payrolls' sums; the employee's row joins them, blank when Zam has none, so
    // that the count is there either way.
    auto text = [](const QString &sumsSql) {
        return QStringLiteral(
                   "select v.pocet, d.zniz, d.bonus, d.pd, %1, q.zdroj_zrazky, q.zrazky, q.zdroj_ukoly, q.ukoly, "
                   "z.code_emp, z.vystup, %2 "
                   "from (select count(*) pocet from \":tarix_data:vyp\" where code_emp = :e and v_rok = :y "
                   "and v_mesiac = :m) v "
                   "cross join (select sum(case when zniz_poistne = 1 then 1 else 0 end) zniz, "
                   "sum(case when dan_bonus = 1 then 1 else 0 end) bonus, sum(case when pd = 1 then 1 else 0 end) pd "
                   "from \":tarix_data:deti\" where code_emp = :e) d %3"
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
                 sumsSql.isEmpty() ? QString() : QStringLiteral("cross join (%1) x ").arg(sumsSql));
    };
    static DotazData<NewEmployeeColumns> withoutSums(text(QString()));
    static std::optional<DotazData<NewEmployeeColumns>> withSums;
    static QString withSumsOf;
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
        params.set(QStringLiteral("p1"), codeEmp);
        params.set(QStringLiteral("p2"), sums->first);
        params.set(QStringLiteral("p3"), sums->last);
    }
    DotazData<NewEmployeeColumns> &query = sums ? *withSums : withoutSums;
    query.run(s, params, [&](db::Statement &st) {
        const NewEmployeeColumns &c = query.columns();
        r.pocetVyplat = db::variantToInteger(st.column(c.pocet));
        r.detiZnizPoistne = db::variantToInteger(st.column(c.zniz));
        r.detiBonus = db::variantToInteger(st.column(c.bonus));
        r.detiPd = db::variantToInteger(st.column(c.pd));
        if (sums)
            r.sumy = PeriodSums{codeEmp, sums->first, sums->last, db::variantToDouble(st.column(c.sumNMzda)),
                                 db::variantToDouble(st.column(c.sumHodina))};
        // Whether there is any: a look that stops at the first row, where a count reads all.
        const bool standing = db::variantToBool(st.column(c.zdrojZrazky));
        const bool stored = db::variantToBool(st.column(c.zrazky));
        const bool tasks = db::variantToBool(st.column(c.zdrojUkoly));
        const bool items = db::variantToBool(st.column(c.ukoly));
        r.bezZrazok = !standing && !stored;
        r.bezUkolov = !tasks && !items;
        r.ulozeneZrazky = stored;
        r.ulozeneUkoly = items;
        r.found = !st.column(c.codeEmp).isNull();
        if (!r.found)
            return;
        r.vystup = db::variantToDate(st.column(c.vystup));
        EmployeeCard::readColumns(st, c.employee, r.employee, &r.karta);
    });
    return r;
}

void loadDetails(db::Session &s, int period, int codeNumb, int codeEmp, bool withPieceWork,
                     std::vector<ZrvRow> &deductions, std::vector<HsuRow> &pieceWork)
{
    // Both tables' rows in one result: the first column says whose, the deduction's columns
    // come first, the item's after them.
    static DotazData<DetailColumns> query(QStringLiteral(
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
                  if (db::variantToInteger(st.column(c.druh)) == 0)
                      deductions.push_back(zrvRow(st, c.zrv));
                  else
                      pieceWork.push_back(hsuRow(st, c.hsu));
              });
}

const QString &copiedDeductionColumns()
{
    static const QString columns = QStringLiteral(
        "typ, prijemca, predcislo_u, cislo_u, banka_u, ssym_u, vsym, ksym, spp, suma, typ_sumy, poznamka");
    return columns;
}

namespace {

// The places of the calculation's fields among copiedDeductionColumns().
constexpr int kCopiedTyp = 0, kCopiedSuma = 9, kCopiedTypSumy = 10, kCopiedCount = 12;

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

} // namespace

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
    static DotazData query(QStringLiteral(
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

// ---- the new payrolls of a month, read ahead ----------------------------------------------

MonthNewPayrolls::Stamp MonthNewPayrolls::Stamp::now(db::Session &s)
{
    static const QString aliasData = QString::fromLatin1(core::kAliasData);
    static const QString deti = QStringLiteral("deti"), vyp = QStringLiteral("vyp");
    Stamp t;
    t.marks = DetailMarks::now(s);
    const QString data = s.schemaOf(aliasData);
    t.writesDeti = s.writesTo(data, deti);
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
    QVariant column; // one variant read into column after column
    // The employees with the card's fields, as a new record's read takes them.
    static DotazData employees(QStringLiteral("select code_emp, vystup, %1 from \":tarix_data:zam\"")
                                   .arg(EmployeeCard::readColumnList(true)));
    employees.run(s, {}, [&](db::Statement &st) {
        NewEmployee n;
        n.found = true;
        n.vystup = db::variantToDate(st.column(1));
        EmployeeCard::readColumns(st, 2, n.employee, &n.karta);
        n.bezZrazok = n.bezUkolov = true;
        if (r.withSums)
            n.sumy = PeriodSums{n.employee.Code_emp, r.first, r.last, 0.0, 0.0};
        n.kopie.emplace();
        m_entries.insert(int(db::variantToInteger(st.column(0))), std::move(n));
    });
    const auto entry = [&](const QVariant &codeEmp) -> NewEmployee * {
        const auto it = m_entries.find(int(db::variantToInteger(codeEmp)));
        return it == m_entries.end() ? nullptr : &*it;
    };
    static DotazData payrolls(QStringLiteral("select code_emp, count(*) from \":tarix_data:vyp\" "
                                             "where v_rok = :y and v_mesiac = :m group by code_emp"));
    payrolls.run(s, {{QStringLiteral("y"), r.year}, {QStringLiteral("m"), r.month}}, [&](db::Statement &st) {
        if (NewEmployee *n = entry(st.column(0)))
            n->pocetVyplat = db::variantToInteger(st.column(1));
    });
    static DotazData children(QStringLiteral(
        "select code_emp, sum(case when zniz_poistne = 1 then 1 else 0 end), "
        "sum(case when dan_bonus = 1 then 1 else 0 end), sum(case when pd = 1 then 1 else 0 end) "
        "from \":tarix_data:deti\" group by code_emp"));
    children.run(s, {}, [&](db::Statement &st) {
        if (NewEmployee *n = entry(st.column(0))) {
            n->detiZnizPoistne = db::variantToInteger(st.column(1));
            n->detiBonus = db::variantToInteger(st.column(2));
            n->detiPd = db::variantToInteger(st.column(3));
        }
    });
    if (r.withSums) {
        // The two sums of the quarterly average (QPRX_: the wages and the hours worked of the
        // payrolls taxed by advance), for every employee at once.
        static DotazData sums(QStringLiteral(
            "select code_emp, sum(n_mzda), sum(v_hodina-vh_nadcas) from \":tarix_data:vyp\" "
            "where v_obdobie between :p2 and :p3 and dan_vyrovnana=0 group by code_emp"));
        sums.run(s, {{QStringLiteral("p2"), r.first}, {QStringLiteral("p3"), r.last}}, [&](db::Statement &st) {
            if (NewEmployee *n = entry(st.column(0))) {
                n->sumy->mzda = db::variantToDouble(st.column(1));
                n->sumy->hodiny = db::variantToDouble(st.column(2));
            }
        });
    }
    // What the copies take and what of the month is stored already, in one result: the first
    // column says what a row is.
    const QString blanks = QStringLiteral("null, ").repeated(kCopiedCount - 1) + QStringLiteral("null");
    static DotazData details(QStringLiteral(
        "select 0, code_emp, zrid, %1, null, null from \":tarix_data:zrz\" "
        "where obdobie_od <= :p and obdobie_do >= :p "
        "union all "
        "select 1, code_emp, code_numb, %2, ukid, hodnota from \":tarix_data:zam_uk\" "
        "union all "
        "select 2, code_emp, null, %2, null, null from \":tarix_data:zrv\" where v_obdobie = :p "
        "union all "
        "select 3, code_emp, code_numb, %2, null, null from \":tarix_data:hsu\" where v_obdobie = :p "
        "order by 1, 2, 3, 16")
                                 .arg(copiedDeductionColumns(), blanks));
    details.run(s, {{QStringLiteral("p"), period}}, [&](db::Statement &st) {
        NewEmployee *n = entry(st.column(1));
        const int kind = int(db::variantToInteger(st.column(0)));
        // Rows of another personal number than the employee's own belong to no payroll.
        if (!n || (kind % 2 == 1 && db::variantToInteger(st.column(2)) != n->employee.Code_numb))
            return;
        CopiedRows &rows = *n->kopie;
        switch (kind) {
        case 0:
            addCopiedDeduction(rows, st, 3);
            n->bezZrazok = false;
            break;
        case 1:
            n->bezUkolov = false;
            if (r.withPieceWork)
                addCopiedTask(rows, st, 3 + kCopiedCount);
            break;
        case 2:
            n->bezZrazok = false;
            n->ulozeneZrazky = true;
            break;
        default:
            n->bezUkolov = false;
            n->ulozeneUkoly = true;
            break;
        }
    });
    // Rows of the month are replaced whenever there is something to copy: leftovers of a
    // program that ended after this read would otherwise stay beside the copies.
    for (NewEmployee &n : m_entries) {
        n.kopie->replaceDeductions = n.ulozeneZrazky || !n.kopie->deductions.empty();
        n.kopie->replacePieceWork = n.ulozeneUkoly || !n.kopie->pieceWork.empty();
    }
    m_stamp = Stamp::now(s);
    m_held = true;
}

int writeDeductionSums(db::Session &s, int codeEmp, int period, const std::vector<ZrvRow> &rows,
                      const std::vector<double> &amounts)
{
    static const QString update = QStringLiteral(
        "update \":tarix_data:zrv\" set vypocitana_suma = :s "
        "where code_emp = :e and v_obdobie = :p and zrid = :z");
    int written = 0;
    for (size_t i = 0; i < rows.size() && i < amounts.size(); ++i) {
        if (rows[i].Vypocitana_suma == amounts[i])
            continue;
        // Its count is not read: on the server it travels with the post's next statement.
        s.executeDeferred(update, {{QStringLiteral("s"), amounts[i]},
                                   {QStringLiteral("e"), codeEmp},
                                   {QStringLiteral("p"), period},
                                   {QStringLiteral("z"), rows[i].ZRID}});
        ++written;
    }
    return written;
}

QString generalFieldNumber(double value)
{
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

} // namespace tarix::payroll
