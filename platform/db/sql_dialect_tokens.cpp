// The SQL dialect's reading of a text into tokens, and the small helpers every part of it
// and its callers use: quoting, splitting a script into statements, a table's stored name.
#include "platform/db/sql_dialect.h"

#include "platform/db/db_error.h"
#include "platform/db/sql_dialect_internal.h"

namespace tarix::db {

using namespace detail;

namespace {

bool identifierStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identifierPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

} // namespace

std::vector<Token> detail::tokenize(const QString &s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            out.push_back({TokenType::Space, s.mid(i, j - i)});
        } else if (c == u'-' && j < n && s[j] == u'-') {
            while (j < n && s[j] != u'\n')
                ++j;
            out.push_back({TokenType::Comment, s.mid(i, j - i)});
        } else if (c == u'/' && j < n && s[j] == u'*') {
            qsizetype e = s.indexOf(QStringLiteral("*/"), j + 1);
            j = e < 0 ? n : e + 2;
            out.push_back({TokenType::Comment, s.mid(i, j - i)});
        } else if (c == u'\'' || c == u'"') {
            // Quoted text; a doubled quote stands for itself.
            QString body;
            for (;;) {
                if (j >= n)
                    throw DbError(QStringLiteral("Neukončený reťazec v príkaze SQL: %1").arg(s));
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        body += c;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                body += s[j++];
            }
            out.push_back({c == u'"' ? TokenType::Quoted : TokenType::String, body});
        } else if (c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? u']' : u'`';
            while (j < n && s[j] != close)
                ++j;
            j = qMin(n, j + 1);
            out.push_back({TokenType::Identifier, s.mid(i, j - i)});
        } else if (c == u':' && j < n && identifierStart(s[j])) {
            while (j < n && identifierPart(s[j]))
                ++j;
            out.push_back({TokenType::Param, s.mid(i + 1, j - i - 1).toLower()});
        } else if (identifierStart(c)) {
            while (j < n && identifierPart(s[j]))
                ++j;
            out.push_back({TokenType::Identifier, s.mid(i, j - i)});
        } else if (c.isDigit() || (c == u'.' && j < n && s[j].isDigit())) {
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'.'))
                ++j;
            out.push_back({TokenType::Number, s.mid(i, j - i)});
        } else {
            out.push_back({TokenType::Punct, QString(c)});
        }
        i = j;
    }
    return out;
}

QString detail::quoteLiteral(const QString &s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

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
        if (t.type == TokenType::Space)
            continue;
        if (t.type == TokenType::Punct && t.text == u"(")
            ++depth;
        else if (t.type == TokenType::Punct && t.text == u")")
            --depth;
        else if (depth == 0 && t.type == TokenType::Punct && t.text == u";") {
            current.chop(1);
            if (significant)
                out << current.trimmed();
            current.clear();
            significant = false;
            continue;
        }
        significant = true;
    }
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
