#include "platform/db/pg_schema.h"

#include "platform/db/db_error.h"
#include "platform/db/pg_connection.h"
#include "platform/db/session.h"
#include "platform/db/sql_dialect.h"

namespace tarix::db {

namespace {

// One lock of the whole database for creating schemas: two programs never create the same
// object at once (CREATE ... IF NOT EXISTS alone does not keep them apart).
constexpr qint64 kSchemaLock = 0x54415249583338; // arbitrary, the program's own

// The body of tarix.data_changed(), as the server keeps it (pg_proc.prosrc). A write that
// changed a row of a table tells the listening programs that its schema changed (the
// notification goes out when the writer commits, never after a rollback; several in one
// transaction arrive as one), so that a reader knows another program may have changed what
// it keeps. The schema's counter moves too, for programs of older builds that still read it.
// Once a table has marked its change, the rest of the transaction has nothing to add: the
// table is noted in a setting local to the transaction (undone with a savepoint rolled back,
// as the notification is), and its triggers fire no more until the transaction ends.
// Replaced at a start that finds another body, so that a server made by an older build
// notifies.
constexpr const char *kDataChangedBody =
    "\n"
    "BEGIN\n"
    "  IF TG_LEVEL = 'ROW' AND TG_OP = 'UPDATE' AND OLD IS NOT DISTINCT FROM NEW THEN\n"
    "    RETURN NULL;\n"
    "  END IF;\n"
    "  IF coalesce(current_setting('tarix.changed_' || TG_RELID::text, true), '') = '' THEN\n"
    "    PERFORM set_config('tarix.changed_' || TG_RELID::text, 'y', true),\n"
    "            nextval(format('%I._data_version', TG_TABLE_SCHEMA)), pg_notify('tarix_data_changed', TG_TABLE_SCHEMA);\n"
    "  END IF;\n"
    "  RETURN NULL;\n"
    "END\n";

// The change marks of a table: a row inserted or deleted, a row whose values an update
// changed (an update that leaves every value as it was marks nothing), and a truncate. The
// row triggers fire only while the table has not marked a change in the transaction yet.
// The update's comparison of the rows is made in the function, not in the trigger's
// condition: the server prepares a condition at every statement, and one over every column
// of a wide table costs more than the update itself, also once the table is marked.
// Named with the prefix the program keeps for them; the first keeps the name of the single
// statement trigger of older builds, which they look for.
const char *const kChangeMarks[] = {"_data_changed", "_data_changed_update", "_data_changed_delete",
                                    "_data_changed_truncate"};
constexpr const char *kUnmarked = "coalesce(current_setting('tarix.changed_' || %1.tableoid::text, true), '') = ''";

QStringList changeMarksOf(const QString &schema, const QString &table)
{
    const QString on = QStringLiteral("ON %1.\"%2\"").arg(schema, table);
    const QString fn = QStringLiteral("EXECUTE FUNCTION tarix.data_changed()");
    const QString unmarkedNew = QString::fromLatin1(kUnmarked).arg(QStringLiteral("NEW"));
    QStringList sql;
    for (const char *name : kChangeMarks)
        sql << QStringLiteral("DROP TRIGGER IF EXISTS %1 %2").arg(QString::fromLatin1(name), on);
    sql << QStringLiteral("CREATE TRIGGER _data_changed AFTER INSERT %1 FOR EACH ROW WHEN (%2) %3")
               .arg(on, unmarkedNew, fn)
        << QStringLiteral("CREATE TRIGGER _data_changed_update AFTER UPDATE %1 FOR EACH ROW WHEN (%2) %3")
               .arg(on, unmarkedNew, fn)
        << QStringLiteral("CREATE TRIGGER _data_changed_delete AFTER DELETE %1 FOR EACH ROW WHEN (%2) %3")
               .arg(on, QString::fromLatin1(kUnmarked).arg(QStringLiteral("OLD")), fn)
        << QStringLiteral("CREATE TRIGGER _data_changed_truncate AFTER TRUNCATE %1 FOR EACH STATEMENT %2").arg(on, fn);
    return sql;
}

// The tables (relkind 'r') of schema $1 whose change marks are `which`: the condition over
// the table c that says so.
enum class Marks { Current, Older, None };
QString tablesWithMarks(Marks which)
{
    // All four of this build's, row triggers but the truncate's.
    static const QString current = QStringLiteral(
        "(SELECT count(*) FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname IN "
        "('_data_changed', '_data_changed_update', '_data_changed_delete', '_data_changed_truncate') "
        "AND (t.tgtype & 1 = 1) = (t.tgname <> '_data_changed_truncate')) = 4");
    // The single statement trigger of older builds, which marks every write statement.
    static const QString older = QStringLiteral(
        "EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = '_data_changed' "
        "AND t.tgtype & 1 = 0)");
    const QString condition = which == Marks::Current ? current
                              : which == Marks::Older ? older
                                                      : QStringLiteral("NOT (%1) AND NOT %2").arg(current, older);
    return QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                          "WHERE n.nspname = $1 AND c.relkind = 'r' AND ")
           + condition;
}

void setChangeMarks(PgConnection &conn, const QString &schema, Marks which)
{
    const PgResult tables = conn.exec(tablesWithMarks(which), {schema});
    QStringList sql;
    for (int i = 0; i < tables.rowCount(); ++i)
        sql << changeMarksOf(schema, tables.value(i, 0).toString());
    if (!sql.isEmpty())
        conn.executeRaw(sql.join(QStringLiteral(";\n")));
}

// ICU's Slovak order: "ch" after "h", "č" after "c", "ä" after "a", "ô" after "o", accents
// deciding only between otherwise equal words, lower case before upper case.
const char *const kProgramObjects[] = {
    "CREATE SCHEMA IF NOT EXISTS tarix",
    "DO $body$ BEGIN\n"
    "  IF NOT EXISTS (SELECT 1 FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace\n"
    "                 WHERE n.nspname = 'tarix' AND c.collname = 'sk') THEN\n"
    "    CREATE COLLATION tarix.sk (provider = icu, locale = 'sk-SK', deterministic = true);\n"
    "  END IF;\n"
    "END $body$",
    "DO $body$ BEGIN\n"
    "  IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace\n"
    "                 WHERE n.nspname = 'tarix' AND t.typname = 'money_real') THEN\n"
    "    CREATE DOMAIN tarix.money_real AS double precision;\n"
    "    CREATE DOMAIN tarix.logical AS smallint;\n"
    "    CREATE DOMAIN tarix.autoinc_int AS bigint;\n"
    "  END IF;\n"
    "END $body$",
    "CREATE TABLE IF NOT EXISTS tarix.dual (text varchar(10))",
    "INSERT INTO tarix.dual SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM tarix.dual)",
    "CREATE TABLE IF NOT EXISTS tarix.dual12 (cislo smallint PRIMARY KEY)",
    "INSERT INTO tarix.dual12 SELECT generate_series(1, 12) WHERE NOT EXISTS (SELECT 1 FROM tarix.dual12)",
    // The claims of all workstations (server_session.cpp): leases, each with its holder and
    // the server session that took it.
    "CREATE TABLE IF NOT EXISTS tarix.claim (schema_name text NOT NULL, claim_key text NOT NULL,\n"
    "  claim_group text NOT NULL, holder text NOT NULL, backend_pid integer NOT NULL,\n"
    "  expires timestamptz NOT NULL, PRIMARY KEY (schema_name, claim_key))",
};

void lockSchemas(PgConnection &conn)
{
    conn.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLock));
}

void installLocked(PgConnection &conn)
{
    for (const char *sql : kProgramObjects)
        conn.executeRaw(QString::fromUtf8(sql));
    conn.executeRaw(QStringLiteral("CREATE OR REPLACE FUNCTION tarix.data_changed() RETURNS trigger "
                                   "LANGUAGE plpgsql AS $body$%1$body$").arg(QString::fromUtf8(kDataChangedBody)));
}

} // namespace

// Whether every object of the program schema is there as this build makes it: a login with
// the rights on the data only (no CREATE, not the functions' owner) then starts without
// installing anything.
bool programSchemaCurrent(PgConnection &conn)
{
    const PgResult r = conn.exec(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "               WHERE n.nspname = 'tarix' AND p.proname = 'data_changed' AND p.prosrc = $1) "
        "AND EXISTS (SELECT 1 FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace "
        "            WHERE n.nspname = 'tarix' AND c.collname = 'sk') "
        "AND EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
        "            WHERE n.nspname = 'tarix' AND t.typname = 'money_real') "
        "AND to_regclass('tarix.dual') IS NOT NULL AND to_regclass('tarix.dual12') IS NOT NULL "
        "AND to_regclass('tarix.claim') IS NOT NULL"),
        {QString::fromUtf8(kDataChangedBody)});
    const QVariant v = r.value(0, 0);
    return v.toLongLong() != 0 || v.toString() == u"t";
}

void installProgramSchema(PgConnection &conn)
{
    if (programSchemaCurrent(conn))
        return;
    Transaction tr(conn);
    lockSchemas(conn);
    installLocked(conn);
    tr.commit();
}

void createServerSchema(PgConnection &conn, const QString &schema, const QString &ddlText)
{
    const QStringList statements = postgresSchemaDdl(ddlText, schema);
    Transaction tr(conn);
    lockSchemas(conn);
    installLocked(conn);
    if (serverSchemaExists(conn, schema))
        throw DbError(QStringLiteral("Schéma %1 na serveri už existuje").arg(schema));
    conn.executeRaw(QStringLiteral("CREATE SCHEMA %1").arg(schema));
    for (const QString &sql : statements)
        conn.executeRaw(sql);
    installDataVersion(conn, schema);
    tr.commit();
}

void installDataVersion(PgConnection &conn, const QString &schema)
{
    conn.executeRaw(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1._data_version MINVALUE 0 START 1").arg(schema));
    setChangeMarks(conn, schema, Marks::None);
}

int upgradeChangeMarks(PgConnection &conn, const QString &schema)
{
    const int older = conn.exec(tablesWithMarks(Marks::Older), {schema}).rowCount();
    if (older > 0)
        setChangeMarks(conn, schema, Marks::Older);
    return older;
}

int upgradeFillFactors(PgConnection &conn, const QString &schema)
{
    // The tables whose fillfactor is the server's default, with their columns (the row
    // identity not counted, as the table definitions do not declare it).
    const PgResult tables = conn.exec(QStringLiteral(
        "SELECT c.relname, count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'rowid' "
        "WHERE n.nspname = $1 AND c.relkind = 'r' "
        "AND NOT EXISTS (SELECT 1 FROM unnest(c.reloptions) o WHERE o LIKE 'fillfactor=%') "
        "GROUP BY c.relname ORDER BY c.relname"),
        {schema});
    int changed = 0;
    for (int r = 0; r < tables.rowCount(); ++r) {
        const int fillFactor = serverFillFactor(int(tables.value(r, 1).toLongLong()));
        if (fillFactor >= 100)
            continue;
        // Pages added from now on keep the room; the lock taken lets every read and write go on.
        conn.executeRaw(QStringLiteral("ALTER TABLE %1.%2 SET (fillfactor = %3)")
                            .arg(schema, quoteSqlName(tables.value(r, 0).toString()))
                            .arg(fillFactor));
        ++changed;
    }
    return changed;
}

QString tablesAnnouncingChanges()
{
    return QStringLiteral("(%1) UNION (%2)").arg(tablesWithMarks(Marks::Current), tablesWithMarks(Marks::Older));
}

QStringList serverSchemas(PgConnection &conn)
{
    const PgResult r = conn.exec(QStringLiteral(
        "SELECT nspname FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
        "AND nspname NOT IN ('information_schema', 'public', 'tarix') ORDER BY nspname"));
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, 0).toString();
    return out;
}

bool serverSchemaExists(PgConnection &conn, const QString &schema)
{
    return conn.exec(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = $1"), {schema.toLower()})
               .rowCount()
           > 0;
}

} // namespace tarix::db
