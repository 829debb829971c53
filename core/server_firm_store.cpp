// The server store: each firm and each year is a schema on the database server. Its copies
// are made by the server's client programs: pg_dump writes a schema as one snapshot (a
// consistent copy while others write), pg_restore turns such a dump back into the SQL that
// makes it. That SQL runs on a connection of its own in one transaction with the renames
// that put its schema in place, so a failure anywhere leaves every schema as it was.
#include "core/firm_store.h"

#include "core/database_server.h"
#include "core/dump_sql_check.h"
#include "core/helpers/dialogs.h"
#include "core/session.h"
#include "platform/library_reasons.h"
#include "platform/db/db_error.h"
#include "platform/db/pg_connection.h"
#include "platform/db/pg_schema.h"
#include "platform/db/server_session.h"
#include "platform/db/session.h"
#include "platform/db/sql_reading.h"
#include "platform/errors.h"
#include "platform/shell/launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace tarix::core {

using namespace detail;

namespace {

// Firm administration of several programs goes one at a time (two clerks adding a firm).
constexpr qint64 kFirmAdministrationLock = 0x54525841444D4E;

// How the client programs and the administration's own connection reach the server: the
// session's connection settings. A password never goes on a command line: the programs
// read it from a password file of their own.
struct Server {
    QString name;
    QString login;           // the server's login of this workstation
    int version = 0;          // the server's major version
    QString connection;        // with the password, for this program's connection
    QString commandLine;       // without it, for the command line
    std::shared_ptr<QTemporaryDir> passwordFile;
};

QString connectionValue(const QString &v)
{
    return u'\'' + QString(v).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")) + u'\'';
}

Server server()
{
    db::PgConnection *c = session().serverConnection();
    Server s;
    s.name = c->serverName();
    s.login = QString::fromUtf8(PQuser(c->handle()));
    s.version = PQserverVersion(c->handle()) / 10000;
    QStringList all, line;
    QString heslo, passfile, options;
    PQconninfoOption *opts = PQconninfo(c->handle());
    for (PQconninfoOption *o = opts; o && o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        const QByteArray key(o->keyword);
        const QString pair = QString::fromLatin1(key) + u'=' + connectionValue(QString::fromUtf8(o->val));
        all << pair;
        if (key == "password")
            heslo = QString::fromUtf8(o->val);
        else if (key == "passfile")
            passfile = pair;
        else if (key == "options")
            options = QString::fromUtf8(o->val);
        else
            line << pair;
    }
    PQconninfoFree(opts);
    // The client programs read and write text as the program's own connections do, whatever
    // the database or the login sets (a dump records the setting and writes its texts by it).
    for (const db::SqlReadingSetting &r : db::kSqlReadingSettings)
        options += QStringLiteral(" -c %1=%2").arg(QLatin1String(r.name), QLatin1String(r.value));
    line << QStringLiteral("options=") + connectionValue(options.trimmed());
    s.connection = all.join(u' ');
    if (!heslo.isEmpty()) {
        s.passwordFile = std::make_shared<QTemporaryDir>();
        const QString file = s.passwordFile->filePath(QStringLiteral("pgpass"));
        QFile f(file);
        if (!s.passwordFile->isValid() || !f.open(QIODevice::WriteOnly)
            || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
            || f.write(QStringLiteral("*:*:*:*:%1\n")
                           .arg(QString(heslo).replace(u'\\', QStringLiteral("\\\\")).replace(u':', QStringLiteral("\\:")))
                           .toUtf8())
                   < 0)
            throw EMyError(QStringLiteral("Nedá sa vytvoriť dočasný súbor s heslom pre server %1.").arg(s.name));
        line << QStringLiteral("passfile=") + connectionValue(file);
    } else if (!passfile.isEmpty()) {
        line << passfile;
    }
    s.commandLine = line.join(u' ');
    return s;
}

// A client program of the server (pg_dump, pg_restore) of the server's major version or
// newer. Debian keeps each version's programs in a folder of its own; the newest serves
// every older server.
QString serverTool(const QString &name, int verzia)
{
    QList<int> versions;
    for (const QString &v : QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (v.toInt() > 0 && QFileInfo(QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name)).isExecutable())
            versions << v.toInt();
    std::sort(versions.begin(), versions.end());
    if (!versions.isEmpty()) {
        if (versions.last() < verzia)
            throw EMyError(QStringLiteral("program %1 verzie %2 je starší ako databázový server (verzia %3)")
                               .arg(name)
                               .arg(versions.last())
                               .arg(verzia));
        return QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(versions.last()).arg(name);
    }
    // Elsewhere the one on the PATH, which itself refuses a newer server.
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw EMyError(QStringLiteral("program %1 (balík postgresql-client) nie je nainštalovaný").arg(name));
    return found;
}

// Firm administration on a server is the administrator's: whoever makes, copies, backs up,
// restores or drops a schema needs the right to create in the database and to be the
// owner of the schema (only so does the server's client read all of it). A clerk's login
// is told so before anything runs, never with the server's English.
QString administratorOnly(const Server &s)
{
    return QStringLiteral("Prihlásenie %1 na databázový server %2 nemá práva správcu databázy. Zálohovanie, obnovu, "
                          "pridanie a zrušenie firmy a založenie nového roka robí správca databázy svojím prihlásením.")
        .arg(s.login, s.name);
}

// Whether this login may create in the database and owns every one of the schemas that exists.
bool administers(db::PgConnection &conn, const QStringList &schemas)
{
    const QVariant may = conn.exec(QStringLiteral(
        "SELECT pg_catalog.has_database_privilege(pg_catalog.current_database(), 'CREATE') "
        "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_namespace n WHERE n.nspname = ANY(pg_catalog.string_to_array($1, ',')) "
        "                AND NOT pg_catalog.pg_has_role(n.nspowner, 'USAGE'))"), {schemas.join(u',')}).value(0, 0);
    return may.toLongLong() != 0 || may.toString() == u"t";
}

void requireAdministrator(const Server &s, db::PgConnection &conn, const QString &schema)
{
    if (!administers(conn, {schema}))
        throw db::PermissionError(administratorOnly(s));
}

QString inShell(const QString &word) { return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\''; }

// Runs a client program of the server through the shell with its error text caught in a
// file. Throws EMyError with the reason when it cannot be started or ends with an error.
void runTool(const QString &name, const QStringList &args, int verzia)
{
    const QString program = serverTool(name, verzia);
    QTemporaryDir tmp;
    if (!tmp.isValid())
        throw EMyError(temporaryFolderFailureText(tmp.errorString()));
    const QString errors = tmp.filePath(QStringLiteral("chyby.txt"));
    QString script = QStringLiteral("exec ") + inShell(program);
    for (const QString &a : args)
        script += u' ' + inShell(a);
    script += QStringLiteral(" 2>") + inShell(errors);
    // The command line groups words by double quotes; a literal one is written three times.
    const QString parameters = QStringLiteral("-c \"") + QString(script).replace(u'"', QStringLiteral("\"\"\"")) + u'"';
    int status = -1;
    if (ShellUtils::ExecuteAndWait(QStringLiteral("sh"), parameters, tmp.path()) == 0)
        status = ShellUtils::Kod_ukoncenia;
    if (status == 0)
        return;
    QString text;
    QFile f(errors);
    if (f.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(f.readAll()).trimmed();
    // A refused right is the administrator's matter (requireAdministrator says so first).
    if (text.contains(QLatin1String("permission denied")) || text.contains(QLatin1String("must be owner")))
        throw db::PermissionError(QStringLiteral("program %1 nemá na databázovom serveri potrebné právo; túto akciu "
                                                 "robí správca databázy svojím prihlásením").arg(name));
    // The program's own words are for whoever looks after the server; the clerk reads the
    // kind of fault where it is plain.
    logLibraryReason(name, text);
    static const std::pair<const char *, const char *> kFaults[] = {
        {"No space left on device", "disk je plný"},
        {"could not connect", "server nie je dostupný"},
        {"connection to server", "server nie je dostupný"},
        {"could not open", "súbor sa nedá otvoriť"},
        {"No such file", "súbor neexistuje"},
    };
    for (const auto &[english, words] : kFaults)
        if (text.contains(QLatin1String(english), Qt::CaseInsensitive))
            throw EMyError(QStringLiteral("%1 (program %2 skončil s kódom %3)").arg(QString::fromUtf8(words), name).arg(status));
    throw EMyError(QStringLiteral("program %1 skončil s kódom %2").arg(name).arg(status));
}

// A schema into the dump file `file`.
void dumpSchema(const Server &s, const QString &schema, const QString &file)
{
    runTool(QStringLiteral("pg_dump"),
                  {QStringLiteral("--format=custom"), QStringLiteral("--schema=") + schema,
                   QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--encoding=UTF8"),
                   // Rows as INSERTs: their SQL runs on an ordinary connection.
                   QStringLiteral("--rows-per-insert=1000"), QStringLiteral("--file=") + file,
                   QStringLiteral("--dbname=") + s.commandLine},
                  s.version);
}

// What a dump makes: its schema's name and the SQL that makes it (UTF-8, held once: a large
// firm's SQL is a good part of the computer's memory).
struct Dump {
    QString schema;
    QByteArray sql;
};

QByteArray readWholeFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EMyError(QStringLiteral("Súbor %1 sa nedá prečítať.").arg(QDir::toNativeSeparators(file)));
    return f.readAll();
}

// Newer programs fence the text with commands of their own terminal client ("\restrict
// key" lines); they are no SQL and no data. Removed in place.
void removeClientFences(QByteArray &sql)
{
    static const QRegularExpression fence(QStringLiteral("^\\\\(un)?restrict [A-Za-z0-9]*\\r?$"));
    qsizetype out = 0;
    qsizetype at = 0;
    char *d = sql.data();
    while (at < sql.size()) {
        qsizetype end = sql.indexOf('\n', at);
        const qsizetype next = end < 0 ? sql.size() : end + 1;
        end = end < 0 ? sql.size() : end;
        const bool fenced = d[at] == '\\' && end - at < 200
                            && fence.match(QString::fromLatin1(d + at, end - at)).hasMatch();
        if (!fenced) {
            if (out != at)
                std::memmove(d + out, d + at, size_t(next - at));
            out += next - at;
        }
        at = next;
    }
    sql.truncate(out);
}

// Reads a dump. Only a dump of one schema of the program's kinds of objects is taken: an
// entry outside it (another schema, a role, an extension, the database) is refused, so
// restoring never reaches beyond the schema it makes.
Dump readListing(const QString &dump, int verzia)
{
    QTemporaryDir tmp;
    if (!tmp.isValid())
        throw EMyError(temporaryFolderFailureText(tmp.errorString()));
    const QString list = tmp.filePath(QStringLiteral("obsah.txt"));
    runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QStringLiteral("--file=") + list, dump}, verzia);
    static const QStringList kinds{QStringLiteral("SCHEMA"), QStringLiteral("TABLE"), QStringLiteral("TABLE DATA"),
                                   QStringLiteral("SEQUENCE"), QStringLiteral("SEQUENCE SET"),
                                   QStringLiteral("SEQUENCE OWNED BY"), QStringLiteral("DEFAULT"),
                                   QStringLiteral("CONSTRAINT"), QStringLiteral("FK CONSTRAINT"), QStringLiteral("INDEX"),
                                   QStringLiteral("TRIGGER"), QStringLiteral("FUNCTION"), QStringLiteral("COMMENT"),
                                   QStringLiteral("VIEW")};
    // "12; 1259 16390 TABLE data01 inf tarix": id; catalogue, object, kind, schema, name, owner.
    static const QRegularExpression entry(QStringLiteral("^\\d+;\\s+\\d+\\s+\\d+\\s+(.+)$"));
    Dump v;
    QStringList entries;
    for (const QString &line : QString::fromUtf8(readWholeFile(list)).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u';'))
            continue;
        const auto m = entry.match(line);
        if (!m.hasMatch())
            throw EMyError(QStringLiteral("nečitateľný obsah zálohy (%1)").arg(line));
        entries << m.captured(1);
    }
    for (const QString &e : std::as_const(entries))
        if (e.startsWith(QLatin1String("SCHEMA - "))) {
            if (!v.schema.isEmpty())
                throw EMyError(QStringLiteral("záloha obsahuje viac schém"));
            v.schema = e.section(u' ', 2, 2);
        }
    static const QRegularExpression name(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!name.match(v.schema).hasMatch())
        throw EMyError(QStringLiteral("záloha neobsahuje schému firmy ani roka"));
    for (const QString &e : std::as_const(entries)) {
        QString kind;
        for (const QString &k : kinds)
            if (e.startsWith(k + QStringLiteral(" ")) && k.size() > kind.size())
                kind = k;
        const QString rest = e.mid(kind.size() + 1);
        const QString schema = rest.section(u' ', 0, 0);
        const bool own = kind == u"SCHEMA" ? rest.startsWith(QStringLiteral("- ") + v.schema + u' ')
                                             || rest == QStringLiteral("- ") + v.schema
                                           : schema == v.schema || (kind == u"COMMENT" && schema == u"-"
                                                                   && rest.startsWith(QStringLiteral("- SCHEMA ") + v.schema));
        if (kind.isEmpty() || !own)
            throw EMyError(QStringLiteral("záloha obsahuje položku mimo schémy %1 (%2)").arg(v.schema, e));
    }
    const QString sqlFile = tmp.filePath(QStringLiteral("obnova.sql"));
    runTool(QStringLiteral("pg_restore"),
                  {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--file=") + sqlFile, dump},
                  verzia);
    v.sql = readWholeFile(sqlFile);
    removeClientFences(v.sql);
    return v;
}

QString newName(const QString &prefix)
{
    return prefix + QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 16);
}

void renameSchema(db::PgConnection &conn, const QString &from, const QString &to)
{
    conn.executeRaw(QStringLiteral("ALTER SCHEMA \"%1\" RENAME TO \"%2\"").arg(from, to));
}

// The functions that fill AUTOINC_INT fields name their sequence with the schema's name;
// after a rename they must name the new one.
void repairFunctions(db::PgConnection &conn, const QString &from, const QString &to)
{
    const db::PgResult r = conn.exec(QStringLiteral(
        "SELECT pg_catalog.pg_get_functiondef(p.oid) AS definition FROM pg_catalog.pg_proc p "
        "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = $1"), {to});
    const int cDefinition = r.requireColumn(QStringLiteral("definition"));
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString def = r.value(i, cDefinition).toString();
        QString fixed = def;
        fixed.replace(QStringLiteral("\"%1\".\"_autoinc_").arg(from), QStringLiteral("\"%1\".\"_autoinc_").arg(to));
        fixed.replace(QStringLiteral("%1.\"_autoinc_").arg(from), QStringLiteral("%1.\"_autoinc_").arg(to));
        if (fixed != def)
            conn.executeRaw(fixed);
    }
}

// A replaced schema's data version is carried over, so that it only ever moves forward and
// no program trusts what it kept from before.
void carryVersion(db::PgConnection &conn, const QString &from, const QString &to)
{
    conn.exec(QStringLiteral(
        "SELECT pg_catalog.setval(format('%I._data_version', $2::text), "
        "(SELECT last_value FROM \"%1\"._data_version) + (SELECT last_value FROM \"%2\"._data_version) + 1) "
        "WHERE to_regclass(format('%I._data_version', $1::text)) IS NOT NULL "
        "AND to_regclass(format('%I._data_version', $2::text)) IS NOT NULL").arg(from, to),
              {from, to});
    // The programs that listen learn of the new content when this transaction commits.
    conn.exec(QStringLiteral("SELECT pg_catalog.pg_notify($1, $2)"), {QString::fromLatin1(db::kDataChangedChannel), to});
}

// The connection's values of the settings that change how the server reads SQL text.
SessionSettings readingSettings(db::PgConnection &conn)
{
    SessionSettings settings;
    for (const db::SqlReadingSetting &r : db::kSqlReadingSettings) {
        const QString name = QString::fromLatin1(r.name);
        settings.insert(name, conn.exec(QStringLiteral("SELECT pg_catalog.current_setting($1)"), {name}).value(0, 0).toString());
    }
    return settings;
}

// Makes the schema `target` from a dump's SQL, in one transaction: the SQL makes its schema
// under the dump's name (a schema of that name steps aside meanwhile and comes back), its
// header table is read, then it takes the name `target`. A target that exists is replaced
// only when `replace`, else refused. Throws with the reason; then nothing has changed.
void createSchemaFromDump(const Server &s, const Dump &v, const QString &target, const QString &headerTable,
                          bool replace)
{
    db::PgConnection conn(s.connection);
    // The session reads the text as the check reads it.
    const SessionSettings session = readingSettings(conn);
    if (const QString problem = sessionReadingProblem(session); !problem.isEmpty())
        throw EMyError(problem);
    // Nothing of the dump runs unless all of it is what the program's backup writes.
    if (const QString problem = restoreSqlProblem(v.sql, v.schema, db::serverSchemas(conn), session);
        !problem.isEmpty())
        throw EMyError(QStringLiteral("záloha obsahuje príkaz, aký zálohovanie programu nevytvára: %1").arg(problem));
    db::Transaction tr(conn);
    // Unqualified names reach no schema at all.
    conn.exec(QStringLiteral("SELECT pg_catalog.set_config('search_path', '', true)"));
    conn.exec(QStringLiteral("SELECT pg_catalog.pg_advisory_xact_lock(%1)").arg(kFirmAdministrationLock));
    const bool exists = db::serverSchemaExists(conn, target);
    if (exists && !replace)
        throw EMyError(QStringLiteral("schéma %1 už existuje").arg(target));
    QString aside;
    if (db::serverSchemaExists(conn, v.schema)) {
        aside = newName(QStringLiteral("tarix_bokom_"));
        renameSchema(conn, v.schema, aside);
    }
    conn.executeScript(v.sql);
    try {
        conn.exec(QStringLiteral("SELECT count(*) FROM \"%1\".\"%2\"").arg(v.schema, headerTable.toLower()));
    } catch (const db::SqlError &) {
        throw EMyError(QStringLiteral("v zálohe chýba tabuľka %1").arg(headerTable));
    }
    QString replaced = aside;
    if (v.schema != target) {
        replaced.clear();
        if (exists) {
            replaced = newName(QStringLiteral("tarix_nahradena_"));
            renameSchema(conn, target, replaced);
        }
        renameSchema(conn, v.schema, target);
        repairFunctions(conn, v.schema, target);
        if (!aside.isEmpty())
            renameSchema(conn, aside, v.schema);
    }
    if (!replaced.isEmpty()) {
        carryVersion(conn, replaced, target);
        conn.executeRaw(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(replaced));
    }
    tr.commit();
}

// Copies a schema into the new schema `target` (dump, then its SQL).
void copySchema(const Server &s, const QString &source, const QString &target, const QString &headerTable)
{
    QTemporaryDir tmp;
    if (!tmp.isValid())
        throw EMyError(temporaryFolderFailureText(tmp.errorString()));
    const QString dump = tmp.filePath(source + QStringLiteral(".dump"));
    dumpSchema(s, source, dump);
    createSchemaFromDump(s, readListing(dump, s.version), target, headerTable, false);
}

// The schema of a folder of the network root (a firm's, a year's).
QString folderSchema(const QString &folder)
{
    return sharedFolderSchema(QDir(networkFolder()).relativeFilePath(withoutSlash(folder)));
}

// Whether the schema exists and has its header table.
bool schemaWithTable(db::PgConnection &conn, const QString &schema, const QString &table)
{
    return conn.exec(QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                    "ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relname = $2"),
                     {schema, table.toLower()})
               .rowCount()
           > 0;
}

// The exclusive hold of a schema's presence lock for the time of a deletion or restore,
// on a connection of its own: refused while another program has the schema open.
class ExclusiveSchema {
public:
    ExclusiveSchema(const Server &s, const QString &schema) : m_connection(s.connection), m_schema(schema)
    {
        m_held = db::tryTakeSchemaExclusively(m_connection, schema);
    }
    ~ExclusiveSchema()
    {
        if (m_held) {
            try {
                db::releaseSchemaExclusively(m_connection, m_schema);
            } catch (...) {
                // The lock goes with the connection anyway.
            }
        }
    }
    bool held() const { return m_held; }
    db::PgConnection &connection() { return m_connection; }

private:
    db::PgConnection m_connection;
    QString m_schema;
    bool m_held = false;
};

// The one dump an unpacked archive holds; throws when it holds none or more.
QString onlyDump(const QString &unpacked)
{
    const QStringList dumps = QDir(unpacked).entryList({QStringLiteral("*.dump")}, QDir::Files);
    if (dumps.size() != 1)
        throw EMyError(QStringLiteral("archív neobsahuje práve jednu zálohu databázového servera (súbor .dump)"));
    return unpacked + dumps.first();
}

// The same for a schema on the server (`what` names the firm or the year): the archive
// holds its dump, whose SQL replaces the schema in one transaction.
bool restoreSchema(const Server &s, const QString &archive, const QString &schema, const QString &headerTable,
                   const QString &what, const QString &safetyCopyArchive)
{
    const auto safetyCopy = [&](const QString &tmp) {
        try {
            dumpSchema(s, schema, tmp + schema + QStringLiteral(".dump"));
        } catch (const EMyError &e) {
            throw EMyError(QStringLiteral("Bezpečnostnú kópiu %1 nie je možné vytvoriť: %2").arg(what, e.text()));
        }
    };
    return restoreFromArchive(archive, safetyCopyArchive, safetyCopy, [&](const QString &unpacked) {
        try {
            createSchemaFromDump(s, readListing(onlyDump(unpacked), s.version), schema, headerTable, true);
        } catch (const std::exception &e) {
            MyConsts::Sprava_chyba(QStringLiteral("Obnova %1 z archívu %2 sa nevykonala: %3")
                                       .arg(what, QDir::toNativeSeparators(archive), archiverErrorText(e)));
            return false;
        }
        return true;
    });
}

class ServerFirmStore : public FirmStore {
public:
    bool exists(const QString &folder) override
    {
        return db::serverSchemaExists(*session().serverConnection(), folderSchema(folder));
    }

    bool inUse(const QString &folder) override { return !ExclusiveSchema(settings(), folderSchema(folder)).held(); }

    // The sessions holding the schema's presence lock (the two-key advisory lock of
    // kSchemaPresenceLockClass), by the names their busy messages give them.
    QString holders(const QString &folder) override
    {
        const db::PgResult r = session().serverConnection()->exec(
            QStringLiteral("SELECT DISTINCT coalesce(nullif(a.application_name, ''), host(a.client_addr)::text, "
                           "'pid ' || a.pid) FROM pg_catalog.pg_locks l "
                           "JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid "
                           "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "
                           "AND l.classid = %1::oid AND l.objid = pg_catalog.hashtext($1)::oid "
                           "AND a.datname = pg_catalog.current_database() AND a.pid <> pg_catalog.pg_backend_pid() "
                           "ORDER BY 1")
                .arg(qint64(db::kSchemaPresenceLockClass)),
            {folderSchema(folder)});
        QStringList names;
        for (int i = 0; i < r.rowCount(); ++i)
            names << r.value(i, 0).toString();
        return names.join(QStringLiteral(", "));
    }

    bool copy(const QString &source, const QString &target, const QString &headerTable) override
    {
        requireAdministrator(settings(), *session().serverConnection(), folderSchema(source));
        copySchema(settings(), folderSchema(source), folderSchema(target), headerTable);
        return true;
    }

    QString refusal(const QStringList &folders) override
    {
        QStringList schemas;
        for (const QString &folder : folders)
            schemas << folderSchema(folder);
        return administers(*session().serverConnection(), schemas) ? QString() : administratorOnly(settings());
    }

    // A dropped schema is gone: the command has its archive written first.
    bool deletionKeepsTheFirm() const override { return false; }

    // The archive is written while the schema is held, so that it holds the firm as it is
    // dropped.
    Outcome remove(const QString &folder, const QString &archive) override
    {
        const QString schema = folderSchema(folder);
        requireAdministrator(settings(), *session().serverConnection(), schema);
        ExclusiveSchema held(settings(), schema);
        if (!held.held())
            return Outcome::InUse;
        if (!db::serverSchemaExists(held.connection(), schema))
            throw EMyError(QStringLiteral("schéma %1 na serveri neexistuje").arg(schema));
        if (!archive.isEmpty()
            && !packContents(dumpInto(schema, QStringLiteral("Firmu %1").arg(QFileInfo(withoutSlash(folder)).fileName())),
                             archive))
            return Outcome::Failed;
        held.connection().executeRaw(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(schema));
        return Outcome::Done;
    }

    // Each schema as one snapshot of the server; one without its header table is no firm or
    // year and is skipped, as a folder without it.
    bool pack(const QString &folder, const QString &headerTable, const QString &archive, const QString &what) override
    {
        const QString schema = folderSchema(folder);
        if (!schemaWithTable(*session().serverConnection(), schema, headerTable))
            return true;
        requireAdministrator(settings(), *session().serverConnection(), schema);
        return packContents(dumpInto(schema, what), archive);
    }

    // The archive's dump is read as a restore reads it, and only the header's row is taken
    // from its SQL; nothing of it runs.
    bool archivedFirmName(const QString &archive, const QString &headerTable, QString &name) override
    {
        name.clear();
        return unpackArchive(archive, [&](const QString &unpacked) {
            try {
                const Dump v = readListing(onlyDump(unpacked), settings().version);
                name = textInDump(v.sql, headerTable, QStringLiteral("nazov"));
            } catch (const std::exception &e) {
                MyConsts::Sprava_chyba(QStringLiteral("Archív %1 nie je čitateľná záloha firmy: %2")
                                           .arg(QDir::toNativeSeparators(archive), archiverErrorText(e)));
                return false;
            }
            return true;
        });
    }

    Outcome restore(const QString &archive, const QString &folder, const QString &headerTable, const QString &what,
                    const QString &safetyCopy) override
    {
        const QString schema = folderSchema(folder);
        try {
            requireAdministrator(settings(), *session().serverConnection(), schema);
            // Held until the schema is replaced: no other program opens it meanwhile.
            ExclusiveSchema held(settings(), schema);
            if (!held.held())
                return Outcome::InUse;
            return restoreSchema(settings(), archive, schema, headerTable, what, safetyCopy) ? Outcome::Done
                                                                                             : Outcome::Failed;
        } catch (const std::exception &e) {
            MyConsts::Sprava_chyba(QStringLiteral("Obnova %1 sa nevykonala: %2").arg(what, archiverErrorText(e)));
            return Outcome::Failed;
        }
    }

private:
    // What fills an archive with the schema's dump; `what` names the firm or year when it fails.
    std::function<void(const QString &)> dumpInto(const QString &schema, const QString &what)
    {
        return [this, schema, what](const QString &tmp) {
            try {
                dumpSchema(settings(), schema, tmp + schema + QStringLiteral(".dump"));
            } catch (const EMyError &e) {
                throw EMyError(QStringLiteral("%1 nie je možné zálohovať: %2").arg(what, e.text()));
            }
        };
    }

    // The session's connection settings, read at the first step that needs them and kept
    // for the command (with the password file they may need).
    const Server &settings()
    {
        if (!m_server)
            m_server = server();
        return *m_server;
    }

    std::optional<Server> m_server;
};

} // namespace

namespace detail {

namespace {

// One value of an INSERT's row from `at` (just past "(" or ","): a quoted text ('' for a
// quote), or a word up to the next "," or ")" (a number, NULL, true). `quoted` tells which.
// `at` is left on the "," or ")" after it; throws when the row ends first.
QString rowValue(const QString &sql, qsizetype &at, bool &quoted)
{
    const auto unreadable = [] { return EMyError(QStringLiteral("riadok tabuľky v zálohe je nečitateľný")); };
    while (at < sql.size() && sql.at(at).isSpace())
        ++at;
    QString value;
    quoted = at < sql.size() && sql.at(at) == u'\'';
    if (quoted) {
        for (++at;; ++at) {
            if (at >= sql.size())
                throw unreadable();
            if (sql.at(at) == u'\'') {
                if (at + 1 < sql.size() && sql.at(at + 1) == u'\'') {
                    value += u'\'';
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            value += sql.at(at);
        }
        while (at < sql.size() && sql.at(at).isSpace())
            ++at;
    } else {
        while (at < sql.size() && sql.at(at) != u',' && sql.at(at) != u')')
            value += sql.at(at++);
        value = value.trimmed();
    }
    if (at >= sql.size() || (sql.at(at) != u',' && sql.at(at) != u')'))
        throw unreadable();
    return value;
}

} // namespace

QString textInDump(const QString &sql, const QString &table, const QString &column)
{
    const QString name = QRegularExpression::escape(table.toLower());
    // "CREATE TABLE data02.inf (" and then one column a line up to ");".
    const QRegularExpression create(QStringLiteral("^CREATE TABLE [a-z_][a-z0-9_]*\\.%1 \\($").arg(name),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch made = create.match(sql);
    if (!made.hasMatch())
        throw EMyError(QStringLiteral("v zálohe chýba tabuľka %1").arg(table));
    static const QRegularExpression columnLine(QStringLiteral("^\\s+\"?([a-z_][a-z0-9_]*)\"? (.*?),?$"));
    static const QRegularExpression textWidth(QStringLiteral("^character varying\\((\\d+)\\)"));
    int index = -1;
    int width = 0;
    int n = 0;
    for (const QString &line : sql.mid(made.capturedEnd()).section(QStringLiteral("\n);"), 0, 0).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch c = columnLine.match(line);
        if (!c.hasMatch() || c.captured(1) == u"constraint")
            continue;
        if (c.captured(1) == column.toLower()) {
            index = n;
            const QRegularExpressionMatch w = textWidth.match(c.captured(2));
            if (!w.hasMatch())
                throw EMyError(QStringLiteral("stĺpec %1 tabuľky %2 v zálohe nie je text").arg(column, table));
            width = w.captured(1).toInt();
        }
        ++n;
    }
    if (index < 0)
        throw EMyError(QStringLiteral("v zálohe chýba stĺpec %1 tabuľky %2").arg(column, table));
    // "INSERT INTO data02.inf VALUES" and the first row in brackets.
    const QRegularExpression insert(QStringLiteral("^INSERT INTO [a-z_][a-z0-9_]*\\.%1 VALUES\\s*\\(").arg(name),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch row = insert.match(sql);
    if (!row.hasMatch())
        return {};
    qsizetype at = row.capturedEnd();
    QString value;
    bool quoted = false;
    for (int i = 0; i <= index; ++i) {
        if (i > 0) {
            if (sql.at(at) != u',')
                throw EMyError(QStringLiteral("riadok tabuľky %1 v zálohe má menej hodnôt ako stĺpcov").arg(table));
            ++at;
        }
        value = rowValue(sql, at, quoted);
    }
    if (!quoted && value == u"NULL")
        return {};
    const bool control = std::any_of(value.cbegin(), value.cend(), [](QChar ch) { return ch.unicode() < 0x20; });
    if (!quoted || control || value.size() > width)
        throw EMyError(QStringLiteral("stĺpec %1 tabuľky %2 v zálohe nemá hodnotu, akú program zapisuje").arg(column, table));
    return value;
}

} // namespace detail

std::unique_ptr<FirmStore> makeServerFirmStore() { return std::make_unique<ServerFirmStore>(); }

} // namespace tarix::core
