#pragma once
// What the files of the SQL dialect share: the tokens a text is read into and a string
// literal as SQL writes it. Only the dialect's own files include this.
#include <QString>
#include <vector>

namespace tarix::db::detail {

enum class TokenType { Space, Comment, String, Quoted, Identifier, Param, Number, Punct };

struct Token {
    TokenType type;
    QString text;
};

// The tokens of a text: blanks, comments, quoted texts (their bodies, doubled quotes
// undone), names, :parameters (lower case, without the colon), numbers and single
// characters. Throws DbError on an unterminated string.
std::vector<Token> tokenize(const QString &s);

// A text as a single-quoted SQL literal.
QString quoteLiteral(const QString &s);

} // namespace tarix::db::detail
