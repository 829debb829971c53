// The table definitions (data/schema) translated into statements that make the same tables
// in one schema of the server: types as the program schema's domains, the key as a unique
// constraint, SQLite's row identity as a column, autoincrement and rowid keys as triggers.
#include "platform/db/sql_dialect.h"

#include "platform/db/db_error.h"
#include "platform/db/sql_dialect_internal.h"

#include <QHash>
#include <QRegularExpression>
#include <vector>

namespace tarix::db {

using namespace detail;

namespace {

// The significant tokens of one DDL statement (no blanks, no comments).
using Tokens = std::vector<Token>;

std::vector<Tokens> ddlStatements(const QString &text)
{
    std::vector<Tokens> out(1);
    int depth = 0;
    for (const Token &t : tokenize(text)) {
        if (t.type == TokenType::Space || t.type == TokenType::Comment)
            continue;
        if (t.type == TokenType::Punct && t.text == u"(")
            ++depth;
        else if (t.type == TokenType::Punct && t.text == u")")
            --depth;
        if (depth == 0 && t.type == TokenType::Punct && t.text == u";") {
            if (!out.back().empty())
                out.emplace_back();
            continue;
        }
        out.back().push_back(t);
    }
    if (out.back().empty())
        out.pop_back();
    return out;
}

bool isWord(const Token &t, const char16_t *word)
{
    return t.type == TokenType::Identifier && t.text.compare(QStringView(word), Qt::CaseInsensitive) == 0;
}

// Tokens written back as server text (names lower case, literals single-quoted).
QString joinTokens(const Tokens &toks, size_t from, size_t to)
{
    QString out;
    for (size_t i = from; i < to && i < toks.size(); ++i) {
        const Token &t = toks[i];
        QString piece;
        switch (t.type) {
        case TokenType::Identifier: piece = t.text.toLower(); break;
        case TokenType::String: piece = quoteLiteral(t.text); break;
        case TokenType::Quoted: piece = quoteSqlName(t.text); break;
        case TokenType::Param: piece = u':' + t.text; break;
        default: piece = t.text; break;
        }
        const bool glue = out.isEmpty() || out.back() == u'(' || out.back() == u'.' || piece == u")"
                          || piece == u"," || piece == u"." || piece == u"(";
        if (!glue)
            out += u' ';
        out += piece;
    }
    return out;
}

// The server's type of a declared column type (see data/schema/README.md).
QString serverType(const QString &declared, const QString &where)
{
    const QString d = declared.toUpper();
    if (d.startsWith(u"VARCHAR") || d.startsWith(u"CHAR"))
        return declared.toLower();
    if (d == u"SMALLINT")
        return QStringLiteral("smallint");
    if (d == u"INTEGER" || d == u"INT")
        return QStringLiteral("bigint");
    if (d == u"AUTOINC_INT")
        return QStringLiteral("tarix.autoinc_int");
    if (d == u"FLOAT" || d == u"REAL" || d == u"DOUBLE" || d == u"NUMERIC")
        return QStringLiteral("double precision");
    if (d == u"MONEY_REAL")
        return QStringLiteral("tarix.money_real");
    if (d == u"LOGICAL")
        return QStringLiteral("tarix.logical");
    if (d == u"DATE")
        return QStringLiteral("date");
    if (d == u"TIME")
        return QStringLiteral("time(0)");
    if (d == u"TIMESTAMP")
        return QStringLiteral("timestamp(0)");
    if (d == u"MEMO_TEXT" || d == u"TEXT")
        return QStringLiteral("text");
    if (d == u"BLOB")
        return QStringLiteral("bytea");
    throw DbError(QStringLiteral("Neznámy typ stĺpca %1 v definícii %2").arg(declared, where));
}

// The function the trigger of an AUTOINC_INT field runs, written as its CREATE statement.
QString triggerFunction(const QString &name, const QString &body)
{
    return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$%2$body$").arg(name, body);
}

// The sequence, function and trigger that fill an AUTOINC_INT field.
QStringList autoIncrement(const QString &schema, const QString &table, const QString &column)
{
    const QString name = QStringLiteral("%1.\"_autoinc_%2_%3\"").arg(schema, table, column);
    return {
        QStringLiteral("CREATE SEQUENCE %1 MINVALUE 0 START 1").arg(name),
        triggerFunction(name, autoIncrementBody(schema, table, column)),
        QStringLiteral("CREATE TRIGGER \"_autoinc_%1_%2\" BEFORE INSERT ON %3.%1 FOR EACH ROW EXECUTE FUNCTION %4()")
            .arg(table, column, schema, name),
    };
}

QStringList rowidKey(const QString &schema, const QString &table, const QString &column)
{
    const QString function = QStringLiteral("%1.\"_rowid_%2\"").arg(schema, table);
    return {
        triggerFunction(function, rowidKeyBody(column)),
        QStringLiteral("CREATE TRIGGER \"_rowid\" BEFORE INSERT OR UPDATE ON %1.%2 FOR EACH ROW EXECUTE FUNCTION %3()")
            .arg(schema, table, function),
    };
}

// A CREATE TABLE being written for the server, item by item.
struct TableBuild {
    const Tokens &t;
    QString schema;
    QString table;
    QStringList items, autoIncs, names;
    QStringList keyColumns;             // lower case
    QHash<QString, QString> declaredOf; // column -> declared type

    void addKey(const QString &columns)
    {
        // SQLite lets key fields stay blank (and rows with a blank key field never clash),
        // as the program's tables need; a unique constraint keeps that, a primary key would not.
        if (!keyColumns.isEmpty())
            throw DbError(QStringLiteral("Tabuľka %1 má viac primárnych kľúčov").arg(table));
        items << QStringLiteral("CONSTRAINT \"%1_key\" UNIQUE %2").arg(table, columns);
    }
};

// The end of the item that starts at i: the next comma outside brackets, or the end.
size_t itemEnd(const Tokens &t, size_t i, size_t end)
{
    int depth = 0;
    size_t j = i;
    while (j < end && !(depth == 0 && t[j].type == TokenType::Punct && t[j].text == u",")) {
        if (t[j].text == u"(" && t[j].type == TokenType::Punct)
            ++depth;
        else if (t[j].text == u")" && t[j].type == TokenType::Punct)
            --depth;
        ++j;
    }
    return j;
}

// PRIMARY KEY (columns) from i to j.
void addKeyClause(TableBuild &b, size_t i, size_t j)
{
    b.addKey(joinTokens(b.t, i + 2, j));
    for (size_t k = i + 2; k < j; ++k)
        if (b.t[k].type == TokenType::Identifier || b.t[k].type == TokenType::Quoted)
            b.keyColumns << b.t[k].text.toLower();
}

// The declared type at k with its "(n)", if any; k moves past it.
QString declaredType(const Tokens &t, size_t &k, size_t j)
{
    QString declared = k < j ? t[k].text : QString();
    ++k;
    if (k < j && t[k].text == u"(") {
        while (k < j && t[k].text != u")")
            declared += t[k++].text;
        declared += QStringLiteral(")");
        ++k;
    }
    return declared;
}

// The column's clauses from k to j: NOT NULL and the like as written, COLLATE SK as the
// program's collation. Returns whether the column is the key of its own (PRIMARY KEY).
bool columnClauses(const TableBuild &b, size_t k, size_t j, QString &item, bool &collated)
{
    const Tokens &t = b.t;
    bool keyOfItsOwn = false;
    for (; k < j; ++k) {
        if (isWord(t[k], u"PRIMARY") && k + 1 < j && isWord(t[k + 1], u"KEY")) {
            // "name INTEGER PRIMARY KEY": the key as a constraint, as for a key clause.
            keyOfItsOwn = true;
            ++k;
        } else if (isWord(t[k], u"COLLATE") && k + 1 < j) {
            if (t[k + 1].text.compare(u"SK", Qt::CaseInsensitive) != 0)
                throw DbError(QStringLiteral("Neznáme triedenie %1 v definícii %2").arg(t[k + 1].text, b.table));
            item += QStringLiteral(" COLLATE tarix.sk");
            collated = true;
            ++k;
        } else {
            item += u' ' + joinTokens(t, k, k + 1).toUpper();
        }
    }
    return keyOfItsOwn;
}

// name TYPE [(n)] [NOT NULL] [COLLATE SK] from i to j.
void addColumn(TableBuild &b, size_t i, size_t j)
{
    const Tokens &t = b.t;
    const QString column = t[i].text.toLower();
    // The field's name as declared, which the server folds to lower case, is kept
    // in the column's comment for the dataset layer.
    if (t[i].text != column)
        b.names << QStringLiteral("COMMENT ON COLUMN %1.%2.%3 IS %4").arg(b.schema, b.table, column, quoteLiteral(t[i].text));
    size_t k = i + 1;
    const QString declared = declaredType(t, k, j);
    const QString type = serverType(declared, b.table + u'.' + column);
    QString item = column + u' ' + type;
    b.declaredOf.insert(column, declared);
    if (declared.compare(u"AUTOINC_INT", Qt::CaseInsensitive) == 0)
        b.autoIncs << column;
    bool collated = false;
    const bool keyOfItsOwn = columnClauses(b, k, j, item, collated);
    // Other texts compare binary, as SQLite's BINARY, whatever the database's locale.
    if (!collated && (type.startsWith(u"varchar") || type.startsWith(u"char") || type == u"text"))
        item += QStringLiteral(" COLLATE \"C\"");
    b.items << item;
    if (keyOfItsOwn) {
        b.addKey(u'(' + column + u')');
        b.keyColumns << column;
    }
}

// The statements of the table: the table, the declared names, the automatic numbers and the
// rowid that follows the key.
QStringList tableStatements(TableBuild &b)
{
    // SQLite's row identity, which live queries and exact saves use: the key field itself
    // when it is the rowid.
    const bool rowidIsKey = b.keyColumns.size() == 1
                            && b.declaredOf.value(b.keyColumns.front()).compare(u"INTEGER", Qt::CaseInsensitive) == 0;
    b.items << (rowidIsKey ? QStringLiteral("rowid bigint PRIMARY KEY")
                           : QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    const int fillFactor = serverFillFactor(int(b.declaredOf.size()));
    QStringList out{QStringLiteral("CREATE TABLE %1.%2 (\n    %3\n)%4")
                        .arg(b.schema, b.table, b.items.join(QStringLiteral(",\n    ")),
                             fillFactor < 100 ? QStringLiteral(" WITH (fillfactor = %1)").arg(fillFactor) : QString())};
    if (!b.names.isEmpty())
        out << b.names.join(QStringLiteral(";\n"));
    for (const QString &c : b.autoIncs)
        out << autoIncrement(b.schema, b.table, c);
    if (rowidIsKey)
        out << rowidKey(b.schema, b.table, b.keyColumns.front());
    return out;
}

QStringList createTable(const Tokens &t, const QString &schema)
{
    // CREATE TABLE name ( item, item, ... )
    if (t.size() < 5 || t[2].type != TokenType::Identifier || t[3].text != u"(" || t.back().text != u")")
        throw DbError(QStringLiteral("Nečitateľná definícia tabuľky: %1").arg(joinTokens(t, 0, t.size())));
    TableBuild b{t, schema, normalizeTableName(t[2].text), {}, {}, {}, {}, {}};
    const size_t end = t.size() - 1;
    for (size_t i = 4; i < end;) {
        const size_t j = itemEnd(t, i, end);
        if (isWord(t[i], u"PRIMARY") && i + 2 < j && isWord(t[i + 1], u"KEY"))
            addKeyClause(b, i, j);
        else
            addColumn(b, i, j);
        i = j + 1;
    }
    return tableStatements(b);
}

QString createIndex(const Tokens &t, const QString &schema)
{
    // CREATE [UNIQUE] INDEX "Table.NAME" ON table (columns)
    size_t i = 1;
    const bool unique = isWord(t[i], u"UNIQUE");
    if (unique)
        ++i;
    if (i + 3 >= t.size() || !isWord(t[i], u"INDEX") || !isWord(t[i + 2], u"ON"))
        throw DbError(QStringLiteral("Nečitateľná definícia indexu: %1").arg(joinTokens(t, 0, t.size())));
    const QString name = t[i + 1].text;
    const QString table = normalizeTableName(t[i + 3].text);
    return QStringLiteral("CREATE %1INDEX \"%2\" ON %3.%4 %5")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), QString(name).replace(u'"', QStringLiteral("\"\"")),
             schema, table, joinTokens(t, i + 4, t.size()));
}

QString insertRows(const Tokens &t, const QString &schema)
{
    // INSERT INTO table ...
    if (t.size() < 4 || !isWord(t[1], u"INTO"))
        throw DbError(QStringLiteral("Nečitateľný príkaz: %1").arg(joinTokens(t, 0, t.size())));
    return QStringLiteral("INSERT INTO %1.%2 %3")
        .arg(schema, normalizeTableName(t[2].text), joinTokens(t, 3, t.size()));
}

} // namespace

bool isPlainSqlName(const QString &name)
{
    static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return plainName.match(name).hasMatch();
}

QString autoIncrementBody(const QString &schema, const QString &table, const QString &column)
{
    // The sequence's name quoted whole: the body names it once as SQL, not only in a text.
    const QString name = schema + u'.' + quoteSqlName(QStringLiteral("_autoinc_%1_%2").arg(table, column));
    const QString seqText = quoteLiteral(name);
    return QStringLiteral(
               "\n"
               "BEGIN\n"
               "  IF NEW.%2 IS NULL THEN\n"
               "    NEW.%2 := nextval(%3);\n"
               "  ELSE\n"
               "    PERFORM pg_advisory_xact_lock(%3::regclass::oid::bigint);\n"
               "    PERFORM setval(%3, greatest(NEW.%2, (SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %1)));\n"
               "  END IF;\n"
               "  RETURN NEW;\n"
               "END\n")
        .arg(name, column, seqText);
}

// A single key field declared INTEGER is SQLite's rowid: a value given is kept, a blank one
// gets the largest number plus one. On the server a trigger does the same, under the lock of
// the table's next key (Session::lockForNextKey), and keeps the server's rowid equal to the
// field, so that the field and the row identity stay one value as on SQLite.
QString rowidKeyBody(const QString &column)
{
    return QStringLiteral(
               "\n"
               "BEGIN\n"
               "  IF NEW.%1 IS NULL THEN\n"
               "    PERFORM pg_advisory_xact_lock(hashtext(TG_TABLE_SCHEMA), hashtext(TG_TABLE_NAME));\n"
               "    EXECUTE format('SELECT coalesce(max(%1), 0) + 1 FROM %I.%I', TG_TABLE_SCHEMA, TG_TABLE_NAME)\n"
               "      INTO NEW.%1;\n"
               "  END IF;\n"
               "  NEW.rowid := NEW.%1;\n"
               "  RETURN NEW;\n"
               "END\n")
        .arg(column);
}

int serverFillFactor(int columnCount)
{
    return columnCount > 150 ? 50 : 100;
}

QStringList postgresSchemaDdl(const QString &ddlText, const QString &schema)
{
    if (!isPlainSqlName(schema))
        throw DbError(QStringLiteral("Nepovolený názov schémy %1").arg(schema));
    QStringList out;
    for (const Tokens &t : ddlStatements(ddlText)) {
        if (isWord(t[0], u"CREATE") && t.size() > 1 && isWord(t[1], u"TABLE"))
            out << createTable(t, schema);
        else if (isWord(t[0], u"CREATE") && t.size() > 1 && (isWord(t[1], u"INDEX") || isWord(t[1], u"UNIQUE")))
            out << createIndex(t, schema);
        else if (isWord(t[0], u"INSERT"))
            out << insertRows(t, schema);
        else
            throw DbError(QStringLiteral("Neznámy príkaz v definícii tabuliek: %1").arg(joinTokens(t, 0, t.size())));
    }
    return out;
}

} // namespace tarix::db
