#pragma once
// The database session: one SQLite connection on which every alias's folder database
// (file "tarix.db") is attached under the alias's name, so that one SQL text joins and
// updates across aliases. An alias pointing at the same folder as an earlier alias shares
// its schema (TARIX_DATX = TARIX_DATA) instead of attaching the file twice.
//
// Databases are attached when first used and detached by re-pointing an alias or by
// closeAll(); a missing or damaged file is reported when a table of it is opened (naming
// folder and table) and touches nothing else. Journal: rollback (never WAL).
//
// Made with ServerOptions, the session runs on the database server instead: each alias's
// folder is a schema there (server_session.h), with the same interface and rules.
#include "platform/db/folder_presence.h"
#include "platform/db/params.h"
#include "platform/db/schema.h"
#include "platform/db/server_session.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/sql_result.h"
#include "platform/db/statement.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <unordered_map>
#include <utility>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

struct sqlite3;

namespace tarix::db {

class DataSet;
class Claim;
class PgConnection;

// Where an embedded session keeps its own main database. SQLite writes the journal of a
// commit over several folders beside it, and whoever opens one of those folders after a
// crash needs to see that journal (commit_journal.h): a folder of the installation that
// every user of its data folders can read, beside them. Empty: the user's own data folder,
// which other users cannot see into.
struct EmbeddedOptions {
    QString sessionFolder;
};

class Session {
public:
    static constexpr const char *kDatabaseFileName = "tarix.db";

    Session() : Session(EmbeddedOptions{}) {}
    explicit Session(EmbeddedOptions options);
    // A session on the database server; throws ServerError when it cannot be reached.
    explicit Session(ServerOptions server);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The session datasets use when none is given: the first session created (until it is
    // destroyed) or the one set here.
    static Session *defaultSession();
    static void setDefaultSession(Session *session);

    // ---- aliases --------------------------------------------------------------------------
    // Points an alias at a folder (created if needed is NOT done: the folder may be missing
    // until a table is opened). Re-pointing closes the datasets that use the alias's old
    // database and detaches it.
    void setAlias(const QString &alias, const QString &folder);
    bool hasAlias(const QString &alias) const;
    QString aliasFolder(const QString &alias) const;     // empty when unknown
    QStringList aliases() const;                         // upper case, in order of definition
    // The schema the alias is attached under (lower case); empty when the alias is unknown.
    // Does not attach.
    QString schemaOf(const QString &alias) const;
    // Attaches the alias's database when it is not attached; throws TableOpenError (with an
    // empty table name) when the file is missing or not a database.
    void attach(const QString &alias);
    // Closes every dataset, finalizes statements and detaches every database: nothing stays
    // open on any file (no journal remains).
    void closeAll();
    // On the server: a connection that was lost (the server restarted or ended the session,
    // the network went) is made anew, every dataset closed and nothing kept of the old one;
    // one that still answers stays (one round trip). Nothing on the embedded database.
    // Throws ServerError while the server cannot be reached, StateError in a transaction.
    void restoreConnection();

    // ---- tables -----------------------------------------------------------------------------
    bool tableExists(const QString &alias, const QString &table);
    // Whether a folder's database (on the server: the folder's schema) holds the table (a
    // table opened by path); false when the folder has none. Does not attach.
    bool tableExistsAt(const QString &folder, const QString &table);
    QStringList tableNames(const QString &alias);
    // The table's definition (cached); throws TableOpenError naming the folder and table.
    const TableDef &tableDef(const QString &alias, const QString &table);
    // The same for an attached schema (a table opened by path).
    const TableDef &tableDefInSchema(const QString &schema, const QString &table);
    // Forget cached definitions (after DDL run through the session this happens by itself).
    void invalidateSchema();
    // Makes those of `tables` that the alias's folder lacks as a table-definition text
    // (data/schema's form: tables, their indexes and rows) defines them: a folder made by an
    // older build gets the tables added since. Inside the caller's transaction, if any.
    // Returns the tables made (lower case). Throws DbError for a statement of another kind.
    QStringList createMissingTables(const QString &alias, const QString &ddlText, const QStringList &tables);

    // ---- SQL --------------------------------------------------------------------------------
    // Rewrites the program's dialect for this session (see sql_dialect.h).
    SqlRewrite rewrite(const QString &sql, const QString &defaultAlias = {});
    // Runs one statement (program dialect) and returns its rows, if any, and counts.
    SqlResult run(const QString &sql, const Params &params = {}, const QString &defaultAlias = {});
    // Runs one statement; returns the number of rows changed.
    qint64 execute(const QString &sql, const Params &params = {}, const QString &defaultAlias = {});
    // A write (insert, update, delete) whose count nobody reads: on the server, inside a
    // transaction, it goes without waiting for its answer (Statement::execDeferred); its
    // failure then fails the transaction: every later statement and the commit refuse with
    // its error, nothing of the transaction is stored. Elsewhere it is execute().
    void executeDeferred(const QString &sql, const Params &params = {}, const QString &defaultAlias = {});
    // Runs plain SQLite text (no rewrite), possibly several statements.
    void executeRaw(const QString &sql);
    // A prepared statement for plain SQLite text, cached: reset when the lease ends.
    class Lease {
    public:
        Lease(Session &s, const QString &sql);
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        Statement &operator*() { return *m_statement; }
        Statement *operator->() { return m_statement; }

    private:
        Session &m_session;
        Statement *m_statement = nullptr;
        std::unique_ptr<Statement> m_own;
        bool m_cached = false;
    };
    // Binds params by name into a prepared statement of a rewritten text; throws DbError for
    // a parameter without a value.
    static void bindParams(Statement &st, const SqlRewrite &rw, const Params &params);

    // ---- transactions ---------------------------------------------------------------------
    // Nested scopes: the outermost is a transaction, inner ones are savepoints. Prefer the
    // RAII class Transaction.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }


    // A key taken as the table's largest value plus one (max(...)+1 and the insert that uses
    // it) stays this transaction's until it ends, so two programs never take the same number.
    // SQLite's write transaction (BEGIN IMMEDIATE) holds the whole database already; on the
    // server this takes a transaction-scoped advisory lock on the table (schema and name),
    // waiting like for a busy row (BusyError after the busy timeout). Outside a transaction
    // a number read is only a proposal and nothing is taken. Throws DbError for an unknown
    // alias.
    void lockForNextKey(const QString &alias, const QString &table);

    // ---- claims ------------------------------------------------------------------------------
    // A claim on a named key within an alias's folder, across programs and workstations: while
    // one Claim holds it, every other tryClaim of the same folder and key (by another program,
    // another session or this one) gets null at once; it never waits. The claim is given up
    // when the Claim is destroyed, and goes with its holder's connection: a program that ends
    // or dies leaves none behind. Embedded: a lock on one byte of the folder's database file,
    // carried by the descriptor of its presence (folder_presence.h). On the server: a lease
    // the Claim renews while its program lives (Claim::renew, and by itself from the event
    // loop), which another workstation may take once it has lapsed (ConnectionSettings::
    // claimLeaseMs), so a frozen program holds no one for longer. A claim of a `group` is also
    // refused while a transaction holds that group (holdClaimGroupInTransaction). Attaches the
    // alias; throws as attach does. Not transactional: a rollback keeps it.
    std::unique_ptr<Claim> tryClaim(const QString &alias, const QString &key, const QString &group = {});
    // Inside a transaction: every claim of `group` held until the transaction ends, for the
    // price of one server lock however many keys of the group the transaction makes: other
    // programs' tryClaim of the group gets null meanwhile, and the claims of the group they
    // hold are waited for as a busy row (BusyError after the busy timeout). Nothing on SQLite,
    // whose write lock keeps every other program's writes out until the transaction ends;
    // nothing outside a transaction.
    void holdClaimGroupInTransaction(const QString &alias, const QString &group);
    // Inside a transaction: the claim of `key` held until the transaction ends, so that
    // another program's tryClaim gets null meanwhile; while another program's Claim holds
    // it, the transaction waits as for a busy row and then fails whole with BusyError. On
    // the server a transaction-level advisory lock sent without waiting for its answer; on
    // SQLite nothing, since the transaction's write lock already keeps every other
    // program's writes out until it ends. Outside a transaction it does nothing.
    // ClaimWait::Now waits for the claim before it returns (BusyError after the busy
    // timeout): what the transaction reads afterwards no other holder of the claim changes
    // until it ends, as SQLite's write lock keeps them out from the transaction's start.
    enum class ClaimWait { WithNextStatement, Now };
    void holdClaimInTransaction(const QString &alias, const QString &key,
                                ClaimWait wait = ClaimWait::WithNextStatement);

    void setBusyTimeout(int milliseconds);
    sqlite3 *handle() const { return m_db; } // null on the server
    bool isServer() const { return m_server != nullptr; }
    // The server connection; null for the embedded database.
    PgConnection *serverConnection() const { return m_server ? &m_server->connection() : nullptr; }
    // The transaction failed by an earlier write sent without waiting (server only): an
    // error now is that write's, not the current statement's.
    bool transactionFailed() const { return m_server && m_server->connection().transactionFailed(); }
    // The schema a folder is on the server (lower case); empty on the embedded database and
    // for a folder the server keeps none of.
    QString serverSchemaOfFolder(const QString &folder) const
    {
        return m_server ? m_server->schemaOfFolder(canonicalFolder(folder)) : QString();
    }

    // A row identity for a row this transaction inserts into the table on the server, taken
    // ahead from the table's numbering (a round trip for a number of them), so that the insert
    // can go without waiting for its answer (Statement::execDeferred); none outside a
    // transaction, on the embedded database and for a table with triggers of its own.
    std::optional<qint64> reserveRowid(const QString &schema, const QString &table);

    // Rows written by this session's statements so far (triggers included on SQLite).
    qint64 totalChanges() const;
    // The rowid of the row the last insert made: an insert text ends with
    // insertedRowidClause() for the server to report it.
    qint64 lastInsertRowid() const;
    QString insertedRowidClause() const { return m_server ? QStringLiteral(" RETURNING rowid") : QString(); }
    // Blank values sort first in ascending order, as SQLite sorts NULL; an order item of the
    // layer's own texts ends with this clause for the server, which sorts NULL last.
    QString blanksFirstClause(bool descending) const
    {
        return !m_server ? QString() : descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }
    // Rows a dataset going through an ordered range in key order reads ahead in one
    // statement (on the server a round trip costs far more than a row); 1: none.
    int readAheadRows() const { return m_readAheadRows; }
    void setReadAheadRows(int rows) { m_readAheadRows = qMax(1, rows); }
    // Ends a select of rows read ahead: inside a transaction on the server the rows are
    // locked until it ends, so that nothing else changes them while they wait, as the
    // embedded database's write transaction holds the whole file.
    QString readAheadLockClause() const
    {
        return m_server && m_depth > 0 ? QStringLiteral(" FOR NO KEY UPDATE") : QString();
    }
    // Moves whenever row locks this session's transaction took may have been given up (a
    // rollback, the transaction's end); 0 when none are held (outside a transaction, and
    // always on the embedded database, which locks the file instead). Rows read ahead
    // under readAheadLockClause while it had one value stay locked while it keeps it.
    quint64 rowLockEpoch() const { return m_server ? m_server->connection().lockEpoch() : 0; }
    // Whether an attached schema holds the table (lower case).
    bool tableExistsInSchema(const QString &schema, const QString &table) const
    {
        return m_attached.value(schema).tables.contains(table);
    }

    // Dataset bookkeeping (called by DataSet).
    void registerDataSet(DataSet *ds);
    void unregisterDataSet(DataSet *ds);
    // Folder of a schema for messages.
    QString folderOfSchema(const QString &schema) const;
    // Attaches a folder that no alias names (a table opened by path); returns the schema.
    QString attachFolder(const QString &folder);
    void releaseFolder(const QString &schema);
    // Increases whenever rows may have changed behind the datasets' backs (a rollback).
    quint64 dataGeneration() const { return m_generation; }

    // ---- what may have changed since a look -------------------------------------------------
    // What a reader keeps from small tables (settings, headers) stays valid while none of
    // these moves for its tables: the writes of this connection, the commits of other
    // connections, the rollbacks (dataGeneration) and the attachments.
    //
    // The number of row writes of this connection to a table of a schema (any statement, any
    // dataset, triggers and a delete of every row included; also writes rolled back). Counting
    // starts with the first call for the table; the count only grows.
    quint64 writesTo(const QString &schema, const QString &table);
    // SQLite's data_version of an attached schema: it moves when another connection commits
    // to the schema's file. Throws DbError when the schema is not attached.
    qint64 dataVersion(const QString &schema);
    // Moves whenever an alias is re-pointed or removed, a database attached or detached, the
    // schema read again or plain SQL run; unique across sessions, so that a value kept from
    // one session never matches another's.
    quint64 attachmentGeneration() const { return m_attachmentGeneration; }

private:
    struct Alias {
        QString name;   // upper case
        QString folder; // canonical absolute path
    };
    struct Attachment {
        QString folder;
        QSet<QString> tables; // lower case
        // Tells other programs the folder is open here (released on detach).
        std::shared_ptr<FolderPresence> presence;
    };
    static QString canonicalFolder(const QString &folder);
    void closeSchema(const QString &schema);
    void detach(const QString &schema);
    void attachSchema(const QString &schema, const QString &folder);
    QString schemaForFolder(const QString &folder) const;
    // Whether an alias points at the schema's folder.
    bool aliasNames(const QString &schema) const;
    void clearStatementCache();
    void afterRollback();
    static void countWrite(void *self, int op, const char *schema, const char *table, long long rowid);
    void execCached(const QString &sql);
    // The alias of the open OneFolderWrites scope; empty: none.
    QString m_writeFolder;
    // A statement that takes the write lock of the write folder's database and changes nothing.
    QString writeLockStatement();
    struct WriteLock {
        QString schema;
        quint64 attachments = 0;
        QString text;
    } m_writeLock;
    void afterDdl();
    // The server reports the rows its statements wrote.
    friend class ServerSession;
    void noteWrites(const QString &schema, const QString &table, quint64 rows);
    std::unique_ptr<Statement> newStatement(const QString &sql);
    void updateSearchPath();
    std::unique_ptr<ServerSession> m_server;
    friend class Claim;
    friend class OneFolderWrites;
    // This session's claims ("schema\nkey"); the claims outlive the session through it.
    struct ClaimBook {
        Session *session = nullptr;
        QSet<QString> held;
    };
    std::shared_ptr<ClaimBook> m_claims = std::make_shared<ClaimBook>(ClaimBook{this, {}});
    QStringList m_attachOrder; // attached schemas in order of attachment (the server's search path)

    sqlite3 *m_db = nullptr;
    QString m_mainFile; // the connection's own main database; empty: in memory
    std::vector<Alias> m_aliases;
    QHash<QString, Attachment> m_attached;          // schema -> attachment
    QString m_lastAttached; // the schema last found attached (each row read asks for its version)
    QHash<QString, int> m_pathUsers;                // schema of a by-path folder -> users
    QHash<QString, TableDef> m_tableDefinitions;                // "schema.table" -> definition
    struct SqlHash {
        size_t operator()(const QString &s) const noexcept { return qHash(s); }
    };
    std::unordered_map<QString, std::unique_ptr<Statement>, SqlHash> m_cache;
    // The cached statements by the character data of their text as kept in m_cache: a
    // caller passing the very QString it used before (a dataset's select, update or match
    // text of hundreds of columns) finds its statement without hashing the whole text.
    // Emptied whenever an entry of m_cache goes.
    QHash<const QChar *, Statement *> m_byTextData;
    void forgetStatements();
    QSet<Statement *> m_leased;
    // data_version of each schema looked at in the open transaction: while it is open the
    // transaction holds a lock on every attached database, so no other connection commits.
    // A few schemas at most, asked several times per saved row: found by comparing the
    // names, not by hashing them.
    std::vector<std::pair<QString, qint64>> m_versionsInTransaction;
    QHash<QString, QString> m_dataVersionSql; // schema -> its PRAGMA text, made once
    // The program's SQL as rewritten (by default alias and text) and the aliases it names,
    // which a reuse attaches as the rewrite did; cleared with the statement cache.
    struct CachedRewrite {
        SqlRewrite rewrite;
        QStringList aliases;
    };
    std::unordered_map<QString, CachedRewrite, SqlHash> m_rewrites;
    struct WatchedTable {
        QByteArray schema; // as attached (lower case)
        QByteArray table;  // lower case
        quint64 writes = 0;
    };
    std::vector<WatchedTable> m_watched;
    // Where each (schema, table) as a caller spelled it sits in m_watched, so that a stamp
    // taken per record does not normalise the names again; m_watched only grows.
    QHash<std::pair<QString, QString>, size_t> m_watchedBySpelling;
    struct KnownSpelling {
        const QChar *schemaAt = nullptr, *tableAt = nullptr; // where the names' characters lay
        QString schema, table;                               // copies of them
        size_t index = 0;
    };
    std::array<KnownSpelling, 16> m_knownSpellings; // looked through in turn, the oldest replaced
    size_t m_nextKnownSpelling = 0;
    // The schema of each alias as a caller spelled it, valid while the attachment generation
    // stays (an alias re-pointed or removed, an attachment made or dropped moves it) and
    // dropped at once when the aliases change.
    mutable QHash<QString, QString> m_schemaOfAlias;
    mutable quint64 m_schemaOfAliasGeneration = 0;
    quint64 m_attachmentGeneration = 0;
    QSet<DataSet *> m_dataSets;
    int m_depth = 0;
    int m_readAheadRows = 1;
    std::vector<qint64> m_changesAtBegin; // total changes when each scope began
    int m_pathCounter = 0;
    quint64 m_generation = 0;
};

// Creates folder/tarix.db (and the folder) from DDL text and installs the layer's
// housekeeping (the autoincrement sequences). Throws DbError when the file exists.
void createDatabaseFromDdl(const QString &folder, const QString &ddlText);
// Whether a folder's database holds a table (name without case, extension dropped), read
// without any session; false when the folder or file is missing or unreadable.
bool tableExistsInFolder(const QString &folder, const QString &table);

// Registers the collation "SK" on a connection.
void registerCollations(sqlite3 *db);

// A claim taken by Session::tryClaim, given up when destroyed (also after its session).
class Claim {
public:
    ~Claim();
    Claim(const Claim &) = delete;
    Claim &operator=(const Claim &) = delete;
    const QString &key() const { return m_key; }
    // Whether the claim is still this holder's, its lease held anew: false once another
    // workstation took the lapsed lease (server only; a lock on a folder is never taken
    // away). A write that needs the claim asks this in its transaction first.
    bool renew();

private:
    friend class Session;
    Claim(std::shared_ptr<Session::ClaimBook> book, QString schema, QString key,
          std::shared_ptr<FolderPresence> presence);
    void renewOutsideTransaction();
    std::shared_ptr<Session::ClaimBook> m_book;
    QString m_schema;
    QString m_key;
    std::shared_ptr<FolderPresence> m_presence; // embedded: the descriptor the lock is on
    std::unique_ptr<QTimer> m_renewal;          // server: the lease renewed while the program runs
};

// While a scope of these is open (the innermost counts), a transaction its session begins
// outside any other on the embedded database takes the write lock of the alias's folder
// alone, and of another folder when it first writes there, instead of every attached
// folder's at its start; it still commits all it wrote as one. A transaction that wrote that
// folder only then commits with that folder's journal alone, not over every attached folder
// (a super-journal and about twice the syncs of the disk). For runs whose transactions write
// one folder: what they only read, others may write until they read it. Nothing changes on
// the server, whose transactions lock rows.
class OneFolderWrites {
public:
    OneFolderWrites(Session &session, const QString &alias);
    ~OneFolderWrites();
    OneFolderWrites(const OneFolderWrites &) = delete;
    OneFolderWrites &operator=(const OneFolderWrites &) = delete;

private:
    Session &m_session;
    QString m_previous;
};

// RAII scope of atomic work: rolled back unless commit() is called. Nested scopes are
// savepoints, so an atomic operation may post records, which are atomic themselves. On a
// bare server connection (schema work outside any session) the same scope. A commit that
// fails has ended its scope already: the error it throws is the one that leaves the scope.
class Transaction {
public:
    explicit Transaction(Session *session = nullptr);
    explicit Transaction(PgConnection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    void end(bool keep);

    Session *m_session = nullptr;
    PgConnection *m_connection = nullptr;
    bool m_active = true;
};

} // namespace tarix::db
