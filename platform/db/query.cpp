/*
 * Reads every row of the rewritten SQL into m_rows when opened, and m_visible lists, in order, the
 * indexes of the rows that pass the filter. When the query is live, run adds the first table's
 * rowid as a leading result column, notes which result columns come from that table, and builds a
 * match clause and a read-back statement. writeRow and deleteRow match a row by its rowid plus the
 * values as read, and throw RecordChangedError when no single row matches. fetchRowForEdit
 * compares read marks to decide whether a row must be read again before an edit. A master data
 * source supplies parameters not set by hand, and masterChanged reopens the query only when those
 * values differ.
 */
#include "platform/db/query.h"

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/sql_dialect.h"


namespace tarix::db {

namespace {
// The alias of the added rowid column; ServerCursor::describe keeps this name apart from a rowid
// that the text itself selects.
const QString kRowidColumn = QStringLiteral("tarix_rowid__");

// The statement that inserts a row with the columns given (? for each value).
QString insertSql(const QString &table, const QStringList &cols)
{
    // With no columns (no result column comes from the live table), the new row takes every
    // default.
    if (cols.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u", "), marks.join(u", "));
}

// The row's index in the rows read: appended when inserted, replaced where it stands
// otherwise (-1 when it is not there).
int storeRow(std::vector<Record> &rows, const Record &stored, bool inserting)
{
    // An insert always lands at the end; an update is found by a linear search on id.
    if (inserting) {
        rows.push_back(stored);
        return int(rows.size()) - 1;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == stored.id) {
            rows[i] = stored;
            return int(i);
        }
    return -1;
}
} // namespace

Query::Query(Session *session) : DataSet(session) {}

Query::~Query()
{
    // close may throw, and a destructor must not let an exception out.
    try {
        close();
    } catch (...) {
    }
    // Detaches from the master so it no longer calls masterChanged on this query.
    m_masterLink.setDataSource(nullptr);
}

void Query::invalidateSql()
{
    // A change of text, alias or liveness closes an open query, so its rows and rewrite never
    // belong to an older text.
    if (isActive())
        close();
}

void Query::setSql(const QString &text)
{
    invalidateSql();
    m_lines = text.split(u'\n');
}

void Query::setSqlLines(const QStringList &lines)
{
    invalidateSql();
    m_lines = lines;
}

void Query::addSqlLine(const QString &line)
{
    invalidateSql();
    m_lines << line;
}

void Query::setDatabaseName(const QString &alias)
{
    // An alias that differs only in case changes nothing and keeps the query open.
    if (alias.compare(m_alias, Qt::CaseInsensitive) == 0)
        return;
    invalidateSql();
    m_alias = alias;
}

void Query::setRequestLive(bool live)
{
    invalidateSql();
    m_requestLive = live;
}

void Query::setDataSource(DataSource *master) { m_masterLink.setDataSource(master); }

// Rewrites the current text on each call.
QStringList Query::parameterNames() { return session().rewrite(sqlText(), m_alias).parameters; }

bool Query::usesSchema(const QString &schema) const
{
    if (!isActive())
        return false;
    // Matches the "schema." prefix of the tables in the last rewrite, with case taken into
    // account.
    for (const QString &t : m_rewrite.tables)
        if (t.startsWith(schema + u'.'))
            return true;
    return false;
}

Params Query::effectiveParams(const SqlRewrite &rw) const
{
    // Values set by hand win, and the master only fills names still missing. Example: with :firm
    // and :year in the text and year set by hand, firm is taken from the master's field "firm" if
    // it has one.
    Params p = m_params;
    if (m_masterLink.isActive()) {
        DataSet *master = m_masterLink.dataSet();
        for (const QString &name : rw.parameters)
            if (!p.contains(name))
                if (Field *f = master->findField(name))
                    p.set(name, f->value());
    }
    return p;
}

void Query::doOpen()
{
    run(true);
}

void Query::run(bool bindFieldsToo)
{
    Session &s = session();
    m_rewrite = s.rewrite(sqlText(), m_alias);
    m_live = m_requestLive || m_rewrite.forUpdate;
    QString sql = m_rewrite.sql;
    if (m_live) {
        // The rowid can only be added when the rewrite found both a select list and a first table.
        if (m_rewrite.selectListPosition < 0 || m_rewrite.firstTable.isEmpty())
            throw DbError(QStringLiteral("Dotaz nie je možné upravovať: %1").arg(sqlText()));
        const QString ref = m_rewrite.firstTableAlias.isEmpty() ? m_rewrite.firstTable : m_rewrite.firstTableAlias;
        // The rowid becomes result column 0, so each data column c is read at c + 1 (first = 1).
        sql.insert(m_rewrite.selectListPosition, QStringLiteral(" %1.rowid AS %2,").arg(ref, kRowidColumn));
    }
    const Params params = effectiveParams(m_rewrite);
    // Kept so masterChanged can tell whether the master's values moved.
    m_lastMasterParams = params;
    Session::Lease st(s, sql);
    Session::bindParams(*st, m_rewrite, params);
    const int first = m_live ? 1 : 0;
    const int n = st->columnCount() - first;
    QVector<ColumnInfo> cols(n);
    QVector<bool> declared(n, false);
    m_columns = QVector<Column>(n);
    const std::vector<Statement::ColumnMeta> &meta = st->columns();
    for (int c = 0; c < n; ++c) {
        const Statement::ColumnMeta &m = meta[size_t(c) + size_t(first)];
        cols[c].name = m.name;
        cols[c].type = FieldType::Unknown;
        cols[c].size = 0;
        cols[c].required = false;
        // A column with no declared type stays Unknown, and ResultColumnTypes then settles its
        // type from the values read.
        if (!m.declType.isEmpty()) {
            cols[c].type = m.declared;
            cols[c].size = m.size;
            declared[c] = cols[c].type != FieldType::Unknown;
        }
        m_columns[c] = {m.databaseName, m.originTable, m.originName};
    }
    m_liveColumns.clear();
    m_matchSql.clear();
    if (m_live) {
        const QString ft = m_rewrite.firstTable;
        // firstTable is "schema.table". The schema is taken up to the first dot, and the table
        // after it.
        m_liveSchema = ft.section(u'.', 0, 0);
        m_liveTable = ft.section(u'.', 1);
        // A save and a delete match the row by its rowid and the live table's values as read
        // (binary for texts, so a change of case alone is seen).
        QStringList match;
        QStringList names;
        match << QStringLiteral("rowid = ?");
        for (int c = 0; c < n; ++c)
            if (isLiveColumn(c)) {
                m_liveColumns << c;
                match << quoteSqlName(m_columns[c].originName) + QStringLiteral(" IS ? COLLATE BINARY");
                names << quoteSqlName(m_columns[c].originName);
            }
        m_matchSql = match.join(QStringLiteral(" AND "));
        // The read-back selects only the live columns, in m_liveColumns order, which readLive
        // relies on. With none, it selects rowid just to see whether the row still exists.
        m_readSql = QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ?")
                        .arg(names.isEmpty() ? QStringLiteral("rowid") : names.join(u", "), quoteSqlName(m_liveSchema), quoteSqlName(m_liveTable));
    }
    std::vector<Record> rows;
    QVector<FieldType> declaredTypes(n, FieldType::Unknown);
    for (int c = 0; c < n; ++c)
        if (declared[c])
            declaredTypes[c] = cols[c].type;
    ResultColumnTypes columnTypes(declaredTypes);
    qint64 counter = 0;
    // Taken before the rows are read: a commit while reading makes the next edit read again.
    m_rowsMark = m_live ? readMarkNow(-1, m_liveSchema) : ReadMark();
    m_rowMark = ReadMark();
    while (st->step()) {
        Record r;
        r.values = ValueSlots(n);
        // A live row's id is its rowid. A read-only query numbers its rows 0, 1, 2, … in read
        // order.
        r.id = m_live ? st->columnInt64(0) : counter++;
        if (m_live)
            r.read = StoredValues(n);
        for (int c = 0; c < n; ++c) {
            QVariant raw = st->column(c + first);
            // The raw stored value is kept for the match, and the converted one is kept for the
            // fields.
            if (m_live)
                r.read.set(c, raw);
            r.values.set(c, columnTypes.take(c, std::move(raw)));
        }
        rows.push_back(std::move(r));
    }
    // Only after every row is read are the column types final.
    for (int c = 0; c < n; ++c)
        cols[c].type = columnTypes.type(c);
    // reloadRows passes false, which keeps the fields bound as at open.
    if (bindFieldsToo)
        bindFields(cols);
    m_nextId = counter;
    m_rows = std::move(rows);
    applyFilter();
}

void Query::applyFilter()
{
    m_visible.clear();
    const bool filtering = filterActive();
    // The filter is given a record sized to all the fields, with the data values first.
    Record tmp;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (filtering) {
            tmp.id = m_rows[i].id;
            tmp.values = m_rows[i].values;
            tmp.values.resize(fieldCount());
            if (!passesFilter(tmp))
                continue;
        }
        m_visible.push_back(int(i));
    }
}

void Query::doClose()
{
    m_rows.clear();
    m_visible.clear();
}

void Query::reloadRows() { run(false); }

void Query::fetchRow(int pos, Record &rec)
{
    // pos indexes m_visible; at() throws on a position out of range.
    const Record &r = m_rows.at(size_t(m_visible.at(size_t(pos))));
    rec.id = r.id;
    // Grows rec.values but never shrinks it.
    if (rec.values.size() < fieldCount())
        rec.values.resize(fieldCount());
    for (int i = 0; i < r.values.size(); ++i)
        rec.values.copySlot(i, r.values, i);
    rec.read = r.read;
}

void Query::fetchRowForEdit(int pos, Record &rec)
{
    fetchRow(pos, rec);
    if (!m_live)
        return;
    // First compares with the mark of the last row read again (same id). Then, with id -1, it
    // compares with the mark taken when all rows were read.
    ReadMark now = readMarkNow(rec.id, m_liveSchema);
    const bool rowUnchanged = now == m_rowMark;
    now.id = -1;
    if (rowUnchanged || now == m_rowsMark)
        return; // nothing can have written the row since it was read
    const int n = dataFieldCount();
    QVector<QVariant> stored(n);
    // A row that is gone cannot be edited.
    if (!readLive(rec.id, stored))
        throw RecordChangedError();
    // The live table's columns as stored now; the other columns stay as the query read them.
    Record &row = m_rows.at(size_t(m_visible.at(size_t(pos))));
    if (row.read.size() != n)
        row.read.resize(n);
    for (int c : std::as_const(m_liveColumns)) {
        row.read.set(c, stored[c]);
        row.values.set(c, fromStorage(field(c).type(), stored[c]));
    }
    fetchRow(pos, rec);
    // The next edit of this same row skips the read while nothing has changed; an edit of another
    // row replaces this mark.
    m_rowMark = now;
    m_rowMark.id = rec.id;
}

int Query::positionOfId(qint64 id) const
{
    for (size_t p = 0; p < m_visible.size(); ++p)
        if (m_rows[size_t(m_visible[p])].id == id)
            return int(p);
    return -1;
}

int Query::writeRow(Record &rec, bool inserting)
{
    if (!m_live)
        throw StateError(QStringLiteral("Výsledok dotazu nie je možné upravovať."));
    Session &s = session();
    const int n = dataFieldCount();
    QStringList cols;
    QVariantList binds;
    // An update needs the values as read, sized to the data fields, to match the stored row.
    const StoredValues &oldRead = readBeforeEdit();
    if (!inserting && oldRead.size() != n)
        throw RecordChangedError();
    for (int c = 0; c < n; ++c) {
        if (!isLiveColumn(c))
            continue;
        if (!inserting) {
            const QVariant a = rec.values.at(c), b = valueBeforeEdit(c);
            // An unchanged column is skipped when both values are invalid, or both are valid and
            // equal. So an update writes only changed columns and runs no statement when none
            // changed.
            if (a.isValid() == b.isValid() && (!a.isValid() || a == b))
                continue;
        }
        cols << quoteSqlName(m_columns[c].originName);
        binds << toStorage(field(c).type(), rec.values.at(c));
    }
    const QString table = quoteSqlName(m_liveSchema) + u'.' + quoteSqlName(m_liveTable);
    qint64 id = rec.id;
    if (inserting) {
        // The session's clause follows the insert, after which lastInsertRowid gives the new row's
        // id.
        Session::Lease st(s, insertSql(table, cols) + s.insertedRowidClause());
        for (int i = 0; i < binds.size(); ++i)
            st->bind(i + 1, binds[i]);
        st->exec();
        id = s.lastInsertRowid();
    } else if (!cols.isEmpty()) {
        QStringList sets;
        for (const QString &c : cols)
            sets << c + QStringLiteral(" = ?");
        qint64 changed = 0;
        {
            Session::Lease st(s, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(u", "), m_matchSql));
            for (int i = 0; i < binds.size(); ++i)
                st->bind(i + 1, binds[i]);
            // The match binds follow the SET binds. Example: with 2 changed columns and 3 live
            // columns, ?1–?2 are new values, ?3 is the rowid and ?4–?6 are the values as read.
            bindMatch(*st, int(binds.size()) + 1, rec.id, oldRead);
            changed = st->exec();
        }
        // Zero rows means the row was changed or deleted since it was read.
        if (changed != 1)
            throw RecordChangedError();
    }
    rec.id = id;
    // What is stored now (triggers included) is what the next save or delete matches.
    if (inserting || !cols.isEmpty())
        readStored(rec, n);
    Record stored;
    stored.id = id;
    stored.values = rec.values;
    stored.values.resize(n);
    stored.read = rec.read;
    const int rowIndex = storeRow(m_rows, stored, inserting);
    // storeRow replaced the row in place, so its index in m_rows is unchanged and its old visible
    // position is still found by id.
    const int oldPos = inserting ? -1 : positionOfId(id);
    if (oldPos >= 0)
        m_visible.erase(m_visible.begin() + oldPos);
    // A row that no longer passes the filter stays in m_rows but drops out of view, and -1 is
    // returned.
    if (!passesFilter(rec))
        return -1;
    if (inserting) {
        m_visible.push_back(rowIndex);
        return int(m_visible.size()) - 1;
    }
    // An updated row keeps its old place; one that was not visible before goes to the end.
    const int at = oldPos >= 0 ? oldPos : int(m_visible.size());
    m_visible.insert(m_visible.begin() + at, rowIndex);
    return at;
}

void Query::deleteRow(int pos)
{
    if (!m_live)
        throw StateError(QStringLiteral("Výsledok dotazu nie je možné upravovať."));
    const int rowIndex = m_visible.at(size_t(pos));
    const qint64 id = m_rows[size_t(rowIndex)].id;
    const StoredValues &read = m_rows[size_t(rowIndex)].read;
    if (read.size() != dataFieldCount())
        throw RecordChangedError();
    qint64 changed = 0;
    {
        Session::Lease st(session(), QStringLiteral("DELETE FROM %1.%2 WHERE %3").arg(quoteSqlName(m_liveSchema), quoteSqlName(m_liveTable), m_matchSql));
        bindMatch(*st, 1, id, read);
        changed = st->exec();
    }
    if (changed != 1)
        throw RecordChangedError();
    // Erasing moves later rows down by one, so visible indexes above rowIndex are lowered to
    // match.
    m_rows.erase(m_rows.begin() + rowIndex);
    m_visible.erase(m_visible.begin() + pos);
    for (int &v : m_visible)
        if (v > rowIndex)
            --v;
}

bool Query::isLiveColumn(int c) const
{
    const Column &col = m_columns[c];
    // A computed column has no origin name. Schema and table are compared without regard to case.
    return !col.originName.isEmpty() && col.originTable.compare(m_liveTable, Qt::CaseInsensitive) == 0
        && col.originSchema.compare(m_liveSchema, Qt::CaseInsensitive) == 0;
}

void Query::bindMatch(Statement &st, int first, qint64 id, const StoredValues &read) const
{
    st.bind(first, id);
    for (int k = 0; k < m_liveColumns.size(); ++k)
        st.bind(first + 1 + k, read, m_liveColumns[k]);
}

void Query::readStored(Record &rec, int n)
{
    QVector<QVariant> read(n);
    // The result is ignored: if the row is gone, the values stay invalid.
    readLive(rec.id, read);
    rec.read = std::move(read);
}

bool Query::readLive(qint64 id, QVector<QVariant> &read)
{
    Session::Lease st(session(), m_readSql);
    st->bind(1, id);
    if (!st->step())
        return false;
    for (int k = 0; k < m_liveColumns.size(); ++k)
        read[m_liveColumns[k]] = st->column(k);
    return true;
}

qint64 Query::execSql()
{
    if (isActive())
        close();
    // The rewrite is only needed to learn the parameter names for the master's values; run is
    // given the text as written.
    const SqlRewrite rw = session().rewrite(sqlText(), m_alias);
    const SqlResult r = session().run(sqlText(), effectiveParams(rw), m_alias);
    m_rowsAffected = r.rowsAffected();
    return m_rowsAffected;
}

void Query::masterChanged()
{
    if (!isActive() || !m_masterLink.isActive())
        return;
    const Params p = effectiveParams(m_rewrite);
    // Equal only when the counts match and every value matches. Example: when the master moves
    // from firm 1 to firm 2 the query reopens; when it moves to another row with firm 1, nothing
    // happens.
    bool same = p.values().size() == m_lastMasterParams.values().size();
    for (const auto &e : p.values())
        if (!same || !m_lastMasterParams.contains(e.first) || m_lastMasterParams.value(e.first) != e.second)
            same = false;
    if (same)
        return;
    close();
    open();
}

} // namespace tarix::db
