/*
 * Parses a report expression text once into a tree of Node objects and evaluates that tree against
 * a FieldResolver callback on each print. The Parser keeps one look-ahead token and descends by
 * precedence: OR lowest, then one '=', then + and -, then unary signs, then literals, parentheses,
 * SUM, COUNT, IF and fields. SUM and COUNT nodes hold running totals inside the tree: accumulate()
 * adds a row, evaluate() reads the totals and reset() zeroes them. A syntax error throws EMyError
 * from the constructor.
 */
#include "platform/report/expression.h"
#include "platform/errors.h"
#include "platform/report/mask_format.h"
#include <vector>

namespace tarix::rpt {

// args holds the operands in order: two for the binary kinds, one for Neg and Sum, three for If,
// none for leaves. sum and count are the only members that change after parsing.
struct Expression::Node {
    enum Kind { Number, Text, Field, Add, Sub, Equal, Or, Neg, Sum, Count, If };
    Kind kind;
    double number = 0;
    QString text;         // Text value, or Field name
    QString qualifier;    // Field source
    std::vector<std::unique_ptr<Node>> args;
    double sum = 0;       // Sum accumulator
    qint64 count = 0;     // Count accumulator

    explicit Node(Kind k) : kind(k) {}
};

namespace {

using Node = Expression::Node;

struct Token {
    enum Type { End, Number, Text, Identifier, Op } type = End;
    QString text;
    double number = 0;
    int position = 0;
};

class Parser {
public:
    explicit Parser(const QString &s) : m_s(s) { advance(); }

    std::unique_ptr<Node> parseAll()
    {
        // Tokens that no rule consumed, such as the second '=' in a = b = c, make the whole text
        // invalid.
        auto n = parseOr();
        if (m_token.type != Token::End)
            fail();
        return n;
    }

    // Set when a SUM or COUNT is parsed anywhere in the tree; Expression uses it to skip
    // accumulation for plain expressions.
    bool aggregates = false;

private:
    [[noreturn]] void fail() const
    {
        throw EMyError(QStringLiteral("Chybný výraz v tlačovej zostave: %1").arg(m_s));
    }

    void advance()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        m_token = Token();
        m_token.position = m_i;
        if (m_i >= m_s.size())
            return;
        const QChar c = m_s[m_i];
        if (c.isDigit() || (c == QLatin1Char('.') && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit())) {
            int j = m_i;
            while (j < m_s.size() && (m_s[j].isDigit() || m_s[j] == QLatin1Char('.')))
                ++j;
            bool ok = false;
            m_token.number = m_s.mid(m_i, j - m_i).toDouble(&ok);
            if (!ok)
                fail();
            m_token.type = Token::Number;
            m_i = j;
            return;
        }
        if (c == QLatin1Char('\'')) {
            QString t;
            int j = m_i + 1;
            for (;;) {
                if (j >= m_s.size())
                    fail();
                if (m_s[j] == QLatin1Char('\'')) {
                    // Two quotes inside a text stand for one, so 'it''s' gives it's; a missing
                    // closing quote fails.
                    if (j + 1 < m_s.size() && m_s[j + 1] == QLatin1Char('\'')) {
                        t += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                t += m_s[j++];
            }
            m_token.type = Token::Text;
            m_token.text = t;
            m_i = j + 1;
            return;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = m_i;
            // Dots belong to the identifier, so Q0_.N_brutto arrives as one token and is split
            // later in parsePrimary.
            while (j < m_s.size() && (m_s[j].isLetterOrNumber() || m_s[j] == QLatin1Char('_') || m_s[j] == QLatin1Char('.')))
                ++j;
            m_token.type = Token::Identifier;
            m_token.text = m_s.mid(m_i, j - m_i);
            m_i = j;
            return;
        }
        if (QStringLiteral("+-=(),").contains(c)) {
            m_token.type = Token::Op;
            m_token.text = c;
            ++m_i;
            return;
        }
        fail();
    }

    bool isOp(const char *op) const { return m_token.type == Token::Op && m_token.text == QLatin1String(op); }
    bool isWord(const char *w) const
    {
        return m_token.type == Token::Identifier && m_token.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void expectOp(const char *op)
    {
        if (!isOp(op))
            fail();
        advance();
    }

    static std::unique_ptr<Node> binary(Node::Kind k, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>(k);
        n->args.push_back(std::move(l));
        n->args.push_back(std::move(r));
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto l = parseEquality();
        // The keyword matches in any letter case, and OR is left-associative: a OR b OR c is (a OR
        // b) OR c.
        while (isWord("OR")) {
            advance();
            l = binary(Node::Or, std::move(l), parseEquality());
        }
        return l;
    }

    std::unique_ptr<Node> parseEquality()
    {
        auto l = parseAdd();
        // Only one '=' is taken at this level, so a chained comparison needs parentheses.
        if (isOp("=")) {
            advance();
            l = binary(Node::Equal, std::move(l), parseAdd());
        }
        return l;
    }

    std::unique_ptr<Node> parseAdd()
    {
        auto l = parseUnary();
        while (isOp("+") || isOp("-")) {
            // Left-associative: 10 - 3 - 2 builds Sub(Sub(10,3),2) and gives 5.
            const Node::Kind k = isOp("+") ? Node::Add : Node::Sub;
            advance();
            l = binary(k, std::move(l), parseUnary());
        }
        return l;
    }

    std::unique_ptr<Node> parseUnary()
    {
        if (isOp("-")) {
            advance();
            auto n = std::make_unique<Node>(Node::Neg);
            n->args.push_back(parseUnary());
            return n;
        }
        if (isOp("+")) {
            advance();
            return parseUnary();
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        if (m_token.type == Token::Number) {
            auto n = std::make_unique<Node>(Node::Number);
            n->number = m_token.number;
            advance();
            return n;
        }
        if (m_token.type == Token::Text) {
            auto n = std::make_unique<Node>(Node::Text);
            n->text = m_token.text;
            advance();
            return n;
        }
        if (isOp("(")) {
            advance();
            auto n = parseOr();
            expectOp(")");
            return n;
        }
        if (m_token.type != Token::Identifier)
            fail();
        // SUM, COUNT and IF are keywords in any letter case and are checked before the identifier
        // is taken as a field.
        if (isWord("SUM")) {
            advance();
            expectOp("(");
            auto n = std::make_unique<Node>(Node::Sum);
            n->args.push_back(parseOr());
            expectOp(")");
            aggregates = true;
            return n;
        }
        if (isWord("COUNT")) {
            advance();
            // COUNT may be written with or without an empty pair of parentheses; anything inside
            // them fails.
            if (isOp("(")) {
                advance();
                expectOp(")");
            }
            aggregates = true;
            return std::make_unique<Node>(Node::Count);
        }
        if (isWord("IF")) {
            advance();
            expectOp("(");
            auto n = std::make_unique<Node>(Node::If);
            n->args.push_back(parseOr());
            expectOp(",");
            n->args.push_back(parseOr());
            expectOp(",");
            n->args.push_back(parseOr());
            expectOp(")");
            return n;
        }
        // Any other identifier is a field. At most one dot, neither first nor last, splits it into
        // qualifier and name: x.y gives qualifier x and name y, while .y, x. and a.b.c fail.
        auto n = std::make_unique<Node>(Node::Field);
        const QString name = m_token.text;
        const int dot = name.indexOf(QLatin1Char('.'));
        if (dot == 0 || dot == name.size() - 1 || name.indexOf(QLatin1Char('.'), dot + 1) >= 0)
            fail();
        if (dot > 0) {
            n->qualifier = name.left(dot);
            n->text = name.mid(dot + 1);
        } else {
            n->text = name;
        }
        advance();
        return n;
    }

    QString m_s;
    int m_i = 0;
    Token m_token;
};

bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Null reads as 0. A text is trimmed and a comma taken as the decimal point, so ' 1,5 ' gives 1.5;
// a text that still does not parse gives 0 rather than an error.
double toNumber(const QVariant &v)
{
    if (isNull(v))
        return 0;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

// Null and bool count as numbers here, so null + 2 gives 2 and a bool adds as 0 or 1.
bool numericLike(const QVariant &v) { return isNull(v) || isNumeric(v) || v.typeId() == QMetaType::Bool; }

QVariant eval(const Node &n, const FieldResolver &fields)
{
    switch (n.kind) {
    case Node::Number:
        return n.number;
    case Node::Text:
        return n.text;
    case Node::Field:
        return fields(n.qualifier, n.text);
    case Node::Neg:
        return -toNumber(eval(*n.args[0], fields));
    case Node::Add: {
        const QVariant a = eval(*n.args[0], fields);
        const QVariant b = eval(*n.args[1], fields);
        // Adds when both sides are numeric-like; otherwise it joins the texts formatValue gives
        // with an empty mask, so 'No. ' + code concatenates when code is a text.
        if (numericLike(a) && numericLike(b))
            return toNumber(a) + toNumber(b);
        return formatValue(QString(), a) + formatValue(QString(), b);
    }
    case Node::Sub:
        return toNumber(eval(*n.args[0], fields)) - toNumber(eval(*n.args[1], fields));
    case Node::Equal: {
        const QVariant a = eval(*n.args[0], fields);
        const QVariant b = eval(*n.args[1], fields);
        // A text on either side switches to comparing formatted texts; the result is a bool either
        // way.
        if (numericLike(a) && numericLike(b))
            return toNumber(a) == toNumber(b);
        return formatValue(QString(), a) == formatValue(QString(), b);
    }
    case Node::Or:
        // The built-in || skips the right operand when the left is true, and the result is a bool
        // rather than either operand.
        return Expression::truth(eval(*n.args[0], fields)) || Expression::truth(eval(*n.args[1], fields));
    case Node::If:
        return Expression::truth(eval(*n.args[0], fields)) ? eval(*n.args[1], fields) : eval(*n.args[2], fields);
    case Node::Sum:
        // Aggregates return the totals gathered by accumulate(), not their argument's current
        // value.
        return n.sum;
    case Node::Count:
        return n.count;
    }
    return {};
}

void accumulateNode(Node &n, const FieldResolver &fields)
{
    if (n.kind == Node::Sum) {
        // Each row adds the argument's numeric value as evaluated now; nodes below a SUM are not
        // visited.
        n.sum += toNumber(eval(*n.args[0], fields));
        return;   // a SUM inside SUM is not meaningful; its argument is read as is
    }
    if (n.kind == Node::Count) {
        ++n.count;
        return;
    }
    // Walks into every other kind, including both branches of an IF, so aggregates in an untaken
    // branch still gather.
    for (auto &a : n.args)
        accumulateNode(*a, fields);
}

void resetNode(Node &n)
{
    n.sum = 0;
    n.count = 0;
    for (auto &a : n.args)
        resetNode(*a);
}

} // namespace

// Parsing happens here, so an invalid text throws before the object exists.
Expression::Expression(const QString &text) : m_text(text)
{
    Parser p(text);
    m_root = p.parseAll();
    m_aggregates = p.aggregates;
}

Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

QVariant Expression::evaluate(const FieldResolver &fields) const { return eval(*m_root, fields); }

void Expression::accumulate(const FieldResolver &fields)
{
    // Without SUM or COUNT there is nothing to gather, so the tree walk is skipped.
    if (m_aggregates)
        accumulateNode(*m_root, fields);
}

void Expression::reset() { resetNode(*m_root); }

// Null is false, a bool is itself, a number is true when non-zero, and anything else goes by its
// text: the text '0' is non-empty and therefore true.
bool Expression::truth(const QVariant &v)
{
    if (isNull(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumeric(v))
        return v.toDouble() != 0;
    return !v.toString().isEmpty();
}

} // namespace tarix::rpt
