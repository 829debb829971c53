/*
 * Keeps a dataset's field list, its session registration and its current record. Fields are owned
 * by m_fields, data fields first and calculated and lookup fields after them. bindFields rebuilds
 * that order on each open, and fields that drop out are kept in m_retired so pointers to them stay
 * valid. open registers the dataset with its session and reads the first row into m_buffer.
 * loadCurrent and withRowAt fill a record through fetchRow and then computeCalculatedFields, which
 * points m_active at that record so field reads inside onCalcFields see it. notify passes events
 * to the data sources, or only marks a change pending while controls are disabled.
 */
#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/db/dataset_internal.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

// The dataset's session, fields, opening and closing, the current record and its
// calculated fields, and the data sources told of changes; moving, finding and filtering
// are in dataset_cursor.cpp, editing in dataset_editing.cpp.

namespace tarix::db {

using namespace detail;

// Parts are trimmed and blank ones dropped, so "A; ;B" gives A and B.
QStringList detail::splitFields(const QString &s)
{
    QStringList l;
    for (const QString &p : s.split(u';', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            l << p.trimmed();
    return l;
}

DataSet::DataSet(Session *session) : m_session(session) {}

DataSet::~DataSet()
{
    // Subclasses close themselves; here only what does not need them.
    if (m_registeredIn)
        m_registeredIn->unregisterDataSet(this);
    for (DataSource *ds : QList<DataSource *>(m_dataSources))
        ds->dataSetDestroyed();
}

// m_sessionGone is set only for a dataset that lost its own given session. A dataset on the
// default session asks for whatever default exists at the time of the call.
Session &DataSet::session() const
{
    if (m_sessionGone)
        throw StateError(QStringLiteral("Databázová relácia už neexistuje."));
    Session *s = m_session ? m_session : Session::defaultSession();
    if (!s)
        throw StateError(QStringLiteral("Nie je vytvorená databázová relácia."));
    return *s;
}

// Marks the dataset inactive without closing it or calling doClose.
void DataSet::detachSession()
{
    m_state = DataSetState::Inactive;
    if (m_registeredIn == m_session)
        m_sessionGone = true;
    m_registeredIn = nullptr;
}

// ---- fields -------------------------------------------------------------------------------------

// Fields are found by name on every access of the program's code: by a hash of the
// case-folded names (the first field of a name wins), and the spellings asked for
// remembered, so that a repeated look-up costs one hash of the name as given.
int DataSet::indexOfField(const QString &name) const
{
    // The very text asked for before (a literal of the caller, asked once per record) is
    // found by where its characters lie and checked against a copy of its own, without
    // hashing it.
    for (const KnownName &k : m_knownNames)
        if (name.constData() == k.at && !name.isNull() && QStringView(name) == QStringView(k.name))
            return k.index;
    // A hit in the hash of names as asked for also takes the next slot of the eight-slot ring
    // (m_nextKnownName modulo 8), replacing the oldest entry. The copy is built from the raw
    // characters, so it holds its own copy of the text rather than the caller's string.
    if (const auto hit = m_nameCache.constFind(name); hit != m_nameCache.cend()) {
        m_knownNames[m_nextKnownName++ % m_knownNames.size()] = {name.constData(), QString(name.constData(), name.size()),
                                                                 hit.value()};
        return hit.value();
    }
    // The folded index is built on the first miss after fieldsChanged cleared it. In the reverse
    // pass the lower index writes last: fields "A" at 0 and "a" at 1 give "a" mapped to 0.
    if (m_foldedIndex.isEmpty()) {
        for (size_t i = 0; i < m_fields.size(); ++i)
            m_foldedIndex.insert(m_fields[i]->name().toCaseFolded(), int(i));
        for (size_t i = m_fields.size(); i-- > 0;) // the first of a name wins
            m_foldedIndex.insert(m_fields[i]->name().toCaseFolded(), int(i));
    }
    const int i = m_foldedIndex.value(name.toCaseFolded(), -1);
    // A miss is cached as -1 as well, so an unknown name is case-folded only once until the fields
    // change.
    m_nameCache.insert(name, i);
    return i;
}

// Any change to the field list invalidates the post checks, all three name caches and the flag
// that says whether lookups must be computed.
void DataSet::fieldsChanged()
{
    postChecksChanged();
    m_nameCache.clear();
    m_knownNames.fill(KnownName());
    m_foldedIndex.clear();
    m_hasLookups = std::any_of(m_fields.begin(), m_fields.end(),
                               [](const auto &f) { return f->kind() == FieldKind::Lookup; });
}

Field *DataSet::findField(const QString &name) const
{
    const int i = indexOfField(name);
    return i < 0 ? nullptr : m_fields[size_t(i)].get();
}

Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DbError(QStringLiteral("Položka %1 neexistuje v %2.").arg(name, m_objectName));
}

QList<Field *> DataSet::fields() const
{
    QList<Field *> l;
    for (const auto &f : m_fields)
        l << f.get();
    return l;
}

// Returns an existing field of that name whatever its kind; a new one can be added only while the
// dataset is closed.
Field &DataSet::declareField(const QString &name)
{
    if (Field *f = findField(name))
        return *f;
    if (isActive())
        throw StateError(QStringLiteral("Položku %1 nie je možné pridať k otvoreným údajom.").arg(name));
    m_fields.push_back(std::make_unique<Field>(*this, name, FieldKind::Data, FieldType::Unknown, 0));
    fieldsChanged();
    return *m_fields.back();
}

Field &DataSet::addCalculatedField(const QString &name, FieldType type, int size)
{
    if (isActive())
        throw StateError(QStringLiteral("Položku %1 nie je možné pridať k otvoreným údajom.").arg(name));
    if (findField(name))
        throw DbError(QStringLiteral("Položka %1 už existuje.").arg(name));
    m_fields.push_back(std::make_unique<Field>(*this, name, FieldKind::Calculated, type, size));
    fieldsChanged();
    return *m_fields.back();
}

Field &DataSet::addLookupField(const QString &name, FieldType type, int size, DataSet *lookupDataSet,
                               const QString &keyFields, const QString &lookupKeyFields,
                               const QString &resultField)
{
    if (isActive())
        throw StateError(QStringLiteral("Položku %1 nie je možné pridať k otvoreným údajom.").arg(name));
    if (findField(name))
        throw DbError(QStringLiteral("Položka %1 už existuje.").arg(name));
    m_fields.push_back(std::make_unique<Field>(*this, name, FieldKind::Lookup, type, size));
    fieldsChanged();
    Field::LookupDef d;
    d.dataSet = lookupDataSet;
    d.keyFields = splitFields(keyFields);
    d.lookupKeyFields = splitFields(lookupKeyFields);
    d.resultField = resultField;
    // The key lists must be non-empty and pair one to one: "A;B" against "X" is refused.
    if (d.keyFields.size() != d.lookupKeyFields.size() || d.keyFields.isEmpty())
        throw DbError(QStringLiteral("Vyhľadávacia položka %1 má nesprávne kľúče.").arg(name));
    m_fields.back()->setLookupDef(d);
    return *m_fields.back();
}

// Each column takes an old data field of the same name (compared case-insensitively), which is
// rebound to the column's position, type and size. A column with no such field gets a new one. Old
// slots that were taken become null and are skipped below.
void DataSet::bindFields(const QVector<ColumnInfo> &columns)
{
    std::vector<std::unique_ptr<Field>> data, extra;
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    // The caches are cleared while m_fields is empty, so lookups made during the rebinding find
    // nothing stale.
    fieldsChanged();
    for (const ColumnInfo &c : columns) {
        std::unique_ptr<Field> f;
        for (auto &o : old)
            if (o && o->kind() == FieldKind::Data && o->name().compare(c.name, Qt::CaseInsensitive) == 0) {
                f = std::move(o);
                break;
            }
        if (!f)
            f = std::make_unique<Field>(*this, c.name, FieldKind::Data, c.type, c.size);
        f->bind(int(data.size()), c.type, c.size, c.required);
        data.push_back(std::move(f));
    }
    QStringList missing;
    for (auto &o : old) {
        if (!o)
            continue;
        if (o->kind() == FieldKind::Data) {
            // A declared field (type Unknown, never bound) that no column matched is missing. A
            // field bound by an earlier open is retired instead.
            if (o->type() == FieldType::Unknown && !o->isBound())
                missing << o->name();
            o->unbind();
            // Kept alive (unbound) so that pointers held by callers never dangle.
            if (o->type() != FieldType::Unknown || o->isBound())
                m_retired.push_back(std::move(o));
            else
                extra.push_back(std::move(o)); // a declared field: stays declared
        } else {
            extra.push_back(std::move(o));
        }
    }
    // On failure the list becomes the unbound data fields followed by the extras, and the declared
    // fields stay among them for the next open.
    if (!missing.isEmpty()) {
        // Put everything back as it was and refuse.
        for (auto &f : data)
            f->unbind();
        for (auto &f : data)
            m_fields.push_back(std::move(f));
        for (auto &f : extra)
            m_fields.push_back(std::move(f));
        fieldsChanged();
        throw FieldMissingError(missing, m_objectName);
    }
    // Calculated and lookup fields are numbered after the data fields: 3 columns and one
    // calculated field give that field index 3.
    m_dataFieldCount = int(data.size());
    for (auto &f : data)
        m_fields.push_back(std::move(f));
    for (auto &f : extra) {
        if (f->kind() == FieldKind::Data)
            continue; // declared, unused: drop
        f->bind(int(m_fields.size()), f->type(), f->size(), f->required());
        m_fields.push_back(std::move(f));
    }
    fieldsChanged();
    // The buffer is made anew, sized for every field, with no row id.
    m_buffer.values = ValueSlots(int(m_fields.size()));
    m_buffer.id = -1;
}

// ---- open / close -------------------------------------------------------------------------------

void DataSet::checkActive() const
{
    if (!isActive())
        throw StateError(QStringLiteral("Údaje %1 nie sú otvorené.").arg(m_objectName));
}

void DataSet::checkModifiable() const
{
    checkActive();
    if (!canModify())
        throw StateError(QStringLiteral("Údaje %1 nie je možné upravovať.").arg(m_objectName));
}

void DataSet::open()
{
    if (isActive())
        return;
    // The session is resolved before beforeOpen, so a missing session throws before any event
    // runs.
    Session &s = session();
    if (beforeOpen)
        beforeOpen(*this);
    doOpen();
    s.registerDataSet(this);
    m_registeredIn = &s;
    m_state = DataSetState::Browse;
    m_modified = false;
    m_stale = false;
    const int n = rowCount();
    m_position = n > 0 ? 0 : -1;
    m_bof = true;
    m_eof = n == 0;
    // When the first row cannot be read, registration and opening are undone and the error is
    // rethrown, so the dataset stays closed.
    try {
        loadCurrent();
    } catch (...) {
        m_state = DataSetState::Inactive;
        s.unregisterDataSet(this);
        m_registeredIn = nullptr;
        doClose();
        throw;
    }
    notify(DataSource::StateChange);
    notify(DataSource::DataSetChange);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::close()
{
    if (!isActive())
        return;
    if (beforeClose)
        beforeClose(*this);
    m_state = DataSetState::Inactive;
    m_calcDepth = 0;
    // m_active and the calculation depth are reset, so currentRecord() and state() no longer refer
    // to a record being calculated or to a row read by withRowAt.
    m_active = &m_buffer;
    doClose();
    if (m_registeredIn)
        m_registeredIn->unregisterDataSet(this);
    m_registeredIn = nullptr;
    m_position = -1;
    m_bof = m_eof = true;
    m_modified = false;
    // This must come before the buffer is blanked, as settleBeforeEdit has to run before the
    // current record is replaced as a whole.
    settleBeforeEdit();
    m_buffer.id = -1;
    m_buffer.values.setAllNull();
    notify(DataSource::StateChange);
    if (afterClose)
        afterClose(*this);
}

// ---- records ------------------------------------------------------------------------------------

void DataSet::initNewRecord(Record &rec)
{
    rec.id = -1;
    rec.values = ValueSlots(fieldCount());
    rec.calculated = false;
}

// Each lookup field searches its dataset by its key values, opening that dataset when needed. Any
// blank key gives a null result without a search. The result is normalised to the field's type,
// and a value that does not fit is stored as returned.
void DataSet::computeLookups(Record &rec)
{
    if (!m_hasLookups)
        return;
    for (const auto &f : m_fields) {
        if (f->kind() != FieldKind::Lookup)
            continue;
        const Field::LookupDef &d = f->lookupDef();
        QVariant result;
        if (d.dataSet) {
            QVariantList keys;
            bool blank = false;
            for (const QString &k : d.keyFields) {
                const int i = indexOfField(k);
                if (i < 0)
                    throw DbError(QStringLiteral("Položka %1 neexistuje v %2.").arg(k, m_objectName));
                keys << rec.values.at(i);
                if (rec.values.isNull(i))
                    blank = true;
            }
            if (!blank) {
                if (!d.dataSet->isActive())
                    d.dataSet->open();
                result = d.dataSet->lookup(d.lookupKeyFields.join(u';'), keys, d.resultField);
            }
        }
        QVariant value;
        try {
            value = normalizeValue(f->type(), result, f->size());
        } catch (const FieldValueError &) {
            value = result;
        }
        slotsForAssignment(rec, f->index()).set(f->index(), value);
    }
}

// With no calculated or lookup fields the record is only flagged. Otherwise m_active points at
// rec, so field reads and writes inside onCalcFields go to it, and the depth makes state() report
// CalcFields. Both are put back on a throw as well.
void DataSet::computeCalculatedFields(Record &rec)
{
    if (m_dataFieldCount == fieldCount()) {
        rec.calculated = true;
        return;
    }
    if (&rec == &m_buffer)
        m_calcPending = false;
    // Only values actually held are blanked: a record that still shares its values with
    // the record as read (an edit not yet assigned to) is not copied for nothing.
    for (int i = m_dataFieldCount; i < rec.values.size(); ++i)
        if (!rec.values.isNull(i))
            slotsForAssignment(rec, i).setNull(i);
    Record *saved = m_active;
    m_active = &rec;
    ++m_calcDepth;
    try {
        computeLookups(rec);
        if (onCalcFields)
            onCalcFields(*this);
    } catch (...) {
        --m_calcDepth;
        m_active = saved;
        throw;
    }
    --m_calcDepth;
    m_active = saved;
    rec.calculated = true;
}

// The buffer's slots are reused only when it owns them and they have the right size. A position
// out of range becomes -1 with a blank buffer.
void DataSet::loadCurrent()
{
    settleBeforeEdit();
    if (m_position >= 0 && m_position < rowCount()) {
        // The read fills every data field and the calculation every other one: a record of
        // this dataset's own is read into in place (its numbers overwritten, not re-made).
        if (!m_buffer.values.isDetached() || m_buffer.values.size() != fieldCount())
            m_buffer.values = ValueSlots(fieldCount());
        fetchRow(m_position, m_buffer);
        computeCalculatedFields(m_buffer);
    } else {
        m_position = -1;
        m_buffer.id = -1;
        m_buffer.values = ValueSlots(fieldCount());
    }
}

// The row is read into a temporary record and no scroll events fire; m_active returns to the
// current record even when fn throws.
void DataSet::withRowAt(int pos, const std::function<void()> &fn)
{
    checkActive();
    Record tmp;
    tmp.values = ValueSlots(fieldCount());
    fetchRow(pos, tmp);
    computeCalculatedFields(tmp);
    Record *saved = m_active;
    m_active = &tmp;
    try {
        fn();
    } catch (...) {
        m_active = saved;
        throw;
    }
    m_active = saved;
}

// ---- data sources ----------------------------------------------------------------------------

void DataSet::addDataSource(DataSource *ds)
{
    // Adding a source twice registers it once.
    if (!m_dataSources.contains(ds))
        m_dataSources.append(ds);
}

void DataSet::removeDataSource(DataSource *ds) { m_dataSources.removeAll(ds); }

void DataSet::disableControls() { ++m_disableCount; }

ControlsDisabled::~ControlsDisabled()
{
    try {
        m_dataSet.enableControls();
    } catch (const std::exception &e) {
        qWarning("The controls of %s were not told the data changed: %s", qPrintable(m_dataSet.objectName()), e.what());
    } catch (...) {
        qWarning("The controls of %s were not told the data changed", qPrintable(m_dataSet.objectName()));
    }
}

// Only the end of the outermost disableControls lets changes through, and only when something was
// notified in the meantime; it is then reported as one StateChange and one DataSetChange. A call
// while the count is 0 does nothing.
void DataSet::enableControls()
{
    if (m_disableCount > 0 && --m_disableCount == 0 && m_pendingChange) {
        m_pendingChange = false;
        notify(DataSource::StateChange);
        notify(DataSource::DataSetChange);
    }
}

void DataSet::notify(int event, Field *field)
{
    if (m_dataSources.isEmpty())
        return;
    // While controls are disabled any event, whatever its kind, only marks a change pending; the
    // field it named is not kept.
    if (m_disableCount > 0) {
        m_pendingChange = true;
        return;
    }
    // A copy (a source may leave during the event), iterated const so that it is not detached.
    const QList<DataSource *> sources = m_dataSources;
    for (DataSource *ds : sources)
        ds->dataEvent(DataSource::Event(event), field);
}

} // namespace tarix::db
