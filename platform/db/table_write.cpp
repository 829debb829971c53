#include "platform/db/table.h"

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/sql_dialect.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

// A row inserted, saved or deleted, and what the row holds afterwards.

namespace tarix::db {

// SQLite's rules for the affinity of a declared column type, in their order.
Table::Affinity Table::affinityOfDeclared(const QString &declared)
{
    const QString t = declared.toUpper();
    if (t.contains(u"INT"))
        return Table::Affinity::Integer;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return Table::Affinity::Text;
    if (t.contains(u"BLOB") || t.trimmed().isEmpty())
        return Table::Affinity::Blob;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return Table::Affinity::Real;
    return Table::Affinity::Numeric;
}


bool Table::storedAfterWrite(const StoredValues &base, const int *fields, const StoredValues &bound, int count,
                             StoredValues &stored) const
{
    const int n = int(m_def.fields.size());
    if (m_affinity.size() != n)
        return false;
    StoredValues out = base.size() == n ? base : StoredValues(n);
    for (int k = 0; k < count; ++k) {
        const int i = fields[k];
        const Affinity a = m_affinity[i];
        switch (bound.kind(k)) {
        case StoredValues::Kind::Null:
            out.setNull(i);
            break;
        case StoredValues::Kind::Integer:
            if (a == Affinity::Real || a == Affinity::Text)
                return false;
            out.copySlot(i, bound, k);
            break;
        case StoredValues::Kind::Real: {
            const double d = bound.real(k);
            // An integral double in an integer or numeric column becomes an integer; a
            // number in a text column becomes text; NaN is stored as NULL.
            if (std::isnan(d) || a == Affinity::Text
                || ((a == Affinity::Integer || a == Affinity::Numeric) && d == std::trunc(d)))
                return false;
            out.copySlot(i, bound, k);
            break;
        }
        case StoredValues::Kind::Other: {
            const QVariant &v = bound.other(k);
            if (typeIdOf(v) == QMetaType::QString) {
                const QString *text = static_cast<const QString *>(v.constData());
                // Texts that a numeric column may convert, and those that do not come back
                // from the database as the same QString, are read.
                if (!(a == Affinity::Text || a == Affinity::Blob) || text->isEmpty() || !text->isValidUtf16())
                    return false;
            } else if (typeIdOf(v) != QMetaType::QByteArray) {
                return false;
            }
            out.copySlot(i, bound, k);
            break;
        }
        default:
            return false;
        }
    }
    stored = std::move(out);
    return true;
}

void Table::storedForm(int i, const ValueSlots &values, StoredValues &out, int k) const
{
    const FieldType type = m_def.fields[i].type;
    const ValueSlots::Slot &v = values.slot(i);
    switch (v.kind) {
    case ValueSlots::Kind::Null:
        out.setNull(k);
        return;
    case ValueSlots::Kind::Integer:
    case ValueSlots::Kind::Real:
        // A number is stored as it is, except in the fields stored as texts or logicals.
        if (type != FieldType::Boolean && type != FieldType::Date && type != FieldType::Time
            && type != FieldType::DateTime) {
            out.copySlot(k, values, i);
            return;
        }
        break;
    case ValueSlots::Kind::Boolean:
        if (type == FieldType::Boolean) {
            out.setInteger(k, v.integer);
            return;
        }
        break;
    case ValueSlots::Kind::Date:
        if (type == FieldType::Date) {
            char text[16];
            const int length = storedDateText(v.integer, text);
            out.setOther(k, QString::fromLatin1(text, length));
            return;
        }
        break;
    case ValueSlots::Kind::Other:
        break;
    }
    out.set(k, toStorage(type, values.at(i)));
}

bool Table::saveIsCertain(qint64 id)
{
    const bool certain = m_ahead.handedOut == id && id != 0 && m_ahead.lockEpoch != 0
                         && m_ahead.lockEpoch == session().rowLockEpoch()
                         && readMarkNow(-1, m_def.schema) == m_ahead.mark;
    // Once saved, the row's next save awaits its answer.
    m_ahead.handedOut = 0;
    return certain;
}

// This dataset's save of one row leaves the other rows read ahead as they were (the row
// itself was handed out before it was edited); anything more leaves the next look to drop
// them.
void Table::noteOwnWrite(qint64 id, qint64 changesBefore, qint64 rowsWritten)
{
    m_ahead.rows.remove(id);
    if (rowsWritten == 1 && m_ahead.mark.changes == changesBefore)
        m_ahead.mark.changes = changesBefore + 1;
    // The next rows asked for stay as good unless the row saved is one of them.
    if (m_ahead.next && rowsWritten == 1 && m_ahead.nextMark.changes == changesBefore
        && std::find(m_ahead.nextIds.cbegin(), m_ahead.nextIds.cend(), id) == m_ahead.nextIds.cend())
        m_ahead.nextMark.changes = changesBefore + 1;
}

void Table::bindMatch(Statement &st, int first, qint64 id, const StoredValues &read) const
{
    st.bind(first, id);
    st.bindRow(first + 1, read);
}

// Whether the row inserted from `rec` must be read back for its values: its rowid or an
// auto-increment field is left for the database to fill.
bool Table::insertFillsValues(const Record &rec) const
{
    if (m_def.rowidAlias >= 0 && rec.values.isNull(m_def.rowidAlias))
        return true;
    for (int i = 0; i < int(m_def.fields.size()); ++i)
        if (m_def.fields[i].type == FieldType::AutoInc && rec.values.isNull(i))
            return true;
    return false;
}

qint64 Table::insertRow(Record &rec)
{
    Session &s = session();
    const int n = int(m_def.fields.size());
    StoredValues &bound = m_bound;
    if (bound.size() < n)
        bound.resize(n);
    qint64 rowsWritten = 0;
    const bool reread = insertFillsValues(rec);
    // Inside a run's transaction on the server the insert goes without waiting, its row's
    // identity taken ahead (setInsertsWithoutWaiting).
    // The identity is taken out of the optional at once, into a value that always holds
    // one: read later, behind the statement's calls, the compiler could not tell it set.
    bool reserved = false;
    qint64 reservedId = 0;
    if (m_insertsWithoutWaiting && !reread && m_def.rowidAlias < 0 && s.transactionDepth() > 1) {
        if (const std::optional<qint64> taken = s.reserveRowid(m_def.schema, m_def.name)) {
            reserved = true;
            reservedId = *taken;
        }
    }
    {
        Session::Lease st(s, reserved ? m_insertRowidSql : m_insertSql);
        for (int i = 0; i < n; ++i) {
            storedForm(i, rec.values, bound, i);
            st->bind(i + 1, bound, i);
        }
        const qint64 before = s.totalChanges();
        if (reserved) {
            st->bind(n + 1, reservedId);
            st->execDeferred(1);
        } else {
            st->exec();
        }
        rowsWritten = s.totalChanges() - before;
    }
    const qint64 id = reserved ? reservedId : s.lastInsertRowid();
    // The row holds what was bound unless a trigger wrote (then more than the one row
    // changed) or a column converts a value: only then is it read back.
    QVarLengthArray<int, 300> all(n);
    for (int i = 0; i < n; ++i)
        all[i] = i;
    if (reread || rowsWritten != 1 || !storedAfterWrite({}, all.data(), bound, n, rec.read))
        readStored(id, rec);
    if (&rec == &m_buffer) {
        markRead(rec, id);
        m_valuesAsRead = reread;
    }
    if (reread && rec.read.size() == n)
        valuesFromRead(rec);
    return id;
}

// The fields that differ from the record before the edit (only those assigned since can),
// with their set as bits in `shape`. Compared slot by slot in place: the record is only
// read here, never detached.
Table::WrittenFields Table::fieldsChangedSinceEdit(QByteArray &shape)
{
    const int n = int(m_def.fields.size());
    WrittenFields written;
    shape = QByteArray(qsizetype((n + 7) / 8), '\0');
    forEachAssignedSinceEdit(n, [&](int i) {
        if (!sameAsBeforeEdit(i)) {
            written.append(i);
            shape[i / 8] = char(shape[i / 8] | (1 << (i % 8)));
        }
    });
    return written;
}

// The text of the update for the set of fields `written` (noted in `shape`), made once per
// set; a certain save matches the rowid alone.
QString Table::updateSqlFor(const WrittenFields &written, QByteArray shape, bool certain)
{
    shape.append(certain ? '\1' : '\0');
    auto text = m_updateSql.constFind(shape);
    if (text != m_updateSql.constEnd())
        return *text;
    QStringList sets;
    for (int i : written)
        sets << quoteSqlName(m_def.fields[i].name) + QStringLiteral(" = ?");
    if (m_updateSql.size() > 256)
        m_updateSql.clear();
    return *m_updateSql.insert(shape, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                          .arg(quotedTable(), sets.join(u", "),
                                               certain ? QStringLiteral("rowid = ?") : m_matchSql));
}

qint64 Table::updateRow(Record &rec, qint64 id)
{
    Session &s = session();
    const int n = int(m_def.fields.size());
    StoredValues &bound = m_bound;
    const StoredValues &oldRead = readBeforeEdit();
    if (oldRead.size() != n)
        throw RecordChangedError();
    QByteArray shape;
    const WrittenFields written = fieldsChangedSinceEdit(shape);
    if (written.isEmpty())
        return id;
    // A row read ahead and locked in this transaction, with nothing written to the
    // table since, cannot differ from what was read: its save matches the rowid
    // alone (the whole-row comparison is most of the server's work per save) and
    // goes without waiting for the answer.
    const bool certain = saveIsCertain(id) || rowStandsAsEdited(id);
    const QString text = updateSqlFor(written, shape, certain);
    qint64 changed = 0;
    qint64 rowsWritten = 0;
    if (bound.size() < int(written.size()))
        bound.resize(int(written.size()));
    {
        Session::Lease st(s, text);
        int b = 0;
        for (int i : written) {
            storedForm(i, rec.values, bound, b);
            st->bind(b + 1, bound, b);
            ++b;
        }
        if (certain)
            st->bind(b + 1, id);
        else
            bindMatch(*st, b + 1, id, oldRead);
        const qint64 before = s.totalChanges();
        // The post's level is rolled back only when the post fails after this
        // write; the transaction is then lost with it, never stored in part.
        changed = certain ? st->execDeferred(1, true) : st->exec();
        rowsWritten = s.totalChanges() - before;
        noteOwnWrite(id, before, rowsWritten);
    }
    m_editMark = EditMark();
    if (changed != 1)
        throw RecordChangedError();
    if (m_def.rowidAlias >= 0 && !rec.values.isNull(m_def.rowidAlias))
        id = rec.values.at(m_def.rowidAlias).toLongLong();
    // What is stored now (triggers included) is what the next save or delete matches:
    // the values as read with the written ones in place, unless a trigger wrote too
    // or a column converts a value, and then the row is read back.
    if (rowsWritten != 1 || !storedAfterWrite(oldRead, written.data(), bound, int(written.size()), rec.read))
        readStored(id, rec);
    if (&rec == &m_buffer) {
        markRead(rec, id);
        m_valuesAsRead = false;
    }
    return id;
}

// Keeps the row list in order after the row `rec` was written as `id`; returns its
// position, or -1 when it no longer belongs to the list.
int Table::placeWrittenRow(Record &rec, qint64 id, bool inserting)
{
    QVector<QVariant> key(m_keyCols.size());
    for (int k = 0; k < m_keyCols.size(); ++k)
        key[k] = toStorage(m_def.fields[m_keyCols[k].field].type, rec.values.at(m_keyCols[k].field));
    if (!inserting) {
        const int oldPos = m_position >= 0 && size_t(m_position) < m_order.size() && idAt(size_t(m_position)) == rec.id
                               ? m_position
                               : positionOfId(rec.id);
        // A row that keeps its key and id keeps its place: the list and its positions stay.
        if (oldPos >= 0 && id == rec.id && compareKeyWithRow(key, id, size_t(oldPos)) == 0 && rowInRange(key)
            && passesFilter(rec)) {
            const size_t slot = size_t(m_order[size_t(oldPos)]) * size_t(m_keyCols.size());
            for (int k = 0; k < m_keyCols.size(); ++k)
                m_slotKeys[slot + size_t(k)] = key[k];
            return oldPos;
        }
        if (oldPos >= 0)
            eraseRowAt(size_t(oldPos));
    }
    invalidatePositions();
    rec.id = id;
    if (!rowInRange(key) || !passesFilter(rec))
        return -1;
    size_t lo = 0, hi = m_order.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (compareKeyWithRow(key, id, mid) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    insertRowAt(lo, id, key);
    return int(lo);
}

int Table::writeRow(Record &rec, bool inserting)
{
    const qint64 id = inserting ? insertRow(rec) : updateRow(rec, rec.id);
    return placeWrittenRow(rec, id, inserting);
}

void Table::deleteRow(int pos)
{
    const qint64 id = idAt(size_t(pos));
    // The values read are those of the current record (as read when the cursor came to it,
    // or when its edit began); another row is read now.
    Record other;
    const Record *rec = &currentRecord();
    if (rec->id != id || rec->read.size() != m_def.fields.size()) {
        other.values = ValueSlots(fieldCount());
        fetchRow(pos, other);
        rec = &other;
    }
    if (rec->read.size() != m_def.fields.size())
        throw RecordChangedError();
    qint64 changed = 0;
    {
        Session::Lease st(session(), m_deleteSql);
        bindMatch(*st, 1, id, rec->read);
        changed = st->exec();
    }
    if (changed != 1)
        throw RecordChangedError();
    eraseRowAt(size_t(pos));
}

} // namespace tarix::db
