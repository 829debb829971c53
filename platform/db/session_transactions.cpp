#include "platform/db/session.h"

#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/pg_connection.h"
#include "platform/db/session_internal.h"
#include "platform/db/sql_dialect.h"

#include <sqlite3.h>

#include <QTimer>

#include <array>
#include <utility>

// Transactions and their savepoints, the commit, the rollback and what a rollback tells the
// datasets; the locks a transaction takes besides its rows (next keys, claims).

namespace tarix::db {

using namespace detail;

// ---- transactions ---------------------------------------------------------------------------

namespace {

// The text of a statement on the savepoint of a transaction's depth ("SAVEPOINT",
// "RELEASE", "ROLLBACK TO"), made once for the usual depths: one is run for every post
// inside a transaction.
class SavepointTexts {
public:
    explicit SavepointTexts(const char *verb) : m_verb(QString::fromLatin1(verb))
    {
        for (int i = 0; i < int(m_texts.size()); ++i)
            m_texts[size_t(i)] = make(i);
    }
    QString at(int depth) const { return depth < int(m_texts.size()) ? m_texts[size_t(depth)] : make(depth); }

private:
    QString make(int depth) const { return QStringLiteral("%1 tarix_sp%2").arg(m_verb).arg(depth); }
    QString m_verb;
    std::array<QString, 8> m_texts;
};

} // namespace

void Session::lockForNextKey(const QString &alias, const QString &table)
{
    const QString schema = schemaOf(alias);
    if (schema.isEmpty())
        throw DbError(QStringLiteral("Neznámy alias %1").arg(alias));
    if (m_server && m_depth > 0)
        m_server->lockForNextKey(schema, normalizeTableName(table));
}

// ---- claims ----------------------------------------------------------------------------------

std::unique_ptr<Claim> Session::tryClaim(const QString &alias, const QString &key, const QString &group)
{
    attach(alias);
    const QString schema = schemaOf(alias);
    const QString id = schema + u'\n' + key;
    // Neither a lease nor the byte lock of one descriptor keeps a holder's own claims apart.
    if (m_claims->held.contains(id))
        return nullptr;
    std::shared_ptr<FolderPresence> presence;
    if (m_server) {
        if (!m_server->tryClaim(schema, key, group))
            return nullptr;
    } else {
        presence = m_attached.value(schema).presence;
        if (!presence)
            throw DbError(QStringLiteral("Priečinok %1 nie je pripojený.").arg(aliasFolder(alias)));
        if (!presence->tryClaim(key))
            return nullptr;
    }
    m_claims->held.insert(id);
    std::unique_ptr<Claim> claim(new Claim(m_claims, schema, key, std::move(presence)));
    if (m_server) {
        // Renewed well before it lapses, whenever the program comes back to its event loop
        // (the clerk typing, a dialog open, a run showing its progress).
        claim->m_renewal = std::make_unique<QTimer>();
        claim->m_renewal->setInterval(qMax(100, m_server->connection().settings().claimLeaseMs / 3));
        QObject::connect(claim->m_renewal.get(), &QTimer::timeout,
                         [c = claim.get()] { c->renewOutsideTransaction(); });
        claim->m_renewal->start();
    }
    return claim;
}

void Session::holdClaimGroupInTransaction(const QString &alias, const QString &group)
{
    if (!m_server || transactionDepth() == 0)
        return;
    attach(alias);
    m_server->holdClaimGroupInTransaction(schemaOf(alias), group);
}

void Session::holdClaimInTransaction(const QString &alias, const QString &key, ClaimWait wait)
{
    if (!m_server || transactionDepth() == 0)
        return;
    attach(alias);
    m_server->holdClaimInTransaction(schemaOf(alias), key, wait == ClaimWait::Now);
}

Claim::Claim(std::shared_ptr<Session::ClaimBook> book, QString schema, QString key,
             std::shared_ptr<FolderPresence> presence)
    : m_book(std::move(book)), m_schema(std::move(schema)), m_key(std::move(key)), m_presence(std::move(presence))
{
}

Claim::~Claim()
{
    m_renewal.reset();
    m_book->held.remove(m_schema + u'\n' + m_key);
    if (m_presence) {
        m_presence->releaseClaim(m_key);
    } else if (Session *s = m_book->session; s && s->m_server) {
        try {
            s->m_server->releaseClaim(m_schema, m_key);
        } catch (...) {
            // A connection that cannot say it anymore leaves a lease whose holder is gone.
        }
    }
}

bool Claim::renew()
{
    Session *s = m_book->session;
    if (m_presence || !s || !s->m_server)
        return true;
    return s->m_server->renewClaim(m_schema, m_key);
}

void Claim::renewOutsideTransaction()
{
    // Inside a transaction the renewal would go or stay with it; the write that needs the
    // claim renews it there itself.
    Session *s = m_book->session;
    if (!s || !s->m_server || s->transactionDepth() > 0)
        return;
    try {
        renew();
    } catch (...) {
        // A lost connection is told by the next statement; a lease not renewed may lapse.
    }
}

void Session::begin()
{
    const qint64 changes = totalChanges();
    if (m_server) {
        // Rows are locked as they are written; a write waits for another's row (lock_timeout).
        m_server->connection().begin();
        m_server->transactionLevelBegun();
        ++m_depth;
        m_changesAtBegin.push_back(changes);
        return;
    }
    // The write lock is taken at once, so a transaction that reads before it writes waits
    // for a busy database (busy timeout) instead of failing on its first write: on every
    // attached folder, or (OneFolderWrites) on the one folder the transaction writes.
    if (m_depth == 0) {
        m_versionsInTransaction.clear();
        const QString lock = writeLockStatement();
        if (lock.isEmpty()) {
            execCached(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            execCached(QStringLiteral("BEGIN"));
            try {
                execCached(lock);
            } catch (...) {
                try {
                    execOn(m_db, QStringLiteral("ROLLBACK"));
                } catch (...) {
                }
                throw;
            }
        }
    }
    else {
        // A post inside a transaction begins a savepoint.
        static const SavepointTexts texts("SAVEPOINT");
        execCached(texts.at(m_depth));
    }
    ++m_depth;
    m_changesAtBegin.push_back(changes);
}

void Session::commit()
{
    if (m_depth <= 0)
        throw StateError(QStringLiteral("Nie je otvorená žiadna transakcia."));
    if (!m_changesAtBegin.empty())
        m_changesAtBegin.pop_back();
    if (m_server) {
        try {
            m_server->connection().commit();
        } catch (...) {
            // A failed commit ends the server's transaction: nothing was kept.
            if (m_depth == 1) {
                m_depth = 0;
                m_changesAtBegin.clear();
                afterRollback();
                m_server->transactionLevelEnded(true);
                updateSearchPath();
            }
            throw;
        }
        m_server->transactionLevelEnded(false);
        --m_depth;
        return;
    }
    if (m_depth == 1) {
        if (sqlite3_get_autocommit(m_db)) {
            // SQLite already rolled it back (a fatal error inside): nothing was kept.
            m_depth = 0;
            afterRollback();
            throw DbError(QStringLiteral("Transakcia bola zrušená chybou databázy; zmeny neboli uložené."));
        }
        try {
            execCached(QStringLiteral("COMMIT"));
        } catch (...) {
            try {
                execOn(m_db, QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            m_depth = 0;
            m_changesAtBegin.clear();
            afterRollback();
            throw;
        }
        m_depth = 0;
    } else {
        --m_depth;
        static const SavepointTexts texts("RELEASE");
        execCached(texts.at(m_depth));
    }
}

void Session::rollback()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    const qint64 changesAtBegin = m_changesAtBegin.empty() ? -1 : m_changesAtBegin.back();
    if (!m_changesAtBegin.empty())
        m_changesAtBegin.pop_back();
    // Nothing written since the scope began: no dataset needs to re-read its rows.
    const bool wroteSomething = changesAtBegin < 0 || totalChanges() != changesAtBegin;
    if (m_server) {
        try {
            m_server->connection().rollback();
        } catch (...) {
            afterRollback();
            m_server->transactionLevelEnded(true);
            throw;
        }
        if (wroteSomething)
            afterRollback();
        // The rollback undid any SET said since the level began; the path is said again
        // only when the server's now differs from the attachments'.
        m_server->transactionLevelEnded(true);
        updateSearchPath();
        m_server->reclaimAfterRollback();
        return;
    }
    try {
        if (m_depth == 0) {
            if (!sqlite3_get_autocommit(m_db))
                execOn(m_db, QStringLiteral("ROLLBACK"));
        } else if (!sqlite3_get_autocommit(m_db)) {
            static const SavepointTexts rollbackTo("ROLLBACK TO"), release("RELEASE");
            execCached(rollbackTo.at(m_depth));
            execCached(release.at(m_depth));
        }
    } catch (...) {
        afterRollback();
        throw;
    }
    if (wroteSomething)
        afterRollback();
}

QString Session::writeLockStatement()
{
    if (m_writeFolder.isEmpty() || m_server)
        return {};
    attach(m_writeFolder);
    const QString schema = schemaOf(m_writeFolder);
    if (m_writeLock.schema == schema && m_writeLock.attachments == m_attachmentGeneration)
        return m_writeLock.text;
    // A delete of no row of one of the folder's tables still begins the write on its
    // database, waiting for it as BEGIN IMMEDIATE does (the table found before the
    // transaction begins: no other lock of it is held then).
    Statement table(m_db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite%' LIMIT 1")
                              .arg(quoteSqlName(schema)));
    const QString text = table.step() ? QStringLiteral("DELETE FROM %1.%2 WHERE 0")
                                            .arg(quoteSqlName(schema), quoteSqlName(table.column(0).toString()))
                                      : QString();
    m_writeLock = {schema, m_attachmentGeneration, text};
    return text;
}

std::optional<qint64> Session::reserveRowid(const QString &schema, const QString &table)
{
    if (!m_server || m_depth == 0)
        return std::nullopt;
    return m_server->reserveRowid(schema + u'.' + table.toLower());
}

OneFolderWrites::OneFolderWrites(Session &session, const QString &alias)
    : m_session(session), m_previous(std::exchange(session.m_writeFolder, alias))
{
}

OneFolderWrites::~OneFolderWrites() { m_session.m_writeFolder = m_previous; }

void Session::afterRollback()
{
    ++m_generation;
    for (DataSet *ds : QSet<DataSet *>(m_dataSets))
        ds->handleRollback();
}

Transaction::Transaction(Session *session) : m_session(session ? session : Session::defaultSession())
{
    if (!m_session)
        throw StateError(QStringLiteral("Nie je vytvorená databázová relácia."));
    m_session->begin();
}

Transaction::Transaction(PgConnection &connection) : m_connection(&connection)
{
    m_connection->begin();
}

Transaction::~Transaction()
{
    if (m_active) {
        try {
            end(false);
        } catch (...) {
        }
    }
}

void Transaction::end(bool keep)
{
    m_active = false;
    if (m_connection)
        keep ? m_connection->commit() : m_connection->rollback();
    else
        keep ? m_session->commit() : m_session->rollback();
}

void Transaction::commit()
{
    if (!m_active)
        throw StateError(QStringLiteral("Transakcia už bola ukončená."));
    end(true);
}

void Transaction::rollback()
{
    if (m_active)
        end(false);
}

} // namespace tarix::db
