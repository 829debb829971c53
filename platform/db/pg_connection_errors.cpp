// PgConnection's errors: the server's refusals and a lost connection as the layer's own
// errors, with their Slovak texts, and the sessions a lock not granted in time waits for.
#include "platform/db/pg_connection.h"

#include "platform/db/pg_connection_internal.h"
#include "platform/library_reasons.h"

#include <utility>

namespace tarix::db {

using namespace detail;

QString detail::firstLine(const char *text)
{
    QString s = QString::fromUtf8(text ? text : "").trimmed();
    const qsizetype nl = s.indexOf(u'\n');
    return (nl < 0 ? s : s.left(nl)).trimmed();
}

QString detail::connectReason(const QString &libpqText)
{
    const QString t = libpqText.toLower();
    QString why;
    if (t.contains(u"authentication failed") || t.contains(u"pg_hba.conf")
        || (t.contains(u"role \"") && t.contains(u"does not exist"))
        || t.contains(u"password") || t.contains(u"permission denied"))
        why = QStringLiteral("server odmietol prihlásenie");
    else if (t.contains(u"database \"") && t.contains(u"does not exist"))
        why = QStringLiteral("databáza na serveri neexistuje");
    else
        why = QStringLiteral("server nie je dostupný");
    // The client library's own words name its internals: for whoever looks after the server.
    logLibraryReason(QStringLiteral("database server"), libpqText);
    return why;
}

QString detail::connectText(const QString &server, const QString &reason)
{
    return QStringLiteral("Nepodarilo sa pripojiť k databázovému serveru %1: %2").arg(server, reason);
}

void PgConnection::fail(const pg_result *r, const QString &sql) const
{
    const QString msg = m_unanswered ? QStringLiteral("server neodpovedal do %1 s").arg((m_settings.answerTimeoutMs + 999) / 1000)
                                     : firstLine(r ? PQresultErrorMessage(r) : PQerrorMessage(m_connection));
    // A FATAL error ends the server's session: the connection is lost even while libpq has
    // not read its end yet, and what the server said is no refusal of the statement.
    const char *severity = r ? PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED) : nullptr;
    if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))
        m_endedByServer = true;
    if (m_endedByServer || PQstatus(m_connection) != CONNECTION_OK) {
        // The program's own reason (no answer in time) is the clerk's; the library's goes to
        // standard error.
        if (!m_unanswered && !std::exchange(m_lossLogged, true))
            logLibraryReason(m_serverName, msg);
        throw ServerError(QStringLiteral("Spojenie s databázovým serverom %1 sa prerušilo%2. Zmeny, ktoré ešte "
                                         "neboli uložené, sa neuložili; po obnovení spojenia otvorte firmu znova.")
                              .arg(m_serverName, m_unanswered ? QStringLiteral(" (%1)").arg(msg) : QString()),
                          m_serverName, msg);
    }
    const QString state = QString::fromLatin1(r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : "");
    if (state == u"23505")
        throw KeyViolation();
    // A lock not granted in time, a deadlock, a conflicting concurrent update.
    if (state == u"55P03" || state == u"40P01" || state == u"40001")
        throw BusyError(busyMessage());
    // "cached plan must not change result type"
    if (state == u"0A000")
        throw StatementOutdatedError(msg, sql);
    if (state == u"42501")
        throw PermissionError(permissionText(m_serverName, msg, sql));
    throw SqlError(msg, sql, 0, state);
}

// Called where the connection is idle again (outside a pipeline), with a BusyError in flight.
void PgConnection::throwBusyNamingHolders()
{
    QString holders;
    try {
        if (!m_failure)
            holders = lockHolders();
    } catch (const DbError &) {
    }
    if (holders.isEmpty())
        throw;
    throw BusyError(busyMessage(holders));
}

// The other sessions of the database that hold row locks (a transaction that wrote or locked
// rows) or locks of the program's own (claims, next numbers), by application name; the
// presence locks every open firm holds are no one's fault.
QString PgConnection::lockHolders()
{
    const PgResult r = run(nullptr, QStringLiteral(
        "SELECT DISTINCT coalesce(nullif(a.application_name, ''), host(a.client_addr), 'pid ' || a.pid) "
        "FROM pg_stat_activity a JOIN pg_locks l ON l.pid = a.pid "
        "WHERE a.datname = current_database() AND a.pid <> pg_backend_pid() AND l.granted "
        "AND (l.locktype = 'transactionid' OR (l.locktype = 'advisory' AND NOT (l.objsubid = 2 AND l.classid = %1::oid))) "
        "ORDER BY 1").arg(qint64(kSchemaPresenceLockClass)), {}, 0);
    QStringList names;
    for (int i = 0; i < r.rowCount(); ++i)
        names << r.value(i, 0).toString();
    return names.join(QStringLiteral(", "));
}

} // namespace tarix::db
