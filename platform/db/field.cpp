/*
 * Reads and writes a dataset field's value in the owning DataSet's current record. The dataset
 * binds each field to a slot index at open. Until then, reading the value or making a checked
 * assignment throws StateError. Readers fetch the record's ValueSlots, asking the owner to compute
 * calculated and lookup fields first, then convert the slot by its stored kind. Writers check
 * state and read-only, normalise and range-check the value, and hand it to assign. assign writes
 * the slot, runs OnValidate with rollback, and then runs OnChange and the owner's fieldChanged,
 * though not while calculated fields are being computed.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/db/db_error.h"

#include <cmath>

namespace tarix::db {

Field::Field(DataSet &owner, const QString &name, FieldKind kind, FieldType type, int size)
    : m_owner(&owner), m_name(name), m_kind(kind), m_type(type), m_size(size)
{
}

// Only data fields take type and size from storage; calculated and lookup fields keep what the
// constructor gave. A required flag set earlier through setRequired wins over the storage's flag,
// so it survives a later bind at reopen.
void Field::bind(int index, FieldType type, int size, bool required)
{
    m_index = index;
    if (m_kind == FieldKind::Data) {
        m_type = type;
        m_size = size;
        if (!m_requiredSet)
            m_required = required;
    }
}

// Marks the flag as explicit so bind will not overwrite it, and tells the owner its checks
// changed.
void Field::setRequired(bool r)
{
    m_required = r;
    m_requiredSet = true;
    m_owner->postChecksChanged();
}

QString Field::displayFormat() const
{
    // Money fields with no format of their own get a two-decimal format; other types return the
    // stored format, possibly empty.
    if (m_displayFormat.isEmpty() && m_type == FieldType::Money)
        return QStringLiteral("0.00");
    return m_displayFormat;
}

const ValueSlots &Field::currentValues() const
{
    if (m_index < 0)
        throw StateError(QStringLiteral("Položka %1 nie je dostupná (údaje nie sú otvorené).").arg(m_name));
    // Calculated and lookup values are filled on demand: the owner computes them before the record
    // is read.
    if (m_kind != FieldKind::Data)
        m_owner->calculateIfPending();
    return m_owner->currentRecord().values;
}

QVariant Field::value() const
{
    const ValueSlots &v = currentValues();
    // A slot index past the record's slots reads as NULL rather than failing.
    return m_index < v.size() ? v.at(m_index) : QVariant();
}

bool Field::isNull() const
{
    const ValueSlots &v = currentValues();
    return m_index >= v.size() || v.isNull(m_index);
}

QString Field::asString() const
{
    const ValueSlots &v = currentValues();
    if (m_index >= v.size() || v.isNull(m_index))
        return {};
    // Values kept outside the typed slots are converted from their stored variant.
    if (v.kind(m_index) == ValueSlots::Kind::Other)
        return variantToString(v.other(m_index));
    return variantToString(v.at(m_index));
}

qint64 Field::asInteger() const
{
    const ValueSlots &v = currentValues();
    if (m_index >= v.size())
        return 0;
    switch (v.kind(m_index)) {
    case ValueSlots::Kind::Null: return 0;
    case ValueSlots::Kind::Integer:
    case ValueSlots::Kind::Boolean: return v.integer(m_index);
    // llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    case ValueSlots::Kind::Real: return qint64(std::llround(v.real(m_index)));
    // Text, dates and other kinds go through the general variant conversion.
    default: return variantToInteger(v.at(m_index));
    }
}

double Field::asFloat() const
{
    const ValueSlots &v = currentValues();
    if (m_index >= v.size())
        return 0.0;
    switch (v.kind(m_index)) {
    case ValueSlots::Kind::Null: return 0.0;
    case ValueSlots::Kind::Real: return v.real(m_index);
    case ValueSlots::Kind::Integer:
    case ValueSlots::Kind::Boolean: return double(v.integer(m_index));
    default: return variantToDouble(v.at(m_index));
    }
}

bool Field::asBoolean() const
{
    const ValueSlots &v = currentValues();
    if (m_index >= v.size())
        return false;
    switch (v.kind(m_index)) {
    case ValueSlots::Kind::Null: return false;
    case ValueSlots::Kind::Integer:
    case ValueSlots::Kind::Boolean: return v.integer(m_index) != 0;
    case ValueSlots::Kind::Real: return v.real(m_index) != 0.0;
    default: return variantToBool(v.at(m_index));
    }
}

QDate Field::asDate() const
{
    const ValueSlots &v = currentValues();
    if (m_index >= v.size() || v.isNull(m_index))
        return {};
    if (v.kind(m_index) == ValueSlots::Kind::Date)
        return v.date(m_index);
    return variantToDate(v.at(m_index));
}

QVariant Field::oldValue() const
{
    if (m_index < 0)
        return {};
    // An unbound field has no old value; otherwise the owner supplies the value saved before the
    // pending edit.
    return m_owner->valueBeforeEdit(m_index);
}

void Field::setValueSilently(const QVariant &v)
{
    Record &r = m_owner->currentRecordRef();
    // Unbound or out-of-range indexes are ignored without error; slotsForAssignment chooses the
    // storage the write lands in.
    if (m_index >= 0 && m_index < r.values.size())
        m_owner->slotsForAssignment(r, m_index).set(m_index, v);
}

void Field::checkAssignable() const
{
    if (m_index < 0)
        throw StateError(QStringLiteral("Položka %1 nie je dostupná (údaje nie sú otvorené).").arg(m_name));
    if (!m_owner->canAssign(*this))
        throw StateError(QStringLiteral("Údaje %1 nie sú v režime opravy ani pridávania (položka %2).")
                             .arg(m_owner->objectName(), m_name));
    // Read-only fields are still writable while the owner computes calculated fields.
    if (m_readOnly && m_owner->state() != DataSetState::CalcFields)
        throw StateError(QStringLiteral("Položku %1 nie je možné meniť.").arg(label()));
}

void Field::checkLimits(double d, const QVariant &value) const
{
    // Either limit may be absent, and an absent one is left blank in the message; with min 0 and
    // no max, -5 is refused and 5 passes.
    if ((m_min && d < *m_min) || (m_max && d > *m_max))
        throw FieldValueError(QStringLiteral("Hodnota %1 položky %2 je mimo povoleného rozsahu %3 až %4.")
                                  .arg(defaultDisplayText(value, m_type, {}), label(),
                                       m_min ? QString::number(*m_min) : QString(),
                                       m_max ? QString::number(*m_max) : QString()));
}

template <class Write>
void Field::assign(Write &&write)
{
    ValueSlots &values = m_owner->slotsForAssignment(m_owner->currentRecordRef(), m_index);
    // Validation is skipped during calculation, so computed writes are never refused.
    const bool validate = onValidate && m_owner->state() != DataSetState::CalcFields;
    // The old value, kept to be put back when the check refuses the new one.
    const QVariant old = validate ? values.at(m_index) : QVariant();
    write(values);
    if (validate) {
        try {
            onValidate(*this);
        } catch (...) {
            // The new value has already been written, so the saved one is put back before the
            // refusal propagates.
            m_owner->currentRecordRef().values.set(m_index, old);
            throw;
        }
    }
    // Writes made during calculation raise no OnChange and no owner notification.
    if (m_owner->state() == DataSetState::CalcFields)
        return;
    if (onChange)
        onChange(*this);
    m_owner->fieldChanged(*this);
}

void Field::setValue(const QVariant &v)
{
    checkAssignable();
    QVariant nv;
    try {
        // Normalisation failures are rethrown naming the raw input and the field's label.
        nv = normalizeValue(m_type, v, m_size);
    } catch (const FieldValueError &) {
        throw FieldValueError(QStringLiteral("'%1' nie je platná hodnota položky %2.").arg(v.toString(), label()));
    }
    // Only a valid, non-NULL number is range checked, so clearing a field never breaks its limits.
    if (nv.isValid() && isNumericType(m_type) && (m_min || m_max))
        checkLimits(variantToDouble(nv), nv);
    assign([&](ValueSlots &values) { values.set(m_index, nv); });
}

void Field::setAsFloat(double v)
{
    // Other types take the general path, where the number is normalised by their rules.
    if (m_type != FieldType::Float && m_type != FieldType::Money)
        return setValue(v);
    checkAssignable();
    if (v == 0.0)
        v = 0.0; // no negative zero
    if (m_min || m_max)
        checkLimits(v, QVariant(v));
    assign([&](ValueSlots &values) { values.setReal(m_index, v); });
}

void Field::setAsInteger(qint64 v)
{
    // SmallInt takes the direct path only within 16 bits; 40000 goes to setValue and is judged by
    // normalisation there.
    const bool fits = m_type == FieldType::Integer || m_type == FieldType::AutoInc
                      || (m_type == FieldType::SmallInt && v >= -32768 && v <= 32767);
    if (!fits)
        return setValue(QVariant::fromValue(v));
    checkAssignable();
    if (m_min || m_max)
        checkLimits(double(v), QVariant::fromValue(v));
    assign([&](ValueSlots &values) { values.setInteger(m_index, v); });
}

void Field::setAsBoolean(bool v)
{
    // Non-logical fields convert the value through setValue's normalisation.
    if (m_type != FieldType::Boolean)
        return setValue(v);
    checkAssignable();
    assign([&](ValueSlots &values) { values.setBoolean(m_index, v); });
}

void Field::setAsDate(const QDate &v)
{
    // A blank date and the day zero are NULL: the general rules decide those.
    if (m_type != FieldType::Date || !v.isValid() || v == QDate(1899, 12, 30))
        return setValue(v);
    checkAssignable();
    assign([&](ValueSlots &values) { values.setDate(m_index, v); });
}

QString Field::displayText() const
{
    // OnGetText receives the formatted text and may rewrite it; true tells it the text is for
    // display.
    if (onGetText) {
        QString t = formatDisplay(value(), m_type, displayFormat());
        onGetText(const_cast<Field &>(*this), t, true);
        return t;
    }
    return formatDisplay(value(), m_type, displayFormat());
}

QString Field::text() const
{
    const QVariant v = value();
    QString t;
    // Edit text skips the display format: dates use dateText, and non-integer number types are
    // shown as Float, so Money loses its two-decimal format here.
    if (m_type == FieldType::Date)
        t = dateText(variantToDate(v));
    else if (isNumericType(m_type))
        t = v.isValid() ? defaultDisplayText(v, isIntegerType(m_type) ? m_type : FieldType::Float, {}) : QString();
    else
        t = formatDisplay(v, m_type, {});
    if (onGetText)
        onGetText(const_cast<Field &>(*this), t, false);
    return t;
}

void Field::setText(const QString &text)
{
    // OnSetText replaces parsing completely; the handler must store any value itself.
    if (onSetText) {
        onSetText(*this, text);
        return;
    }
    setValue(text);
}

} // namespace tarix::db
