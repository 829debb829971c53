#include "platform/library_reasons.h"
#include "platform/db/session.h"

#include "platform/db/commit_journal.h"
#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/pg_schema.h"
#include "platform/db/session_internal.h"
#include "platform/db/slovak_collation.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/sql_dialect_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>

#include <atomic>
#include <utility>
#include <exception>

// The session's connection, its aliases and the folders attached under them; the
// statements, transactions, tables and data versions are in the session_*.cpp files.

namespace tarix::db {

using namespace detail;

namespace {

Session *g_default = nullptr;

int slovakCollate(void *, int la, const void *a, int lb, const void *b)
{
    return compareSlovakUtf8(static_cast<const char *>(a), la, static_cast<const char *>(b), lb);
}

// A delete of every row of a table would skip the update hook (SQLite empties the table
// at once); ignoring the action makes it delete row by row, so that the hook counts it.
// Dropping a table or view asks for the delete of its rows right after the drop itself:
// that one must pass, or the drop would silently do nothing; so must SQLite's own tables.
struct AuthorizerState {
    QByteArray dropped; // the table or view whose drop was just asked for
};

int authorize(void *state, int action, const char *table, const char *, const char *, const char *)
{
    auto &st = *static_cast<AuthorizerState *>(state);
    // Only the very next action may be the drop's delete.
    const QByteArray dropped = std::exchange(st.dropped, QByteArray());
    switch (action) {
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
        st.dropped = table ? QByteArray(table) : QByteArray();
        return SQLITE_OK;
    case SQLITE_DELETE:
        if (!table || sqlite3_strnicmp(table, "sqlite_", 7) == 0)
            return SQLITE_OK;
        if (!dropped.isEmpty() && sqlite3_stricmp(dropped.constData(), table) == 0)
            return SQLITE_OK;
        return SQLITE_IGNORE;
    default:
        return SQLITE_OK;
    }
}

AuthorizerState g_authorizerState; // connections are used from one thread

std::atomic<quint64> g_attachmentGeneration{0};

} // namespace

void detail::configureConnection(sqlite3 *db)
{
    // Double-quoted tokens are never read as string literals or columns by accident.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_extended_result_codes(db, 1);
    registerCollations(db);
}

void detail::execOn(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        const int ext = sqlite3_extended_errcode(db);
        throwIfUnsettledCommit(ext);
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
            throw BusyError(busyMessage(), ext);
        if (ext == SQLITE_CONSTRAINT_PRIMARYKEY || ext == SQLITE_CONSTRAINT_UNIQUE)
            throw KeyViolation(ext);
        throw SqlError(msg, sql, ext);
    }
}

QString detail::databaseUri(const QString &file, const char *mode)
{
    return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=") + QLatin1String(mode);
}

quint64 detail::nextAttachmentGeneration() { return ++g_attachmentGeneration; }

void registerCollations(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, "SK", SQLITE_UTF8, nullptr, &slovakCollate, nullptr);
}

// ---- Session ----------------------------------------------------------------------------------

Session::Session(EmbeddedOptions options)
{
    installJournalGuard();
    m_mainFile = sessionMainFile(options.sessionFolder);
    int rc = SQLITE_ERROR;
    if (!m_mainFile.isEmpty()) {
        // A connection is used by one thread at a time: SQLite's own lock around every
        // call (each column read, each bind) is not needed.
        rc = sqlite3_open_v2(m_mainFile.toUtf8().constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
        if (rc == SQLITE_OK && sqlite3_exec(m_db, "PRAGMA main.journal_mode = OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
            rc = SQLITE_ERROR;
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            QFile::remove(m_mainFile);
            m_mainFile.clear();
        }
    }
    if (rc != SQLITE_OK)
        rc = sqlite3_open_v2(":memory:", &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("Nepodarilo sa vytvoriť spojenie s databázou: %1.").arg(sqliteReasonInWords(rc)));
    configureConnection(m_db);
    m_attachmentGeneration = ++g_attachmentGeneration;
    sqlite3_set_authorizer(m_db, &authorize, &g_authorizerState);
    sqlite3_update_hook(m_db, &Session::countWrite, this);
    setBusyTimeout(5000);
    // Built-in one-row and twelve-row tables for "from dual" and "from dual12".
    execOn(m_db, QStringLiteral("CREATE TABLE main.dual (text VARCHAR(10)); INSERT INTO main.dual VALUES (NULL);"
                                "CREATE TABLE main.dual12 (cislo INTEGER);"
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
                                "INSERT INTO main.dual12 SELECT i FROM n;"));
    if (!g_default)
        g_default = this;
}

Session::Session(ServerOptions server)
{
    m_server = std::make_unique<ServerSession>(*this, std::move(server));
    m_readAheadRows = 256;
    // dual and dual12 live in the program schema.
    installProgramSchema(m_server->connection());
    m_attachmentGeneration = ++g_attachmentGeneration;
    if (!g_default)
        g_default = this;
}

Session::~Session()
{
    m_claims->session = nullptr; // claims that outlive the session go with its connection
    try {
        while (m_depth > 0)
            rollback();
        closeAll();
    } catch (...) {
    }
    for (DataSet *ds : std::as_const(m_dataSets))
        ds->detachSession();
    forgetStatements();
    if (m_db)
        sqlite3_update_hook(m_db, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    if (!m_mainFile.isEmpty())
        QFile::remove(m_mainFile);
    if (g_default == this)
        g_default = nullptr;
}

Session *Session::defaultSession() { return g_default; }
void Session::setDefaultSession(Session *s) { g_default = s; }

void Session::setBusyTimeout(int ms)
{
    if (m_server)
        m_server->connection().setBusyTimeout(ms);
    else
        sqlite3_busy_timeout(m_db, ms);
}

QString Session::canonicalFolder(const QString &folder)
{
    QString f = folder;
    f.replace(u'\\', u'/');
    f = QDir::cleanPath(QFileInfo(f).absoluteFilePath());
    return f;
}

QString Session::schemaForFolder(const QString &folder) const
{
    // On the server every folder has its schema, whichever alias points at it.
    if (m_server)
        return m_server->schemaOfFolder(folder);
    for (const Alias &a : m_aliases)
        if (a.folder == folder)
            return a.name.toLower();
    return {};
}

QString Session::schemaOf(const QString &alias) const
{
    if (m_schemaOfAliasGeneration != m_attachmentGeneration) {
        m_schemaOfAlias.clear();
        m_schemaOfAliasGeneration = m_attachmentGeneration;
    }
    if (const auto kept = m_schemaOfAlias.constFind(alias); kept != m_schemaOfAlias.cend())
        return kept.value();
    const QString up = alias.toUpper();
    QString schema;
    for (const Alias &a : m_aliases)
        if (a.name == up) {
            schema = schemaForFolder(a.folder);
            break;
        }
    // Bounded: a program names a handful of aliases, but a caller may pass any text.
    if (m_schemaOfAlias.size() < 64)
        m_schemaOfAlias.insert(alias, schema);
    return schema;
}

bool Session::hasAlias(const QString &alias) const { return !schemaOf(alias).isEmpty(); }

QString Session::aliasFolder(const QString &alias) const
{
    const QString up = alias.toUpper();
    for (const Alias &a : m_aliases)
        if (a.name == up)
            return a.folder;
    return {};
}

QStringList Session::aliases() const
{
    QStringList l;
    for (const Alias &a : m_aliases)
        l << a.name;
    return l;
}

QString Session::folderOfSchema(const QString &schema) const
{
    if (auto it = m_attached.constFind(schema); it != m_attached.constEnd())
        return it->folder;
    for (const Alias &a : m_aliases)
        if (a.name.toLower() == schema)
            return a.folder;
    return {};
}

void Session::setAlias(const QString &alias, const QString &folder)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(alias).hasMatch())
        throw DbError(QStringLiteral("Neplatný názov aliasu %1").arg(alias));
    if (m_depth > 0)
        throw StateError(QStringLiteral("Alias %1 nie je možné zmeniť počas transakcie.").arg(alias));
    const QString up = alias.toUpper();
    const QString canon = canonicalFolder(folder);
    auto it = std::find_if(m_aliases.begin(), m_aliases.end(), [&](const Alias &a) { return a.name == up; });
    if (it != m_aliases.end() && it->folder == canon)
        return;
    const QString oldSchema = schemaOf(up);
    if (it != m_aliases.end())
        it->folder = canon;
    else
        m_aliases.push_back({up, canon});
    m_schemaOfAlias.clear();
    // Close what used the alias's old database and detach every attachment whose folder no
    // longer matches the alias owning its name.
    for (DataSet *ds : QSet<DataSet *>(m_dataSets))
        if (ds->aliasName().compare(up, Qt::CaseInsensitive) == 0 || (!oldSchema.isEmpty() && ds->usesSchema(oldSchema)))
            ds->close();
    const QStringList attached = m_attached.keys();
    for (const QString &schema : attached) {
        if (m_pathUsers.contains(schema))
            continue;
        if (schemaForFolder(m_attached[schema].folder) != schema)
            detach(schema);
    }
    clearStatementCache();
    m_tableDefinitions.clear();
}

void Session::attach(const QString &alias)
{
    const QString schema = schemaOf(alias);
    if (schema.isEmpty())
        throw DbError(QStringLiteral("Neznámy alias %1").arg(alias));
    if (!m_attached.contains(schema))
        attachSchema(schema, aliasFolder(alias));
}

void Session::attachSchema(const QString &schema, const QString &folder)
{
    if (m_server) {
        clearStatementCache();
        Attachment att;
        att.folder = folder;
        try {
            if (!m_server->schemaExists(schema))
                throw TableOpenError(folder, QString(), QStringLiteral("schéma %1 na serveri neexistuje").arg(schema));
            att.tables = m_server->tableNames(schema);
        } catch (const TableOpenError &) {
            throw;
        } catch (const DbError &e) {
            throw TableOpenError(folder, QString(), reasonInWords(e, folder));
        }
        m_attached.insert(schema, att);
        m_attachOrder.append(schema);
        updateSearchPath();
        return;
    }
    const QString file = QDir(folder).filePath(QLatin1String(kDatabaseFileName));
    if (!QFileInfo(folder).isDir())
        throw TableOpenError(folder, QString(), QStringLiteral("priečinok neexistuje"));
    if (!QFileInfo::exists(file))
        throw TableOpenError(folder, QString(), QStringLiteral("chýba súbor databázy %1").arg(QLatin1String(kDatabaseFileName)));
    clearStatementCache();
    try {
        execOn(m_db, QStringLiteral("ATTACH DATABASE %1 AS %2").arg(quoteLiteral(databaseUri(file, "rw")), quoteSqlName(schema)));
    } catch (const UnsettledCommitError &) {
        throw; // names the folder itself
    } catch (const DbError &e) {
        throw TableOpenError(folder, QString(), reasonInWords(e, folder));
    }
    Attachment att;
    att.folder = folder;
    att.presence = std::make_shared<FolderPresence>(file);
    try {
        Statement st(m_db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view')").arg(quoteSqlName(schema)));
        while (st.step())
            att.tables.insert(st.column(0).toString().toLower());
        Statement jm(m_db, QStringLiteral("PRAGMA %1.journal_mode").arg(quoteSqlName(schema)));
        QString mode = jm.step() ? jm.column(0).toString().toLower() : QString();
        jm.reset();
        // Only a rollback journal on disk takes part in an atomic commit over several folders.
        if (mode != u"delete" && mode != u"truncate" && mode != u"persist") {
            Statement set(m_db, QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(quoteSqlName(schema)));
            set.exec();
        }
        Statement cache(m_db, QStringLiteral("PRAGMA %1.cache_size = -65536").arg(quoteSqlName(schema)));
        cache.exec();
    } catch (const DbError &e) {
        try {
            execOn(m_db, QStringLiteral("DETACH DATABASE %1").arg(quoteSqlName(schema)));
        } catch (...) {
        }
        if (dynamic_cast<const UnsettledCommitError *>(&e))
            throw;
        throw TableOpenError(folder, QString(), reasonInWords(e, folder));
    }
    m_attached.insert(schema, att);
}

void Session::detach(const QString &schema)
{
    closeSchema(schema);
    clearStatementCache();
    for (auto it = m_tableDefinitions.begin(); it != m_tableDefinitions.end();)
        it = it.key().startsWith(schema + u'.') ? m_tableDefinitions.erase(it) : std::next(it);
    m_lastAttached.clear();
    if (m_server) {
        m_attached.remove(schema);
        m_attachOrder.removeAll(schema);
        updateSearchPath();
        return;
    }
    if (m_attached.remove(schema))
        execOn(m_db, QStringLiteral("DETACH DATABASE %1").arg(quoteSqlName(schema)));
}

// A name no alias owns resolves as on SQLite, in the attached schemas in the order of their
// attachment.
void Session::updateSearchPath()
{
    if (!m_server)
        return;
    try {
        m_server->setSearchPath(m_attachOrder);
    } catch (const ServerError &) {
        // A connection that went holds no path and no presence any more: the bookkeeping
        // goes on (closing the firm must work), and the next statement reports the loss.
        if (!m_server->connection().isLost())
            throw;
        m_server->forgetConnectionState();
    }
}

void Session::restoreConnection()
{
    if (!m_server)
        return;
    if (m_depth > 0)
        throw StateError(QStringLiteral("Spojenie nie je možné obnoviť počas transakcie."));
    if (m_server->connection().answers())
        return;
    closeAll();
    m_claims->held.clear(); // they went with the old connection
    m_server->reconnect();
    clearStatementCache();
    m_tableDefinitions.clear();
    ++m_generation;
}

void Session::closeSchema(const QString &schema)
{
    for (DataSet *ds : QSet<DataSet *>(m_dataSets))
        if (ds->usesSchema(schema))
            ds->close();
}

void Session::closeAll()
{
    if (m_depth > 0)
        throw StateError(QStringLiteral("Databázy nie je možné zatvoriť počas transakcie."));
    // Every dataset closes, also when one's listeners fail as it does (a detail reading over
    // a connection that went); the first failure is then told, unless the connection is gone
    // and closing is all that is left to do.
    std::exception_ptr failure;
    for (DataSet *ds : QSet<DataSet *>(m_dataSets)) {
        try {
            ds->close();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure && m_server && m_server->connection().isLost())
        failure = nullptr;
    clearStatementCache();
    m_tableDefinitions.clear();
    const QStringList attached = m_attached.keys();
    for (const QString &s : attached)
        detach(s);
    m_pathUsers.clear();
    if (failure)
        std::rethrow_exception(failure);
}

QString Session::attachFolder(const QString &folder)
{
    const QString canon = canonicalFolder(folder);
    QString schema = schemaForFolder(canon);
    // On the server a folder's tables are its schema; a folder without one holds none.
    if (m_server && schema.isEmpty())
        throw TableOpenError(canon, QString(), QStringLiteral("priečinok nemá na databázovom serveri schému"));
    if (!schema.isEmpty()) {
        // On the server a schema no alias names is counted as the embedded path schemas
        // are, so that it is detached (its presence lock released) with its last table: a
        // firm the firm menu only read is not held from other programs.
        const bool byPathOnly = m_server && !aliasNames(schema);
        if (const auto it = m_pathUsers.find(schema); byPathOnly && it != m_pathUsers.end()) {
            ++it.value();
            return schema;
        }
        if (!m_attached.contains(schema)) {
            attachSchema(schema, canon);
            if (byPathOnly)
                m_pathUsers.insert(schema, 1);
        }
        return schema;
    }
    for (auto it = m_pathUsers.begin(); it != m_pathUsers.end(); ++it)
        if (m_attached.value(it.key()).folder == canon) {
            ++it.value();
            return it.key();
        }
    schema = QStringLiteral("tarix_path%1").arg(++m_pathCounter);
    attachSchema(schema, canon);
    m_pathUsers.insert(schema, 1);
    return schema;
}

void Session::releaseFolder(const QString &schema)
{
    auto it = m_pathUsers.find(schema);
    if (it == m_pathUsers.end())
        return;
    if (--it.value() <= 0 && m_depth == 0) {
        m_pathUsers.erase(it);
        // An alias that came to name the schema meanwhile keeps it.
        if (!aliasNames(schema))
            detach(schema);
    }
}

bool Session::aliasNames(const QString &schema) const
{
    for (const Alias &a : m_aliases)
        if (schemaForFolder(a.folder) == schema)
            return true;
    return false;
}

void Session::registerDataSet(DataSet *ds) { m_dataSets.insert(ds); }
void Session::unregisterDataSet(DataSet *ds) { m_dataSets.remove(ds); }

} // namespace tarix::db
