/*
 * Sets up a throw-away installation under a temporary folder, with each folder's tables either in
 * a database file made from DDL text (embedded backend) or in a server schema. The installation's
 * session is made in the constructor. On a server, each session turns folder paths into schemas
 * through a callback on this object, so no session may outlive it. addAlias creates a folder only
 * when its database or schema is missing, then points the session's alias at it.
 */
#include "platform/db/temp_installation.h"

#include "platform/db/db_error.h"
#include "platform/db/pg_schema.h"

#include <QDir>
#include <QFileInfo>

namespace tarix::db {

TempInstallation::TempInstallation() : m_session(std::make_unique<Session>())
{
    if (!m_directory.isValid())
        throw DbError(QStringLiteral("Nepodarilo sa vytvoriť dočasný priečinok."));
}

TempInstallation::TempInstallation(const QString &serverConninfo) : m_conninfo(serverConninfo)
{
    if (!m_directory.isValid())
        throw DbError(QStringLiteral("Nepodarilo sa vytvoriť dočasný priečinok."));
    // Made after the folder check; newSession reads m_conninfo, which is already set by then.
    m_session = newSession();
}

std::unique_ptr<Session> TempInstallation::newSession()
{
    if (m_conninfo.isEmpty())
        return std::make_unique<Session>();
    return std::make_unique<Session>(
        ServerOptions{m_conninfo, [this](const QString &folder) { return schemaOfFolder(folder); }});
}

QString TempInstallation::schemaOfFolder(const QString &folder) const
{
    QString rel = QDir(QDir(m_directory.path()).canonicalPath()).relativeFilePath(folder);
    // A path outside the canonical root starts with "..": it is then taken relative to the root as
    // given.
    if (rel.startsWith(QStringLiteral("..")))
        rel = QDir(m_directory.path()).relativeFilePath(folder);
    QString schema;
    // Separators and non-ASCII characters each become '_', so "/" turns into "_".
    for (const QChar c : rel.toLower())
        schema += (c.isLetterOrNumber() && c.unicode() < 128) ? c : u'_';
    return schema;
}

TempInstallation::~TempInstallation()
{
    // Closes the session before the temporary folder and its files are removed.
    m_session.reset();
}

QString TempInstallation::createFolder(const QString &subfolder, const QString &ddl)
{
    const QString folder = QDir(m_directory.path()).filePath(subfolder);
    if (PgConnection *server = m_session->serverConnection()) {
        // The folder stays for files; the tables go to its schema.
        if (!QDir().mkpath(folder))
            throw DbError(QStringLiteral("Nepodarilo sa vytvoriť priečinok %1").arg(folder));
        createServerSchema(*server, schemaOfFolder(folder), ddl);
        return folder;
    }
    // An empty DDL text is replaced by a no-op statement, so an empty database is still created.
    createDatabaseFromDdl(folder, ddl.isEmpty() ? QStringLiteral("SELECT 1;") : ddl);
    return folder;
}

QString TempInstallation::addAlias(const QString &alias, const QString &subfolder, const QString &ddl)
{
    const QString folder = QDir(m_directory.path()).filePath(subfolder);
    const bool exists = m_session->serverConnection()
                            ? serverSchemaExists(*m_session->serverConnection(), schemaOfFolder(folder))
                            : QFileInfo::exists(QDir(folder).filePath(QLatin1String(Session::kDatabaseFileName)));
    if (!exists)
        createFolder(subfolder, ddl);
    m_session->setAlias(alias, folder);
    return folder;
}

} // namespace tarix::db
