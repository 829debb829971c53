/*
 * Rewrites the program's SQL for the session's target (PostgreSQL when a server is set, SQLite
 * otherwise), runs it, and keeps prepared statements for reuse. rewrite() keeps each rewritten
 * text under its alias and SQL, and attaches every alias the text names. run() leases a statement
 * through Lease, binds the parameters, gathers the rows into an SqlResult, and calls afterDdl()
 * after DDL. Lease prefers a cached statement, but never hands one out twice at once.
 * clearStatementCache() drops the rewrites and every statement that is not leased.
 */
#include "platform/db/session.h"

#include "platform/db/db_error.h"
#include "platform/db/session_internal.h"
#include "platform/db/sql_dialect.h"

#include <sqlite3.h>

// The program's SQL rewritten and run, and the statements kept for reuse.

namespace tarix::db {

using namespace detail;

SqlRewrite Session::rewrite(const QString &sql, const QString &defaultAlias)
{
    // With a default alias, the key is the upper-cased alias, a \x1f separator, then the SQL, so
    // the same text under two default aliases gets two entries. With no alias, the SQL alone is
    // the key.
    const QString key = defaultAlias.isEmpty() ? sql : defaultAlias.toUpper() + u'\x1f' + sql;
    if (auto it = m_rewrites.find(key); it != m_rewrites.end()) {
        // Detaching clears the cache, so the aliases are attached still; attach() only
        // makes sure of it.
        const CachedRewrite &cached = it->second;
        for (const QString &alias : cached.aliases)
            if (!m_attached.contains(schemaOf(alias)))
                attach(alias);
        // An attachment above cleared the cache: the entry may be gone.
        if (auto again = m_rewrites.find(key); again != m_rewrites.end())
            return again->second.rewrite;
    }
    QStringList aliases;
    SqlRewriteContext ctx;
    ctx.target = m_server ? SqlTarget::Postgres : SqlTarget::Sqlite;
    ctx.defaultAlias = defaultAlias;
    // Each alias the rewriter resolves is attached and recorded once (case-insensitively), so a
    // later cache hit can attach the same aliases again. An unknown alias yields an empty schema
    // and is neither attached nor recorded.
    ctx.schemaOf = [this, &aliases](const QString &alias) -> QString {
        const QString s = schemaOf(alias);
        if (!s.isEmpty()) {
            attach(alias);
            if (!aliases.contains(alias, Qt::CaseInsensitive))
                aliases << alias;
        }
        return s;
    };
    // A schema that is not attached gives an empty set, so every table in it reads as absent.
    ctx.hasTable = [this](const QString &schema, const QString &table) {
        return m_attached.value(schema).tables.contains(table);
    };
    SqlRewrite rw = rewriteSql(sql, ctx);
    // The bound is coarse: past 2000 entries the whole map goes, instead of single entries.
    if (m_rewrites.size() > 2000)
        m_rewrites.clear();
    m_rewrites.insert_or_assign(key, CachedRewrite{rw, aliases});
    return rw;
}

void Session::bindParams(Statement &st, const SqlRewrite &rw, const Params &params)
{
    // The server's text numbers the parameters in the order of rw.parameters.
    const bool byPosition = st.handle() == nullptr;
    // By position the index is 1-based in rw.parameters order. With parameters {a, b}, a binds to
    // 1 and b to 2.
    for (int i = 0; i < rw.parameters.size(); ++i) {
        const QString &p = rw.parameters[i];
        // Every parameter the text names must be supplied, or DbError is thrown before anything
        // runs. Extra entries in params are ignored.
        if (!params.contains(p))
            throw DbError(QStringLiteral("Chýba hodnota parametra %1").arg(p));
        if (byPosition)
            st.bind(i + 1, params.value(p));
        else
            st.bind(p, params.value(p));
    }
}

namespace {
bool isDdl(const QString &sql)
{
    // Only the first seven characters after trimming are looked at. A statement that opens with a
    // comment or WITH is not taken for DDL.
    const QString t = sql.trimmed().left(7).toUpper();
    return t.startsWith(QStringLiteral("CREATE")) || t.startsWith(QStringLiteral("ALTER")) || t.startsWith(QStringLiteral("DROP"));
}
} // namespace

SqlResult Session::run(const QString &sql, const Params &params, const QString &defaultAlias)
{
    const SqlRewrite rw = rewrite(sql, defaultAlias);
    SqlResult result;
    {
        // The lease lives in this block, so the statement is reset and no longer leased by the
        // time afterDdl clears the cache.
        Lease st(*this, rw.sql);
        bindParams(*st, rw, params);
        const int n = st->columnCount();
        QStringList names;
        // Declared types come first. Any column still Unknown gets, after the rows, the type
        // columnTypes inferred from its values.
        QVector<FieldType> types(n, FieldType::Unknown);
        const std::vector<Statement::ColumnMeta> &meta = st->columns();
        for (int c = 0; c < n; ++c) {
            names << meta[size_t(c)].name;
            types[c] = meta[size_t(c)].declared;
        }
        result.setColumns(names, types);
        ResultColumnTypes columnTypes(types);
        while (st->step()) {
            QVector<QVariant> row(n);
            for (int c = 0; c < n; ++c)
                row[c] = columnTypes.take(c, st->column(c));
            result.addRow(std::move(row));
        }
        for (int c = 0; c < n; ++c)
            if (types[c] == FieldType::Unknown)
                result.setColumnType(c, columnTypes.type(c));
        // A read-only statement reports 0. Otherwise the count is the server's last change count,
        // or sqlite3_changes64 on the session's SQLite connection.
        result.setRowsAffected(st->isReadOnly() ? 0 : m_server ? m_server->lastChanges() : sqlite3_changes64(m_db));
    }
    if (isDdl(rw.sql))
        afterDdl();
    return result;
}

qint64 Session::execute(const QString &sql, const Params &params, const QString &defaultAlias)
{
    return run(sql, params, defaultAlias).rowsAffected();
}

void Session::executeDeferred(const QString &sql, const Params &params, const QString &defaultAlias)
{
    const SqlRewrite rw = rewrite(sql, defaultAlias);
    // DDL goes through run(), so afterDdl still follows it. Other statements are leased and run
    // through execDeferred.
    if (isDdl(rw.sql)) {
        run(sql, params, defaultAlias);
        return;
    }
    Lease st(*this, rw.sql);
    bindParams(*st, rw, params);
    st->execDeferred(-1);
}

void Session::executeRaw(const QString &sql)
{
    // Raw text is not rewritten, and the cache is cleared whether or not the text is DDL.
    clearStatementCache();
    if (m_server)
        m_server->connection().executeRaw(sql);
    else
        execOn(m_db, sql);
    if (isDdl(sql))
        afterDdl();
}

// ---- statement cache ------------------------------------------------------------------------

Session::Lease::Lease(Session &s, const QString &sql) : m_session(s)
{
    Statement *found = nullptr;
    // The fast path matches by the address of the text's shared data, so a string sharing data
    // with a cached key is found without hashing. The length check rejects a hit whose text is of
    // another length.
    if (const auto byData = s.m_byTextData.constFind(sql.constData());
        byData != s.m_byTextData.cend() && byData.value()->sql().size() == sql.size()) {
        found = byData.value();
    } else if (const auto it = s.m_cache.find(sql); it != s.m_cache.end()) {
        found = it->second.get();
        // The cache key's own data address is recorded, so later calls passing that key's data
        // take the fast path.
        s.m_byTextData.insert(it->first.constData(), found);
    }
    // A cached statement already leased (the same text run inside its own use) is not shared. Such
    // a lease gets a private statement that it owns and that dies with it.
    if (found && !s.m_leased.contains(found)) {
        m_statement = found;
        m_cached = true;
    } else if (!found) {
        // Past 400 statements the cache is emptied, but only while nothing is leased.
        if (s.m_cache.size() > 400 && s.m_leased.isEmpty())
            s.forgetStatements();
        auto st = s.newStatement(sql);
        m_statement = st.get();
        const auto added = s.m_cache.emplace(sql, std::move(st)).first;
        s.m_byTextData.insert(added->first.constData(), m_statement);
        m_cached = true;
    } else {
        m_own = s.newStatement(sql);
        m_statement = m_own.get();
    }
    if (m_cached)
        s.m_leased.insert(m_statement);
}

Session::Lease::~Lease()
{
    // Each lease ends with a reset and the bindings released, so the next lease of a cached
    // statement starts fresh.
    m_statement->reset();
    m_statement->releaseBindings();
    if (m_cached)
        m_session.m_leased.remove(m_statement);
}

std::unique_ptr<Statement> Session::newStatement(const QString &sql)
{
    return m_server ? std::make_unique<Statement>(*m_server, sql) : std::make_unique<Statement>(m_db, sql);
}

void Session::clearStatementCache()
{
    // Whatever the statements were prepared against may have changed: the rewritten texts
    // (schemas, tables that exist) go with them, and what readers keep must be read again.
    m_rewrites.clear();
    m_attachmentGeneration = nextAttachmentGeneration();
    if (!m_leased.isEmpty()) {
        // Statements in use stay; the rest go.
        m_byTextData.clear();
        for (auto it = m_cache.begin(); it != m_cache.end();)
            it = m_leased.contains(it->second.get()) ? std::next(it) : m_cache.erase(it);
        return;
    }
    forgetStatements();
}

void Session::forgetStatements()
{
    m_byTextData.clear();
    m_cache.clear();
}

void Session::execCached(const QString &sql)
{
    // The text runs as given: no rewrite, no parameters.
    Lease st(*this, sql);
    st->exec();
}

} // namespace tarix::db
