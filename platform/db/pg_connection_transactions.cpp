// PgConnection's transactions: the outermost scope a transaction, inner ones savepoints,
// their commands sent with the next statement so that a scope in which nothing ran costs no
// round trip.
#include "platform/db/pg_connection.h"

#include <libpq-fe.h>

namespace tarix::db {

// A savepoint of the program's own waits to go with the next statement: a scope in which
// nothing runs costs no round trip, and one that does costs none of its own.
// The transaction's BEGIN waits likewise: a transaction in which nothing runs costs no round
// trip at all.
void PgConnection::begin()
{
    if (m_depth == 0)
        ++m_lockEpoch;
    m_pending.append(m_depth == 0 ? QByteArray("BEGIN") : savepointName(m_depth).prepend("SAVEPOINT "));
    if (m_unguarded.size() <= size_t(m_depth))
        m_unguarded.resize(size_t(m_depth) + 1);
    m_unguarded[size_t(m_depth)] = false;
    ++m_depth;
}

// Whether the savepoint of the level `depth` was left out (its first statement went without
// waiting); the mark is taken off.
bool PgConnection::takeUnguarded(int depth)
{
    if (size_t(depth) >= m_unguarded.size() || !m_unguarded[size_t(depth)])
        return false;
    m_unguarded[size_t(depth)] = false;
    return true;
}

void PgConnection::commit()
{
    if (m_depth == 0)
        throw StateError(QStringLiteral("Nie je otvorená žiadna transakcia."));
    --m_depth;
    if (m_depth == 0) {
        if (beganOnServer()) {
            try {
                // A deferred statement that failed refuses the commit with its error.
                settleDeferred();
                command("COMMIT");
            } catch (...) {
                // A commit refused (or a waiting command before it) leaves no transaction
                // open behind the program's back: nothing was kept.
                abandonTransaction();
                throw;
            }
        }
    } else if (!takeUnguarded(m_depth) && !dropPendingSavepoint())
        m_pending.append(savepointName(m_depth).prepend("RELEASE SAVEPOINT "));
}

void PgConnection::rollback()
{
    if (m_depth == 0)
        throw StateError(QStringLiteral("Nie je otvorená žiadna transakcia."));
    --m_depth;
    // Row locks taken since the level began are given up with it.
    ++m_lockEpoch;
    if (m_depth == 0) {
        // The rollback undoes the deferred statements too, and whatever failed among them.
        forgetFailure();
        if (beganOnServer()) {
            m_pending.clear(); // the rollback undoes them all
            command("ROLLBACK");
        }
    } else if (takeUnguarded(m_depth)) {
        // Its writes went without a savepoint and cannot be undone alone: the transaction
        // is lost, as after a failed write sent without waiting.
        if (!m_failure)
            m_failure = std::make_exception_ptr(DbError(QStringLiteral(
                "Zmeny transakcie nemožno vrátiť len čiastočne; nič z nej nebude uložené.")));
    } else if (!dropPendingSavepoint()) {
        const QByteArray sp = savepointName(m_depth);
        m_pending.append("ROLLBACK TO SAVEPOINT " + sp);
        m_pending.append("RELEASE SAVEPOINT " + sp);
    }
}

// Whether the outermost BEGIN went to the server; if not, nothing ran in the transaction and
// what waits is forgotten.
bool PgConnection::beganOnServer()
{
    if (!m_pending.isEmpty() && m_pending.first() == "BEGIN") {
        m_pending.clear();
        return false;
    }
    return true;
}

void PgConnection::abandonTransaction()
{
    forgetFailure();
    m_pending.clear();
    if (PQstatus(m_connection) != CONNECTION_OK)
        return;
    ++m_roundTrips;
    PQclear(execPlain("ROLLBACK"));
}

QByteArray PgConnection::savepointName(int depth)
{
    return "tarix_" + QByteArray::number(depth);
}

// The scope just ended had nothing run in it: its savepoint, not yet sent, is forgotten.
bool PgConnection::dropPendingSavepoint()
{
    if (m_pending.isEmpty() || m_pending.last() != "SAVEPOINT " + savepointName(m_depth))
        return false;
    m_pending.removeLast();
    return true;
}

} // namespace tarix::db
