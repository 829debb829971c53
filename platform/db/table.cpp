/*
 * Presents one stored table as a dataset: opening finds its definition, either by alias or by a
 * path whose folder is attached as a schema. It then binds the fields, builds the key order and
 * prepares the select, insert and delete texts, which match a row by rowid and every stored value.
 * The key columns are the index or the field list, then any primary key fields not yet in it, then
 * rowid. They drive the ORDER BY, ranges, findKey, findNearest and the master values, each brought
 * to stored form by toKeyStorage. Changing the order, a range or the master values needs browse
 * mode, then reloads or resyncs the row list. The master link calls masterChanged, which reloads
 * when forced or when the master's key values differ from those last read.
 */
#include "platform/db/table.h"

#include "platform/db/dataset_internal.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/sql_dialect.h"

#include <QFileInfo>
#include <algorithm>

// The table opened and closed, its order, ranges, master link and look-ups; the row list,
// the reads and the writes are in the table_*.cpp files.

namespace tarix::db {

// ---- master link ----------------------------------------------------------------------------

void Table::MasterLink::activeChanged() { m_table.masterChanged(true); }
// A changed master dataset forces a reload, while a scroll only makes masterChanged compare the
// key values and reload when they differ.
void Table::MasterLink::dataSetChanged() { m_table.masterChanged(true); }
void Table::MasterLink::dataSetScrolled() { m_table.masterChanged(false); }
void Table::MasterLink::recordChanged(Field *field)
{
    if (!field)
        return;
    // Only an edit to one of the master fields, matched case-insensitively, leads to the check;
    // edits to other master fields are ignored.
    for (const QString &n : m_table.m_masterFields)
        if (n.compare(field->name(), Qt::CaseInsensitive) == 0) {
            m_table.masterChanged(false);
            return;
        }
}

// ---- Table ----------------------------------------------------------------------------------

Table::Table(Session *session) : DataSet(session) {}

Table::~Table()
{
    // close may throw and a destructor must not, so any error is dropped; the master link is
    // detached afterwards so it no longer calls back into this table.
    try {
        close();
    } catch (...) {
    }
    m_masterLink.setDataSource(nullptr);
}

void Table::setDatabaseName(const QString &alias)
{
    if (isActive())
        throw StateError(QStringLiteral("Alias nie je možné zmeniť otvorenej tabuľke %1.").arg(m_table));
    m_alias = alias;
}

void Table::setTableName(const QString &name)
{
    if (isActive())
        throw StateError(QStringLiteral("Názov nie je možné zmeniť otvorenej tabuľke %1.").arg(m_table));
    m_table = name;
}

bool Table::exists()
{
    // A name with a slash or backslash is a path: backslashes become slashes, the folder part is
    // looked at and the file name is the table.
    if (m_table.contains(u'/') || m_table.contains(u'\\')) {
        QString t = m_table;
        t.replace(u'\\', u'/');
        return session().tableExistsAt(QFileInfo(t).path(), QFileInfo(t).fileName());
    }
    return session().tableExists(m_alias, m_table);
}

// Built from m_def, so it is meaningful only once doOpen has filled the definition.
QString Table::quotedTable() const { return quoteSqlName(m_def.schema) + u'.' + quoteSqlName(m_def.name); }

void Table::doOpen()
{
    Session &s = session();
    // The folder is attached as a schema and kept in m_pathSchema so doClose releases it; if the
    // definition cannot be read, the schema is released here, since m_pathSchema is not yet set.
    if (m_table.contains(u'/') || m_table.contains(u'\\')) {
        QString t = m_table;
        t.replace(u'\\', u'/');
        const QString folder = QFileInfo(t).path();
        QString schema;
        try {
            schema = s.attachFolder(folder);
        } catch (const TableOpenError &e) {
            // Rethrown with the table's file name so the error names the table, not only the
            // folder.
            throw TableOpenError(folder, QFileInfo(t).fileName(), e.reason());
        }
        try {
            m_def = s.tableDefInSchema(schema, QFileInfo(t).fileName());
        } catch (...) {
            s.releaseFolder(schema);
            throw;
        }
        m_pathSchema = schema;
    } else {
        if (m_alias.isEmpty())
            throw TableOpenError(QString(), m_table, QStringLiteral("tabuľka nemá zadaný alias"));
        m_def = s.tableDef(m_alias, m_table);
    }
    try {
        QVector<ColumnInfo> cols;
        for (const FieldDef &f : m_def.fields)
            cols.append({f.name, f.type == FieldType::Unknown ? FieldType::Memo : f.type, f.size, f.required});
        bindFields(cols);
        buildOrder();
        QStringList names;
        QStringList marks;
        for (const FieldDef &f : m_def.fields) {
            names << quoteSqlName(f.name);
            marks << QStringLiteral("?");
        }
        // m_affinity and m_readRule hold one entry per field, in field order; the first matching
        // test picks the rule, e.g. Money gives Real and Boolean gives Logical, anything unmatched
        // General.
        m_affinity.clear();
        m_readRule.clear();
        for (const FieldDef &f : m_def.fields) {
            m_affinity.append(affinityOfDeclared(f.declaredType));
            m_readRule.append(f.type == FieldType::Float || f.type == FieldType::Money ? ReadRule::Real
                              : isIntegerType(f.type)                                 ? ReadRule::Integer
                              : f.type == FieldType::Boolean                          ? ReadRule::Logical
                              : f.type == FieldType::Date                             ? ReadRule::Date
                              : isTextType(f.type)                                    ? ReadRule::Text
                                                                                      : ReadRule::General);
        }
        // All three texts share one column list, so parameter and column positions follow
        // m_def.fields.
        m_selectSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(u", "), quotedTable());
        m_insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quotedTable(), names.join(u", "), marks.join(u", "))
                      + s.insertedRowidClause();
        // The rowid is the last parameter, after every field; with fields a, b, c it is "(a, b, c,
        // rowid) VALUES (?, ?, ?, ?)".
        m_insertRowidSql = QStringLiteral("INSERT INTO %1 (%2, rowid) VALUES (%3, ?)")
                               .arg(quotedTable(), names.join(u", "), marks.join(u", "));
        // A save and a delete match the row by its rowid and every stored value as read;
        // texts compare binary so that a change of case alone is seen.
        QStringList match;
        match << QStringLiteral("rowid = ?");
        for (const FieldDef &f : m_def.fields)
            match << quoteSqlName(f.name) + QStringLiteral(" IS ? COLLATE BINARY");
        // The match binds rowid first, then one value per field in order: three fields take four
        // parameters.
        m_matchSql = match.join(QStringLiteral(" AND "));
        m_deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedTable(), m_matchSql);
        // Emptied so no text built for an earlier definition is kept.
        m_updateSql.clear();
        m_aheadSql.clear();
        m_masterLinked = readMasterValues(m_masterValues);
        loadRows();
    } catch (const TableOpenError &) {
        doClose();
        throw;
    } catch (const FieldMissingError &e) {
        // The table's stored definition lacks what the program declares of it.
        const QString folder = s.folderOfSchema(m_def.schema);
        doClose();
        throw TableOpenError(folder, m_table, QStringLiteral("v tabuľke chýba položka %1; databáza je poškodená "
                                                             "alebo z inej verzie programu")
                                                  .arg(e.fields().join(QStringLiteral(", "))));
    } catch (const DbError &e) {
        const QString folder = s.folderOfSchema(m_def.schema);
        doClose();
        // Any other database error becomes an open error worded for the table's folder and name.
        throw TableOpenError(folder, m_table, reasonInWords(e, folder + u'/' + m_table));
    }
}

void Table::doClose()
{
    clearRows();
    // m_pathSchema is cleared before the release, so a second close finds nothing to release even
    // if this release throws; its errors are dropped.
    if (!m_pathSchema.isEmpty()) {
        const QString schema = m_pathSchema;
        m_pathSchema.clear();
        try {
            session().releaseFolder(schema);
        } catch (...) {
        }
    }
}

QStringList Table::indexFields() const
{
    QStringList l;
    // Only the index's own columns are listed, not the primary key fields buildOrder appended.
    for (int i = 0; i < m_indexFieldCount; ++i)
        l << m_def.fields[m_keyCols[i].field].name;
    return l;
}

void Table::buildOrder()
{
    m_keyCols.clear();
    m_orderSql.clear();
    m_listSql.clear();
    // A field list takes precedence over the index name; each field sorts ascending by its own
    // collation, and an unknown name throws.
    if (!m_indexFieldNames.isEmpty()) {
        for (const QString &n : detail::splitFields(m_indexFieldNames)) {
            const int i = m_def.fieldIndex(n);
            if (i < 0)
                throw DbError(QStringLiteral("Položka %1 neexistuje v tabuľke %2.").arg(n, m_def.name));
            m_keyCols.append({i, m_def.fields[i].collation, false});
        }
    } else {
        const IndexDef *ix = m_def.index(m_indexName);
        if (!ix)
            throw DbError(QStringLiteral("Index %1 neexistuje v tabuľke %2.").arg(m_indexName, m_def.name));
        for (int k = 0; k < ix->fields.size(); ++k)
            m_keyCols.append({ix->fields[k], ix->collations.value(k, QStringLiteral("BINARY")), ix->descending.value(k)});
    }
    // Counted before the primary key is appended: index (b) with primary key (a, b) gives key
    // columns b, a and a count of 1.
    m_indexFieldCount = int(m_keyCols.size());
    for (int k = 0; k < m_def.primaryKey.fields.size(); ++k) {
        const int f = m_def.primaryKey.fields[k];
        if (std::none_of(m_keyCols.begin(), m_keyCols.end(), [&](const KeyCol &c) { return c.field == f; }))
            m_keyCols.append({f, m_def.primaryKey.collations.value(k, QStringLiteral("BINARY")), false});
    }
}

QString Table::orderClause() const
{
    QStringList parts;
    for (const KeyCol &c : m_keyCols)
        parts << quoteSqlName(m_def.fields[c.field].name) + QStringLiteral(" COLLATE ") + c.collation + (c.desc ? QStringLiteral(" DESC") : QString())
                     + session().blanksFirstClause(c.desc);
    // rowid is the last tie-breaker, so the order is total even without a primary key.
    parts << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + parts.join(u", ");
}

QVariantList Table::toKeyStorage(const QVariantList &values) const
{
    QVariantList out;
    // Values beyond the key columns are ignored; each is normalized to the field's type and size,
    // then put in stored form, so it compares like a stored row.
    for (int i = 0; i < values.size() && i < m_keyCols.size(); ++i) {
        const FieldDef &f = m_def.fields[m_keyCols[i].field];
        out << toStorage(f.type, normalizeValue(f.type, values[i], f.size));
    }
    return out;
}

// ---- order, ranges, find ------------------------------------------------------------------

void Table::setIndexName(const QString &name)
{
    // Nothing is done when the name is unchanged and no field list overrides it.
    if (name == m_indexName && m_indexFieldNames.isEmpty())
        return;
    switchOrder(name, QString());
}

void Table::setIndexFieldNames(const QString &fields)
{
    if (fields == m_indexFieldNames)
        return;
    // Clearing the field list falls back to the current index name; setting one clears the name.
    switchOrder(fields.isEmpty() ? m_indexName : QString(), fields);
}

void Table::setOrder(const QString &name, const QString &fields)
{
    // Closed, the names are only kept and checked at open; open, a failed rebuild restores the old
    // names and key columns before rethrowing.
    const QString oldName = m_indexName, oldFields = m_indexFieldNames;
    m_indexName = name;
    m_indexFieldNames = fields;
    if (!isActive())
        return;
    try {
        buildOrder();
    } catch (...) {
        m_indexName = oldName;
        m_indexFieldNames = oldFields;
        buildOrder();
        throw;
    }
}

// A new order keeps the current row and drops the range, which belonged to the old index.
void Table::switchOrder(const QString &name, const QString &fields)
{
    if (!isActive()) {
        setOrder(name, fields);
        return;
    }
    // Browse mode is checked before anything is changed.
    checkBrowseMode();
    setOrder(name, fields);
    m_rangeStart.reset();
    m_rangeEnd.reset();
    // Re-read because the master values' count check and stored form depend on the new key
    // columns.
    m_masterLinked = readMasterValues(m_masterValues);
    resync();
}

void Table::setRange(const QVariantList &start, const QVariantList &end)
{
    if (!isActive())
        throw StateError(QStringLiteral("Tabuľka %1 nie je otvorená.").arg(m_table));
    // Fewer values than key columns bound a prefix; more are refused.
    if (start.size() > m_keyCols.size() || end.size() > m_keyCols.size())
        throw DbError(QStringLiteral("Rozsah tabuľky %1 má viac hodnôt ako index položiek.").arg(m_table));
    checkBrowseMode();
    m_rangeStart = toKeyStorage(start);
    m_rangeEnd = toKeyStorage(end);
    // Start and end are separate bounds here, unlike setRangeEquals, which uses one list for both.
    m_rangeEquals = false;
    reloadRows();
    rowsChanged();
}

void Table::setRangeEquals(const QVariantList &values)
{
    if (!isActive())
        throw StateError(QStringLiteral("Tabuľka %1 nie je otvorená.").arg(m_table));
    if (values.size() > m_keyCols.size())
        throw DbError(QStringLiteral("Rozsah tabuľky %1 má viac hodnôt ako index položiek.").arg(m_table));
    checkBrowseMode();
    m_rangeStart = toKeyStorage(values);
    m_rangeEnd = m_rangeStart;
    m_rangeEquals = true;
    reloadRows();
    rowsChanged();
}

void Table::setOrderedRange(const QString &fields, const QVariantList &values)
{
    if (!isActive())
        throw StateError(QStringLiteral("Tabuľka %1 nie je otvorená.").arg(m_table));
    checkBrowseMode();
    const QString oldName = m_indexName, oldFields = m_indexFieldNames;
    // Order and range change in one step; a failed rebuild or too many values restores the old
    // order before rethrowing.
    m_indexFieldNames = fields;
    if (fields.isEmpty())
        m_indexName.clear();
    try {
        buildOrder();
        if (values.size() > m_keyCols.size())
            throw DbError(QStringLiteral("Rozsah tabuľky %1 má viac hodnôt ako index položiek.").arg(m_table));
        m_rangeStart = toKeyStorage(values);
    } catch (...) {
        m_indexName = oldName;
        m_indexFieldNames = oldFields;
        buildOrder();
        throw;
    }
    m_rangeEnd = m_rangeStart;
    m_rangeEquals = true;
    m_masterLinked = readMasterValues(m_masterValues);
    reloadRows();
    // Gone through in key order: the rows are read ahead (until the row list is read again).
    m_ahead.enabled = true;
    rowsChanged();
}

void Table::cancelRange()
{
    // When closed only the range is dropped; when open the row list is resynced.
    if (!hasRange())
        return;
    m_rangeStart.reset();
    m_rangeEnd.reset();
    m_rangeEquals = false;
    if (isActive()) {
        checkBrowseMode();
        resync();
    }
}

bool Table::findKey(const QVariantList &values)
{
    if (!isActive())
        throw StateError(QStringLiteral("Tabuľka %1 nie je otvorená.").arg(m_table));
    checkBrowseMode();
    const QVariantList bound = toKeyStorage(values);
    // lowerBound gives the first row not before the key; the key is found only when that row's
    // leading columns equal it, and setRecordNumber counts from 1.
    const int p = lowerBound(bound);
    if (p >= rowCount() || comparePrefix(size_t(p), bound) != 0)
        return false;
    setRecordNumber(p + 1);
    return true;
}

void Table::findNearest(const QVariantList &values)
{
    if (!isActive())
        throw StateError(QStringLiteral("Tabuľka %1 nie je otvorená.").arg(m_table));
    checkBrowseMode();
    // A key after every row lands on the last row; an empty list gives -1 and the cursor stays.
    const int p = qMin(lowerBound(toKeyStorage(values)), rowCount() - 1);
    if (p >= 0)
        setRecordNumber(p + 1);
}

// ---- master / detail ----------------------------------------------------------------------

void Table::setMasterSource(DataSource *source)
{
    m_masterLink.setDataSource(source);
}

void Table::setMasterFields(const QString &fields)
{
    m_masterFieldsText = fields;
    m_masterFields = detail::splitFields(fields);
    // Forced, so the row list reloads even if the values happen to match.
    masterChanged(true);
}

bool Table::readMasterValues(QVariantList &values) const
{
    values.clear();
    // Without master fields or an active master, the table is unlinked and the values are empty.
    if (m_masterFields.isEmpty() || !m_masterLink.isActive())
        return false;
    DataSet *master = m_masterLink.dataSet();
    QVariantList raw;
    for (const QString &n : m_masterFields)
        raw << master->fieldByName(n).value();
    // More master fields than key columns cannot be matched to the order and are refused.
    if (raw.size() > m_keyCols.size())
        throw DbError(QStringLiteral("Tabuľka %1 nemá index pre prepojenie %2.").arg(m_table, m_masterFieldsText));
    values = toKeyStorage(raw);
    return true;
}

void Table::masterChanged(bool force)
{
    if (!isActive())
        return;
    QVariantList values;
    const bool linked = readMasterValues(values);
    // Unforced, a reload is skipped when the link state and every value match by the key column's
    // collation and validity, so a NULL still differs from any value.
    if (!force && linked == m_masterLinked) {
        bool same = values.size() == m_masterValues.size();
        for (int k = 0; same && k < values.size(); ++k)
            same = compareStoredValues(values[k], m_masterValues[k], m_keyCols[k].collation) == 0
                && values[k].isValid() == m_masterValues[k].isValid();
        if (same)
            return;
    }
    checkBrowseMode();
    m_masterLinked = linked;
    m_masterValues = values;
    reloadRows();
    rowsChanged();
}

int Table::findRow(const QVector<int> &fields, const QVariantList &values, LocateOptions options)
{
    // Exact matches of stored fields are found by SQL and the earliest of them in the
    // dataset's order is taken; anything else (case, prefixes, calculated fields) row by row.
    bool bySql = true;
    // SQL is used only when every field is a stored one and no text value is matched by case or
    // prefix.
    for (int i = 0; i < fields.size() && bySql; ++i)
        bySql = fields[i] < dataFieldCount()
            && !((options.caseInsensitive || options.partialKey) && typeIdOf(values[i]) == QMetaType::QString);
    if (!bySql)
        return DataSet::findRow(fields, values, options);
    QStringList conds;
    QVariantList binds;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef &f = m_def.fields[fields[i]];
        const QVariant v = toStorage(f.type, values[i]);
        // A NULL needs IS NULL, since = ? never matches it, and binds no parameter, so parameter
        // numbers skip such fields.
        if (!v.isValid()) {
            conds << quoteSqlName(f.name) + QStringLiteral(" IS NULL");
        } else {
            conds << quoteSqlName(f.name) + QStringLiteral(" = ?");
            binds << v;
        }
    }
    Session::Lease st(session(), QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(quotedTable(), conds.join(QStringLiteral(" AND "))));
    for (int i = 0; i < binds.size(); ++i)
        st->bind(i + 1, binds[i]);
    int best = -1;
    // SQL returns rowids in no given order; rows outside the list (range, filter) give -1 and are
    // skipped, the lowest position wins, and -1 means none.
    while (st->step()) {
        const int p = positionOfId(st->columnInt64(0));
        if (p >= 0 && (best < 0 || p < best))
            best = p;
    }
    return best;
}

// ---- lookup ---------------------------------------------------------------------------------

QVariant Table::lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields)
{
    // A lookup opens the table if needed.
    if (!isActive())
        open();
    // Straight from the table: the cursor, range and filter of this dataset stay as they are.
    const QStringList keys = detail::splitFields(keyFields);
    const QStringList results = detail::splitFields(resultFields);
    QStringList conds;
    QVariantList binds;
    for (int i = 0; i < keys.size(); ++i) {
        const int f = m_def.fieldIndex(keys[i]);
        if (f < 0)
            throw DbError(QStringLiteral("Položka %1 neexistuje v tabuľke %2.").arg(keys[i], m_def.name));
        // A missing value is invalid and so matches NULL; normalizing uses size 0.
        const QVariant v = toStorage(m_def.fields[f].type, normalizeValue(m_def.fields[f].type, values.value(i), 0));
        if (!v.isValid()) {
            conds << quoteSqlName(m_def.fields[f].name) + QStringLiteral(" IS NULL");
        } else {
            conds << quoteSqlName(m_def.fields[f].name) + QStringLiteral(" = ?");
            binds << v;
        }
    }
    QStringList cols;
    QVector<int> rf;
    for (const QString &r : results) {
        const int f = m_def.fieldIndex(r);
        if (f < 0)
            throw DbError(QStringLiteral("Položka %1 neexistuje v tabuľke %2.").arg(r, m_def.name));
        cols << quoteSqlName(m_def.fields[f].name);
        rf << f;
    }
    // orderClause makes the row returned the first in the current key order; without key fields
    // the query has no WHERE.
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3%4 LIMIT 1")
                            .arg(cols.join(u", "), quotedTable(),
                                 conds.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND ")),
                                 orderClause());
    Session::Lease st(session(), sql);
    for (int i = 0; i < binds.size(); ++i)
        st->bind(i + 1, binds[i]);
    // No matching row gives an invalid QVariant.
    if (!st->step())
        return {};
    // One result field gives its value; several give a list in the order named.
    if (rf.size() == 1)
        return fromStorage(m_def.fields[rf[0]].type, st->column(0));
    QVariantList l;
    for (int i = 0; i < rf.size(); ++i)
        l << fromStorage(m_def.fields[rf[i]].type, st->column(i));
    return l;
}

} // namespace tarix::db
