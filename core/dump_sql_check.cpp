#include "core/dump_sql_check.h"

#include "platform/db/pg_schema.h"
#include "platform/db/sql_dialect.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

namespace tarix::core {

namespace {

// A word of SQL text: a name (unquoted ones in lower case), a string's contents, a number, a
// sign, or a dollar-quoted body as written.
struct SqlToken {
    enum Kind { Name, Text, Number, Sign, Body } kind;
    QString text;
};

// Words as the server's lexer reads them: every character beyond ASCII belongs to a name
// (so "rok2007€" is one name, not rok2007 and a sign), blanks and digits are ASCII only,
// and an unquoted name is lower-cased in its ASCII letters only.
bool isSqlBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}
bool isSqlDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isSqlNameStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80;
}
bool isSqlNamePart(QChar c) { return isSqlNameStart(c) || isSqlDigit(c) || c == u'$'; }
QString lowerAscii(QString name)
{
    for (QChar &ch : name)
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + ('a' - 'A'));
    return name;
}

// Reads a dump's SQL into statements of tokens, one word at a time.
class SqlLexer {
public:
    explicit SqlLexer(const QString &sql) : m_sql(sql), m_n(sql.size()) {}

    std::vector<std::vector<SqlToken>> statements()
    {
        while (m_i < m_n)
            readWord();
        m_out.erase(std::remove_if(m_out.begin(), m_out.end(), [](const auto &st) { return st.empty(); }),
                    m_out.end());
        return std::move(m_out);
    }

private:
    QChar at(qsizetype i) const { return m_sql.at(i); }
    bool nextIs(QChar c) const { return m_i + 1 < m_n && at(m_i + 1) == c; }
    void add(SqlToken::Kind kind, const QString &text) { m_out.back().push_back({kind, text}); }

    void readWord()
    {
        const QChar c = at(m_i);
        if (isSqlBlank(c))
            ++m_i;
        else if (c == u'-' && nextIs(u'-'))
            skipLineComment();
        else if (c == u'/' && nextIs(u'*'))
            skipBlockComment();
        else if (c == u'\'' || ((c == u'E' || c == u'e') && nextIs(u'\'')))
            readText(c != u'\'');
        else if ((c == u'U' || c == u'u') && m_i + 2 < m_n && at(m_i + 1) == u'&'
                 && (at(m_i + 2) == u'"' || at(m_i + 2) == u'\'')) {
            // A name or text spelt with Unicode escapes: its mark, then the quoted part as
            // written (the server reads the escapes, this reader does not).
            add(SqlToken::Sign, QStringLiteral("U&"));
            m_i += 2;
        } else if (c == u'"')
            readQuotedName();
        else if (c == u'$' && m_i + 1 < m_n && (at(m_i + 1) == u'$' || isSqlNameStart(at(m_i + 1))))
            readDollar();
        else if (isSqlNameStart(c))
            readName();
        else if (isSqlDigit(c))
            readNumber();
        else if (c == u';')
            endStatement();
        else {
            add(SqlToken::Sign, QString(c));
            ++m_i;
        }
    }

    // The server ends a line comment at a CR as well as at an LF.
    void skipLineComment()
    {
        while (m_i < m_n && at(m_i) != u'\n' && at(m_i) != u'\r')
            ++m_i;
    }

    // Block comments nest.
    void skipBlockComment()
    {
        int depth = 0;
        do {
            if (m_sql.mid(m_i, 2) == u"/*") {
                ++depth;
                m_i += 2;
            } else if (m_sql.mid(m_i, 2) == u"*/") {
                --depth;
                m_i += 2;
            } else {
                ++m_i;
            }
        } while (m_i < m_n && depth > 0);
    }

    // '...' with doubled quotes; E'...' with backslash escapes too.
    void readText(bool escapes)
    {
        m_i += escapes ? 2 : 1;
        QString text;
        while (m_i < m_n) {
            const QChar d = at(m_i);
            if (escapes && d == u'\\' && m_i + 1 < m_n) {
                text += at(m_i + 1);
                m_i += 2;
            } else if (d == u'\'' && nextIs(u'\'')) {
                text += d;
                m_i += 2;
            } else if (d == u'\'') {
                ++m_i;
                break;
            } else {
                text += d;
                ++m_i;
            }
        }
        add(SqlToken::Text, text);
    }

    void readQuotedName()
    {
        QString name;
        for (++m_i; m_i < m_n; ++m_i) {
            if (at(m_i) == u'"' && nextIs(u'"')) {
                name += u'"';
                ++m_i;
            } else if (at(m_i) == u'"') {
                ++m_i;
                break;
            } else {
                name += at(m_i);
            }
        }
        add(SqlToken::Name, name);
    }

    // A dollar-quoted body ($$...$$ or $tag$...$tag$) as one token; a lone "$" is a sign.
    void readDollar()
    {
        qsizetype j = m_i + 1;
        while (j < m_n && at(j) != u'$' && isSqlNamePart(at(j)))
            ++j;
        if (j < m_n && at(j) == u'$') {
            const QString tag = m_sql.mid(m_i, j - m_i + 1);
            const qsizetype end = m_sql.indexOf(tag, j + 1);
            const qsizetype stop = end < 0 ? m_n : end;
            add(SqlToken::Body, m_sql.mid(j + 1, stop - j - 1));
            m_i = end < 0 ? m_n : end + tag.size();
        } else {
            add(SqlToken::Sign, QString(at(m_i)));
            ++m_i;
        }
    }

    void readName()
    {
        qsizetype j = m_i;
        while (j < m_n && isSqlNamePart(at(j)))
            ++j;
        add(SqlToken::Name, lowerAscii(m_sql.mid(m_i, j - m_i)));
        m_i = j;
    }

    void readNumber()
    {
        qsizetype j = m_i;
        while (j < m_n && (isSqlNameStart(at(j)) || isSqlDigit(at(j)) || at(j) == u'.'))
            ++j;
        add(SqlToken::Number, m_sql.mid(m_i, j - m_i));
        m_i = j;
    }

    // The rows of a COPY follow its statement up to a line "\.".
    void endStatement()
    {
        ++m_i;
        const std::vector<SqlToken> &st = m_out.back();
        if (!st.empty() && st.front().text == u"copy" && st.back().text == u"stdin") {
            const qsizetype end = m_sql.indexOf(QLatin1String("\n\\.\n"), m_i);
            m_i = end < 0 ? m_n : end + 4;
        }
        m_out.emplace_back();
    }

    const QString &m_sql;
    qsizetype m_n;
    qsizetype m_i = 0;
    std::vector<std::vector<SqlToken>> m_out = std::vector<std::vector<SqlToken>>(1);
};

// The statements of a dump's SQL as tokens. Comments go; a function's body (dollar-quoted)
// is one token of its statement; the rows of a COPY are no SQL and are skipped.
std::vector<std::vector<SqlToken>> sqlStatements(const QString &sql) { return SqlLexer(sql).statements(); }

} // namespace

namespace {

// A statement read word by word against the shapes a backup of the program writes.
class Reader {
public:
    Reader(const std::vector<SqlToken> &st, const QString &schema) : m_tokens(st), m_schema(schema) {}

    bool atEnd() const { return m_at >= m_tokens.size(); }
    const SqlToken *peek() const { return atEnd() ? nullptr : &m_tokens[m_at]; }
    const SqlToken &take() { return m_tokens[m_at++]; }
    // Takes the next word when it is `what` (a name or a sign).
    bool is(QStringView what)
    {
        const SqlToken *t = peek();
        if (!t || (t->kind != SqlToken::Name && t->kind != SqlToken::Sign) || t->text != what)
            return false;
        ++m_at;
        return true;
    }
    bool isAny(std::initializer_list<QStringView> words)
    {
        for (QStringView w : words)
            if (is(w))
                return true;
        return false;
    }
    bool accept(SqlToken::Kind k, QString *text = nullptr)
    {
        const SqlToken *t = peek();
        if (!t || t->kind != k)
            return false;
        if (text)
            *text = t->text;
        ++m_at;
        return true;
    }
    // "<schema>.<name>" of the schema restored: the name, empty when the words are not that.
    QString own()
    {
        if (m_at + 2 < m_tokens.size() && m_tokens[m_at].kind == SqlToken::Name && m_tokens[m_at].text == m_schema
            && m_tokens[m_at + 1].text == u"." && m_tokens[m_at + 2].kind == SqlToken::Name) {
            m_at += 3;
            return m_tokens[m_at - 1].text;
        }
        return {};
    }
    // Names and the signs `signs` up to the end or the closing parenthesis (taken).
    bool namesUpTo(QStringView signs, bool closing)
    {
        while (const SqlToken *t = peek()) {
            if (closing && t->kind == SqlToken::Sign && t->text == u")") {
                ++m_at;
                return true;
            }
            const bool ok = t->kind == SqlToken::Name || t->kind == SqlToken::Number
                            || (t->kind == SqlToken::Sign && signs.contains(t->text));
            if (!ok)
                return false;
            ++m_at;
        }
        return !closing;
    }

private:
    const std::vector<SqlToken> &m_tokens;
    const QString &m_schema;
    size_t m_at = 0;
};

// Whether the function is one the program gives a table of the schema, body and all: the
// function that fills an AUTOINC_INT field, or the one that keeps a rowid key.
bool programFunction(const QString &schema, const QString &name, const QString &body)
{
    static const QRegularExpression keyField(QStringLiteral("^\\nBEGIN\\n  IF NEW\\.(\\w+) IS NULL THEN\\n"));
    const QString column = keyField.match(body).captured(1);
    if (column.isEmpty())
        return false;
    const QString autoinc = QStringLiteral("_autoinc_");
    if (name.startsWith(autoinc) && name.endsWith(u'_' + column) && name.size() > autoinc.size() + column.size() + 1) {
        const QString table = name.mid(autoinc.size(), name.size() - autoinc.size() - column.size() - 1);
        return body == db::autoIncrementBody(schema, table, column);
    }
    return name.startsWith(QLatin1String("_rowid_")) && body == db::rowidKeyBody(column);
}

// The condition of the program's change marks: whether the table has marked its change in
// this transaction (pg_schema.cpp), as the server writes it back. Its words only: no call
// but these, nothing else named.
bool changeMarkCondition(Reader &r)
{
    static const QStringList names{QStringLiteral("coalesce"), QStringLiteral("current_setting"),
                                   QStringLiteral("new"),      QStringLiteral("old"),
                                   QStringLiteral("tableoid"), QStringLiteral("text"),
                                   QStringLiteral("true")};
    int depth = 1;
    while (!r.atEnd()) {
        const SqlToken &w = r.take();
        if (w.kind == SqlToken::Sign && w.text == u"(")
            ++depth;
        else if (w.kind == SqlToken::Sign && w.text == u")") {
            if (--depth == 0)
                return true;
        } else if (w.kind == SqlToken::Name ? !names.contains(w.text)
                   : w.kind == SqlToken::Text ? w.text != u"tarix.changed_" && !w.text.isEmpty()
                   : w.kind == SqlToken::Sign ? !QStringLiteral(":|=,.").contains(w.text)
                                              : true)
            return false;
    }
    return false;
}

// The answer when the statement has words left over: `what`; none when it ended.
QString unlessAtEnd(const Reader &r, const QString &what) { return r.atEnd() ? QString() : what; }

// SET <setting> = <constant>, for the settings a dump starts with.
QString setProblem(Reader &r)
{
    static const QStringList kSettings{
        QStringLiteral("statement_timeout"), QStringLiteral("lock_timeout"),
        QStringLiteral("idle_in_transaction_session_timeout"), QStringLiteral("transaction_timeout"),
        QStringLiteral("client_encoding"), QStringLiteral("standard_conforming_strings"),
        QStringLiteral("check_function_bodies"), QStringLiteral("xmloption"), QStringLiteral("client_min_messages"),
        QStringLiteral("row_security"), QStringLiteral("default_tablespace"),
        QStringLiteral("default_table_access_method"), QStringLiteral("default_with_oids")};
    QString setting;
    if (!r.accept(SqlToken::Name, &setting) || !kSettings.contains(setting))
        return QStringLiteral("nastavenie %1").arg(setting);
    if (!r.isAny({u"=", u"to"}))
        return QStringLiteral("nastavenie %1").arg(setting);
    // A constant: a word, a number or a text.
    while (!r.atEnd())
        if (!r.accept(SqlToken::Text) && !r.accept(SqlToken::Name) && !r.accept(SqlToken::Number) && !r.isAny({u"-", u","}))
            return QStringLiteral("nastavenie %1").arg(setting);
    return {};
}

// pg_catalog.set_config('search_path', '', false) and pg_catalog.setval('<schema>.<sequence>', n, b).
QString selectProblem(Reader &r, const QString &schema)
{
    QString function, argument, text;
    if (!r.is(u"pg_catalog") || !r.is(u".") || !r.accept(SqlToken::Name, &function) || !r.is(u"(")
        || !r.accept(SqlToken::Text, &argument) || !r.is(u","))
        return QStringLiteral("príkaz SELECT %1").arg(function);
    if (function == u"set_config" && argument == u"search_path" && r.accept(SqlToken::Text, &text) && text.isEmpty()
        && r.is(u",") && r.is(u"false") && r.is(u")"))
        return unlessAtEnd(r, QStringLiteral("príkaz SELECT set_config"));
    if (function == u"setval"
        && (argument.startsWith(schema + u'.') || argument.startsWith(u'"' + schema + QStringLiteral("\".")))
        && r.accept(SqlToken::Number) && r.is(u",") && r.isAny({u"true", u"false"}) && r.is(u")"))
        return unlessAtEnd(r, QStringLiteral("príkaz SELECT setval"));
    return QStringLiteral("príkaz SELECT %1").arg(function);
}

// COMMENT ON SCHEMA s | TABLE s.t | COLUMN s.t.c IS '...'
QString commentProblem(Reader &r, const QString &schema)
{
    bool named = false;
    if (r.is(u"on") && r.is(u"schema"))
        named = r.is(schema);
    else if (r.is(u"table"))
        named = !r.own().isEmpty();
    else if (r.is(u"column"))
        named = !r.own().isEmpty() && r.is(u".") && r.accept(SqlToken::Name);
    if (!named)
        return QStringLiteral("poznámka k objektu mimo schémy %1").arg(schema);
    return r.is(u"is") && (r.accept(SqlToken::Text) || r.is(u"null")) && r.atEnd() ? QString()
                                                                                 : QStringLiteral("príkaz COMMENT");
}

// INSERT INTO s.t [(columns)] [OVERRIDING SYSTEM VALUE] VALUES rows: the rows are values,
// never calls that would run something.
QString insertProblem(Reader &r, const QString &schema)
{
    const QString name = r.is(u"into") ? r.own() : QString();
    if (name.isEmpty())
        return QStringLiteral("vkladanie mimo schémy %1").arg(schema);
    if (r.is(u"(") && !r.namesUpTo(u",", true))
        return QStringLiteral("vkladanie do tabuľky %1").arg(name);
    if (r.is(u"overriding") && !(r.is(u"system") && r.is(u"value")))
        return QStringLiteral("vkladanie do tabuľky %1").arg(name);
    if (!r.is(u"values"))
        return QStringLiteral("vkladanie do tabuľky %1 inak ako hodnotami").arg(name);
    while (const SqlToken *t = r.peek()) {
        const bool value = t->kind == SqlToken::Text || t->kind == SqlToken::Number
                           || (t->kind == SqlToken::Sign && QStringLiteral("(),-+").contains(t->text))
                           || (t->kind == SqlToken::Name
                               && (t->text == u"null" || t->text == u"true" || t->text == u"false"));
        if (!value)
            return QStringLiteral("vkladaný riadok s výrazom (%1)").arg(t->text);
        r.take();
    }
    return {};
}

// ALTER SEQUENCE s.q OWNED BY s.t.c; ALTER TABLE [ONLY] s.t with a key or an identity.
QString alterProblem(Reader &r, const QString &schema)
{
    if (r.is(u"sequence")) {
        return !r.own().isEmpty() && r.is(u"owned") && r.is(u"by") && !r.own().isEmpty() && r.is(u".")
                       && r.accept(SqlToken::Name) && r.atEnd()
                   ? QString()
                   : QStringLiteral("príkaz ALTER SEQUENCE");
    }
    if (!r.is(u"table"))
        return QStringLiteral("príkaz ALTER");
    r.is(u"only");
    const QString name = r.own();
    if (name.isEmpty())
        return QStringLiteral("zmena tabuľky mimo schémy %1").arg(schema);
    // ADD CONSTRAINT n UNIQUE|PRIMARY KEY (columns)
    if (r.is(u"add") && r.is(u"constraint") && r.accept(SqlToken::Name)
        && (r.is(u"unique") || (r.is(u"primary") && r.is(u"key"))) && r.is(u"(") && r.namesUpTo(u",", true)
        && r.atEnd())
        return {};
    // ALTER COLUMN c ADD GENERATED BY DEFAULT AS IDENTITY (sequence options)
    if (r.is(u"alter") && r.is(u"column") && r.accept(SqlToken::Name) && r.is(u"add") && r.is(u"generated")
        && r.is(u"by") && r.is(u"default") && r.is(u"as") && r.is(u"identity") && r.is(u"(")
        && r.namesUpTo(u"-.", true) && r.atEnd())
        return {};
    return QStringLiteral("zmena tabuľky %1 (obmedzenie, predvolená hodnota alebo výraz)").arg(name);
}

// CREATE TABLE s.t (columns) [WITH (fillfactor=n)]: no expression in its columns.
QString createTableProblem(Reader &r, const QString &schema)
{
    // Words through which a table runs an expression (a default, a check, a generated value)
    // or reaches another object.
    static const QStringList kTableExpressions{
        QStringLiteral("default"),  QStringLiteral("check"),   QStringLiteral("generated"), QStringLiteral("references"),
        QStringLiteral("inherits"), QStringLiteral("partition"), QStringLiteral("of"),      QStringLiteral("like"),
        QStringLiteral("exclude"),  QStringLiteral("using"),   QStringLiteral("tablespace"), QStringLiteral("as")};
    const QString name = r.own();
    if (name.isEmpty() || !r.is(u"("))
        return QStringLiteral("tabuľka mimo schémy %1").arg(schema);
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        const SqlToken &t = r.take();
        if (t.kind == SqlToken::Sign && t.text == u"(")
            ++depth;
        else if (t.kind == SqlToken::Sign && t.text == u")")
            --depth;
        else if (t.kind == SqlToken::Body || (t.kind == SqlToken::Name && kTableExpressions.contains(t.text)))
            return QStringLiteral("tabuľka %1 s výrazom (%2)").arg(name, t.text.left(20));
    }
    // WITH (fillfactor='50')
    if (r.is(u"with")
        && !(r.is(u"(") && r.is(u"fillfactor") && r.is(u"=") && (r.accept(SqlToken::Text) || r.accept(SqlToken::Number))
             && r.is(u")")))
        return QStringLiteral("tabuľka %1 s nastavením").arg(name);
    return depth == 0 ? unlessAtEnd(r, QStringLiteral("tabuľka %1 s nastavením").arg(name))
                      : QStringLiteral("príkaz CREATE TABLE");
}

// [UNIQUE] INDEX "n" ON [ONLY] s.t USING btree (columns [COLLATE c] [ASC|DESC] ...): columns
// only, no expression.
QString createIndexProblem(Reader &r)
{
    r.is(u"index");
    if (!r.accept(SqlToken::Name) || !r.is(u"on"))
        return QStringLiteral("príkaz CREATE INDEX");
    r.is(u"only");
    const QString name = r.own();
    if (name.isEmpty() || !r.is(u"using") || !r.is(u"btree") || !r.is(u"(") || !r.namesUpTo(u",.", true)
        || !r.atEnd())
        return QStringLiteral("index tabuľky %1 s výrazom").arg(name);
    return {};
}

// s.f() RETURNS trigger LANGUAGE plpgsql AS $$body$$, the body the program writes.
QString createFunctionProblem(Reader &r, const QString &schema, QSet<QString> &functions)
{
    QString body;
    const QString name = r.own();
    if (name.isEmpty() || !r.is(u"(") || !r.is(u")") || !r.is(u"returns") || !r.is(u"trigger")
        || !r.is(u"language") || !r.is(u"plpgsql") || !r.is(u"as") || !r.accept(SqlToken::Body, &body) || !r.atEnd()
        || !programFunction(schema, name, body))
        return QStringLiteral("funkcia %1.%2").arg(schema, name);
    functions.insert(name);
    return {};
}

// The function a trigger runs: the program's data_changed or one made earlier in the dump;
// empty for any other.
QString triggerFunction(Reader &r, const QSet<QString> &functions)
{
    if (!r.is(u"execute") || !r.isAny({u"function", u"procedure"}))
        return {};
    if (r.is(QString::fromLatin1(db::kProgramSchema)) && r.is(u".") && r.is(u"data_changed"))
        return QStringLiteral("data_changed");
    const QString own = r.own();
    return functions.contains(own) ? own : QString();
}

// n BEFORE|AFTER events ON s.t FOR EACH ROW|STATEMENT [WHEN (change mark)] EXECUTE
// FUNCTION f(), f the program's own.
QString createTriggerProblem(Reader &r, const QString &schema, const QSet<QString> &functions)
{
    QString trigger;
    if (!r.accept(SqlToken::Name, &trigger) || !r.isAny({u"before", u"after"}))
        return QStringLiteral("spúšťač %1").arg(trigger);
    while (!r.atEnd() && !r.is(u"on"))
        if (!r.accept(SqlToken::Name) && !r.is(u","))
            return QStringLiteral("spúšťač %1").arg(trigger);
    const QString name = r.own();
    if (name.isEmpty() || !r.is(u"for"))
        return QStringLiteral("spúšťač %1 mimo schémy %2").arg(trigger, schema);
    r.is(u"each");
    if (!r.isAny({u"row", u"statement"}) || (r.is(u"when") && !(r.is(u"(") && changeMarkCondition(r))))
        return QStringLiteral("spúšťač %1 tabuľky %2 s podmienkou").arg(trigger, name);
    const QString function = triggerFunction(r, functions);
    if (function.isEmpty() || !r.is(u"(") || !r.is(u")") || !r.atEnd())
        return QStringLiteral("spúšťač %1 tabuľky %2 s funkciou").arg(trigger, name);
    return {};
}

// CREATE SCHEMA, SEQUENCE, TABLE, INDEX, FUNCTION or TRIGGER as the program's backup writes them.
QString createProblem(Reader &r, const QString &schema, QSet<QString> &functions)
{
    if (r.is(u"schema"))
        return r.is(schema) && r.atEnd() ? QString() : QStringLiteral("schéma inú ako %1").arg(schema);
    if (r.is(u"sequence")) {
        // Its options are constants only.
        const QString name = r.own();
        if (name.isEmpty() || !r.namesUpTo(u"-.", false))
            return QStringLiteral("príkaz CREATE SEQUENCE %1").arg(name);
        return {};
    }
    if (r.is(u"table"))
        return createTableProblem(r, schema);
    if (r.is(u"unique") || r.is(u"index"))
        return createIndexProblem(r);
    if (r.is(u"function"))
        return createFunctionProblem(r, schema, functions);
    if (r.is(u"trigger"))
        return createTriggerProblem(r, schema, functions);
    return QStringLiteral("príkaz CREATE %1").arg(r.atEnd() ? QString() : r.peek()->text.toUpper());
}

// Why a statement is not one the program's backup writes; empty when it is. `functions`
// gathers the trigger functions made so far, which a trigger may run.
QString statementProblem(Reader &r, const QString &schema, QSet<QString> &functions)
{
    if (r.is(u"set"))
        return setProblem(r);
    if (r.is(u"select"))
        return selectProblem(r, schema);
    if (r.is(u"comment"))
        return commentProblem(r, schema);
    if (r.is(u"insert"))
        return insertProblem(r, schema);
    if (r.is(u"alter"))
        return alterProblem(r, schema);
    if (!r.is(u"create"))
        return QStringLiteral("príkaz %1").arg(r.atEnd() ? QString() : r.peek()->text.toUpper());
    return createProblem(r, schema, functions);
}

} // namespace

QString restoreSqlProblem(const QString &sql, const QString &schema, const QStringList &otherSchemas)
{
    static const QStringList kProgramObjects{QStringLiteral("money_real"), QStringLiteral("logical"),
                                             QStringLiteral("autoinc_int"), QStringLiteral("sk"),
                                             QStringLiteral("data_changed")};
    const auto foreign = [&](const QString &name) {
        return name != schema && name != u"pg_catalog"
               && (otherSchemas.contains(name) || name == QLatin1String(db::kProgramSchema) || name == u"public"
                   || name == u"information_schema" || name.startsWith(QLatin1String("pg_")));
    };
    QSet<QString> functions;
    for (const std::vector<SqlToken> &st : sqlStatements(sql)) {
        // The program's backup never writes Unicode escapes; behind them any name may hide.
        for (const SqlToken &t : st)
            if (t.kind == SqlToken::Sign && t.text == u"U&")
                return QStringLiteral("názov alebo text zapísaný kódmi znakov (U&)");
        // Names of other schemas.
        for (size_t k = 0; k + 2 < st.size(); ++k)
            if (st[k].kind == SqlToken::Name && st[k + 1].text == u"." && st[k + 2].kind == SqlToken::Name
                && foreign(st[k].text)
                && !(st[k].text == QLatin1String(db::kProgramSchema) && kProgramObjects.contains(st[k + 2].text)))
                return QStringLiteral("odkaz na inú schému (%1.%2)").arg(st[k].text, st[k + 2].text);
        Reader r(st, schema);
        if (const QString problem = statementProblem(r, schema, functions); !problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace tarix::core
