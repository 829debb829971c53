#include "core/dump_sql_check.h"

#include "platform/db/pg_schema.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/sql_reading.h"

#include <QRegularExpression>
#include <QSet>

#include <deque>

namespace tarix::core {

namespace {

// A word of SQL text: a name (unquoted ones in lower case), a string's contents, a number, a
// sign, or a dollar-quoted body as written.
struct SqlToken {
    enum Kind { Name, Text, Number, Sign, Body } kind = Sign;
    QString text;
};

// Words as the server's lexer reads them, byte by byte of the UTF-8 text: every byte beyond
// ASCII belongs to a name (so "rok2007€" is one name, not rok2007 and a sign), blanks and
// digits are ASCII only, and an unquoted name is lower-cased in its ASCII letters only.
bool isSqlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isSqlDigit(char c) { return c >= '0' && c <= '9'; }
bool isSqlNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool isSqlNamePart(char c) { return isSqlNameStart(c) || isSqlDigit(c) || c == '$'; }
QString lowerAscii(QString name)
{
    for (QChar &ch : name)
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + ('a' - 'A'));
    return name;
}

// Where the text is no UTF-8 without NUL, as the program's backup writes it: the server
// would read another text (a NUL ends what libpq sends), so the check could not read it as
// the server does. -1 when it is.
qsizetype notUtf8At(const QByteArray &sql)
{
    const auto *b = reinterpret_cast<const unsigned char *>(sql.constData());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c == 0)
            return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The sequence's length and the range of its second byte (no overlong forms, no
        // surrogates, nothing beyond U+10FFFF).
        int len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return i;
        if (i + len > n || b[i + 1] < lo || b[i + 1] > hi)
            return i;
        for (int k = 2; k < len; ++k)
            if (b[i + k] < 0x80 || b[i + k] > 0xBF)
                return i;
        i += len;
    }
    return -1;
}

// Reads a dump's SQL a word at a time, statement by statement: the words of one statement
// are handed out until its end, then those of the next. Only the word being read is held.
class SqlLexer {
public:
    explicit SqlLexer(const QByteArray &sql) : m_sql(sql), m_n(sql.size()) {}

    // Whether text is left (perhaps only blanks and comments).
    bool more() const { return m_i < m_n; }

    // The statement's next word; false at its end (its semicolon taken) or the text's.
    bool next(SqlToken &t)
    {
        while (m_i < m_n) {
            const char c = at(m_i);
            if (c == ';') {
                endStatement();
                return false;
            }
            if (readWord(t)) {
                if (m_words++ == 0)
                    m_first = t.text;
                m_last = t.text;
                return true;
            }
        }
        m_words = 0;
        return false;
    }

private:
    char at(qsizetype i) const { return m_sql.at(i); }
    bool nextIs(char c) const { return m_i + 1 < m_n && at(m_i + 1) == c; }
    QString textOf(qsizetype from, qsizetype to) const { return QString::fromUtf8(m_sql.constData() + from, to - from); }
    static bool word(SqlToken &t, SqlToken::Kind kind, QString text)
    {
        t.kind = kind;
        t.text = std::move(text);
        return true;
    }

    // Reads what stands at the position: true with a word, false for blanks and comments.
    bool readWord(SqlToken &t)
    {
        const char c = at(m_i);
        if (isSqlBlank(c)) {
            ++m_i;
            return false;
        }
        if (c == '-' && nextIs('-'))
            return skipLineComment();
        if (c == '/' && nextIs('*'))
            return skipBlockComment();
        if (c == '\'' || ((c == 'E' || c == 'e') && nextIs('\'')))
            return readText(t, c != '\'');
        if ((c == 'U' || c == 'u') && m_i + 2 < m_n && at(m_i + 1) == '&' && (at(m_i + 2) == '"' || at(m_i + 2) == '\'')) {
            // A name or text spelt with Unicode escapes: its mark, then the quoted part as
            // written (the server reads the escapes, this reader does not).
            m_i += 2;
            return word(t, SqlToken::Sign, QStringLiteral("U&"));
        }
        if (c == '"')
            return readQuotedName(t);
        if (c == '$' && m_i + 1 < m_n && (at(m_i + 1) == '$' || isSqlNameStart(at(m_i + 1))))
            return readDollar(t);
        if (isSqlNameStart(c))
            return readName(t);
        if (isSqlDigit(c))
            return readNumber(t);
        ++m_i;
        return word(t, SqlToken::Sign, QString(QLatin1Char(c)));
    }

    // The server ends a line comment at a CR as well as at an LF.
    bool skipLineComment()
    {
        while (m_i < m_n && at(m_i) != '\n' && at(m_i) != '\r')
            ++m_i;
        return false;
    }

    // Block comments nest.
    bool skipBlockComment()
    {
        int depth = 0;
        do {
            if (at(m_i) == '/' && nextIs('*')) {
                ++depth;
                m_i += 2;
            } else if (at(m_i) == '*' && nextIs('/')) {
                --depth;
                m_i += 2;
            } else {
                ++m_i;
            }
        } while (m_i < m_n && depth > 0);
        return false;
    }

    // '...' with doubled quotes; E'...' with backslash escapes too.
    bool readText(SqlToken &t, bool escapes)
    {
        m_i += escapes ? 2 : 1;
        QByteArray text;
        while (m_i < m_n) {
            const char d = at(m_i);
            if (escapes && d == '\\' && m_i + 1 < m_n) {
                text += at(m_i + 1);
                m_i += 2;
            } else if (d == '\'' && nextIs('\'')) {
                text += d;
                m_i += 2;
            } else if (d == '\'') {
                ++m_i;
                break;
            } else {
                text += d;
                ++m_i;
            }
        }
        return word(t, SqlToken::Text, QString::fromUtf8(text));
    }

    bool readQuotedName(SqlToken &t)
    {
        QByteArray name;
        for (++m_i; m_i < m_n; ++m_i) {
            if (at(m_i) == '"' && nextIs('"')) {
                name += '"';
                ++m_i;
            } else if (at(m_i) == '"') {
                ++m_i;
                break;
            } else {
                name += at(m_i);
            }
        }
        return word(t, SqlToken::Name, QString::fromUtf8(name));
    }

    // A dollar-quoted body ($$...$$ or $tag$...$tag$) as one word; a lone "$" is a sign.
    bool readDollar(SqlToken &t)
    {
        qsizetype j = m_i + 1;
        while (j < m_n && at(j) != '$' && isSqlNamePart(at(j)))
            ++j;
        if (j < m_n && at(j) == '$') {
            const QByteArrayView tag(m_sql.constData() + m_i, j - m_i + 1);
            const qsizetype end = QByteArrayView(m_sql).indexOf(tag, j + 1);
            const qsizetype stop = end < 0 ? m_n : end;
            const qsizetype from = j + 1;
            m_i = end < 0 ? m_n : end + tag.size();
            return word(t, SqlToken::Body, textOf(from, stop));
        }
        ++m_i;
        return word(t, SqlToken::Sign, QStringLiteral("$"));
    }

    bool readName(SqlToken &t)
    {
        qsizetype j = m_i;
        while (j < m_n && isSqlNamePart(at(j)))
            ++j;
        const qsizetype from = m_i;
        m_i = j;
        return word(t, SqlToken::Name, lowerAscii(textOf(from, j)));
    }

    bool readNumber(SqlToken &t)
    {
        qsizetype j = m_i;
        while (j < m_n && (isSqlNameStart(at(j)) || isSqlDigit(at(j)) || at(j) == '.'))
            ++j;
        const qsizetype from = m_i;
        m_i = j;
        return word(t, SqlToken::Number, textOf(from, j));
    }

    // The rows of a COPY follow its statement up to a line "\.".
    void endStatement()
    {
        ++m_i;
        if (m_words > 0 && m_first == u"copy" && m_last == u"stdin") {
            const qsizetype end = QByteArrayView(m_sql).indexOf(QByteArrayView("\n\\.\n"), m_i);
            m_i = end < 0 ? m_n : end + 4;
        }
        m_words = 0;
    }

    const QByteArray &m_sql;
    qsizetype m_n;
    qsizetype m_i = 0;
    qsizetype m_words = 0; // of the statement being read
    QString m_first, m_last;
};

// What a statement names beyond the schema restored, seen word by word as the words are
// read (also those after the point where the statement's shape was refused).
class ReachScan {
public:
    ReachScan(const QString &schema, const QStringList &otherSchemas) : m_schema(schema), m_others(otherSchemas) {}

    void see(const SqlToken &t)
    {
        // The program's backup never writes Unicode escapes; behind them any name may hide.
        if (t.kind == SqlToken::Sign && t.text == u"U&")
            m_unicode = true;
        if (m_reach.isEmpty() && m_seen >= 2 && m_before2.kind == SqlToken::Name && m_before1.text == u"."
            && t.kind == SqlToken::Name && foreign(m_before2.text)
            && !(m_before2.text == QLatin1String(db::kProgramSchema) && programObject(t.text)))
            m_reach = QStringLiteral("odkaz na inú schému (%1.%2)").arg(m_before2.text, t.text);
        m_before2 = std::move(m_before1);
        m_before1 = t;
        ++m_seen;
    }
    // Why the statement may not run for what it names; empty when it may.
    QString problem() const
    {
        return m_unicode ? QStringLiteral("názov alebo text zapísaný kódmi znakov (U&)") : m_reach;
    }

private:
    bool foreign(const QString &name) const
    {
        return name != m_schema && name != u"pg_catalog"
               && (m_others.contains(name) || name == QLatin1String(db::kProgramSchema) || name == u"public"
                   || name == u"information_schema" || name.startsWith(QLatin1String("pg_")));
    }
    static bool programObject(const QString &name)
    {
        static const QStringList kProgramObjects{QStringLiteral("money_real"), QStringLiteral("logical"),
                                                 QStringLiteral("autoinc_int"), QStringLiteral("sk"),
                                                 QStringLiteral("data_changed")};
        return kProgramObjects.contains(name);
    }

    const QString &m_schema;
    const QStringList &m_others;
    SqlToken m_before2, m_before1;
    qsizetype m_seen = 0;
    bool m_unicode = false;
    QString m_reach;
};

} // namespace

namespace {

// A statement read word by word against the shapes a backup of the program writes. Words are
// taken from the lexer as they are looked at, a few ahead at most; each passes the scan of
// what the statement names.
class Reader {
public:
    Reader(SqlLexer &lexer, ReachScan &scan, const QString &schema) : m_lexer(lexer), m_scan(scan), m_schema(schema) {}

    const SqlToken *peek(size_t ahead = 0)
    {
        while (m_ahead.size() <= ahead && !m_ended) {
            SqlToken t;
            if (!m_lexer.next(t)) {
                m_ended = true;
                break;
            }
            m_scan.see(t);
            m_ahead.push_back(std::move(t));
        }
        return ahead < m_ahead.size() ? &m_ahead[ahead] : nullptr;
    }
    bool atEnd() { return !peek(); }
    SqlToken take()
    {
        peek();
        SqlToken t = std::move(m_ahead.front());
        m_ahead.pop_front();
        return t;
    }
    // Reads the statement to its end (the scan sees the rest of its words).
    void finish()
    {
        m_ahead.clear();
        while (peek())
            m_ahead.clear();
    }
    // Takes the next word when it is `what` (a name or a sign).
    bool is(QStringView what)
    {
        const SqlToken *t = peek();
        if (!t || (t->kind != SqlToken::Name && t->kind != SqlToken::Sign) || t->text != what)
            return false;
        take();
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
        take();
        return true;
    }
    // "<schema>.<name>" of the schema restored: the name, empty when the words are not that.
    QString own()
    {
        const SqlToken *name = peek(2);
        if (name && m_ahead[0].kind == SqlToken::Name && m_ahead[0].text == m_schema && m_ahead[1].text == u"."
            && name->kind == SqlToken::Name) {
            take();
            take();
            return take().text;
        }
        return {};
    }
    // Names and the signs `signs` up to the end or the closing parenthesis (taken).
    bool namesUpTo(QStringView signs, bool closing)
    {
        while (const SqlToken *t = peek()) {
            if (closing && t->kind == SqlToken::Sign && t->text == u")") {
                take();
                return true;
            }
            const bool ok = t->kind == SqlToken::Name || t->kind == SqlToken::Number
                            || (t->kind == SqlToken::Sign && signs.contains(t->text));
            if (!ok)
                return false;
            take();
        }
        return !closing;
    }

private:
    SqlLexer &m_lexer;
    ReachScan &m_scan;
    const QString &m_schema;
    std::deque<SqlToken> m_ahead;
    bool m_ended = false;
};

// Whether the function is one the program gives a table of the schema, body and all: the
// function that fills an AUTOINC_INT field, or the one that keeps a rowid key.
// Its name is the program's: "_autoinc_<table>_<column>" or "_rowid_<table>", the table
// and the column of the program's characters only (any other would be written into the
// body's SQL as it stands).
bool programFunction(const QString &schema, const QString &name, const QString &body)
{
    static const QRegularExpression keyField(QStringLiteral("^\\nBEGIN\\n  IF NEW\\.(\\w+) IS NULL THEN\\n"));
    const QString column = keyField.match(body).captured(1);
    if (!db::isPlainSqlName(column))
        return false;
    const QString autoinc = QStringLiteral("_autoinc_");
    if (name.startsWith(autoinc) && name.endsWith(u'_' + column) && name.size() > autoinc.size() + column.size() + 1) {
        const QString table = name.mid(autoinc.size(), name.size() - autoinc.size() - column.size() - 1);
        return db::isPlainSqlName(table) && body == db::autoIncrementBody(schema, table, column);
    }
    const QString rowid = QStringLiteral("_rowid_");
    return name.startsWith(rowid) && db::isPlainSqlName(name.mid(rowid.size())) && body == db::rowidKeyBody(column);
}

// Whether a trigger function of the program belongs to the table: its name is the table's.
bool functionOfTable(const QString &function, const QString &table)
{
    return function == u"data_changed" || function.startsWith(QStringLiteral("_autoinc_") + table + u'_')
           || function == QStringLiteral("_rowid_") + table;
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
        const SqlToken w = r.take();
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
QString unlessAtEnd(Reader &r, const QString &what) { return r.atEnd() ? QString() : what; }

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
    // One that changes how the server reads the text after it: only the value the check reads
    // the text by.
    for (const db::SqlReadingSetting &s : db::kSqlReadingSettings)
        if (setting == QLatin1String(s.name)) {
            QString value;
            if (!(r.accept(SqlToken::Text, &value) || r.accept(SqlToken::Name, &value))
                || value.compare(QLatin1String(s.value), Qt::CaseInsensitive) != 0 || !r.atEnd())
                return QStringLiteral("nastavenie %1 inak ako %2").arg(setting, QLatin1String(s.value));
            return {};
        }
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
        const SqlToken t = r.take();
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
    if (function.isEmpty() || !functionOfTable(function, name) || !r.is(u"(") || !r.is(u")") || !r.atEnd())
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

SessionSettings programSessionSettings()
{
    SessionSettings settings;
    for (const db::SqlReadingSetting &s : db::kSqlReadingSettings)
        settings.insert(QString::fromLatin1(s.name), QString::fromLatin1(s.value));
    return settings;
}

QString sessionReadingProblem(const SessionSettings &session)
{
    for (const db::SqlReadingSetting &s : db::kSqlReadingSettings) {
        const QString name = QString::fromLatin1(s.name);
        const QString value = session.value(name);
        if (value.compare(QLatin1String(s.value), Qt::CaseInsensitive) != 0)
            return QStringLiteral("spojenie so serverom má nastavenie %1 = %2, obnova beží len s hodnotou %3")
                .arg(name, value.isEmpty() ? QStringLiteral("(neznáme)") : value, QLatin1String(s.value));
    }
    return {};
}

QString restoreSqlProblem(const QByteArray &sql, const QString &schema, const QStringList &otherSchemas,
                          const SessionSettings &session)
{
    if (const QString problem = sessionReadingProblem(session); !problem.isEmpty())
        return problem;
    if (const qsizetype at = notUtf8At(sql); at >= 0)
        return QStringLiteral("bajt %1 na pozícii %2, ktorý nie je textom v kódovaní UTF-8")
            .arg(static_cast<unsigned char>(sql.at(at)), 2, 16, QLatin1Char('0'))
            .arg(at);
    QSet<QString> functions;
    SqlLexer lexer(sql);
    while (lexer.more()) {
        ReachScan scan(schema, otherSchemas);
        Reader r(lexer, scan, schema);
        if (r.atEnd())
            continue;
        const QString problem = statementProblem(r, schema, functions);
        // What the statement names weighs more than its shape: read to its end first.
        r.finish();
        if (const QString reach = scan.problem(); !reach.isEmpty())
            return reach;
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace tarix::core
