#pragma once
// What a Session does differently on the database server (see README.md, "one Session over
// either backend"): the connection, aliases' folders as schemas, the catalogue read from the
// server, the layer's own statement texts said the server's way, cursors over results, and
// the counts of what this connection wrote. The Session keeps its interface and its
// bookkeeping; it hands these to this object when it was made for a server.
#include "platform/db/pg_connection.h"
#include "platform/db/schema.h"
#include "platform/db/statement.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarix::db {

class Session;

// Presence on the server (kSchemaPresenceLockClass, pg_connection.h).
// Takes a schema's presence lock exclusively for this connection's session, without
// waiting: false while another session has the schema attached.
bool tryTakeSchemaExclusively(PgConnection &conn, const QString &schema);
void releaseSchemaExclusively(PgConnection &conn, const QString &schema);

// How a session reaches the server: the libpq connection string and the schema of each
// folder an alias points at (canonical absolute path -> schema, lower case).
struct ServerOptions {
    QString conninfo;
    std::function<QString(const QString &folder)> schemaOf;
    ConnectionSettings connection = {};
};

class ServerSession {
public:
    ServerSession(Session &session, ServerOptions options);
    ~ServerSession();

    PgConnection &connection() { return m_connection; }
    // A connection that was lost is made anew: no schema attached, nothing kept of the old
    // one (its path, presence locks, what its notifications said). Throws ServerError.
    void reconnect();
    // The connection went under the session: what the server held for it is gone.
    void forgetConnectionState();
    QString schemaOfFolder(const QString &folder) const;

    bool schemaExists(const QString &schema);
    // Tables and views of a schema, lower case. Reading them is how a schema is attached:
    // its presence lock is taken first (waiting at most the busy timeout while a schema is
    // being dropped or replaced).
    QSet<QString> tableNames(const QString &schema);
    // Whether a schema holds a table or view (lower case), without attaching it.
    bool tableExists(const QString &schema, const QString &table);
    // The definition of a table as the embedded backend reads it: declared types from the
    // program schema's domains and the server's types, the key from the constraint
    // "<table>_key", the named indexes; the server's rowid column is not a field.
    TableDef readTableDef(const QString &schema, const QString &table);
    // Unqualified names resolve in these schemas, in this order, then in the program schema.
    // Said only when it differs from the path the server holds.
    void setSearchPath(const QStringList &schemas);
    // A SET said inside a transaction or savepoint is undone with it: the session tells
    // each level's start and end, so that the path the server holds stays known.
    void transactionLevelBegun() { m_pathAtLevelStart.push_back(m_searchPath); }
    void transactionLevelEnded(bool undone);
    // Waits for, then holds until the transaction ends, the lock of a table's next key.
    void lockForNextKey(const QString &schema, const QString &table);
    // A claim on a named key of a schema (Session::tryClaim): a lease, a row of tarix.claim
    // naming this session as its holder until it lapses (ConnectionSettings::claimLeaseMs).
    // Taken when no one holds the key, or its holder let the lease lapse, or its holder's
    // server session has ended; refused, and nothing kept, while a transaction holds the
    // claim's group (holdClaimGroupInTransaction). A lease outlives a rollback. One round
    // trip each, two with a group.
    bool tryClaim(const QString &schema, const QString &key, const QString &group);
    void releaseClaim(const QString &schema, const QString &key);
    // The lease held anew for its full length; false when it lapsed or another session took it.
    bool renewClaim(const QString &schema, const QString &key);
    // After a rollback: the leases of claims taken inside the transaction written again.
    void reclaimAfterRollback();
    // A key held until the transaction ends (Session::holdClaimInTransaction): a
    // transaction-level advisory lock.
    void holdClaimInTransaction(const QString &schema, const QString &key, bool awaited);
    // A group of claims held until the transaction ends (Session::holdClaimGroupInTransaction):
    // one lock however many of the group's keys the transaction makes, taken once per
    // transaction; then waits, at most the busy timeout, until no other session's lease of the
    // group is live (BusyError).
    void holdClaimGroupInTransaction(const QString &schema, const QString &group);
    // Moves when another program's write to a table of the schema has committed; never for
    // this session's own writes or rollbacks. Costs no round trip: it counts the
    // notifications that have reached the connection (pg_schema.h, kDataChangedChannel) and
    // the commits of the other sessions of this process. A schema whose tables do not all
    // announce their writes moves at every look, so nothing kept of it is trusted.
    qint64 dataVersion(const QString &schema);

    // The layer's own SQLite texts (dataset reads, saves, the row check) for the server:
    // "?" as $n, "IS ? COLLATE BINARY" as "IS NOT DISTINCT FROM $n", collations by the
    // server's names, quoted names in lower case. Texts the rewriter already wrote for the
    // server pass unchanged.
    static QString serverText(const QString &layerSql);

    // Bookkeeping of the statements run (the cursors report here).
    void noteResult(const PgResult &r, const QString &serverSql, const QString &resolvedTarget);
    // Rows written; a write to a table with triggers of its own (not the program's
    // housekeeping) counts one row more, as SQLite counts the rows its triggers write: the
    // writer then knows that more than its one row may have changed.
    qint64 totalChanges() const { return m_totalChanges; }
    void forgetTriggers()
    {
        m_ownTriggers.clear();
        m_rowids.clear();
    }
    // A row identity of the table (schema.table) taken ahead from its numbering, for an insert
    // of this transaction that goes without waiting; a round trip takes a number of them.
    // None outside a transaction and for a table with triggers of its own (its insert reads
    // its row back).
    std::optional<qint64> reserveRowid(const QString &schemaTable);
    qint64 lastInsertRowid() const { return m_lastInsertRowid; }
    qint64 lastChanges() const { return m_lastChanges; }
    // schema.table a write statement names (an unqualified name resolved on the search path);
    // empty for other statements.
    QString writeTarget(const QString &serverSql);
    // The origin of a result column: schema, table and column names; false for an expression.
    bool origin(unsigned tableOid, int attnum, QString &schema, QString &table, QString &column);

    Session &session() { return m_session; }

private:
    bool takeLease(const QString &schema, const QString &key, const QString &group);
    void holdPresence(const QString &schema);
    void registerInProcess();
    void unregisterInProcess();
    void noteNotification(const char *channel, const char *payload, int senderPid);
    QString inProcessKey(const QString &schema) const;
    void releasePresenceOutside(const QStringList &schemas);

    Session &m_session;
    ServerOptions m_options;
    PgConnection m_connection;
    QStringList m_searchPath; // as the server holds it
    std::vector<QStringList> m_pathAtLevelStart;
    QSet<QString> m_present; // schemas whose presence lock this session holds
    QString m_claimHolder;   // this session as the holder of its claims' leases
    QSet<QString> m_claimGroupsHeld; // by the open transaction
    struct ClaimTaken {
        QString schema, key, group;
    };
    std::vector<ClaimTaken> m_claimsInTransaction;
    qint64 m_totalChanges = 0;
    qint64 m_lastChanges = 0;
    qint64 m_lastInsertRowid = 0;
    qint64 m_noVersion = 0;
    int m_pid = 0;
    // What the data version of a schema is made of: whether its every table announces its
    // writes, the commits of other processes announced, and the commits of this process's
    // sessions (shared with them) less this session's own.
    struct SchemaVersion {
        std::shared_ptr<std::atomic<qint64>> inProcess;
        qint64 foreign = 0, own = 0;
        bool trusted = false;
    };
    SchemaVersion &versionOf(const QString &schema);
    QHash<QString, SchemaVersion> m_versions;
    // The entry last asked for (each row read asks); the hash only grows, in versionOf.
    QString m_lastVersionSchema;
    SchemaVersion *m_lastVersion = nullptr;
    struct Origin {
        QString schema, table;
        QHash<int, QString> columns;
    };
    QHash<unsigned, Origin> m_origins;
    bool hasOwnTriggers(const QString &schemaTable);
    QHash<QString, bool> m_ownTriggers; // schema.table -> has triggers of its own
    QHash<QString, std::vector<qint64>> m_rowids; // schema.table -> identities taken ahead
};

// A statement on the server behind Statement's interface: prepared once per text, run at the
// first step with its bound values, its rows then stepped through.
class ServerCursor {
public:
    ServerCursor(ServerSession &server, const QString &layerSql);

    const QString &serverSql() const { return m_sql; }
    void bind(int index, const QVariant &value);
    int parameterCount() const { return m_statement->parameterCount(); }
    void reset();
    void clearBindings();
    bool step();
    qint64 exec();
    // A write sent without waiting for its answer inside a transaction (a text that is no
    // insert, update or delete, and any outside a transaction, runs awaited); counted as
    // having changed expectedRows rows, or one when unchecked, so that every look moves.
    qint64 execDeferred(qint64 expectedRows, bool levelMayBeLost);
    // The read sent with the values bound, without waiting for its rows (inside a
    // transaction; null outside one), and its rows then taken as this run's result, to be
    // stepped through; false when they did not come or the statement was prepared anew since.
    std::shared_ptr<PgKeptRead> sendKept();
    bool takeKept(PgKeptRead &kept);
    int columnCount() const { return int(m_visible.size()); }
    const std::vector<Statement::ColumnMeta> &columns() const;
    // A column the result has no more (the statement was prepared again as it ran) is blank.
    QVariant column(int i) const
    {
        return size_t(i) < m_visible.size() ? m_result->row(m_row).at(m_visible[size_t(i)]) : QVariant();
    }
    // Columns first.. of the row into the slots of `out` (as many as it has): the result's
    // row itself, shared until one is changed, when its columns are those.
    void columnsInto(int first, StoredValues &out) const;
    // The same value into a row's slot, without a variant between.
    void columnInto(int i, StoredValues &out, int slot) const
    {
        if (size_t(i) < m_visible.size())
            out.copySlot(slot, m_result->row(m_row), m_visible[size_t(i)]);
        else
            out.setNull(slot);
    }
    bool isReadOnly() const;

private:
    void run();
    void describe();

    ServerSession &m_server;
    QString m_sql;
    PgStatement *m_statement = nullptr;
    QVariantList m_values;
    std::optional<PgResult> m_result;
    int m_row = -1;
    std::vector<int> m_visible; // result column of each column shown
    int m_shownInOrder = 0;     // the first columns shown, each at its own place in the result
    int m_generation = 0;       // of the statement's description m_visible follows
    mutable std::vector<Statement::ColumnMeta> m_columns;
    mutable bool m_columnsRead = false;
    QString m_command; // the statement's first word in capitals, read once
    int m_keptGeneration = -1; // of the statement when its last read was sent without waiting
    QString m_target; // schema.table of a write, resolved once
    bool m_targetKnown = false;
};

} // namespace tarix::db
