// The SQL dialect's reading of a text into tokens, and the small helpers every part of it
// and its callers use: quoting, splitting a script into statements, a table's stored name.
#include "platform/db/sql_dialect.h"

#include "platform/db/db_error.h"
#include "platform/db/sql_dialect_internal.h"

namespace tarix::db {

using namespace detail;

namespace {

// A name starts with a letter, any Unicode letter, or an underscore; digits and '$' may only
// follow, so ":a$1" is one parameter but ":1" is not.
bool identifierStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identifierPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The end of the run from j on whose characters pass the test.
template <typename Test>
qsizetype runEnd(const QString &s, qsizetype j, Test test)
{
    while (j < s.size() && test(s[j]))
        ++j;
    return j;
}

// The body of the quoted text whose quote stands at i (a doubled quote stands for itself),
// and where the text ends.
qsizetype readQuoted(const QString &s, qsizetype i, QString &body)
{
    // Only the character that opened the text closes it, so a double quote inside '...' is plain
    // text. For 'it''s', the loop adds i and t, then one quote for the doubled pair, then s, and
    // returns the index just past the closing quote.
    const QChar quote = s[i];
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    for (;;) {
        // Reaching the end without a lone closing quote throws; tokenize raises no other error.
        if (j >= n)
            throw DbError(QStringLiteral("Neukončený reťazec v príkaze SQL: %1").arg(s));
        if (s[j] != quote) {
            body += s[j++];
            continue;
        }
        if (j + 1 < n && s[j + 1] == quote) {
            body += quote;
            j += 2;
            continue;
        }
        return j + 1;
    }
}

// The token that starts at i, and where it ends.
qsizetype readToken(const QString &s, qsizetype i, Token &t)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    const qsizetype j = i + 1;
    // At the end of the text, next is a null QChar, which matches none of the two-character
    // openers below.
    const QChar next = j < n ? s[j] : QChar();
    qsizetype end = j;
    if (c.isSpace()) {
        end = runEnd(s, j, [](QChar x) { return x.isSpace(); });
        t = {TokenType::Space, s.mid(i, end - i)};
    } else if (c == u'-' && next == u'-') {
        // A line comment stops before the newline, so the newline becomes the next Space token.
        end = runEnd(s, j, [](QChar x) { return x != u'\n'; });
        t = {TokenType::Comment, s.mid(i, end - i)};
    } else if (c == u'/' && next == u'*') {
        const qsizetype close = s.indexOf(QStringLiteral("*/"), j + 1);
        end = close < 0 ? n : close + 2;
        t = {TokenType::Comment, s.mid(i, end - i)};
    } else if (c == u'\'' || c == u'"') {
        QString body;
        end = readQuoted(s, i, body);
        t = {c == u'"' ? TokenType::Quoted : TokenType::String, body};
    } else if (c == u'[' || c == u'`') {
        const QChar close = c == u'[' ? u']' : u'`';
        // Bracketed and backticked names keep their brackets and come out as Identifier. An
        // unclosed one ends at the end of the text, and qMin keeps end at n.
        end = qMin(n, runEnd(s, j, [close](QChar x) { return x != close; }) + 1);
        t = {TokenType::Identifier, s.mid(i, end - i)};
    } else if (c == u':' && j < n && identifierStart(next)) {
        end = runEnd(s, j, identifierPart);
        // The colon is dropped and the name lowered, so :Name and :name are one parameter.
        t = {TokenType::Param, s.mid(i + 1, end - i - 1).toLower()};
    } else if (identifierStart(c)) {
        end = runEnd(s, j, identifierPart);
        t = {TokenType::Identifier, s.mid(i, end - i)};
    } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
        // Letters and dots continue a number, so 1e5, 0x1F and 1.2.3 are each one Number token; a
        // sign before it is a separate Punct.
        end = runEnd(s, j, [](QChar x) { return x.isLetterOrNumber() || x == u'.'; });
        t = {TokenType::Number, s.mid(i, end - i)};
    } else {
        t = {TokenType::Punct, QString(c)};
    }
    return end;
}

} // namespace

std::vector<Token> detail::tokenize(const QString &s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    while (i < s.size()) {
        // Each readToken call moves at least one character forward, so the loop always ends.
        Token t{TokenType::Punct, {}};
        i = readToken(s, i, t);
        out.push_back(std::move(t));
    }
    return out;
}

// Only single quotes are doubled; a backslash is left as it stands.
QString detail::quoteLiteral(const QString &s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

// The name is always quoted, even a plain lower-case one, so the server keeps its case exactly.
QString quoteSqlName(const QString &name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QStringList splitSqlStatements(const QString &script)
{
    QStringList out;
    QString current;
    bool significant = false;
    int depth = 0;
    for (const Token &t : tokenize(script)) {
        switch (t.type) {
        case TokenType::Comment: continue;
        case TokenType::String: current += quoteLiteral(t.text); break;
        case TokenType::Quoted: current += quoteSqlName(t.text); break;
        case TokenType::Param: current += u':' + t.text; break;
        default: current += t.text; break;
        }
        // Blanks stay in the text but neither end a statement nor make it significant, so a script
        // of only blanks and comments gives no statements.
        if (t.type == TokenType::Space)
            continue;
        if (t.type == TokenType::Punct && t.text == u"(")
            ++depth;
        else if (t.type == TokenType::Punct && t.text == u")")
            --depth;
        else if (depth == 0 && t.type == TokenType::Punct && t.text == u";") {
            // The ';' has already been appended above and is chopped here, so "a; b" gives "a" and
            // "b".
            current.chop(1);
            if (significant)
                out << current.trimmed();
            current.clear();
            significant = false;
            continue;
        }
        significant = true;
    }
    // A last statement without a ';' is still kept.
    if (significant)
        out << current.trimmed();
    return out;
}

QString normalizeTableName(const QString &name)
{
    QString t = name.trimmed();
    const int slash = int(qMax(t.lastIndexOf(u'/'), t.lastIndexOf(u'\\')));
    if (slash >= 0)
        t = t.mid(slash + 1);
    if (t.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        t.chop(3);
    return t.toLower();
}

} // namespace tarix::db
