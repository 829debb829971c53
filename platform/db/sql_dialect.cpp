// The rewriter of the program's SQL for either backend (sql_dialect.h): table names
// qualified with their schemas, parameters, blank comparisons, and what only SQLite
// understands said the server's way.
#include "platform/db/sql_dialect.h"

#include "platform/db/db_error.h"
#include "platform/db/sql_dialect_internal.h"

#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace tarix::db {

using namespace detail;

namespace {

// Blank texts are stored as NULL, so a comparison with the empty text ("cislo_u = ''",
// "y.cislo_u <> ''") compares the column's blank-as-empty value instead: the test then
// finds blank fields whichever way they were written. Assignments (SET ... = '') stay.
std::vector<Token> blankComparisons(const std::vector<Token> &in)
{
    auto significant = [&](qsizetype k, int step) {
        while (k >= 0 && k < qsizetype(in.size())
               && (in[size_t(k)].type == TokenType::Space || in[size_t(k)].type == TokenType::Comment))
            k += step;
        return k;
    };
    std::vector<Token> out;
    bool inSet = false;
    for (size_t i = 0; i < in.size(); ++i) {
        const Token &t = in[i];
        if (t.type == TokenType::Identifier) {
            const QString w = t.text.toLower();
            if (w == u"set")
                inSet = true;
            else if (w == u"where" || w == u"from" || w == u"select")
                inSet = false;
        }
        if (inSet || (t.type != TokenType::String && t.type != TokenType::Quoted) || !t.text.isEmpty()) {
            out.push_back(t);
            continue;
        }
        // t is ''; find the operator before it and the column before the operator.
        qsizetype k = significant(qsizetype(i) - 1, -1);
        if (k < 0 || in[size_t(k)].type != TokenType::Punct) {
            out.push_back(t);
            continue;
        }
        QString op = in[size_t(k)].text;
        qsizetype opStart = k;
        if (op == u">" && k > 0 && in[size_t(k - 1)].type == TokenType::Punct
            && (in[size_t(k - 1)].text == u"<"))
            opStart = k - 1, op = QStringLiteral("<>");
        else if (op == u"=" && k > 0 && in[size_t(k - 1)].type == TokenType::Punct
                 && in[size_t(k - 1)].text == u"!")
            opStart = k - 1, op = QStringLiteral("!=");
        if (op != u"=" && op != u"<>" && op != u"!=") {
            out.push_back(t);
            continue;
        }
        qsizetype c = significant(opStart - 1, -1);
        if (c < 0 || in[size_t(c)].type != TokenType::Identifier) {
            out.push_back(t);
            continue;
        }
        qsizetype colStart = c;
        if (c >= 2 && in[size_t(c - 1)].type == TokenType::Punct && in[size_t(c - 1)].text == u"."
            && in[size_t(c - 2)].type == TokenType::Identifier)
            colStart = c - 2;
        // Drop what was copied from the column on, then write the wrapped column.
        const size_t keep = out.size() - (i - size_t(colStart));
        std::vector<Token> tail(out.begin() + qsizetype(keep), out.end());
        out.resize(keep);
        out.push_back({TokenType::Identifier, QStringLiteral("coalesce")});
        out.push_back({TokenType::Punct, QStringLiteral("(")});
        for (qsizetype m = colStart; m <= c; ++m)
            out.push_back(in[size_t(m)]);
        out.push_back({TokenType::Punct, QStringLiteral(",")});
        out.push_back({TokenType::String, QString()});
        out.push_back({TokenType::Punct, QStringLiteral(")")});
        for (size_t m = size_t(c - colStart + 1); m < tail.size(); ++m)
            out.push_back(tail[m]);
        out.push_back(t);
    }
    return out;
}

const QSet<QString> &fromListEnd()
{
    static const QSet<QString> k{QStringLiteral("where"),  QStringLiteral("group"),
                                 QStringLiteral("order"),  QStringLiteral("having"),
                                 QStringLiteral("union"),  QStringLiteral("intersect"),
                                 QStringLiteral("except"), QStringLiteral("limit"),
                                 QStringLiteral("window"), QStringLiteral("set"),
                                 QStringLiteral("values"), QStringLiteral("select"),
                                 QStringLiteral("for"),    QStringLiteral("default")};
    return k;
}

const QSet<QString> &notAnAlias()
{
    // Words that may follow a table name and are not its alias.
    static const QSet<QString> k{
        QStringLiteral("where"),   QStringLiteral("group"),  QStringLiteral("order"),
        QStringLiteral("having"),  QStringLiteral("union"),  QStringLiteral("intersect"),
        QStringLiteral("except"),  QStringLiteral("limit"),  QStringLiteral("window"),
        QStringLiteral("set"),     QStringLiteral("values"), QStringLiteral("select"),
        QStringLiteral("for"),     QStringLiteral("left"),   QStringLiteral("right"),
        QStringLiteral("full"),    QStringLiteral("inner"),  QStringLiteral("outer"),
        QStringLiteral("cross"),   QStringLiteral("natural"), QStringLiteral("join"),
        QStringLiteral("on"),      QStringLiteral("using"),  QStringLiteral("as"),
        QStringLiteral("default"), QStringLiteral("indexed"), QStringLiteral("not")};
    return k;
}

struct Level {
    bool inCast = false;      // inside cast( ... ): the word after "as" is a type
    bool inFromList = false;  // between FROM and the end of its table list
    bool expectTable = false; // the next name is a table
    bool afterTable = false;  // just after a table name (an alias may follow)
    QString wordBefore;       // the word before this level's "(" (lower case)
    // Inside this level's ORDER BY (server target): where the current term's text ends in
    // the output (-1: no term yet), and what the term said of its direction and blanks.
    bool inOrderBy = false;
    qsizetype termEnd = -1;
    bool termDesc = false;
    bool termNulls = false;
};

// Rewrites one text in a single pass over its tokens. What a name is (a table, a table's
// alias, a common table expression) follows from where it stands: the stack holds one Level
// per open parenthesis. Each rewrite of the dialect is a step of its own below.
class Rewriter {
public:
    Rewriter(const QString &text, const SqlRewriteContext &ctx);
    SqlRewrite run();

private:
    // ---- the steps of the dialect ----
    void writeLiteral(const QString &body);
    void writeQuoted(const Token &t);
    void writeAliasTable(const QString &alias, const QString &table);
    QString qualified(const QString &schema, const QString &table) const;
    void writeParameter(const QString &name);
    size_t writeTableName(size_t i);
    size_t writeSchemaTable(size_t i, size_t dot);
    bool isForUpdate(size_t i) const;
    size_t dropForUpdate(size_t i);
    bool isTrailingSemicolon(size_t i) const;
    void dropTrailing();
    void endOrderTerm(size_t i);
    void noteOrderToken(size_t i);
    void finishOrderTerm(Level &lv);

    // ---- position in the statement ----
    void writeWord(size_t i);
    void writePunct(size_t i);
    void leaveTablePosition();
    void noteTable(const QString &qualifiedName);
    Level &level() { return m_stack.back(); }
    size_t nextSignificant(size_t i) const;
    QString schemaOf(const QString &alias) const;
    bool postgres() const { return m_context.target == SqlTarget::Postgres; }
    QString serverWord(size_t i, const QString &lower) const;

    const QString &m_text;
    const SqlRewriteContext &m_context;
    QString m_defaultSchema;
    std::vector<Token> m_tokens;
    SqlRewrite m_r;
    QString m_out;
    std::vector<Level> m_stack{Level{}};
    QSet<QString> m_cteNames;
    QString m_previousWord;         // last word seen (lower case), for "WITH name AS ("
    bool m_firstPending = false; // the first outer table was just written; its alias may follow
};

Rewriter::Rewriter(const QString &text, const SqlRewriteContext &ctx) : m_text(text), m_context(ctx)
{
    if (!ctx.defaultAlias.isEmpty()) {
        m_defaultSchema = schemaOf(ctx.defaultAlias);
        if (m_defaultSchema.isEmpty())
            throw DbError(QStringLiteral("Neznámy alias %1").arg(ctx.defaultAlias));
    }
    m_tokens = blankComparisons(tokenize(text));
}

SqlRewrite Rewriter::run()
{
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        const Token &t = m_tokens[i];
        switch (t.type) {
        case TokenType::Space:
        case TokenType::Comment:
            m_out += t.text;
            continue;
        default:
            break;
        }
        if (postgres())
            endOrderTerm(i);
        const size_t first = i;
        switch (t.type) {
        case TokenType::Space:
        case TokenType::Comment:
            break;
        case TokenType::String:
            writeLiteral(t.text);
            break;
        case TokenType::Quoted:
            writeQuoted(t);
            break;
        case TokenType::Param:
            writeParameter(t.text);
            break;
        case TokenType::Number:
            m_out += t.text;
            leaveTablePosition();
            break;
        case TokenType::Punct:
            writePunct(i);
            break;
        case TokenType::Identifier:
            if (isForUpdate(i))
                i = dropForUpdate(i);
            else if (level().expectTable)
                i = writeTableName(i);
            else
                writeWord(i);
            break;
        }
        if (postgres())
            noteOrderToken(first);
    }
    for (auto lv = m_stack.rbegin(); lv != m_stack.rend(); ++lv)
        finishOrderTerm(*lv);
    dropTrailing();
    m_r.sql = m_out;
    return std::move(m_r);
}

// A string literal, single-quoted for SQLite whichever quote the program used.
void Rewriter::writeLiteral(const QString &body)
{
    m_out += u'\'' + QString(body).replace(u'\'', QStringLiteral("''")) + u'\'';
    leaveTablePosition();
}

// A double-quoted token: ":alias:table" names a table, anything else is a literal.
void Rewriter::writeQuoted(const Token &t)
{
    static const QRegularExpression aliasForm(QStringLiteral("^:([^:]+):(.+)$"));
    const auto m = aliasForm.match(t.text);
    if (m.hasMatch())
        writeAliasTable(m.captured(1), m.captured(2));
    else
        writeLiteral(t.text);
}

// ":alias:table" becomes schema.table, the table named as stored.
void Rewriter::writeAliasTable(const QString &alias, const QString &table)
{
    const QString schema = schemaOf(alias);
    if (schema.isEmpty())
        throw DbError(QStringLiteral("Neznámy alias %1 v príkaze SQL: %2").arg(alias, m_text));
    const QString q = qualified(schema, normalizeTableName(table));
    m_r.tables << q;
    m_out += q;
    Level &lv = level();
    if (lv.expectTable) {
        lv.expectTable = false;
        lv.afterTable = true;
        noteTable(q);
    }
}

// schema.table; dual and dual12 fall back to the built-in one-row and twelve-row tables
// when the schema has none of its own.
QString Rewriter::qualified(const QString &schema, const QString &table) const
{
    if ((table == u"dual" || table == u"dual12") && m_context.hasTable && !m_context.hasTable(schema, table))
        return (postgres() ? QStringLiteral("tarix.") : QStringLiteral("main.")) + table;
    return schema + u'.' + table;
}

// Parameters are set by name without regard to case: written and listed in lower case.
void Rewriter::writeParameter(const QString &name)
{
    qsizetype k = m_r.parameters.indexOf(name);
    if (k < 0) {
        k = m_r.parameters.size();
        m_r.parameters << name;
    }
    if (postgres())
        m_out += u'$' + QString::number(k + 1);
    else
        m_out += u':' + name;
    leaveTablePosition();
}

// The name in a table position: qualified with the default alias's schema unless it names
// a common table expression or no default alias is set. Returns the last token used.
size_t Rewriter::writeTableName(size_t i)
{
    const Token &t = m_tokens[i];
    const QString w = t.text.toLower();
    Level &lv = level();
    lv.expectTable = false;
    lv.afterTable = true;
    m_previousWord = w;
    const size_t next = nextSignificant(i);
    if (next < m_tokens.size() && m_tokens[next].type == TokenType::Punct && m_tokens[next].text == u".")
        return writeSchemaTable(i, next);
    if (!m_defaultSchema.isEmpty() && !m_cteNames.contains(w)) {
        const QString q = qualified(m_defaultSchema, w);
        m_r.tables << q;
        m_out += q;
        noteTable(q);
    } else {
        m_r.tables << w;
        m_out += t.text;
        noteTable(w);
    }
    return i;
}

// "name.table" written out in a table position: a name the context knows as an alias maps to
// its schema, any other stays as written. Returns the last token used (the table's).
size_t Rewriter::writeSchemaTable(size_t i, size_t dot)
{
    const Token &t = m_tokens[i];
    const QString schema = m_context.schemaOf ? m_context.schemaOf(t.text) : QString();
    const QString table = dot + 1 < m_tokens.size() ? m_tokens[dot + 1].text.toLower() : QString();
    if (!schema.isEmpty()) {
        m_out += schema;
        m_r.tables << schema + u'.' + table;
    } else {
        m_out += t.text;
        m_r.tables << t.text.toLower() + u'.' + table;
    }
    noteTable(m_r.tables.back());
    for (size_t m = i + 1; m <= dot + 1 && m < m_tokens.size(); ++m)
        m_out += m_tokens[m].text;
    return dot + 1;
}

// "for update" of the outermost statement.
bool Rewriter::isForUpdate(size_t i) const
{
    if (m_stack.size() != 1 || m_tokens[i].text.toLower() != u"for")
        return false;
    const size_t next = nextSignificant(i);
    return next < m_tokens.size() && m_tokens[next].type == TokenType::Identifier && m_tokens[next].text.toLower() == u"update";
}

// "for update of a, b" up to the statement's end is dropped: the query is live instead, its
// rows written back by rowid. Notes the columns; returns the last token dropped.
size_t Rewriter::dropForUpdate(size_t i)
{
    m_r.forUpdate = true;
    bool afterOf = false;
    size_t e = nextSignificant(i) + 1;
    for (; e < m_tokens.size(); ++e) {
        const Token &u = m_tokens[e];
        if (u.type == TokenType::Punct && u.text == u";")
            break;
        if (u.type != TokenType::Identifier)
            continue;
        if (u.text.toLower() == u"of")
            afterOf = true;
        else if (afterOf)
            m_r.forUpdateColumns << u.text.toLower();
    }
    return e - 1;
}

// A ";" followed by nothing but blanks and comments ends the text and is dropped; of a run of
// semicolons only the last before further text is kept.
bool Rewriter::isTrailingSemicolon(size_t i) const
{
    const size_t next = nextSignificant(i);
    return next >= m_tokens.size() || (m_tokens[next].type == TokenType::Punct && m_tokens[next].text == u";");
}

// Blanks and semicolons at the very end (a ";" on a line of its own, a dropped "for update").
void Rewriter::dropTrailing()
{
    while (!m_out.isEmpty() && (m_out.back().isSpace() || m_out.back() == u';'))
        m_out.chop(1);
}

// A keyword or other word outside a table position: follows FROM lists, INTO and UPDATE,
// common table expressions, table aliases and the start of the outermost select list.
void Rewriter::writeWord(size_t i)
{
    const Token &t = m_tokens[i];
    const QString w = t.text.toLower();
    Level &lv = level();
    if (w == u"from" || w == u"join") {
        lv.inFromList = true;
        lv.expectTable = true;
        lv.afterTable = false;
    } else if (w == u"update" || w == u"into") {
        lv.inFromList = false;
        lv.expectTable = true;
        lv.afterTable = false;
    } else if (w == u"as" && !m_previousWord.isEmpty()) {
        // "WITH name AS (": a common table expression is not qualified.
        const size_t next = nextSignificant(i);
        if (next < m_tokens.size() && m_tokens[next].type == TokenType::Punct && m_tokens[next].text == u"("
            && !lv.inFromList)
            m_cteNames.insert(m_previousWord);
        lv.expectTable = false;
    } else if (fromListEnd().contains(w)) {
        lv.inFromList = false;
        lv.expectTable = lv.afterTable = false;
    } else if (lv.afterTable && !notAnAlias().contains(w)) {
        lv.afterTable = false; // the table's alias
        if (m_firstPending && m_stack.size() == 1) {
            m_r.firstTableAlias = t.text;
            m_firstPending = false;
        }
    } else if (w == u"on" || w == u"using") {
        lv.afterTable = false;
    }
    m_out += postgres() ? serverWord(i, w) : t.text;
    if (w == u"select" && m_stack.size() == 1 && m_r.selectListPosition < 0)
        m_r.selectListPosition = int(m_out.size());
    if (lv.expectTable || (!lv.afterTable && w != u"as"))
        m_firstPending = false;
    m_previousWord = w;
}

// Parentheses open and close a level; a comma in a FROM list announces the next table.
void Rewriter::writePunct(size_t i)
{
    const QChar c = m_tokens[i].text[0];
    if (c == u';') {
        if (!isTrailingSemicolon(i))
            m_out += c;
        return;
    }
    m_out += c;
    Level &lv = level();
    if (c == u'(') {
        lv.expectTable = lv.afterTable = false;
        Level inner;
        inner.inCast = m_previousWord == u"cast";
        inner.wordBefore = m_previousWord;
        m_previousWord.clear();
        m_stack.push_back(inner);
    } else if (c == u')') {
        if (m_stack.size() > 1) {
            // "WITH name(columns) AS (": the word before a closed list is the last word seen,
            // so the name and not a column is taken for the common table expression.
            m_previousWord = m_stack.back().wordBefore;
            m_stack.pop_back();
        }
        level().afterTable = level().inFromList; // "(subquery) alias"
    } else if (c == u',') {
        if (lv.inFromList) {
            lv.expectTable = true;
            lv.afterTable = false;
        }
    } else {
        leaveTablePosition();
    }
}

// SQLite sorts blanks (NULL) before every value, the server after them. On the server each
// term of an ORDER BY (of a statement, a sub-select, a window or an aggregate) gets the
// embedded order written out: NULLS FIRST ascending, NULLS LAST descending, unless the term
// says its own. A term ends at a comma of its level, at the level's ")" and at what may
// follow an ORDER BY (LIMIT, OFFSET, a window frame, ...).
void Rewriter::endOrderTerm(size_t i)
{
    static const QSet<QString> kAfterOrder{
        QStringLiteral("limit"), QStringLiteral("offset"),    QStringLiteral("for"),
        QStringLiteral("rows"),  QStringLiteral("range"),     QStringLiteral("groups"),
        QStringLiteral("fetch"), QStringLiteral("union"),     QStringLiteral("intersect"),
        QStringLiteral("except")};
    Level &lv = level();
    if (!lv.inOrderBy)
        return;
    const Token &t = m_tokens[i];
    const bool comma = t.type == TokenType::Punct && t.text == u",";
    const bool end = (t.type == TokenType::Punct && (t.text == u")" || t.text == u";"))
                     || (t.type == TokenType::Identifier && kAfterOrder.contains(t.text.toLower()));
    if (!comma && !end)
        return;
    finishOrderTerm(lv);
    lv.inOrderBy = !end;
}

// After a token (the first of those just written): "ORDER BY" opens a list of terms; a term's
// text reaches to the last token written within it, inner levels included.
void Rewriter::noteOrderToken(size_t i)
{
    const Token &t = m_tokens[i];
    const QString w = t.type == TokenType::Identifier ? t.text.toLower() : QString();
    Level &lv = level();
    if (w == u"by") {
        qsizetype k = qsizetype(i) - 1;
        while (k >= 0 && (m_tokens[size_t(k)].type == TokenType::Space || m_tokens[size_t(k)].type == TokenType::Comment))
            --k;
        if (k >= 0 && m_tokens[size_t(k)].type == TokenType::Identifier && m_tokens[size_t(k)].text.toLower() == u"order") {
            lv.inOrderBy = true;
            lv.termEnd = -1;
            lv.termDesc = lv.termNulls = false;
            return;
        }
    }
    if (lv.inOrderBy && t.type == TokenType::Punct && t.text == u",")
        return; // the next term begins
    for (Level &l : m_stack)
        if (l.inOrderBy)
            l.termEnd = m_out.size();
    if (!lv.inOrderBy || w.isEmpty())
        return;
    if (w == u"desc")
        lv.termDesc = true;
    else if (w == u"asc")
        lv.termDesc = false;
    else if (w == u"nulls")
        lv.termNulls = true;
}

void Rewriter::finishOrderTerm(Level &lv)
{
    if (lv.inOrderBy && lv.termEnd >= 0 && !lv.termNulls) {
        const QString nulls = lv.termDesc ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
        const qsizetype at = lv.termEnd;
        m_out.insert(at, nulls);
        for (Level &l : m_stack)
            if (l.termEnd >= at && &l != &lv)
                l.termEnd += nulls.size();
    }
    lv.termEnd = -1;
    lv.termDesc = lv.termNulls = false;
}

// A value or operator: no table, and no alias, follows.
void Rewriter::leaveTablePosition()
{
    Level &lv = level();
    lv.expectTable = lv.afterTable = false;
}

// Every table written; the first one of the outermost statement is remembered.
void Rewriter::noteTable(const QString &qualifiedName)
{
    m_firstPending = false;
    if (m_stack.size() == 1 && m_r.firstTable.isEmpty()) {
        m_r.firstTable = qualifiedName;
        m_firstPending = true;
    }
}

size_t Rewriter::nextSignificant(size_t i) const
{
    size_t k = i + 1;
    while (k < m_tokens.size() && (m_tokens[k].type == TokenType::Space || m_tokens[k].type == TokenType::Comment))
        ++k;
    return k;
}

// A word outside a table position as the server says it (see sql_dialect.h). Words after a
// "." are names (a column "x.true" stays), words before "(" functions of their own.
QString Rewriter::serverWord(size_t i, const QString &lower) const
{
    const Token &t = m_tokens[i];
    const bool qualifiedName = i > 0 && m_tokens[i - 1].type == TokenType::Punct && m_tokens[i - 1].text == u".";
    if (qualifiedName)
        return t.text;
    const size_t next = nextSignificant(i);
    const bool call = next < m_tokens.size() && m_tokens[next].type == TokenType::Punct && m_tokens[next].text == u"(";
    if (call)
        return lower == u"ifnull" ? QStringLiteral("coalesce") : t.text;
    if (m_stack.back().inCast && m_previousWord == u"as") {
        if (lower == u"real" || lower == u"float" || lower == u"double")
            return QStringLiteral("double precision");
        if (lower == u"integer" || lower == u"int")
            return QStringLiteral("bigint");
        return t.text;
    }
    if (lower == u"true")
        return QStringLiteral("1");
    if (lower == u"false")
        return QStringLiteral("0");
    return t.text;
}

QString Rewriter::schemaOf(const QString &alias) const
{
    return m_context.schemaOf ? m_context.schemaOf(alias) : alias.toLower();
}

} // namespace

SqlRewrite rewriteSql(const QString &text, const SqlRewriteContext &ctx)
{
    return Rewriter(text, ctx).run();
}

} // namespace tarix::db
