// PgConnection's writes sent without waiting: statements of a transaction whose answers are
// collected with the next statement awaited, and a failure among them failing the whole
// transaction.
#include "platform/db/pg_connection.h"

#include "platform/db/pg_connection_internal.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace tarix::db {

using namespace detail;

namespace {

// Deferred statements on their way at most: their answers wait in the socket and in libpq
// until read. A batch reading its rows ahead takes the answers up to each read (takeKept),
// so its writes between two reads stay well below this and never wait for all the rest.
constexpr size_t kMaxDeferred = 1024;

} // namespace

// A deferred statement goes with the commands still waiting (the BEGIN, the program's
// savepoints); libpq sends them at once, so the server works on them while the client goes
// on. Each is followed by a sync point (see queueDeferred); their answers wait in the socket
// until the collection's (readDeferred) or a read's. They have no savepoint of their own: a
// failure fails the transaction anyway (the statements after it fail in the aborted
// transaction; the first failure is the transaction's).
void PgConnection::sendDeferred(PgStatement &st, const QVariantList &values, qint64 expectedRows, bool levelMayBeLost)
{
    queueDeferred(st, values, expectedRows, levelMayBeLost, nullptr);
}

std::shared_ptr<PgConnection::KeptRead> PgConnection::sendKept(PgStatement &st, const QVariantList &values)
{
    auto kept = std::make_shared<KeptRead>();
    kept->result = st.m_description;
    queueDeferred(st, values, -1, false, kept);
    return kept;
}

bool PgConnection::takeKept(KeptRead &kept)
{
    if (!kept.arrived && !m_deferred.empty()) {
        // Only the answers up to the read's own are waited for (each came with its sync
        // point); the writes sent after it go on at the server meanwhile.
        const auto own = std::find_if(m_deferred.begin(), m_deferred.end(),
                                      [&](const Deferred &d) { return d.kept.get() == &kept; });
        if (own != m_deferred.end()) {
            ++m_roundTrips;
            takeDeferredAnswers(size_t(own - m_deferred.begin()) + 1, true);
        } else {
            readDeferred();
        }
    }
    if (m_failure)
        std::rethrow_exception(m_failure);
    return kept.arrived;
}

void PgConnection::queueDeferred(PgStatement &st, const QVariantList &values, qint64 expectedRows,
                                 bool levelMayBeLost, std::shared_ptr<KeptRead> kept)
{
    if (m_depth == 0)
        throw StateError(QStringLiteral("Príkaz bez čakania na výsledok patrí do transakcie."));
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (m_deferred.size() >= kMaxDeferred)
        settleDeferred();
    const BoundParams p(values, st.m_paramCount, &st.m_paramTypes);
    // The first statement of a program's savepoint whose level may be lost with it goes
    // without the savepoint: the server makes no subtransaction for each post of a batch.
    if (levelMayBeLost && m_depth > 1 && !m_pending.isEmpty() && m_pending.last() == "SAVEPOINT " + savepointName(m_depth - 1)) {
        m_pending.removeLast();
        m_unguarded[size_t(m_depth - 1)] = true;
    }
    const QByteArrayList pending = std::exchange(m_pending, {});
    bool queued = PQenterPipelineMode(m_connection);
    int replies = 0;
    for (const QByteArray &c : pending) {
        queued = queued && PQsendQueryParams(m_connection, c.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        replies += queued ? 1 : 0;
    }
    queued = queued
             && PQsendQueryPrepared(m_connection, st.m_name.constData(), st.m_paramCount, p.values.data(),
                                    p.lengths.data(), p.formats.data(), kept && st.m_binaryResults ? 1 : 0);
    replies += queued ? 1 : 0;
    // A sync point after each: the server then answers it at once (a read's rows come as
    // soon as the server has them) and, between two of them, sees the workstation idle in
    // its transaction, so that one frozen in the middle of a batch is ended by the idle limit
    // instead of holding its locks while the server waits for the rest of a request.
    const bool synced = queued && PQpipelineSync(m_connection) == 1;
    queued = queued && synced;
    if (replies > 0) {
        m_deferred.push_back({st.m_sql, queued ? expectedRows : -1, replies, queued ? std::move(kept) : nullptr, synced});
        m_keptOnTheWay += m_deferred.back().kept ? 1 : 0;
    }
    const bool sent = queued && PQflush(m_connection) == 0;
    // While rows read ahead are on their way they are taken in as they come: a result larger
    // than the socket holds would otherwise stop the server, and the writes behind it, until
    // the rows are wanted.
    if (sent && m_keptOnTheWay > 0)
        PQconsumeInput(m_connection);
    if (!sent) {
        // Only a lost connection refuses to queue or to send: the transaction is lost with it.
        try {
            fail(nullptr, st.m_sql);
        } catch (...) {
            m_failure = std::current_exception();
        }
        settleDeferred();
    }
}

// A read ahead taken leaves the connection in pipeline mode (takeKept): a statement
// awaited, a plain command or the end of the transaction ends it with a sync point first,
// or a command sent outside it would never be answered while this side waits for it.
bool PgConnection::midPipeline() const
{
    return !m_deferred.empty() || (m_connection && PQpipelineStatus(m_connection) != PQ_PIPELINE_OFF);
}

void PgConnection::settleDeferred()
{
    if (midPipeline())
        readDeferred();
    if (m_failure)
        std::rethrow_exception(m_failure);
}

// A sync point goes after the deferred statements and every answer is read up to it (a
// round trip of its own, for when nothing awaited goes with it: the commit, a rollback, too
// many writes on their way).
void PgConnection::readDeferred()
{
    ++m_roundTrips;
    const bool synced = PQpipelineSync(m_connection) == 1;
    takeDeferredAnswers(m_deferred.size(), synced);
    if (synced)
        endPipeline();
    deliverNotifications();
}

void PgConnection::keepArrivedRows(const Deferred &d, const PGresult *r, qint64 rows)
{
    QVector<unsigned> oids(d.kept->result.columnCount());
    for (int c = 0; c < oids.size(); ++c)
        oids[c] = d.kept->result.columnTypeOid(c);
    if (PQnfields(r) != oids.size())
        return;
    appendRows(d.kept->result, r, oids);
    d.kept->result.setCommand(QStringLiteral("SELECT"));
    d.kept->result.setRowsAffected(rows);
    d.kept->arrived = true;
}

PGresult *PgConnection::readAnswers(const Deferred &d, bool synced, qint64 &rows)
{
    PGresult *error = nullptr;
    // Each request's answers end with a null; after an error the server skips the rest
    // up to the sync point (PGRES_PIPELINE_ABORTED).
    for (int q = 0; q < d.replies && synced && PQstatus(m_connection) == CONNECTION_OK; ++q) {
        while (PGresult *r = nextResult()) {
            const ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
                if (error || st == PGRES_PIPELINE_ABORTED)
                    PQclear(r);
                else
                    error = r;
                continue;
            }
            // The statement's own answer comes last, after the waiting commands'.
            const char *n = PQcmdTuples(r);
            rows = n && *n ? QByteArray(n).toLongLong() : 0;
            if (d.kept && q == d.replies - 1 && st == PGRES_TUPLES_OK && !error)
                keepArrivedRows(d, r, rows);
            PQclear(r);
        }
    }
    return error;
}

void PgConnection::passOwnSync(const Deferred &d, bool synced, const PGresult *error)
{
    // No null follows a sync point.
    if (!d.synced || !synced || PQstatus(m_connection) != CONNECTION_OK)
        return;
    PGresult *r = nextResult();
    const bool atSync = r && PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (atSync || error || m_failure)
        return;
    try {
        fail(nullptr, d.sql);
    } catch (...) {
        m_failure = std::current_exception();
    }
}

void PgConnection::recordOutcome(const Deferred &d, const PGresult *error, qint64 rows, bool synced)
{
    if (m_failure)
        return;
    try {
        if (error || !synced || PQstatus(m_connection) != CONNECTION_OK)
            fail(error, d.sql);
        if (d.expectedRows >= 0 && rows != d.expectedRows)
            throw RecordChangedError();
    } catch (...) {
        m_failure = std::current_exception();
    }
}

// The answers of the first `count` statements sent without waiting, a sync point or a flush
// request having been sent after them (`synced`); the first failure is kept as the
// transaction's.
void PgConnection::takeDeferredAnswers(size_t count, bool synced)
{
    const auto end = m_deferred.begin() + qsizetype(count);
    const std::vector<Deferred> sent(std::make_move_iterator(m_deferred.begin()), std::make_move_iterator(end));
    m_deferred.erase(m_deferred.begin(), end);
    for (const Deferred &d : sent) {
        m_keptOnTheWay -= d.kept ? 1 : 0;
        qint64 rows = -1;
        PGresult *error = readAnswers(d, synced, rows);
        passOwnSync(d, synced, error);
        ResultGuard g{error};
        recordOutcome(d, error, rows, synced);
    }
}

// Statements whose answers will never be read (the connection lost or reset).
void PgConnection::clearDeferred()
{
    m_deferred.clear();
    m_keptOnTheWay = 0;
}

void PgConnection::forgetFailure()
{
    if (midPipeline())
        readDeferred();
    m_failure = nullptr;
}

} // namespace tarix::db
