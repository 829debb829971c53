#include "platform/db/table.h"

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/sql_dialect.h"

#include <utility>
#include <vector>

// A row read into a record: alone, or with the next rows of an ordered range read ahead;
// and what tells an edit that nothing can have written to the row since it was read.

namespace tarix::db {

void Table::fetchRow(int pos, Record &rec)
{
    const bool current = &rec == &m_buffer;
    const ReadMark mark = readRow(pos, rec, current);
    if (current) {
        m_readMark = mark;
        m_valuesAsRead = true;
    }
}

DataSet::ReadMark Table::readRow(int pos, Record &rec, bool marked)
{
    const qint64 id = idAt(size_t(pos));
    rec.id = id;
    // Taken before the read: a commit that lands between the two then moves what a later
    // look compares with, and the row is read again.
    ReadMark mark = marked ? readMarkNow(id, m_def.schema) : ReadMark();
    if (takeReadAhead(pos, rec)) {
        mark.id = id;
    } else {
        Session::Lease st(session(), m_selectSql);
        st->bind(1, id);
        if (st->step())
            readColumns(*st, 0, rec);
        else
            rec.read.clear();
    }
    if (rec.read.size() != int(m_def.fields.size())) {
        if (!rec.values.isDetached() || rec.values.size() < fieldCount())
            rec.values = ValueSlots(fieldCount());
        for (int i = 0; i < int(m_def.fields.size()); ++i)
            rec.values.setNull(i);
        rec.read.clear();
        return ReadMark();
    }
    return mark;
}

bool Table::takeReadAhead(int pos, Record &rec)
{
    if (!m_ahead.enabled)
        return false;
    Session &s = session();
    const qint64 id = rec.id;
    m_ahead.handedOut = 0;
    if (!m_ahead.rows.isEmpty()) {
        ReadMark now = readMarkNow(-1, m_def.schema);
        if (now == m_ahead.mark) {
            if (const auto kept = m_ahead.rows.constFind(id); kept != m_ahead.rows.cend()) {
                // Handed out once: a second read of the row (after a refused save, say)
                // reads it anew.
                rec.read = kept.value();
                m_ahead.rows.erase(kept);
                m_ahead.handedOut = m_ahead.lockEpoch != 0 ? id : 0;
                valuesFromRead(rec);
                return true;
            }
        } else {
            // Something may have written since: the rows still waiting are not trusted,
            // and a cursor whose reads keep being overtaken reads one row at a time.
            m_ahead.rows.clear();
            m_ahead.window = 1;
            m_ahead.end = -1;
        }
    }
    // The next rows asked for ahead are taken below when they are the ones wanted, and
    // forgotten otherwise (their answer is dropped when it comes).
    const std::shared_ptr<void> next = std::exchange(m_ahead.next, nullptr);
    // A cursor that went on from where the last rows read ended takes twice as many next
    // time; one that jumped starts again from one row (read the plain way).
    const int limit = s.readAheadRows();
    m_ahead.window = pos == m_ahead.end ? qMin(m_ahead.window * 2, limit) : 1;
    m_ahead.rows.clear();
    m_ahead.end = pos + 1;
    if (m_ahead.window <= 1)
        return false;
    const int count = qMin(m_ahead.window, rowCount() - pos);
    const QString lock = s.readAheadLockClause();
    const int textKey = m_ahead.window * 2 + (lock.isEmpty() ? 0 : 1);
    auto text = m_aheadSql.constFind(textKey);
    if (text == m_aheadSql.cend()) {
        QStringList names;
        for (const FieldDef &f : m_def.fields)
            names << quoteSqlName(f.name);
        QStringList marks;
        for (int i = 0; i < m_ahead.window; ++i)
            marks << QStringLiteral("?");
        text = m_aheadSql.insert(textKey, QStringLiteral("SELECT %1, rowid FROM %2 WHERE rowid IN (%3)%4")
                                              .arg(names.join(u", "), quotedTable(), marks.join(u", "), lock));
    }
    // A shorter list at the end of the range repeats its last rowid.
    const auto idsFrom = [&](int first, int rows) {
        std::vector<qint64> ids(size_t(m_ahead.window));
        for (int i = 0; i < m_ahead.window; ++i)
            ids[size_t(i)] = idAt(size_t(first) + size_t(qMin(i, rows - 1)));
        return ids;
    };
    const std::vector<qint64> ids = idsFrom(pos, count);
    {
        Session::Lease st(s, *text);
        // The rows asked for ahead serve when they are these, nothing was written to the
        // table since but this dataset's saves of other rows, and their locks still hold.
        const bool asked = next && !lock.isEmpty() && m_ahead.nextIds == ids
                           && m_ahead.nextLockEpoch == s.rowLockEpoch()
                           && readMarkNow(-1, m_def.schema) == m_ahead.nextMark && st->takeKept(next);
        if (asked) {
            m_ahead.mark = m_ahead.nextMark;
            m_ahead.lockEpoch = m_ahead.nextLockEpoch;
        } else {
            m_ahead.mark = readMarkNow(-1, m_def.schema);
            m_ahead.lockEpoch = lock.isEmpty() ? 0 : s.rowLockEpoch();
            for (int i = 0; i < m_ahead.window; ++i)
                st->bind(i + 1, ids[size_t(i)]);
        }
        const int n = int(m_def.fields.size());
        while (st->step()) {
            StoredValues read(n);
            st->columnsInto(0, read);
            m_ahead.rows.insert(st->columnInt64(n), std::move(read));
        }
        // Going on through a long range inside a transaction on the server, the next rows
        // are asked for now: the server reads them while these are worked on.
        const int after = pos + count;
        if (!lock.isEmpty() && m_ahead.window == limit && after < rowCount()) {
            m_ahead.nextIds = idsFrom(after, qMin(m_ahead.window, rowCount() - after));
            m_ahead.nextMark = readMarkNow(-1, m_def.schema);
            m_ahead.nextLockEpoch = s.rowLockEpoch();
            st->reset();
            for (int i = 0; i < m_ahead.window; ++i)
                st->bind(i + 1, m_ahead.nextIds[size_t(i)]);
            m_ahead.next = st->sendKept();
        }
    }
    m_ahead.end = pos + count;
    const auto kept = m_ahead.rows.constFind(id);
    if (kept == m_ahead.rows.cend()) {
        rec.read.clear(); // gone
        return true;
    }
    rec.read = kept.value();
    m_ahead.rows.erase(kept);
    m_ahead.handedOut = m_ahead.lockEpoch != 0 ? id : 0;
    valuesFromRead(rec);
    return true;
}

void Table::readColumns(Statement &st, int first, Record &rec)
{
    const int n = int(m_def.fields.size());
    // Storage shared with another record (the record as it was before an edit) is
    // replaced, not copied and then overwritten.
    if (!rec.read.isDetached() || rec.read.size() != n)
        rec.read = StoredValues(n);
    st.columnsInto(first, rec.read);
    valuesFromRead(rec);
}

void Table::valuesFromRead(Record &rec) const
{
    const int n = int(m_def.fields.size());
    if (m_readRule.size() != n || rec.read.size() != n)
        throw StateError(QStringLiteral("Tabuľka %1 nie je otvorená.").arg(m_table));
    if (rec.values.size() < fieldCount())
        rec.values.resize(fieldCount());
    using Kind = StoredValues::Kind;
    ValueSlots &values = rec.values;
    const StoredValues &read = rec.read;
    // The slots written in place, detached once for the row.
    ValueSlots::Slot *to = values.m_slots.data();
    const ValueSlots::Slot *from = read.m_slots.constData();
    const ReadRule *rule = m_readRule.constData();
    for (int i = 0; i < n; ++i) {
        // Numbers and logicals stored in the field's own form, NULLs, texts and dates as
        // the layer writes them are put in place; anything else by the general rules.
        const ValueSlots::Slot &v = from[i];
        switch (v.kind) {
        case Kind::Null:
            to[i].kind = Kind::Null;
            continue;
        case Kind::Real:
            if (rule[i] == ReadRule::Real) {
                to[i].real = v.real;
                to[i].kind = Kind::Real;
                continue;
            }
            break;
        case Kind::Integer:
            if (rule[i] == ReadRule::Integer) {
                to[i].integer = v.integer;
                to[i].kind = Kind::Integer;
                continue;
            }
            if (rule[i] == ReadRule::Logical) {
                to[i].integer = v.integer != 0 ? 1 : 0;
                to[i].kind = Kind::Boolean;
                continue;
            }
            if (rule[i] == ReadRule::Real) {
                to[i].real = double(v.integer);
                to[i].kind = Kind::Real;
                continue;
            }
            break;
        case Kind::Other: {
            const QVariant &text = read.other(i);
            if (typeIdOf(text) != QMetaType::QString)
                break;
            const QString &t = *static_cast<const QString *>(text.constData());
            if (rule[i] == ReadRule::Text) {
                if (t.isEmpty())
                    to[i].kind = Kind::Null; // a blank text is NULL
                else
                    values.setOther(i, text);
                continue;
            }
            qint64 day = 0;
            if (rule[i] == ReadRule::Date && dayOfStoredDate(t, day)) {
                to[i].integer = day;
                to[i].kind = Kind::Date;
                continue;
            }
            break;
        }
        default:
            break;
        }
        values.set(i, fromStorage(m_def.fields[i].type, read.at(i)));
    }
}

void Table::markRead(const Record &rec, qint64 id)
{
    m_readMark = rec.read.size() == int(m_def.fields.size()) ? readMarkNow(id, m_def.schema) : ReadMark();
}

void Table::fetchRowForEdit(int pos, Record &rec)
{
    const qint64 id = idAt(size_t(pos));
    const Record &current = currentRecord();
    // Taken before the row is read or trusted: anything written afterwards moves it.
    m_editMark = EditMark();
    const EditMark editMark = editMarkNow(id);
    if (&current == &m_buffer && current.id == id && m_readMark.id == id
        && current.read.size() == int(m_def.fields.size()) && readMarkNow(id, m_def.schema) == m_readMark) {
        // Nothing can have changed the row since it was read: its values as read stand.
        rec.id = id;
        rec.read = current.read;
        m_editMark = editMark;
        if (m_valuesAsRead && current.values.size() == fieldCount()) {
            // The current values are those of the row as read (calculated fields are
            // computed again by the edit).
            rec.values = current.values;
            return;
        }
        valuesFromRead(rec);
        return;
    }
    const ReadMark mark = readRow(pos, rec, true);
    if (rec.read.isEmpty())
        throw RecordChangedError();
    m_readMark = mark;
    m_valuesAsRead = true;
    m_editMark = editMark;
}

Table::EditMark Table::editMarkNow(qint64 id)
{
    Session &s = session();
    EditMark m;
    if (s.isServer())
        return m;
    m.id = id;
    m.generation = s.dataGeneration();
    m.attachments = s.attachmentGeneration();
    m.writes = s.writesTo(m_def.schema, m_def.name);
    m.dataVersion = s.dataVersion(m_def.schema);
    return m;
}

bool Table::rowStandsAsEdited(qint64 id)
{
    // Inside the write transaction (every save runs in one) no other program commits; the
    // marks tell that none had committed, and that this session wrote nothing to the table
    // and rolled nothing back, since the row was read for the edit.
    if (m_editMark.id != id || id < 0 || session().transactionDepth() == 0)
        return false;
    return editMarkNow(id) == m_editMark;
}

void Table::readStored(qint64 id, Record &rec)
{
    Session::Lease st(session(), m_selectSql);
    st->bind(1, id);
    const int n = int(m_def.fields.size());
    if (!st->step()) {
        rec.read.clear();
        return;
    }
    if (!rec.read.isDetached() || rec.read.size() != n)
        rec.read = StoredValues(n);
    st->columnsInto(0, rec.read);
}

} // namespace tarix::db
