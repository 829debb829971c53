/*
 * Maps an installation's folders to schemas of one PostgreSQL database and builds the connection
 * settings from TRX.INI. serverSessionOptions combines the pieces: it resolves a folder to this
 * workstation's private schema, or, below the network root, to a shared-folder schema, and
 * attaches serverConnectionSettings(). checkDatabaseServer connects once and throws ServerError
 * when the database lacks the template firm schema or every year schema.
 */
#include "core/database_server.h"

#include "core/app_ini.h"
#include "platform/db/db_error.h"
#include "platform/db/pg_connection.h"
#include "platform/db/pg_schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace tarix::core {

QString databaseServerSetting()
{
    return trxIni().readString(QString::fromLatin1(kDatabaseServerSection),
                               QString::fromLatin1(kDatabaseServerKey), QString()).trimmed();
}

QString sharedFolderSchema(const QString &relativeFolder)
{
    // The path is trimmed, backslashes become slashes and trailing slashes are dropped, so
    // "DATA01/" becomes "DATA01" before matching.
    QString f = relativeFolder.trimmed();
    f.replace(u'\\', u'/');
    while (f.endsWith(u'/'))
        f.chop(1);
    // "data07" captures "07" and gives "data07". "DATA" captures nothing and gives "data".
    // "DATA7", with one digit, matches neither pattern and yields empty. "common\rok2007" gives
    // "rok2007".
    static const QRegularExpression firm(QStringLiteral("^DATA(\\d\\d)?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression year(QStringLiteral("^COMMON/ROK(\\d{4})$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = firm.match(f); m.hasMatch())
        return QStringLiteral("data") + m.captured(1);
    if (const auto m = year.match(f); m.hasMatch())
        return QStringLiteral("rok") + m.captured(1);
    return {};
}

QString privateSchemaName(const QString &machineId, const QString &programFolder)
{
    // Cleaning makes "/opt/tarix" and "/opt/tarix/" one input, and the newline keeps the machine
    // id and the folder from running together.
    const QString folder = QDir::cleanPath(QString(programFolder).replace(u'\\', u'/'));
    const QByteArray hash = QCryptographicHash::hash((machineId + u'\n' + folder).toUtf8(),
                                                     QCryptographicHash::Sha256);
    // The first 20 hex digits are 80 bits of the SHA-256 digest; with the prefix, the name is 25
    // characters, well under PostgreSQL's 63-byte identifier limit.
    return QStringLiteral("priv_") + QString::fromLatin1(hash.toHex().left(20));
}

QString workstationPrivateSchema(const QString &programFolder)
{
    // machineUniqueId can be empty on some systems, and the host name is used then.
    QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
    if (id.isEmpty())
        id = QSysInfo::machineHostName();
    return privateSchemaName(id, programFolder);
}

QStringList missingServerSchemas(const QStringList &schemas)
{
    QStringList missing;
    // Both checks are exact and case-sensitive: "DATA" or "rok07" would not count.
    if (!schemas.contains(QStringLiteral("data")))
        missing << QStringLiteral("schéma data (šablóna firmy DATA)");
    static const QRegularExpression year(QStringLiteral("^rok\\d{4}$"));
    if (schemas.filter(year).isEmpty())
        missing << QStringLiteral("schémy rokov rokyyyy (priečinky COMMON\\ROKyyyy)");
    return missing;
}

db::ConnectionSettings serverConnectionSettings()
{
    db::ConnectionSettings settings;
    // The workstation as other workstations' busy messages name it.
    settings.applicationName = QStringLiteral("TARIX %1").arg(QSysInfo::machineHostName()).left(63);
    ini::IniFile *trx = nullptr;
    // trxIni() throws logic_error when TRX.INI is not open; every field then keeps the
    // ConnectionSettings default.
    try {
        trx = &trxIni();
    } catch (const std::logic_error &) {
        return settings; // no TRX.INI in this run
    }
    const QString section = QString::fromLatin1(kDatabaseServerSection);
    // A missing or negative value falls back to the default, while 0 is taken as given.
    const auto seconds = [&](const char *key, int fallback) {
        const int value = trx->readInteger(section, QString::fromLatin1(key), fallback);
        return value >= 0 ? value : fallback;
    };
    settings.connectTimeoutSeconds = seconds("Database_Connect_Timeout", settings.connectTimeoutSeconds);
    settings.keepaliveIdleSeconds = seconds("Database_Keepalive_Idle", settings.keepaliveIdleSeconds);
    settings.keepaliveIntervalSeconds = seconds("Database_Keepalive_Interval", settings.keepaliveIntervalSeconds);
    settings.keepaliveCount = seconds("Database_Keepalive_Count", settings.keepaliveCount);
    // Millisecond settings are read in whole seconds: the default is divided by 1000 and the
    // result multiplied back, so a default of 2500 ms becomes 2000 ms when the key is absent.
    settings.tcpUserTimeoutMs = seconds("Database_User_Timeout", settings.tcpUserTimeoutMs / 1000) * 1000;
    settings.idleInTransactionTimeoutMs =
        seconds("Database_Idle_Transaction_Timeout", settings.idleInTransactionTimeoutMs / 1000) * 1000;
    settings.answerTimeoutMs = seconds("Database_Answer_Timeout", settings.answerTimeoutMs / 1000) * 1000;
    // The lease is at least one second, so a value of 0 in TRX.INI becomes 1000 ms.
    settings.claimLeaseMs = qMax(1, seconds("Database_Claim_Lease", settings.claimLeaseMs / 1000)) * 1000;
    return settings;
}

db::ServerOptions serverSessionOptions(const QString &conninfo, const AppPaths &paths)
{
    // The session asks with clean absolute paths; the folders are compared the same way.
    const auto clean = [](const QString &folder) {
        // Backslashes become slashes, and the path is made absolute against the current directory
        // and cleaned, so that folders compare as plain strings.
        return QDir::cleanPath(QFileInfo(QString(folder).replace(u'\\', u'/')).absoluteFilePath());
    };
    const QString root = clean(paths.networkRoot);
    const QString privateFolder = clean(paths.privateFolder);
    const QString privateSchema = workstationPrivateSchema(paths.programFolder);
    return db::ServerOptions{conninfo,
                             [=](const QString &folder) {
                                 const QString f = clean(folder);
                                 // The private folder is checked first, so it gets the private
                                 // schema even when it lies below the network root.
                                 if (f == privateFolder)
                                     return privateSchema;
                                 const QString rel = QDir(root).relativeFilePath(f);
                                 // A relative path starting with ".." lies outside the root and
                                 // gets no schema. Inside it, sharedFolderSchema decides:
                                 // root/DATA01 gives "DATA01", which gives "data01". The root
                                 // itself gives "." and no schema.
                                 return rel.startsWith(QLatin1String("..")) ? QString() : sharedFolderSchema(rel);
                             },
                             serverConnectionSettings()};
}

void checkDatabaseServer(const QString &conninfo)
{
    db::PgConnection conn(conninfo, serverConnectionSettings()); // names the server and why it cannot be used
    // db::serverSchemas lists the database's schema names. The ServerError carries the server name
    // and the bare reason separately from the full message.
    const QStringList missing = missingServerSchemas(db::serverSchemas(conn));
    if (!missing.isEmpty()) {
        const QString reason = QStringLiteral("chýba %1").arg(missing.join(QStringLiteral(", ")));
        throw db::ServerError(QStringLiteral("Databázový server %1 nie je pripravený pre program TARIX: %2")
                                  .arg(conn.serverName(), reason),
                              conn.serverName(), reason);
    }
}

} // namespace tarix::core
