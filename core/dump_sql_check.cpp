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

// The statements of a dump's SQL as tokens. Comments go; a function's body (dollar-quoted)
// is one token of its statement; the rows of a COPY are no SQL and are skipped.
std::vector<std::vector<SqlToken>> sqlStatements(const QString &sql)
{
    std::vector<std::vector<SqlToken>> out(1);
    const qsizetype n = sql.size();
    // Words as the server's lexer reads them: every character beyond ASCII belongs to a name
    // (so "rok2007€" is one name, not rok2007 and a sign), blanks and digits are ASCII only,
    // and an unquoted name is lower-cased in its ASCII letters only.
    const auto isBlank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
    };
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto isNameStart = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80;
    };
    const auto isNamePart = [&](QChar c) { return isNameStart(c) || isDigit(c) || c == u'$'; };
    const auto lowerAscii = [](QString name) {
        for (QChar &ch : name)
            if (ch >= u'A' && ch <= u'Z')
                ch = QChar(ch.unicode() + ('a' - 'A'));
        return name;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (isBlank(c)) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            // The server ends a line comment at a CR as well as at an LF.
            while (i < n && sql.at(i) != u'\n' && sql.at(i) != u'\r')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            int depth = 0;
            do {
                if (sql.mid(i, 2) == u"/*") {
                    ++depth;
                    i += 2;
                } else if (sql.mid(i, 2) == u"*/") {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (i < n && depth > 0);
        } else if (c == u'\'' || ((c == u'E' || c == u'e') && i + 1 < n && sql.at(i + 1) == u'\'')) {
            const bool escapes = c != u'\'';
            i += escapes ? 2 : 1;
            QString text;
            while (i < n) {
                const QChar d = sql.at(i);
                if (escapes && d == u'\\' && i + 1 < n) {
                    text += sql.at(i + 1);
                    i += 2;
                } else if (d == u'\'' && i + 1 < n && sql.at(i + 1) == u'\'') {
                    text += d;
                    i += 2;
                } else if (d == u'\'') {
                    ++i;
                    break;
                } else {
                    text += d;
                    ++i;
                }
            }
            out.back().push_back({SqlToken::Text, text});
        } else if ((c == u'U' || c == u'u') && i + 2 < n && sql.at(i + 1) == u'&'
                   && (sql.at(i + 2) == u'"' || sql.at(i + 2) == u'\'')) {
            // A name or text spelt with Unicode escapes: its mark, then the quoted part as
            // written (the server reads the escapes, this reader does not).
            out.back().push_back({SqlToken::Sign, QStringLiteral("U&")});
            i += 2;
        } else if (c == u'"') {
            QString name;
            for (++i; i < n; ++i) {
                if (sql.at(i) == u'"' && i + 1 < n && sql.at(i + 1) == u'"') {
                    name += u'"';
                    ++i;
                } else if (sql.at(i) == u'"') {
                    ++i;
                    break;
                } else {
                    name += sql.at(i);
                }
            }
            out.back().push_back({SqlToken::Name, name});
        } else if (c == u'$' && (i + 1 < n) && (sql.at(i + 1) == u'$' || isNameStart(sql.at(i + 1)))) {
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != u'$' && isNamePart(sql.at(j)))
                ++j;
            if (j < n && sql.at(j) == u'$') {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                const qsizetype stop = end < 0 ? n : end;
                out.back().push_back({SqlToken::Body, sql.mid(j + 1, stop - j - 1)});
                i = end < 0 ? n : end + tag.size();
            } else {
                out.back().push_back({SqlToken::Sign, QString(c)});
                ++i;
            }
        } else if (isNameStart(c)) {
            qsizetype j = i;
            while (j < n && isNamePart(sql.at(j)))
                ++j;
            out.back().push_back({SqlToken::Name, lowerAscii(sql.mid(i, j - i))});
            i = j;
        } else if (isDigit(c)) {
            qsizetype j = i;
            while (j < n && (isNameStart(sql.at(j)) || isDigit(sql.at(j)) || sql.at(j) == u'.'))
                ++j;
            out.back().push_back({SqlToken::Number, sql.mid(i, j - i)});
            i = j;
        } else if (c == u';') {
            ++i;
            const std::vector<SqlToken> &st = out.back();
            // The rows of a COPY follow its statement up to a line "\.".
            if (!st.empty() && st.front().text == u"copy" && st.back().text == u"stdin") {
                const qsizetype end = sql.indexOf(QLatin1String("\n\\.\n"), i);
                i = end < 0 ? n : end + 4;
            }
            out.emplace_back();
        } else {
            out.back().push_back({SqlToken::Sign, QString(c)});
            ++i;
        }
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](const auto &st) { return st.empty(); }), out.end());
    return out;
}

} // namespace

namespace {

// A statement read word by word against the shapes a backup of the program writes.
class Reader {
public:
    Reader(const std::vector<SqlToken> &st, const QString &schema) : m_st(st), m_schema(schema) {}

    bool atEnd() const { return m_at >= m_st.size(); }
    const SqlToken *peek() const { return atEnd() ? nullptr : &m_st[m_at]; }
    const SqlToken &take() { return m_st[m_at++]; }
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
    bool kind(SqlToken::Kind k, QString *text = nullptr)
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
        if (m_at + 2 < m_st.size() && m_st[m_at].kind == SqlToken::Name && m_st[m_at].text == m_schema
            && m_st[m_at + 1].text == u"." && m_st[m_at + 2].kind == SqlToken::Name) {
            m_at += 3;
            return m_st[m_at - 1].text;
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
    const std::vector<SqlToken> &m_st;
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

// Why a statement is not one the program's backup writes; empty when it is. `functions`
// gathers the trigger functions made so far, which a trigger may run.
QString statementProblem(Reader &r, const QString &schema, QSet<QString> &functions)
{
    static const QStringList kSettings{
        QStringLiteral("statement_timeout"), QStringLiteral("lock_timeout"),
        QStringLiteral("idle_in_transaction_session_timeout"), QStringLiteral("transaction_timeout"),
        QStringLiteral("client_encoding"), QStringLiteral("standard_conforming_strings"),
        QStringLiteral("check_function_bodies"), QStringLiteral("xmloption"), QStringLiteral("client_min_messages"),
        QStringLiteral("row_security"), QStringLiteral("default_tablespace"),
        QStringLiteral("default_table_access_method"), QStringLiteral("default_with_oids")};
    // Words through which a table runs an expression (a default, a check, a generated value)
    // or reaches another object.
    static const QStringList kTableExpressions{
        QStringLiteral("default"),  QStringLiteral("check"),   QStringLiteral("generated"), QStringLiteral("references"),
        QStringLiteral("inherits"), QStringLiteral("partition"), QStringLiteral("of"),      QStringLiteral("like"),
        QStringLiteral("exclude"),  QStringLiteral("using"),   QStringLiteral("tablespace"), QStringLiteral("as")};
    const auto end = [&](const QString &what) { return r.atEnd() ? QString() : what; };
    QString text, name;

    if (r.is(u"set")) {
        QString setting;
        if (!r.kind(SqlToken::Name, &setting) || !kSettings.contains(setting))
            return QStringLiteral("nastavenie %1").arg(setting);
        if (!r.isAny({u"=", u"to"}))
            return QStringLiteral("nastavenie %1").arg(setting);
        // A constant: a word, a number or a text.
        while (!r.atEnd())
            if (!r.kind(SqlToken::Text) && !r.kind(SqlToken::Name) && !r.kind(SqlToken::Number) && !r.isAny({u"-", u","}))
                return QStringLiteral("nastavenie %1").arg(setting);
        return {};
    }
    if (r.is(u"select")) {
        // pg_catalog.set_config('search_path', '', false) and pg_catalog.setval('<schema>.<sequence>', n, b).
        QString function, argument;
        if (!r.is(u"pg_catalog") || !r.is(u".") || !r.kind(SqlToken::Name, &function) || !r.is(u"(")
            || !r.kind(SqlToken::Text, &argument) || !r.is(u","))
            return QStringLiteral("príkaz SELECT %1").arg(function);
        if (function == u"set_config" && argument == u"search_path" && r.kind(SqlToken::Text, &text) && text.isEmpty()
            && r.is(u",") && r.is(u"false") && r.is(u")"))
            return end(QStringLiteral("príkaz SELECT set_config"));
        if (function == u"setval"
            && (argument.startsWith(schema + u'.') || argument.startsWith(u'"' + schema + QStringLiteral("\".")))
            && r.kind(SqlToken::Number) && r.is(u",") && r.isAny({u"true", u"false"}) && r.is(u")"))
            return end(QStringLiteral("príkaz SELECT setval"));
        return QStringLiteral("príkaz SELECT %1").arg(function);
    }
    if (r.is(u"comment")) {
        // COMMENT ON SCHEMA s | TABLE s.t | COLUMN s.t.c IS '...'
        bool named = false;
        if (r.is(u"on") && r.is(u"schema"))
            named = r.is(schema);
        else if (r.is(u"table"))
            named = !r.own().isEmpty();
        else if (r.is(u"column"))
            named = !r.own().isEmpty() && r.is(u".") && r.kind(SqlToken::Name);
        if (!named)
            return QStringLiteral("poznámka k objektu mimo schémy %1").arg(schema);
        return r.is(u"is") && (r.kind(SqlToken::Text) || r.is(u"null")) && r.atEnd() ? QString()
                                                                                     : QStringLiteral("príkaz COMMENT");
    }
    if (r.is(u"insert")) {
        // INSERT INTO s.t [(columns)] [OVERRIDING SYSTEM VALUE] VALUES rows: the rows are
        // values, never calls that would run something.
        if (!r.is(u"into") || (name = r.own()).isEmpty())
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
    if (r.is(u"alter")) {
        if (r.is(u"sequence")) {
            // ALTER SEQUENCE s.q OWNED BY s.t.c
            return !r.own().isEmpty() && r.is(u"owned") && r.is(u"by") && !r.own().isEmpty() && r.is(u".")
                           && r.kind(SqlToken::Name) && r.atEnd()
                       ? QString()
                       : QStringLiteral("príkaz ALTER SEQUENCE");
        }
        if (!r.is(u"table"))
            return QStringLiteral("príkaz ALTER");
        r.is(u"only");
        if ((name = r.own()).isEmpty())
            return QStringLiteral("zmena tabuľky mimo schémy %1").arg(schema);
        // ADD CONSTRAINT n UNIQUE|PRIMARY KEY (columns)
        if (r.is(u"add") && r.is(u"constraint") && r.kind(SqlToken::Name)
            && (r.is(u"unique") || (r.is(u"primary") && r.is(u"key"))) && r.is(u"(") && r.namesUpTo(u",", true)
            && r.atEnd())
            return {};
        // ALTER COLUMN c ADD GENERATED BY DEFAULT AS IDENTITY (sequence options)
        if (r.is(u"alter") && r.is(u"column") && r.kind(SqlToken::Name) && r.is(u"add") && r.is(u"generated")
            && r.is(u"by") && r.is(u"default") && r.is(u"as") && r.is(u"identity") && r.is(u"(")
            && r.namesUpTo(u"-.", true) && r.atEnd())
            return {};
        return QStringLiteral("zmena tabuľky %1 (obmedzenie, predvolená hodnota alebo výraz)").arg(name);
    }
    if (!r.is(u"create"))
        return QStringLiteral("príkaz %1").arg(r.atEnd() ? QString() : r.peek()->text.toUpper());
    if (r.is(u"schema"))
        return r.is(schema) && r.atEnd() ? QString() : QStringLiteral("schéma inú ako %1").arg(schema);
    if (r.is(u"sequence")) {
        // Its options are constants only.
        if ((name = r.own()).isEmpty() || !r.namesUpTo(u"-.", false))
            return QStringLiteral("príkaz CREATE SEQUENCE %1").arg(name);
        return {};
    }
    if (r.is(u"table")) {
        if ((name = r.own()).isEmpty() || !r.is(u"("))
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
            && !(r.is(u"(") && r.is(u"fillfactor") && r.is(u"=") && (r.kind(SqlToken::Text) || r.kind(SqlToken::Number))
                 && r.is(u")")))
            return QStringLiteral("tabuľka %1 s nastavením").arg(name);
        return depth == 0 ? end(QStringLiteral("tabuľka %1 s nastavením").arg(name)) : QStringLiteral("príkaz CREATE TABLE");
    }
    if (r.is(u"unique") || r.is(u"index")) {
        // [UNIQUE] INDEX "n" ON [ONLY] s.t USING btree (columns [COLLATE c] [ASC|DESC] ...):
        // columns only, no expression.
        r.is(u"index");
        if (!r.kind(SqlToken::Name) || !r.is(u"on"))
            return QStringLiteral("príkaz CREATE INDEX");
        r.is(u"only");
        if ((name = r.own()).isEmpty() || !r.is(u"using") || !r.is(u"btree") || !r.is(u"(") || !r.namesUpTo(u",.", true)
            || !r.atEnd())
            return QStringLiteral("index tabuľky %1 s výrazom").arg(name);
        return {};
    }
    if (r.is(u"function")) {
        // s.f() RETURNS trigger LANGUAGE plpgsql AS $$body$$, the body the program writes.
        QString body;
        if ((name = r.own()).isEmpty() || !r.is(u"(") || !r.is(u")") || !r.is(u"returns") || !r.is(u"trigger")
            || !r.is(u"language") || !r.is(u"plpgsql") || !r.is(u"as") || !r.kind(SqlToken::Body, &body) || !r.atEnd()
            || !programFunction(schema, name, body))
            return QStringLiteral("funkcia %1.%2").arg(schema, name);
        functions.insert(name);
        return {};
    }
    if (r.is(u"trigger")) {
        // n BEFORE|AFTER events ON s.t FOR EACH ROW|STATEMENT [WHEN (change mark)] EXECUTE
        // FUNCTION f(), f the program's own.
        QString trigger;
        if (!r.kind(SqlToken::Name, &trigger) || !r.isAny({u"before", u"after"}))
            return QStringLiteral("spúšťač %1").arg(trigger);
        while (!r.atEnd() && !r.is(u"on"))
            if (!r.kind(SqlToken::Name) && !r.is(u","))
                return QStringLiteral("spúšťač %1").arg(trigger);
        if ((name = r.own()).isEmpty() || !r.is(u"for"))
            return QStringLiteral("spúšťač %1 mimo schémy %2").arg(trigger, schema);
        r.is(u"each");
        if (!r.isAny({u"row", u"statement"}) || (r.is(u"when") && !(r.is(u"(") && changeMarkCondition(r))))
            return QStringLiteral("spúšťač %1 tabuľky %2 s podmienkou").arg(trigger, name);
        QString function;
        if (r.is(u"execute") && r.isAny({u"function", u"procedure"})) {
            if (r.is(QString::fromLatin1(db::kProgramSchema)) && r.is(u".") && r.is(u"data_changed"))
                function = QStringLiteral("data_changed");
            else if (const QString own = r.own(); functions.contains(own))
                function = own;
        }
        if (function.isEmpty() || !r.is(u"(") || !r.is(u")") || !r.atEnd())
            return QStringLiteral("spúšťač %1 tabuľky %2 s funkciou").arg(trigger, name);
        return {};
    }
    return QStringLiteral("príkaz CREATE %1").arg(r.atEnd() ? QString() : r.peek()->text.toUpper());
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
