#include "platform/library_reasons.h"
#include "platform/db/session.h"

#include "platform/db/db_error.h"
#include "platform/db/pg_schema.h"
#include "platform/db/session_internal.h"
#include "platform/db/sql_dialect_internal.h"
#include "platform/db/sql_dialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

// The tables of the attached folders: their definitions as read, the tables added since,
// and the database files of new folders.

namespace tarix::db {

using namespace detail;

namespace {

// The autoincrement fields of a schema get a sequence row in _autoinc and a trigger that
// fills a blank value from it; the sequence only grows, so numbers are never reused.
void installAutoIncrement(sqlite3 *db, const QString &schema, const QString &table, const QString &column)
{
    const QString s = quoteSqlName(schema);
    // fieldsWithoutCounter searches for this same lower-cased name, so the two spellings must
    // agree.
    const QString trig = QStringLiteral("_autoinc_%1_%2").arg(table, column).toLower();
    execOn(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1._autoinc (tbl TEXT NOT NULL, fld TEXT NOT NULL, "
                              "seq INTEGER NOT NULL, PRIMARY KEY (tbl, fld))").arg(s));
    // The sequence starts at the column's current maximum, or 0 for an empty table. OR IGNORE
    // keeps an existing row, so installing again never lowers the sequence.
    execOn(db, QStringLiteral("INSERT OR IGNORE INTO %1._autoinc VALUES (%2, %3, "
                              "(SELECT coalesce(max(%4), 0) FROM %1.%5))")
                   .arg(s, quoteLiteral(table.toLower()), quoteLiteral(column.toLower()), quoteSqlName(column),
                        quoteSqlName(table)));
    // After each insert, seq becomes max(seq, new value or 0), plus 1 when the value was NULL. The
    // row is filled only when the value was NULL. Example: with seq 7, a NULL insert gets 8; an
    // explicit 20 is kept and sets seq to 20; the next NULL gets 21.
    execOn(db, QStringLiteral(
                   "CREATE TRIGGER IF NOT EXISTS %1.%2 AFTER INSERT ON %3 BEGIN "
                   "UPDATE _autoinc SET seq = max(seq, coalesce(new.%4, 0)) + (new.%4 IS NULL) "
                   "WHERE tbl = %5 AND fld = %6; "
                   "UPDATE %3 SET %4 = (SELECT seq FROM _autoinc WHERE tbl = %5 AND fld = %6) "
                   "WHERE rowid = new.rowid AND new.%4 IS NULL; END")
                   .arg(s, quoteSqlName(trig), quoteSqlName(table), quoteSqlName(column),
                        quoteLiteral(table.toLower()), quoteLiteral(column.toLower())));
}

void installAllAutoIncrements(sqlite3 *db, const QString &schema)
{
    // The reading statements are finished and destroyed in the inner block before
    // installAutoIncrement runs DDL on the same connection.
    QList<QPair<QString, QString>> todo;
    {
        // SQLite's own tables (the underscore escaped in LIKE) and the sequence table itself are
        // skipped.
        Statement tables(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> '_autoinc'")
                                 .arg(quoteSqlName(schema)));
        QStringList names;
        while (tables.step())
            names << tables.column(0).toString();
        for (const QString &t : names) {
            Statement info(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteSqlName(schema), quoteLiteral(t)));
            while (info.step())
                if (info.column(2).toString().trimmed().compare(u"AUTOINC_INT", Qt::CaseInsensitive) == 0)
                    todo.append({t, info.column(1).toString()});
        }
    }
    for (const auto &p : todo)
        installAutoIncrement(db, schema, p.first, p.second);
}

} // namespace

// ---- TableDef -------------------------------------------------------------------------------

int TableDef::fieldIndex(const QString &n) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const IndexDef *TableDef::index(const QString &n) const
{
    // An empty name or PRIMARY means the primary key. Any other name matches an index by its short
    // name or its SQL name.
    if (n.isEmpty() || n.compare(u"PRIMARY", Qt::CaseInsensitive) == 0)
        return &primaryKey;
    for (const IndexDef &ix : indexes)
        if (ix.name.compare(n, Qt::CaseInsensitive) == 0 || ix.sqlName.compare(n, Qt::CaseInsensitive) == 0)
            return &ix;
    return nullptr;
}

bool Session::tableExistsAt(const QString &folder, const QString &table)
{
    // Without a server, the folder's database file is checked directly, without attaching it.
    if (!m_server)
        return tableExistsInFolder(folder, table);
    const QString schema = schemaForFolder(canonicalFolder(folder));
    if (schema.isEmpty())
        return false;
    // An attached schema is answered from its cached table set, and any other from the server.
    if (const auto attached = m_attached.constFind(schema); attached != m_attached.cend())
        return attached->tables.contains(normalizeTableName(table));
    return m_server->tableExists(schema, normalizeTableName(table));
}

bool Session::tableExists(const QString &alias, const QString &table)
{
    const QString schema = schemaOf(alias);
    if (schema.isEmpty())
        return false;
    // A table that cannot be opened counts as absent. Other errors still propagate.
    try {
        attach(alias);
    } catch (const TableOpenError &) {
        return false;
    }
    return m_attached.value(schema).tables.contains(normalizeTableName(table));
}

QStringList Session::tableNames(const QString &alias)
{
    attach(alias);
    QStringList l;
    // Names starting with an underscore (such as _autoinc) or sqlite_ are left out.
    for (const QString &t : m_attached.value(schemaOf(alias)).tables)
        if (!t.startsWith(u'_') && !t.startsWith(QStringLiteral("sqlite_")))
            l << t;
    l.sort();
    return l;
}

void Session::invalidateSchema()
{
    m_tableDefinitions.clear();
    clearStatementCache();
    if (m_server) {
        m_server->forgetTriggers();
        m_server->connection().expireStatements();
    }
    for (auto it = m_attached.begin(); it != m_attached.end(); ++it) {
        it->tables.clear();
        if (m_server) {
            it->tables = m_server->tableNames(it.key());
            continue;
        }
        // Views count as tables here, and names are stored lower-cased.
        Statement st(m_db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view')").arg(quoteSqlName(it.key())));
        while (st.step())
            it->tables.insert(st.column(0).toString().toLower());
    }
}

const TableDef &Session::tableDef(const QString &alias, const QString &table)
{
    const QString name = normalizeTableName(table);
    const QString schema = schemaOf(alias);
    if (schema.isEmpty())
        throw TableOpenError(QString(), table, QStringLiteral("neznámy alias %1").arg(alias));
    const QString folder = aliasFolder(alias);
    try {
        attach(alias);
    } catch (const TableOpenError &e) {
        // Thrown again with the alias's folder, so the error names the folder.
        throw TableOpenError(folder, table, e.reason());
    }
    return tableDefInSchema(schema, table);
}

namespace {

// The table's name as stored in the folder's database (any case asked); a table the layer
// cannot read by rowid is refused.
QString storedTableName(sqlite3 *db, const QString &quotedSchema, const QString &name)
{
    Statement st(db, QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND lower(name) = ?").arg(quotedSchema));
    st.bind(1, name);
    if (!st.step())
        throw DbError(QStringLiteral("tabuľka neexistuje"));
    // The check is a case-insensitive text search in the table's CREATE statement.
    if (st.column(1).toString().contains(QStringLiteral("WITHOUT ROWID"), Qt::CaseInsensitive))
        throw DbError(QStringLiteral("tabuľky WITHOUT ROWID nie sú podporované"));
    return st.column(0).toString();
}

// A column's collation as declared; BINARY when it declares none.
QString columnCollation(sqlite3 *db, const QString &schema, const QString &table, const QString &column)
{
    const char *coll = nullptr;
    const QByteArray sb = schema.toUtf8(), tb = table.toUtf8(), cb = column.toUtf8();
    // The collation is upper-cased, as the index collations are, so the two compare equal.
    if (sqlite3_table_column_metadata(db, sb.constData(), tb.constData(), cb.constData(), nullptr, &coll, nullptr,
                                      nullptr, nullptr)
            == SQLITE_OK
        && coll)
        return QString::fromUtf8(coll).toUpper();
    return QStringLiteral("BINARY");
}

// The fields, the primary key and the rowid alias (a one-field INTEGER key).
void readFields(sqlite3 *db, const QString &schema, TableDef &def)
{
    QVector<QPair<int, int>> pk; // (order, field)
    Statement st(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteSqlName(schema), quoteLiteral(def.name)));
    while (st.step()) {
        FieldDef f;
        f.name = st.column(1).toString();
        f.declaredType = st.column(2).toString();
        f.type = fieldTypeFromDeclared(f.declaredType, &f.size);
        f.required = st.column(3).toLongLong() != 0;
        const int pkOrder = int(st.column(5).toLongLong());
        f.collation = columnCollation(db, schema, def.name, f.name);
        // table_info column 5 is the field's 1-based place in the primary key, or 0. Example:
        // columns a, b with PRIMARY KEY (b, a) give b order 1 and a order 2, so after sorting the
        // key fields are [1, 0].
        if (pkOrder > 0)
            pk.append({pkOrder, int(def.fields.size())});
        def.fields.append(f);
    }
    std::sort(pk.begin(), pk.end());
    for (const auto &p : pk) {
        def.primaryKey.fields.append(p.second);
        def.primaryKey.collations.append(def.fields[p.second].collation);
        // Primary key fields are always taken as ascending.
        def.primaryKey.descending.append(false);
    }
    def.primaryKey.unique = !pk.isEmpty();
    // Only a one-field key declared exactly INTEGER becomes the rowid alias. INT or BIGINT do not.
    if (pk.size() == 1 && def.fields[pk[0].second].declaredType.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0)
        def.rowidAlias = pk[0].second;
}

// The indexes made by CREATE INDEX, their key columns in order.
void readIndexes(sqlite3 *db, const QString &quotedSchema, TableDef &def)
{
    QList<QPair<QString, bool>> idx;
    {
        Statement st(db, QStringLiteral("PRAGMA %1.index_list(%2)").arg(quotedSchema, quoteLiteral(def.name)));
        while (st.step())
            if (st.column(3).toString() == u"c")
                idx.append({st.column(1).toString(), st.column(2).toLongLong() != 0});
    }
    for (const auto &[ixName, unique] : idx) {
        IndexDef ix;
        ix.sqlName = ixName;
        ix.name = ixName.contains(u'.') ? ixName.section(u'.', -1) : ixName;
        ix.unique = unique;
        Statement st(db, QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(quotedSchema, quoteLiteral(ixName)));
        while (st.step()) {
            // Non-key columns (column 5 is 0) are skipped. So are column numbers below 0, which
            // mark the rowid or an expression, so an expression index lists fewer fields than it
            // has.
            if (st.column(5).toLongLong() == 0 || st.column(1).toLongLong() < 0)
                continue;
            ix.fields.append(int(st.column(1).toLongLong()));
            ix.descending.append(st.column(3).toLongLong() != 0);
            ix.collations.append(st.column(4).toString().toUpper());
        }
        def.indexes.append(ix);
    }
}

// The automatically numbered fields whose counter (trigger) the table lacks.
QStringList fieldsWithoutCounter(sqlite3 *db, const QString &quotedSchema, const TableDef &def)
{
    QStringList out;
    for (const FieldDef &f : def.fields) {
        if (f.type != FieldType::AutoInc)
            continue;
        const QString trig = QStringLiteral("_autoinc_%1_%2").arg(def.name, f.name).toLower();
        Statement st(db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'trigger' AND lower(name) = ?").arg(quotedSchema));
        st.bind(1, trig);
        if (!st.step())
            out << f.name;
    }
    return out;
}

} // namespace

const TableDef &Session::tableDefInSchema(const QString &schema, const QString &table)
{
    const QString name = normalizeTableName(table);
    const QString folder = folderOfSchema(schema);
    const QString key = schema + u'.' + name;
    // Definitions are cached under schema.name until invalidateSchema clears them.
    if (auto it = m_tableDefinitions.constFind(key); it != m_tableDefinitions.constEnd())
        return *it;
    if (!m_attached.value(schema).tables.contains(name))
        throw TableOpenError(folder, table, QStringLiteral("tabuľka neexistuje"));
    TableDef def;
    try {
        // A server's definition skips the SQLite housekeeping below.
        if (m_server)
            return *m_tableDefinitions.insert(key, m_server->readTableDef(schema, name));
        def.schema = schema;
        const QString qs = quoteSqlName(schema);
        def.name = storedTableName(m_db, qs, name);
        readFields(m_db, schema, def);
        readIndexes(m_db, qs, def);
        // A table made without the layer's housekeeping gets it on first use.
        for (const QString &field : fieldsWithoutCounter(m_db, qs, def)) {
            // While m_depth is above zero, a missing counter is an error instead of being
            // installed.
            if (m_depth > 0)
                throw DbError(QStringLiteral("tabuľke chýba počítadlo položky %1").arg(field));
            clearStatementCache();
            installAutoIncrement(m_db, schema, def.name, field);
            // invalidateSchema does not run here, so the new sequence table is added to the cached
            // set by hand.
            m_attached[schema].tables.insert(QStringLiteral("_autoinc"));
        }
    } catch (const TableOpenError &) {
        throw;
    } catch (const DbError &e) {
        // Any other DbError becomes TableOpenError naming the folder and the table.
        throw TableOpenError(folder, table, reasonInWords(e, folder + u'/' + table));
    }
    return *m_tableDefinitions.insert(key, def);
}

QStringList Session::createMissingTables(const QString &alias, const QString &ddlText, const QStringList &tables)
{
    // The table a statement of the definitions is about, and where the schema's name goes
    // in it on SQLite (before the table's or the index's name).
    static const QRegularExpression table(
        QStringLiteral(R"(^(CREATE\s+TABLE\s+|INSERT\s+INTO\s+)("[^"]+"|\w+))"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(
        QStringLiteral(R"(^(CREATE\s+(?:UNIQUE\s+)?INDEX\s+)("[^"]+"|\S+)\s+ON\s+("[^"]+"|\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    attach(alias);
    const QString schema = schemaOf(alias);
    const QSet<QString> present = m_attached.value(schema).tables;
    QSet<QString> wanted;
    for (const QString &t : tables)
        wanted.insert(normalizeTableName(t));
    QStringList made;
    QStringList statements;
    for (const QString &sql : splitSqlStatements(ddlText)) {
        QRegularExpressionMatch m = table.match(sql);
        const bool isIndex = !m.hasMatch();
        if (isIndex)
            m = index.match(sql);
        if (!m.hasMatch())
            throw DbError(QStringLiteral("Neznámy príkaz v definícii tabuliek: %1").arg(sql));
        // Capture 2 of a table statement is its table; capture 3 of an index statement is the
        // table it indexes. A quoted name loses its quotes.
        QString name = m.captured(isIndex ? 3 : 2);
        name = normalizeTableName(name.startsWith(u'"') ? name.mid(1, name.size() - 2) : name);
        // A statement is dropped when its table already exists or was not asked for, so INSERT
        // rows and indexes go with their table's CREATE.
        if (present.contains(name) || !wanted.contains(name))
            continue;
        if (!made.contains(name))
            made << name;
        // On SQLite the quoted schema and a dot go right after the keywords. CREATE TABLE foo
        // becomes CREATE TABLE <schema>.foo.
        statements << (m_server ? sql : QString(sql).insert(m.capturedEnd(1), quoteSqlName(schema) + u'.'));
    }
    // When nothing is to be made, the caches are left alone and afterDdl is skipped.
    if (made.isEmpty())
        return made;
    clearStatementCache();
    if (m_server) {
        // On the server the statements are joined and converted as one text by postgresSchemaDdl.
        for (const QString &sql : postgresSchemaDdl(statements.join(QStringLiteral(";\n")), schema))
            m_server->connection().executeRaw(sql);
    } else {
        for (const QString &sql : std::as_const(statements))
            execOn(m_db, sql);
        // Counters are installed for every table of the schema. The IF NOT EXISTS and OR IGNORE
        // clauses make repeats harmless.
        installAllAutoIncrements(m_db, schema);
    }
    afterDdl();
    return made;
}

void Session::afterDdl()
{
    // A table made on the server moves its schema's data version as the schema's own tables
    // do (SQLite's data_version covers every table of a file by itself).
    if (m_server)
        for (const QString &schema : std::as_const(m_attachOrder))
            installDataVersion(m_server->connection(), schema);
    invalidateSchema();
}

// ---- database files -----------------------------------------------------------------------

void createDatabaseFromDdl(const QString &folder, const QString &ddlText)
{
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("Nepodarilo sa vytvoriť priečinok %1: %2.")
                          .arg(folder, fileReasonInWords(QFileDevice::WriteError, folder, true)));
    const QString file = QDir(folder).filePath(QLatin1String(Session::kDatabaseFileName));
    // An existing file is refused, so this never writes into a database that is already there.
    if (QFileInfo::exists(file))
        throw DbError(QStringLiteral("Databáza %1 už existuje.").arg(file));
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The handle is closed and the partial file removed even when opening failed.
        sqlite3_close_v2(db);
        QFile::remove(file);
        logLibraryReason(file, QString::fromUtf8(sqlite3_errstr(rc)));
        throw DbError(QStringLiteral("Nepodarilo sa vytvoriť databázu %1: %2.").arg(file, sqliteReasonInWords(rc)));
    }
    configureConnection(db);
    try {
        execOn(db, QStringLiteral("PRAGMA journal_mode = DELETE"));
        // Everything runs in one transaction. A failure closes the database and removes both the
        // file and its -journal file (DELETE mode).
        execOn(db, QStringLiteral("BEGIN IMMEDIATE"));
        execOn(db, ddlText);
        installAllAutoIncrements(db, QStringLiteral("main"));
        execOn(db, QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        sqlite3_close_v2(db);
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        throw DbError(QStringLiteral("Nepodarilo sa vytvoriť databázu %1: %2.").arg(file, reasonInWords(e, file)));
    }
    sqlite3_close_v2(db);
}

bool tableExistsInFolder(const QString &folder, const QString &table)
{
    const QString file = QDir(folder).filePath(QLatin1String(Session::kDatabaseFileName));
    if (!QFileInfo::exists(file))
        return false;
    sqlite3 *db = nullptr;
    const QByteArray uri = databaseUri(QFileInfo(file).absoluteFilePath(), "ro").toUtf8();
    bool found = false;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        // Readers wait up to 2000 ms on a locked file instead of failing at once.
        sqlite3_busy_timeout(db, 2000);
        try {
            Statement st(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"));
            st.bind(1, normalizeTableName(table));
            found = st.step();
        } catch (const DbError &) {
            // An unreadable file counts as not holding the table.
            found = false;
        }
    }
    // Runs whether or not the open succeeded, since a failed open may still leave a handle.
    sqlite3_close_v2(db);
    return found;
}

} // namespace tarix::db
