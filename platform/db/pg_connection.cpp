// PgConnection's connection: connecting with the office's limits and the session's settings,
// connecting anew after a loss, plain commands, the busy timeout, and notifications.
#include "platform/db/pg_connection.h"

#include "platform/db/pg_connection_internal.h"
#include "platform/db/sql_reading.h"

#include <cerrno>
#include <chrono>
#include <iterator>

#include <poll.h>
#include <sys/socket.h>

namespace tarix::db {

using namespace detail;

QString PgConnection::serverNameOf(const QString &conninfo)
{
    char *err = nullptr;
    PQconninfoOption *opts = PQconninfoParse(conninfo.toUtf8().constData(), &err);
    if (!opts) {
        PQfreemem(err);
        return conninfo.trimmed().isEmpty() ? QStringLiteral("(bez názvu)") : QStringLiteral("(chybný názov)");
    }
    QString host, port, db;
    for (PQconninfoOption *o = opts; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QByteArray k(o->keyword);
        if (k == "host" || (k == "hostaddr" && host.isEmpty()))
            host = QString::fromUtf8(o->val);
        else if (k == "port")
            port = QString::fromUtf8(o->val);
        else if (k == "dbname")
            db = QString::fromUtf8(o->val);
    }
    PQconninfoFree(opts);
    if (host.isEmpty())
        host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    QString name = host;
    if (!port.isEmpty())
        name += u':' + port;
    if (!db.isEmpty())
        name += u'/' + db;
    return name;
}

PgConnection::PgConnection(const QString &conninfo, const ConnectionSettings &settings)
    : m_serverName(serverNameOf(conninfo)), m_settings(settings)
{
    char *err = nullptr;
    PQconninfoOption *opts = PQconninfoParse(conninfo.toUtf8().constData(), &err);
    if (!opts) {
        const QString why = firstLine(err);
        PQfreemem(err);
        throw ServerError(connectText(m_serverName, QStringLiteral("chybný zápis pripojenia (%1)").arg(why)),
                          m_serverName, why);
    }
    PQconninfoFree(opts);
    // The office defaults first; the connection string, expanded last, overrides any of them.
    const QByteArray values[] = {
        QByteArray::number(m_settings.connectTimeoutSeconds),
        QByteArrayLiteral("1"),
        QByteArray::number(m_settings.keepaliveIdleSeconds),
        QByteArray::number(m_settings.keepaliveIntervalSeconds),
        QByteArray::number(m_settings.keepaliveCount),
        QByteArray::number(m_settings.tcpUserTimeoutMs),
        m_settings.applicationName.toUtf8(),
        conninfo.toUtf8(),
    };
    const char *const keywords[] = {"connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval",
                                    "keepalives_count", "tcp_user_timeout", "fallback_application_name",
                                    "dbname", nullptr};
    const char *valuePointers[std::size(values) + 1] = {};
    for (size_t i = 0; i < std::size(values); ++i)
        valuePointers[i] = values[i].constData();
    m_connection = PQconnectdbParams(keywords, valuePointers, 1);
    if (PQstatus(m_connection) != CONNECTION_OK) {
        const QString why = firstLine(PQerrorMessage(m_connection));
        PQfinish(m_connection);
        m_connection = nullptr;
        throw ServerError(connectText(m_serverName, connectReason(why)), m_serverName, why);
    }
    setUpSession();
}

void PgConnection::setUpSession()
{
    PQsetClientEncoding(m_connection, "UTF8");
    // The server's notices ("already exists, skipping") are no business of the clerk's.
    PQsetNoticeProcessor(m_connection, [](void *, const char *) {}, nullptr);
    // Dates read back as yyyy-MM-dd, as SQLite stores them; the busy timeout as wanted (5 s
    // from the start, as with SQLite). The server gives up a workstation that went silent as
    // the workstation gives up the server, and ends a transaction left idle.
    QByteArray setup = QByteArrayLiteral("SET DateStyle = ISO, YMD; SET IntervalStyle = iso_8601; ");
    // Text is read as the program writes it, whatever the database, the login or PGOPTIONS
    // set (PQsetClientEncoding above sets the encoding, said here again with the rest).
    for (const SqlReadingSetting &s : kSqlReadingSettings)
        setup += QByteArray("SET ") + s.name + " = '" + s.value + "'; ";
    setup += QByteArray()
                       + "SET lock_timeout = " + QByteArray::number(m_wantedBusyTimeout)
                       + "; SET idle_in_transaction_session_timeout = "
                       + QByteArray::number(m_settings.idleInTransactionTimeoutMs)
                       + "; SET tcp_keepalives_idle = " + QByteArray::number(m_settings.keepaliveIdleSeconds)
                       + "; SET tcp_keepalives_interval = " + QByteArray::number(m_settings.keepaliveIntervalSeconds)
                       + "; SET tcp_keepalives_count = " + QByteArray::number(m_settings.keepaliveCount)
                       + "; SET tcp_user_timeout = " + QByteArray::number(m_settings.tcpUserTimeoutMs);
    // A client gone during a long statement is noticed too (from server version 14).
    if (PQserverVersion(m_connection) >= 140000)
        setup += "; SET client_connection_check_interval = "
                 + QByteArray::number(qint64(m_settings.keepaliveIdleSeconds) * 1000);
    command(setup);
    m_busyTimeout = m_wantedBusyTimeout;
}

bool PgConnection::isLost() const
{
    return !m_connection || m_endedByServer || PQstatus(m_connection) != CONNECTION_OK;
}

bool PgConnection::answers()
{
    if (isLost())
        return false;
    try {
        exec(QStringLiteral("SELECT 1"));
        return true;
    } catch (const ServerError &) {
        return false;
    }
}

void PgConnection::reconnect()
{
    // Whatever the old connection had open went with it.
    m_depth = 0;
    m_pending.clear();
    m_unguarded.clear();
    clearDeferred();
    m_failure = nullptr;
    ++m_lockEpoch;
    for (auto &[sql, st] : m_statements) {
        st->m_name.clear(); // nothing to deallocate on the new connection
        st->m_outdated = true;
    }
    if (PQpipelineStatus(m_connection) != PQ_PIPELINE_OFF)
        PQexitPipelineMode(m_connection);
    m_unanswered = false;
    m_endedByServer = false;
    PQreset(m_connection);
    if (PQstatus(m_connection) != CONNECTION_OK) {
        const QString why = firstLine(PQerrorMessage(m_connection));
        throw ServerError(connectText(m_serverName, connectReason(why)), m_serverName, why);
    }
    setUpSession();
}

PgConnection::~PgConnection()
{
    m_statements.clear();
    if (m_connection)
        PQfinish(m_connection);
}

void PgConnection::command(const QByteArray &sql)
{
    settleDeferred();
    // The transaction and savepoints still waiting go first, in the same round trip.
    const QByteArray text = m_pending.isEmpty() ? sql : m_pending.join("; ") + "; " + sql;
    m_pending.clear();
    ++m_roundTrips;
    PGresult *r = execPlain(text.constData());
    ResultGuard g{r};
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
        fail(r, QString::fromUtf8(sql));
    deliverNotifications();
}

PGresult *PgConnection::execPlain(const char *sql)
{
    if (!PQsendQuery(m_connection, sql))
        return nullptr;
    const auto failed = [](const PGresult *r) {
        const ExecStatusType st = PQresultStatus(r);
        return st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY;
    };
    PGresult *kept = nullptr;
    while (PGresult *r = nextResult()) {
        if (kept && failed(kept)) {
            PQclear(r);
            continue;
        }
        PQclear(kept);
        kept = r;
    }
    return kept;
}

// libpq would wait for an answer for good (a server that stopped, a request the server
// waits to see the rest of): the answer is awaited here, at most the limit.
PGresult *PgConnection::nextResult()
{
    const int limit = m_settings.answerTimeoutMs;
    if (limit > 0 && PQstatus(m_connection) == CONNECTION_OK && PQflush(m_connection) == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit);
        while (PQisBusy(m_connection)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) {
                giveUpUnanswered();
                break;
            }
            pollfd p{PQsocket(m_connection), POLLIN, 0};
            const int n = ::poll(&p, 1, int(qMin<qint64>(left, 1000 * 1000)));
            if (n < 0 && errno != EINTR)
                break; // libpq's own wait reports what is wrong with the socket
            if (n > 0 && !PQconsumeInput(m_connection))
                break; // the connection went: PQgetResult says so
        }
    }
    return PQgetResult(m_connection);
}

// The connection is closed under libpq: the server sees the workstation go and rolls back
// its transaction, and every answer still awaited is the connection's loss.
void PgConnection::giveUpUnanswered()
{
    m_unanswered = true;
    ::shutdown(PQsocket(m_connection), SHUT_RDWR);
    PQconsumeInput(m_connection);
}

int PgConnection::backendPid() const
{
    return PQbackendPID(m_connection);
}

void PgConnection::deliverNotifications()
{
    while (PGnotify *n = PQnotifies(m_connection)) {
        if (m_onNotification)
            m_onNotification(n->relname, n->extra, n->be_pid);
        PQfreemem(n);
    }
}

void PgConnection::pollNotifications()
{
    // The socket is read at most once a millisecond: a notice that arrives within it is no
    // later than a commit made a moment later would be. Answers to statements bring in what
    // came before them anyway. A lost connection is left for the next statement to report.
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastPoll >= std::chrono::milliseconds(1) && PQpipelineStatus(m_connection) == PQ_PIPELINE_OFF
        && !PQisBusy(m_connection)) {
        m_lastPoll = now;
        PQconsumeInput(m_connection);
    }
    deliverNotifications();
}

void PgConnection::executeScript(const QByteArray &sql)
{
    // What waits (a transaction's start) goes first on its own: joined to the script it would
    // take a second copy of it.
    if (!m_pending.isEmpty())
        command(QByteArray());
    settleDeferred();
    ++m_roundTrips;
    PGresult *r = execPlain(sql.constData());
    ResultGuard g{r};
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
        fail(r, QString::fromUtf8(sql.left(kScriptShown)) + (sql.size() > kScriptShown ? QStringLiteral("…") : QString()));
    deliverNotifications();
}

void PgConnection::setBusyTimeout(int milliseconds)
{
    milliseconds = qMax(0, milliseconds);
    // Said again only when it changes; a setting made inside a transaction may be undone
    // with it, so after one the value is not taken as known.
    m_wantedBusyTimeout = milliseconds;
    if (milliseconds == m_busyTimeout)
        return;
    command(QStringLiteral("SET lock_timeout = %1").arg(milliseconds).toUtf8());
    m_busyTimeout = m_depth == 0 ? milliseconds : -1;
}

} // namespace tarix::db
