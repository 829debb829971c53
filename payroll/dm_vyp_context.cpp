// The payroll record moved between a row of Vyp and PayRecord, and the firm's and the
// year's part of the calculation's context (the firm header, the year's set-up, the tax
// bands), kept while nothing it was read from can have changed.
#include "payroll/dm_vyp_context.h"

#include "core/helpers/parameters.h"
#include "core/session.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

#include <algorithm>
#include <bit>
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
    m_flags.clear();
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
            m_flags.push_back({m.logical, m.field, stored});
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
    for (const Plain<bool> &f : m_flags) {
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

// Marks in m_differ the fields that differ from `before` or are blank in the dataset (a
// blank number is written; a text equal to what read() gave is left as it is), kind by kind.
void PayrollRecordAdapter::markDiffering(const db::ValueSlots &values, const PayRecord &r, const PayRecord &before)
{
    const int count = values.size();
    const db::ValueSlots::Slot *cells = count > 0 ? &values.slot(0) : nullptr;
    auto mark = [&](int stored) { m_differ[size_t(stored) >> 6] |= quint64(1) << (stored & 63); };
    auto blank = [&](int field) { return field >= count || cells[field].kind == db::ValueSlots::Kind::Null; };
    for (const Plain<double> &f : m_reals)
        if (!(before.*f.member == r.*f.member) || blank(f.field))
            mark(f.stored);
    for (const Plain<int> &f : m_integers)
        if (before.*f.member != r.*f.member || blank(f.field))
            mark(f.stored);
    for (const Plain<bool> &f : m_flags)
        if (before.*f.member != r.*f.member || blank(f.field))
            mark(f.stored);
    for (const int stored : m_others) {
        const Member &m = m_stored[size_t(stored)];
        if (!sameMember(before, r, m) || (m.type != FieldType::Text && blank(m.field)))
            mark(stored);
    }
}

// Assigns the marked fields whose value differs from the dataset's, in the table's order,
// as the fields are assigned one after another; `last` is the field assigned last.
int PayrollRecordAdapter::assignMarked(db::DataSet &ds, const PayRecord &r, const db::ValueSlots &values,
                                       db::Field *&last)
{
    const auto defs = PayRecord::fields();
    int written = 0;
    for (size_t w = 0; w < m_differ.size(); ++w) {
        for (quint64 bits = m_differ[w]; bits; bits &= bits - 1) {
            const size_t stored = w * 64 + size_t(std::countr_zero(bits));
            if (stored >= m_stored.size())
                break;
            const Member &m = m_stored[stored];
            const bool held = m.field < values.size();
            if (held && holdsMember(values, r, m))
                continue;
            db::Field &f = ds.field(m.field);
            if (!(held && assignMember(f, r, m))) {
                const QVariant value = db::normalizeValue(f.type(), readField(r, defs[size_t(m.def)]), f.size());
                if (sameStored(value, held ? values.at(m.field) : QVariant()))
                    continue;
                f.setValue(value);
            }
            last = &f;
            ++written;
        }
    }
    return written;
}

int PayrollRecordAdapter::write(db::DataSet &ds, const PayRecord &r, const PayRecord *before)
{
    bind(ds);
    // One computation of the calculated fields after all assignments, not one per field.
    const bool autoCalc = ds.autoCalcFields;
    ds.autoCalcFields = false;
    db::Field *last = nullptr;
    int written = 0;
    // By reference: an assignment may move the values.
    const db::ValueSlots &values = ds.currentRecord().values;
    // The fields to look at: every one without `before`; with it, those that differ from it,
    // found before anything is assigned.
    std::fill(m_differ.begin(), m_differ.end(), before ? 0 : ~quint64(0));
    if (before)
        markDiffering(values, r, *before);
    try {
        written = assignMarked(ds, r, values, last);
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
    t.writesFirmHeader = s.writesTo(data, inf);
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
    // The closing date is not kept here: whether a month is closed is read from the header
    // when a write asks (TDMV::closingDate).
    const db::SqlResult inf = s.run(QStringLiteral("select * from \":tarix_data:inf\""));
    if (inf.rowCount() > 0)
        fillFromRow(d.firm, inf, 0);
    d.setup = loadYearSettings(s);
    d.taxBands = Nacitaj_danove_pasma(s);
    // The reads may have attached or prepared (which moves the attachments' count): the
    // stamp is taken again, so that the next look matches it.
    now = stampNow(s);
    m_data = std::move(d);
    m_stamp = now;
    return *m_data;
}

StatutoryParams statutoryParameters()
{
    StatutoryParams p;
    for (int id = MyConsts::kFirstParameter; id <= MyConsts::kLastParameter; ++id) {
        const MyConsts::Parameter &slot = MyConsts::Parametre(id);
        if (slot.Id != 0)
            p.set(id, slot.Hodnota, slot.Skratka, slot.Popis);
    }
    return p;
}

QString generalFieldNumber(double value)
{
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

} // namespace tarix::payroll
