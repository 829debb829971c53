/*
 * Moves the dataset's cursor over its rows, finds rows by bookmark or by field values, and decides
 * which rows a filter lets through. The public moves first settle any pending edit through
 * checkBrowseMode. They then go through moveTo, which fires the scroll events, reloads the current
 * record and notifies data sources, and afterwards set m_bof and m_eof themselves. Bookmarks hold
 * a row id that positionOfId turns back into a position. locate and lookup read the rows in order
 * into a scratch record and take the first match. Filter setters keep the text and parsed
 * expression and, when active, refilter and move to the first row.
 */
#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/db/dataset_internal.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"

// Moving the cursor, bookmarks, finding rows and filters.

namespace tarix::db {

using namespace detail;

namespace {
// An invalid value equals only another invalid one; if either side is a double both are compared
// as doubles, so an integer 2 equals a double 2.0.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (typeIdOf(a) == QMetaType::Double || typeIdOf(b) == QMetaType::Double)
        return variantToDouble(a) == variantToDouble(b);
    return a == b;
}
} // namespace

// ---- navigation ----------------------------------------------------------------------------

bool DataSet::isEmpty() const { return !isActive() || (rowCount() == 0 && m_state != DataSetState::Insert); }

int DataSet::recordCount() const { return isActive() ? rowCount() : 0; }

// The number is 1-based: position 0 gives 1, and it is 0 while inactive, inserting or with no
// current row.
int DataSet::recordNumber() const
{
    if (!isActive() || m_state == DataSetState::Insert || m_position < 0)
        return 0;
    return m_position + 1;
}

// Every cursor move passes through here; with scrollEvents false the beforeScroll and afterScroll
// events are skipped.
void DataSet::moveTo(int pos, bool scrollEvents)
{
    if (scrollEvents && beforeScroll)
        beforeScroll(*this);
    m_position = pos;
    // The record as it was before the last edit belongs to the row being left; released,
    // it no longer shares the current record's storage, so the next row is read in place.
    if (!isEditing()) {
        releaseBeforeEdit();
        m_oldRecord = Record();
    }
    loadCurrent();
    notify(DataSource::Scroll);
    if (scrollEvents && afterScroll)
        afterScroll(*this);
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    const int n = rowCount();
    // With no rows the position becomes -1 and m_bof and m_eof are both set.
    moveTo(n > 0 ? 0 : -1, true);
    m_bof = true;
    m_eof = n == 0;
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    const int n = rowCount();
    // On an empty dataset n - 1 is -1, so there is no current row and m_bof is set as well.
    moveTo(n - 1, true);
    m_eof = true;
    m_bof = n == 0;
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    // At the last row the cursor stays put and only m_eof is set.
    if (m_position + 1 < rowCount()) {
        moveTo(m_position + 1, true);
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

void DataSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (m_position > 0) {
        moveTo(m_position - 1, true);
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

// Steps one row at a time through next or prior, so each step fires the scroll events; from the
// second of four rows, moveBy(5) moves twice, then next only sets m_eof, the loop stops and 2 is
// returned.
int DataSet::moveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !eof()) {
        const int before = m_position;
        next();
        if (m_position != before)
            ++moved;
        --distance;
    }
    while (distance < 0 && !bof()) {
        const int before = m_position;
        prior();
        if (m_position != before)
            --moved;
        ++distance;
    }
    return moved;
}

void DataSet::setRecordNumber(int recordNumber)
{
    checkActive();
    checkBrowseMode();
    const int n = rowCount();
    // Out-of-range numbers leave the cursor unmoved without an error, although a pending edit has
    // already been settled.
    if (recordNumber < 1 || recordNumber > n)
        return;
    moveTo(recordNumber - 1, true);
    m_bof = recordNumber == 1;
    m_eof = false;
}

// ---- bookmarks, locate ---------------------------------------------------------------------

Bookmark DataSet::bookmark() const
{
    // An inserted record is not yet among the rows, so it has no bookmark.
    if (!isActive() || m_position < 0 || m_state == DataSetState::Insert)
        return {};
    return Bookmark{m_buffer.id};
}

bool DataSet::bookmarkValid(const Bookmark &b) const
{
    return isActive() && b.isValid() && positionOfId(b.id) >= 0;
}

void DataSet::gotoBookmark(const Bookmark &b)
{
    checkActive();
    checkBrowseMode();
    const int p = b.isValid() ? positionOfId(b.id) : -1;
    if (p < 0)
        throw DbError(QStringLiteral("Záznam sa v %1 nenašiel.").arg(m_objectName));
    moveTo(p, true);
    m_bof = m_eof = false;
}

int DataSet::compareBookmarks(const Bookmark &a, const Bookmark &b) const
{
    // Positions are compared when both rows are present; otherwise the ids are, so bookmarks of
    // rows no longer in the dataset still get an order.
    const int pa = positionOfId(a.id), pb = positionOfId(b.id);
    if (pa >= 0 && pb >= 0)
        return pa < pb ? -1 : pa > pb ? 1 : 0;
    return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

QList<Bookmark> DataSet::sortBookmarks(const QList<Bookmark> &bookmarks) const
{
    // Invalid bookmarks and those whose row is gone are dropped; the rest are ordered by current
    // row position.
    QList<QPair<int, Bookmark>> l;
    for (const Bookmark &b : bookmarks)
        if (const int p = b.isValid() ? positionOfId(b.id) : -1; p >= 0)
            l.append({p, b});
    std::sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Bookmark> out;
    for (const auto &e : l)
        out << e.second;
    return out;
}

bool DataSet::locate(const QString &fieldList, const QVariantList &values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const QStringList names = splitFields(fieldList);
    // Names and values must pair one to one, in the same order.
    if (names.size() != values.size())
        throw DbError(QStringLiteral("Počet hodnôt nezodpovedá počtu položiek (%1).").arg(fieldList));
    QVector<int> idx;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        Field &f = fieldByName(names[i]);
        idx << f.index();
        // Each searched value is first normalized to its field's type, so it compares like the
        // stored values.
        wanted << normalizeValue(f.type(), values[i], 0);
    }
    const int p = findRow(idx, wanted, options);
    if (p < 0)
        return false;
    moveTo(p, true);
    m_bof = m_eof = false;
    return true;
}

int DataSet::findRow(const QVector<int> &idx, const QVariantList &wanted, LocateOptions options)
{
    const int n = rowCount();
    // Calculated fields sit at indexes from m_dataFieldCount up and are computed per row only when
    // one of them is searched.
    bool needsCalc = false;
    for (int i : idx)
        needsCalc = needsCalc || i >= m_dataFieldCount;
    Record tmp;
    for (int p = 0; p < n; ++p) {
        // Each row is read into fresh slots sized for all fields.
        tmp.values = ValueSlots(fieldCount());
        fetchRow(p, tmp);
        if (needsCalc)
            computeCalculatedFields(tmp);
        bool ok = true;
        for (int i = 0; i < idx.size() && ok; ++i) {
            const QVariant have = tmp.values.at(idx[i]);
            const QVariant &want = wanted[i];
            // A string is matched as text with the chosen case rule, and with partialKey as a
            // prefix, so "Ab" finds "Abc"; a null field goes to sameValue and matches only an
            // invalid wanted value.
            if (typeIdOf(want) == QMetaType::QString && have.isValid()) {
                QString h = have.toString(), w = want.toString();
                const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                ok = options.partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                ok = sameValue(have, want);
            }
        }
        if (ok)
            return p;
    }
    return -1;
}

// Unlike locate, neither moves the cursor nor settles an edit, and calculated fields are not
// computed; a missing value counts as invalid, and the result is one value, a list for several
// result fields, or invalid when no row matches.
QVariant DataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields)
{
    checkActive();
    const QStringList names = splitFields(keyFields);
    const QStringList results = splitFields(resultFields);
    QVector<int> idx;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        Field &f = fieldByName(names[i]);
        idx << f.index();
        wanted << normalizeValue(f.type(), values.value(i), 0);
    }
    QVector<int> ridx;
    for (const QString &r : results)
        ridx << fieldByName(r).index();
    const int n = rowCount();
    Record tmp;
    for (int p = 0; p < n; ++p) {
        tmp.values = ValueSlots(fieldCount());
        fetchRow(p, tmp);
        bool ok = true;
        for (int i = 0; i < idx.size() && ok; ++i)
            ok = sameValue(tmp.values.at(idx[i]), wanted[i]);
        if (ok) {
            if (ridx.size() == 1)
                return tmp.values.at(ridx[0]);
            QVariantList l;
            for (int r : ridx)
                l << tmp.values.at(r);
            return l;
        }
    }
    return {};
}

// ---- filters ------------------------------------------------------------------------------

void DataSet::setFilter(const QString &text)
{
    if (text == m_filterText)
        return;
    // Only when filtering is on is the text parsed and the rows refiltered; otherwise it is stored
    // for setFiltered to parse later.
    if (m_filtered) {
        FilterExpression e = FilterExpression::parse(text);
        m_filterText = text;
        m_filterExpr = e;
        applyFilterChange();
    } else {
        m_filterText = text;
    }
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    // Turning filtering off clears the expression, so passesFilter lets every row through.
    if (on)
        m_filterExpr = FilterExpression::parse(m_filterText);
    else
        m_filterExpr = FilterExpression();
    m_filtered = on;
    applyFilterChange();
}

void DataSet::setFilterCallback(std::function<bool(DataSet &)> callback)
{
    m_filterCallback = std::move(callback);
    // A new callback refilters at once only while filtering is on.
    if (m_filtered)
        applyFilterChange();
}

void DataSet::applyFilterChange()
{
    // While inactive only the settings change; otherwise the rows are filtered again and the
    // cursor goes back to the first row.
    if (!isActive())
        return;
    checkBrowseMode();
    refilterRows();
    rowsChanged();
}

QVariant DataSet::filterValue(const Field &f, const Record &rec) const
{
    const QVariant v = rec.values.at(f.index());
    // A null text reads as '' and a null boolean as false, so a filter comparing with '' or false
    // matches blank fields.
    if (!v.isValid()) {
        if (isTextType(f.type()))
            return QStringLiteral(""); // a blank text is '' in filters
        if (f.type() == FieldType::Boolean)
            return false;
    }
    return v;
}

bool DataSet::passesFilter(Record &rec)
{
    if (!m_filtered)
        return true;
    // Calculated fields can be pending only for the current record.
    if (&rec == &m_buffer)
        calculateIfPending();
    if (!m_filterExpr.isEmpty()) {
        const bool ok = m_filterExpr.matches([&](const QString &name) -> QVariant {
            const int i = indexOfField(name);
            // A field name in the filter that the dataset lacks raises DbError.
            if (i < 0)
                throw DbError(QStringLiteral("Položka %1 z filtra neexistuje v %2.").arg(name, m_objectName));
            return filterValue(*m_fields[size_t(i)], rec);
        });
        if (!ok)
            return false;
    }
    if (m_filterCallback) {
        // The callback reads fields through m_active, so m_active is pointed at the tested record
        // for the call and restored afterwards, also when the callback throws.
        Record *saved = m_active;
        m_active = &rec;
        bool ok = false;
        try {
            ok = m_filterCallback(*this);
        } catch (...) {
            m_active = saved;
            throw;
        }
        m_active = saved;
        return ok;
    }
    return true;
}

} // namespace tarix::db
