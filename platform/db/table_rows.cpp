#include "platform/db/table.h"

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/slovak_collation.h"
#include "platform/db/sql_dialect.h"

// The row list: the rowids and keys of the rows in the range, in the table's order, read
// with one select and kept in order as rows are written.

namespace tarix::db {

namespace {

int rank(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    switch (typeIdOf(v)) {
    case QMetaType::QString: return 2;
    case QMetaType::QByteArray: return 3;
    default: return 1;
    }
}

int asciiCaseCompare(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

template <typename T>
int threeWay(const T &x, const T &y)
{
    return x < y ? -1 : x > y ? 1 : 0;
}

// Two numbers: whole ones exactly, others as reals.
int compareStoredNumbers(const QVariant &a, const QVariant &b)
{
    if (typeIdOf(a) == QMetaType::LongLong && typeIdOf(b) == QMetaType::LongLong)
        return threeWay(a.toLongLong(), b.toLongLong());
    return threeWay(variantToDouble(a), variantToDouble(b));
}

// Two texts under the column's collation: SK, NOCASE, RTRIM or binary.
int compareStoredTexts(const QString &x, const QString &y, const QString &collation)
{
    if (collation == u"SK")
        return compareSlovak(x, y);
    if (collation == u"NOCASE")
        return asciiCaseCompare(x, y);
    if (collation != u"RTRIM")
        return threeWay(x.compare(y), 0);
    QString tx = x, ty = y;
    while (tx.endsWith(u' '))
        tx.chop(1);
    while (ty.endsWith(u' '))
        ty.chop(1);
    return threeWay(tx.compare(ty), 0);
}
} // namespace

int compareStoredValues(const QVariant &a, const QVariant &b, const QString &collation)
{
    // Integers (most keys) without the ranks and conversions.
    if (typeIdOf(a) == QMetaType::LongLong && typeIdOf(b) == QMetaType::LongLong)
        return threeWay(*static_cast<const qint64 *>(a.constData()), *static_cast<const qint64 *>(b.constData()));
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: return compareStoredNumbers(a, b);
    case 2: return compareStoredTexts(a.toString(), b.toString(), collation);
    default: return threeWay(a.toByteArray().compare(b.toByteArray()), 0);
    }
}

void Table::clearRows()
{
    m_readMark = ReadMark();
    m_editMark = EditMark();
    m_ahead = ReadAhead();
    m_slotIds.clear();
    m_slotKeys.clear();
    m_order.clear();
    invalidatePositions();
}

void Table::insertRowAt(size_t pos, qint64 id, const QVector<QVariant> &key)
{
    const int slot = int(m_slotIds.size());
    m_slotIds.push_back(id);
    m_slotKeys.insert(m_slotKeys.end(), key.begin(), key.end());
    m_order.insert(m_order.begin() + qsizetype(pos), slot);
    invalidatePositions();
}

void Table::eraseRowAt(size_t pos)
{
    m_order.erase(m_order.begin() + qsizetype(pos));
    invalidatePositions();
}

namespace {

// The conditions of a WHERE clause on the key columns, or, with a shape, only their form
// (operator and key column), which picks the statement made for it before.
template <typename KeyCols>
struct KeyConditions {
    const TableDef &def;
    const KeyCols &keyCols;
    QVariantList &binds;
    QByteArray *shape;
    QStringList texts;

    void add(int k, char op, const QString &text)
    {
        if (shape) {
            shape->append(op);
            shape->append(char(k));
        } else {
            texts << quoteSqlName(def.fields[keyCols[k].field].name) + text;
        }
    }

    // The column compared with a value under its collation.
    void compare(int k, char op, const QString &sqlOp, const QVariant &value)
    {
        add(k, op, shape ? QString() : QStringLiteral(" COLLATE ") + keyCols[k].collation + sqlOp);
        binds << value;
    }

    // The master's values on the first key columns; a blank one asks for a blank field.
    void addMaster(const QVariantList &master)
    {
        for (int k = 0; k < master.size(); ++k) {
            if (!master[k].isValid())
                add(k, 'n', QStringLiteral(" IS NULL"));
            else
                compare(k, '=', QStringLiteral(" = ?"), master[k]);
        }
    }

    // A range: the leading columns where both ends agree as equalities, then the first
    // column where they differ bounded from each given end (reversed on a descending column).
    void addRange(const QVariantList &s, const QVariantList &e)
    {
        int k = 0;
        while (k < s.size() && k < e.size() && s[k].isValid() && e[k].isValid()
               && compareStoredValues(s[k], e[k], keyCols[k].collation) == 0) {
            compare(k, '=', QStringLiteral(" = ?"), s[k]);
            ++k;
        }
        const bool desc = k < keyCols.size() && keyCols[k].desc;
        if (k < s.size() && s[k].isValid())
            compare(k, desc ? '<' : '>', desc ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?"), s[k]);
        if (k < e.size() && e[k].isValid())
            compare(k, desc ? '}' : '{', desc ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?"), e[k]);
    }
};

} // namespace

QString Table::whereClause(QVariantList &binds, QByteArray *shape) const
{
    KeyConditions<QVector<KeyCol>> conds{m_def, m_keyCols, binds, shape, {}};
    if (m_masterLinked)
        conds.addMaster(m_masterValues);
    if (m_rangeStart || m_rangeEnd) {
        static const QVariantList none;
        conds.addRange(m_rangeStart ? *m_rangeStart : none, m_rangeEnd ? *m_rangeEnd : none);
    }
    return conds.texts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conds.texts.join(QStringLiteral(" AND "));
}

// The select of the row list: made once for each form of its conditions (a range narrowed
// to one record after another runs the same text).
QString Table::listSql(const QVector<int> &cols, QVariantList &binds)
{
    QByteArray shape;
    shape.reserve(2 * cols.size() + 16);
    for (int c : cols) {
        shape.append(char(c & 0xFF));
        shape.append(char(c >> 8));
    }
    shape.append('|');
    whereClause(binds, &shape);
    if (auto it = m_listSql.constFind(shape); it != m_listSql.constEnd())
        return *it;
    QStringList names;
    names << QStringLiteral("rowid");
    for (int c : cols)
        names << quoteSqlName(m_def.fields[c].name);
    QVariantList again;
    if (m_orderSql.isEmpty())
        m_orderSql = orderClause();
    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(u", "), quotedTable()) + whereClause(again) + m_orderSql;
    if (m_listSql.size() > 64)
        m_listSql.clear();
    m_listSql.insert(shape, sql);
    return sql;
}

int Table::comparePrefix(size_t row, const QVariantList &bound) const
{
    for (int k = 0; k < bound.size() && k < m_keyCols.size(); ++k) {
        int c = compareStoredValues(keyAt(row, size_t(k)), bound[k], m_keyCols[k].collation);
        if (m_keyCols[k].desc)
            c = -c;
        if (c != 0)
            return c;
    }
    return 0;
}

bool Table::rowInRange(const QVector<QVariant> &key) const
{
    auto cmp = [&](const QVariantList &bound) {
        for (int k = 0; k < bound.size() && k < key.size(); ++k) {
            int c = compareStoredValues(key[k], bound[k], m_keyCols[k].collation);
            if (m_keyCols[k].desc)
                c = -c;
            if (c != 0)
                return c;
        }
        return 0;
    };
    if (m_masterLinked && cmp(m_masterValues) != 0)
        return false;
    if (m_rangeStart && cmp(*m_rangeStart) < 0)
        return false;
    if (m_rangeEnd) {
        const int c = cmp(*m_rangeEnd);
        if (c > 0)
            return false;
        if (c == 0 && !m_rangeEquals) {
            // Key fields beyond the end values are blank in the end key: a filled one is after it.
            for (int k = int(m_rangeEnd->size()); k < key.size(); ++k)
                if (key[k].isValid())
                    return false;
        }
    }
    return true;
}

void Table::loadRows()
{
    clearRows();
    Session &s = session();
    // Columns read for the list: the key, and what the filter needs.
    QVector<int> cols;
    for (const KeyCol &c : m_keyCols)
        cols << c.field;
    const bool callback = isFiltered() && hasFilterCallback();
    if (callback) {
        for (int i = 0; i < m_def.fields.size(); ++i)
            if (!cols.contains(i))
                cols << i;
    } else if (hasFilterText()) {
        for (const QString &n : filterExpression().fieldNames()) {
            const int i = m_def.fieldIndex(n);
            if (i < 0)
                throw DbError(QStringLiteral("Položka %1 z filtra neexistuje v tabuľke %2.").arg(n, m_def.name));
            if (!cols.contains(i))
                cols << i;
        }
    }
    QVariantList binds;
    const QString sql = listSql(cols, binds);
    const bool filtering = filterActive();
    const int nk = int(m_keyCols.size());
    Record tmp;
    tmp.values = ValueSlots(fieldCount());
    QVector<QVariant> key(nk);
    Session::Lease st(s, sql);
    for (int i = 0; i < binds.size(); ++i)
        st->bind(i + 1, binds[i]);
    while (st->step()) {
        const qint64 id = st->columnInt64(0);
        // Read into the same variants row after row: numbers keep their storage.
        for (int k = 0; k < nk; ++k)
            st->columnInto(k + 1, key[k]);
        if (!rowInRange(key))
            continue;
        if (filtering) {
            tmp.id = id;
            for (int j = 0; j < cols.size(); ++j)
                tmp.values.set(cols[j], fromStorage(m_def.fields[cols[j]].type, st->column(j + 1)));
            if (!passesFilter(tmp))
                continue;
        }
        m_order.push_back(int(m_slotIds.size()));
        m_slotIds.push_back(id);
        for (int k = 0; k < nk; ++k)
            m_slotKeys.push_back(key[k]);
    }
}

void Table::reloadRows() { loadRows(); }

int Table::positionOfId(qint64 id) const
{
    if (m_positionIndex.isEmpty() && !m_order.empty()) {
        m_positionIndex.reserve(qsizetype(m_order.size()));
        for (size_t i = 0; i < m_order.size(); ++i)
            m_positionIndex.insert(idAt(i), int(i));
    }
    return m_positionIndex.value(id, -1);
}

int Table::compareKeyWithRow(const QVector<QVariant> &key, qint64 id, size_t row) const
{
    const size_t stride = size_t(m_keyCols.size());
    for (size_t k = 0; k < stride; ++k) {
        int c = compareStoredValues(key[int(k)], keyAt(row, k), m_keyCols[int(k)].collation);
        if (m_keyCols[int(k)].desc)
            c = -c;
        if (c != 0)
            return c;
    }
    const qint64 other = idAt(row);
    return id < other ? -1 : id > other ? 1 : 0;
}

int Table::lowerBound(const QVariantList &bound) const
{
    // A cursor that goes through the list in order looks for the row after its own, or
    // for its own again: each is tried before a search, at one or two comparisons.
    const size_t n = m_order.size();
    for (const int hint : {m_position + 1, m_position}) {
        if (hint < 0 || size_t(hint) > n)
            continue;
        const size_t h = size_t(hint);
        if ((h == n || comparePrefix(h, bound) >= 0) && (h == 0 || comparePrefix(h - 1, bound) < 0))
            return hint;
    }
    size_t lo = 0, hi = n;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (comparePrefix(mid, bound) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return int(lo);
}

} // namespace tarix::db
