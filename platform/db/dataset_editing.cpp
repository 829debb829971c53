#include "platform/db/dataset.h"

#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

// Editing: inserting, changing, posting, cancelling and deleting the current record, the
// record as it was before the edit, and what a rollback leaves to read again.

namespace tarix::db {

// Runs a write; a database error goes to the dataset's error event, which may retry the
// write, abort it silently (the record keeps its state) or let the error pass.
template <class Write>
void DataSet::withErrorEvent(const ErrorEvent &event, Write &&write)
{
    for (;;) {
        try {
            write();
            return;
        } catch (const DbError &e) {
            ErrorAction action = ErrorAction::Fail;
            if (event)
                event(*this, e, action);
            if (action == ErrorAction::Retry)
                continue;
            if (action == ErrorAction::Abort)
                throw EAbort();
            throw;
        }
    }
}

// ---- editing ------------------------------------------------------------------------------

void DataSet::setState(DataSetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    notify(DataSource::StateChange);
}

bool DataSet::canAssign(const Field &f) const
{
    if (m_calcDepth > 0)
        return f.kind() != FieldKind::Data;
    return m_state == DataSetState::Edit || m_state == DataSetState::Insert;
}

void DataSet::fieldChanged(Field &f)
{
    if (f.kind() == FieldKind::Data) {
        m_modified = true;
        // Computed when one of them is read next (a control showing it, a filter, the
        // post), not after every assignment of a record that changes field by field.
        if (autoCalcFields && m_dataFieldCount != fieldCount() && m_active == &m_buffer)
            m_calcPending = true;
    }
    // A new record's fields are shown together when it is complete (DataSetChange).
    if (!m_inNewRecord)
        notify(DataSource::RecordChange, &f);
}

void DataSet::calculateIfPending()
{
    if (m_calcPending && m_calcDepth == 0 && m_active == &m_buffer)
        computeCalculatedFields(m_buffer);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (!isEditing())
        return;
    notify(DataSource::UpdateData);
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::insert() { doInsert(false); }
void DataSet::append() { doInsert(true); }

void DataSet::doInsert(bool appending)
{
    checkModifiable();
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    // The record to go back to is the current one as it is now.
    releaseBeforeEdit();
    m_oldRecord = m_buffer;
    m_insertPosition = appending ? rowCount() : qMax(m_position, 0);
    initNewRecord(m_buffer);
    m_modified = false;
    setState(DataSetState::Insert);
    try {
        if (onNewRecord) {
            m_inNewRecord = true;
            try {
                onNewRecord(*this);
            } catch (...) {
                m_inNewRecord = false;
                throw;
            }
            m_inNewRecord = false;
        }
        // Computed when first read, like those of a record changed field by field.
        if (m_dataFieldCount != fieldCount())
            m_calcPending = true;
    } catch (...) {
        // The new record is abandoned; the dataset is back where it was.
        m_calcPending = false;
        m_buffer = m_oldRecord;
        m_modified = false;
        setState(DataSetState::Browse);
        if (m_stale)
            resync();
        throw;
    }
    m_modified = false;
    notify(DataSource::DataSetChange);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::edit()
{
    checkModifiable();
    if (isEditing())
        return;
    if (rowCount() == 0) {
        append();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // Start from the row as stored now: these are the values a save compares with.
    Record fresh; // sized by the read, which may share the values of the row as read
    fetchRowForEdit(m_position, fresh);
    // The record before an earlier edit is let go first, so that the current record's
    // values are its own and are assigned in place.
    releaseBeforeEdit();
    m_oldRecord = Record();
    m_buffer = std::move(fresh);
    computeCalculatedFields(m_buffer);
    startBeforeEdit();
    m_modified = false;
    setState(DataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

// ---- the record before an edit ---------------------------------------------------------------

void DataSet::startBeforeEdit()
{
    m_oldRecord.id = m_buffer.id;
    m_oldRecord.read = m_buffer.read;
    m_oldRecord.calculated = m_buffer.calculated;
    m_oldRecord.values = ValueSlots();
    const int n = m_buffer.values.size();
    if (m_beforeValues.size() < n)
        m_beforeValues.resize(n);
    m_beforeMarks.assign(size_t(n + 63) / 64, 0);
    m_beforeCount = 0;
    m_beforeKept = true;
}

void DataSet::keepBeforeValue(int index)
{
    m_beforeMarks[size_t(index) >> 6] |= quint64(1) << (index & 63);
    ++m_beforeCount;
    m_beforeValues.copySlot(index, m_buffer.values, index);
}

void DataSet::releaseBeforeEdit()
{
    if (!m_beforeKept)
        return;
    // The values kept stay in their slots until the next edit overwrites them.
    m_beforeKept = false;
    m_beforeCount = 0;
}

void DataSet::settleBeforeEdit()
{
    if (!m_beforeKept)
        return;
    ValueSlots before = m_buffer.values;
    forEachAssignedSinceEdit(before.size(), [&](int i) { before.copySlot(i, m_beforeValues, i); });
    releaseBeforeEdit();
    m_oldRecord.values = std::move(before);
}

void DataSet::restoreBeforeEdit()
{
    forEachAssignedSinceEdit(m_buffer.values.size(), [&](int i) { m_buffer.values.copySlot(i, m_beforeValues, i); });
    m_buffer.id = m_oldRecord.id;
    m_buffer.read = m_oldRecord.read;
    m_buffer.calculated = m_oldRecord.calculated;
    releaseBeforeEdit();
    m_oldRecord.values = m_buffer.values;
}

QVariant DataSet::valueBeforeEdit(int index) const
{
    if (m_beforeKept) {
        if (index < 0 || index >= m_buffer.values.size())
            return {};
        if (m_beforeMarks[size_t(index) >> 6] >> (index & 63) & 1)
            return m_beforeValues.at(index);
        return m_buffer.values.at(index);
    }
    return index >= 0 && index < m_oldRecord.values.size() ? m_oldRecord.values.at(index) : QVariant();
}

bool DataSet::sameAsBeforeEdit(int index) const
{
    const ValueSlots &now = m_buffer.values;
    if (index < 0 || index >= now.size())
        return true;
    if (m_beforeKept)
        return !(m_beforeMarks[size_t(index) >> 6] >> (index & 63) & 1) || now.sameAt(index, m_beforeValues, index);
    if (index >= m_oldRecord.values.size())
        return now.isNull(index);
    return now.sameAt(index, m_oldRecord.values, index);
}

DataSet::ReadMark DataSet::readMarkNow(qint64 id, const QString &schema)
{
    Session &s = session();
    ReadMark m;
    m.id = id;
    m.changes = s.totalChanges();
    m.generation = s.dataGeneration();
    // Commits of other connections to the file (own changes do not move it).
    m.dataVersion = s.dataVersion(schema);
    return m;
}

void DataSet::checkRequired()
{
    // Read through a const reference: only a blank logical is assigned (and so kept as an
    // assignment of the edit).
    const ValueSlots &values = m_buffer.values;
    if (!m_postCheckedKnown) {
        m_postChecked.clear();
        for (int i = 0; i < m_dataFieldCount; ++i) {
            const Field &f = *m_fields[size_t(i)];
            if (f.type() == FieldType::Boolean || (f.required() && f.type() != FieldType::AutoInc))
                m_postChecked.push_back(i);
        }
        m_postCheckedKnown = true;
    }
    for (const int i : m_postChecked) {
        Field &f = *m_fields[size_t(i)];
        if (f.type() == FieldType::Boolean && values.isNull(i))
            slotsForAssignment(m_buffer, i).setBoolean(i, false); // a blank logical is stored as false
        if (f.required() && f.type() != FieldType::AutoInc && values.isNull(i))
            throw RequiredFieldError(f.name(), f.label());
    }
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    notify(DataSource::UpdateData);
    const bool inserting = m_state == DataSetState::Insert;
    if (beforePostQuestions)
        beforePostQuestions(*this);
    int newPos = -1;
    {
        Transaction tr(&session());
        if (beforePost)
            beforePost(*this);
        checkRequired();
        withErrorEvent(onPostError, [&] { newPos = writeRow(m_buffer, inserting); });
        tr.commit();
    }
    m_modified = false;
    m_state = DataSetState::Browse;
    if (m_stale) {
        m_stale = false;
        const qint64 id = m_buffer.id;
        reloadRows();
        newPos = positionOfId(id);
    }
    if (newPos >= 0) {
        m_position = newPos;
        computeCalculatedFields(m_buffer);
    } else {
        // The row left the dataset (range, filter): stand on the row now in its place.
        m_position = qMin(inserting ? m_insertPosition : m_position, rowCount() - 1);
        loadCurrent();
    }
    m_bof = m_position <= 0;
    m_eof = rowCount() == 0;
    notify(DataSource::StateChange);
    notify(DataSource::DataSetChange);
    if (afterPost)
        afterPost(*this);
}

void DataSet::cancel()
{
    checkActive();
    if (!isEditing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool wasInsert = m_state == DataSetState::Insert;
    m_modified = false;
    m_calcPending = false; // the record as it was, computed then
    m_state = DataSetState::Browse;
    const bool restored = m_beforeKept;
    if (restored)
        restoreBeforeEdit();
    if (m_stale) {
        m_stale = false;
        const qint64 id = m_oldRecord.id;
        reloadRows();
        const int p = positionOfId(id);
        m_position = p >= 0 ? p : qMin(m_position, rowCount() - 1);
        loadCurrent();
    } else if (wasInsert) {
        m_buffer = m_oldRecord;
        if (m_position >= rowCount())
            m_position = rowCount() - 1;
        loadCurrent();
    } else if (!restored) {
        m_buffer = m_oldRecord;
    }
    notify(DataSource::StateChange);
    notify(DataSource::DataSetChange);
    if (afterCancel)
        afterCancel(*this);
    if (wasInsert && afterScroll)
        afterScroll(*this);
}

void DataSet::deleteRecord()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    checkModifiable();
    if (rowCount() == 0 || m_position < 0)
        throw StateError(QStringLiteral("Neexistuje záznam, ktorý by bolo možné vymazať."));
    if (beforeDeleteQuestions)
        beforeDeleteQuestions(*this);
    {
        Transaction tr(&session());
        if (beforeDelete)
            beforeDelete(*this);
        if (beforeScroll)
            beforeScroll(*this);
        withErrorEvent(onDeleteError, [&] { deleteRow(m_position); });
        tr.commit();
    }
    const bool wasEdit = m_state == DataSetState::Edit;
    m_state = DataSetState::Browse;
    m_modified = false;
    if (m_stale) {
        m_stale = false;
        reloadRows();
    }
    if (m_position >= rowCount())
        m_position = rowCount() - 1;
    loadCurrent();
    m_eof = rowCount() == 0;
    m_bof = m_position <= 0;
    if (wasEdit)
        notify(DataSource::StateChange);
    notify(DataSource::DataSetChange);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (beforeRefresh)
        beforeRefresh(*this);
    resync();
    if (afterRefresh)
        afterRefresh(*this);
}

void DataSet::resync()
{
    const qint64 id = m_buffer.id;
    reloadRows();
    const int p = id >= 0 ? positionOfId(id) : -1;
    m_position = p >= 0 ? p : qMin(qMax(m_position, 0), rowCount() - 1);
    loadCurrent();
    m_eof = rowCount() == 0;
    m_bof = m_position <= 0;
    notify(DataSource::DataSetChange);
}

void DataSet::rowsChanged()
{
    if (beforeScroll)
        beforeScroll(*this);
    const int n = rowCount();
    m_position = n > 0 ? 0 : -1;
    loadCurrent();
    m_bof = true;
    m_eof = n == 0;
    notify(DataSource::DataSetChange);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::notifyDataSetChanged() { notify(DataSource::DataSetChange); }

void DataSet::handleRollback()
{
    if (!isActive())
        return;
    if (isEditing()) {
        m_stale = true;
        return;
    }
    try {
        resync();
    } catch (...) {
        m_stale = true;
    }
}

} // namespace tarix::db
