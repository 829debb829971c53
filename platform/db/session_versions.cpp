#include "platform/db/session.h"

#include "platform/db/db_error.h"
#include "platform/db/sql_dialect.h"

#include <sqlite3.h>

#include <cstring>

// What may have changed since a reader looked: the rows this session wrote to a table and
// the data version of a folder (commits of other programs).

namespace tarix::db {

// ---- what may have changed --------------------------------------------------------------------

void Session::countWrite(void *self, int, const char *schema, const char *table, long long)
{
    for (WatchedTable &w : static_cast<Session *>(self)->m_watched)
        if (std::strcmp(w.schema.constData(), schema) == 0 && sqlite3_stricmp(w.table.constData(), table) == 0)
            ++w.writes;
}

void Session::noteWrites(const QString &schema, const QString &table, quint64 rows)
{
    const QByteArray s = schema.toUtf8(), t = table.toUtf8();
    for (WatchedTable &w : m_watched)
        if (w.schema == s && w.table == t)
            w.writes += rows;
}

qint64 Session::totalChanges() const
{
    return m_server ? m_server->totalChanges() : sqlite3_total_changes64(m_db);
}

qint64 Session::lastInsertRowid() const
{
    return m_server ? m_server->lastInsertRowid() : sqlite3_last_insert_rowid(m_db);
}

quint64 Session::writesTo(const QString &schema, const QString &table)
{
    // The names a reader keeps and asks with again and again (for every record of a batch)
    // are found by where their characters lie, checked against copies of their own,
    // without hashing them.
    for (const KnownSpelling &k : m_knownSpellings)
        if (k.schemaAt == schema.constData() && k.tableAt == table.constData() && !schema.isNull() && !table.isNull()
            && QStringView(schema) == QStringView(k.schema) && QStringView(table) == QStringView(k.table))
            return m_watched[k.index].writes;
    KnownSpelling &known = m_knownSpellings[m_nextKnownSpelling++ % m_knownSpellings.size()];
    const std::pair<QString, QString> spelling(schema, table);
    if (const auto kept = m_watchedBySpelling.constFind(spelling); kept != m_watchedBySpelling.cend()) {
        known = {schema.constData(), table.constData(), QString(schema.constData(), schema.size()),
                 QString(table.constData(), table.size()), kept.value()};
        return m_watched[kept.value()].writes;
    }
    const QByteArray s = schema.toLower().toUtf8();
    const QByteArray t = normalizeTableName(table).toUtf8();
    size_t index = 0;
    while (index < m_watched.size() && !(m_watched[index].schema == s && m_watched[index].table == t))
        ++index;
    if (index == m_watched.size())
        m_watched.push_back({s, t, 0});
    if (m_watchedBySpelling.size() < 256)
        m_watchedBySpelling.insert(spelling, index);
    known = {schema.constData(), table.constData(), QString(schema.constData(), schema.size()),
             QString(table.constData(), table.size()), index};
    return m_watched[index].writes;
}

qint64 Session::dataVersion(const QString &schema)
{
    // The server holds no lock that keeps other programs' commits out of a transaction:
    // each look asks.
    if (m_server) {
        if (schema.isEmpty() || schema != m_lastAttached) {
            if (!m_attached.contains(schema))
                throw DbError(QStringLiteral("Schéma %1 nie je pripojená").arg(schema));
            m_lastAttached = schema;
        }
        return m_server->dataVersion(schema);
    }
    const bool locked = m_depth > 0 && !sqlite3_get_autocommit(m_db);
    if (locked)
        for (const auto &[name, version] : m_versionsInTransaction)
            if (name == schema)
                return version;
    auto sql = m_dataVersionSql.constFind(schema);
    if (sql == m_dataVersionSql.cend()) {
        if (m_dataVersionSql.size() > 64)
            m_dataVersionSql.clear();
        sql = m_dataVersionSql.insert(schema, QStringLiteral("PRAGMA %1.data_version").arg(quoteSqlName(schema)));
    }
    Lease st(*this, sql.value());
    const qint64 version = st->step() ? sqlite3_column_int64(st->handle(), 0) : -1;
    if (locked)
        m_versionsInTransaction.emplace_back(schema, version);
    return version;
}

} // namespace tarix::db
