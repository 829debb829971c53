/*
 * Parses and evaluates record filter texts such as Amount >= 100 and (Name = 'X' or not Closed =
 * true). A hand-written lexer and recursive-descent parser turn the text into a tree of Or, And,
 * Not and Compare nodes. not binds tighter than and, and and binds tighter than or. While parsing,
 * each referenced field name is collected once, ignoring case. FilterExpression keeps the text,
 * tree and names in a shared Impl, so copies share one parsed tree. Matching walks the tree with
 * an Evaluator that asks a caller-supplied function for field values and compares by loose type
 * rules. Syntax errors and literals that cannot read as the other side's type throw
 * FilterSyntaxError with a 1-based position.
 */
#include "platform/db/filter_expr.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <limits>
#include <optional>
#include <vector>

namespace tarix::db {

// The message is built twice, for runtime_error's what() and as a QString; the position is shown
// 1-based, so offset 0 reads as position 1.
FilterSyntaxError::FilterSyntaxError(const QString &filterText, qsizetype position,
                                     const QString &problem)
    : std::runtime_error(
          QStringLiteral("Chyba vo filtri \"%1\" na pozícii %2: %3")
              .arg(filterText)
              .arg(position + 1)
              .arg(problem)
              .toStdString()),
      m_message(QStringLiteral("Chyba vo filtri \"%1\" na pozícii %2: %3")
                    .arg(filterText)
                    .arg(position + 1)
                    .arg(problem)),
      m_filterText(filterText), m_position(position)
{
}

namespace {

enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// One side of a comparison as parsed; kind decides which of the other members carry meaning.
struct Operand {
    enum class Kind { Field, Number, String, Null, Bool };
    Kind kind = Kind::Null;
    qsizetype position = 0;
    QString source;  // as written (field name, number text, string contents)
    // For numbers, isInteger says integer holds the exact value; real always holds the double
    // reading of the same text.
    bool isInteger = false;
    qint64 integer = 0;
    double real = 0;
    bool boolean = false;
    // A string literal read in the other types, worked out once at parse time.
    std::optional<QDate> asDate;
    std::optional<double> asNumber;
    std::optional<bool> asBool;
};

// Or and And use left and right, Not uses left only, and Compare uses op with operands a and b.
struct Node {
    enum class Kind { Or, And, Not, Compare };
    Kind kind = Kind::Compare;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    Op op = Op::Equal;
    Operand a;
    Operand b;
};

// Accepts d.m.yyyy with one- or two-digit day and month, or yyyy-mm-dd; an impossible day such as
// the 31st of February yields no date.
std::optional<QDate> parseDate(const QString &text)
{
    const QString s = text.trimmed();
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    QDate date;
    if (const auto m = dmy.match(s); m.hasMatch())
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const auto m = iso.match(s); m.hasMatch())
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<double> parseNumber(const QString &text)
{
    // Only plain decimal notation with an optional sign reads: '12', '-3.' and '.5' do, while
    // '1e3' or '1,5' do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString s = text.trimmed();
    if (!number.match(s).hasMatch())
        return std::nullopt;
    return s.toDouble();
}

std::optional<bool> parseBool(const QString &text)
{
    // Trimmed and lowered first, so ' TRUE ' and 'F' read; any other text is not a logical.
    const QString s = text.trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("f") || s == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// ---------------------------------------------------------------- lexer and parser

struct Token {
    // Compare tokens carry their operator in op; text holds the word, the number text, the
    // unquoted string contents or the operator as written.
    enum class Kind { End, Identifier, Number, String, LeftParenthesis, RightParenthesis, Compare, And, Or, Not, Null, True, False };
    Kind kind = Kind::End;
    qsizetype position = 0;
    QString text;
    Op op = Op::Equal;
};

class Parser {
public:
    // The first token is read at once, so m_token always holds the current token. Only a reference
    // to the text is kept, so the text must outlive the parser.
    explicit Parser(const QString &text) : m_text(text) { advance(); }

    std::unique_ptr<Node> parseAll(QStringList &fields)
    {
        // Names of fields met while parsing are appended here; anything left after a full
        // or-expression is an error.
        m_fields = &fields;
        auto node = parseOr();
        if (m_token.kind != Token::Kind::End)
            fail(m_token.position, QStringLiteral("neočakávané \"%1\"").arg(m_token.text));
        return node;
    }

private:
    [[noreturn]] void fail(qsizetype position, const QString &problem) const
    {
        throw FilterSyntaxError(m_text, position, problem);
    }

    // Reads the next token after any blanks.
    void advance()
    {
        const qsizetype n = m_text.size();
        while (m_position < n && m_text.at(m_position).isSpace())
            ++m_position;
        m_token = Token();
        m_token.position = m_position;
        if (m_position >= n)
            return;
        // The first character picks the token. A minus counts only straight before a digit, so
        // '-5' is a number and '- 5' fails on the minus; a dot, comma or other sign fails at once.
        const QChar c = m_text.at(m_position);
        if (c == QLatin1Char('(') || c == QLatin1Char(')'))
            readParenthesis(c);
        else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>'))
            readComparison(c);
        else if (c == QLatin1Char('\''))
            readString();
        else if (c.isDigit() || (c == QLatin1Char('-') && m_position + 1 < n && m_text.at(m_position + 1).isDigit()))
            readNumber(c == QLatin1Char('-'));
        else if (c.isLetter() || c == QLatin1Char('_'))
            readWord();
        else
            fail(m_position, QStringLiteral("neočakávaný znak \"%1\"").arg(c));
    }

    void readParenthesis(QChar c)
    {
        m_token.kind = c == QLatin1Char('(') ? Token::Kind::LeftParenthesis : Token::Kind::RightParenthesis;
        m_token.text = c;
        ++m_position;
    }

    // =, <>, <, <=, > or >=.
    void readComparison(QChar c)
    {
        const qsizetype n = m_text.size();
        m_token.kind = Token::Kind::Compare;
        // A lone '=' is Equal, so '==' reads as two Equal tokens and the parser then rejects the
        // second as an operand.
        const QChar next = m_position + 1 < n ? m_text.at(m_position + 1) : QChar();
        if (c == QLatin1Char('=')) {
            m_token.op = Op::Equal;
            m_position += 1;
        } else if (c == QLatin1Char('<') && next == QLatin1Char('>')) {
            m_token.op = Op::NotEqual;
            m_position += 2;
        } else if (next == QLatin1Char('=')) {
            m_token.op = c == QLatin1Char('<') ? Op::LessOrEqual : Op::GreaterOrEqual;
            m_position += 2;
        } else {
            m_token.op = c == QLatin1Char('<') ? Op::Less : Op::Greater;
            m_position += 1;
        }
        m_token.text = m_text.mid(m_token.position, m_position - m_token.position);
    }

    // A text in single quotes, a doubled quote standing for one.
    void readString()
    {
        const qsizetype n = m_text.size();
        QString value;
        qsizetype i = m_position + 1;
        for (;;) {
            if (i >= n)
                fail(m_token.position, QStringLiteral("neukončený reťazec"));
            if (m_text.at(i) == QLatin1Char('\'')) {
                // Two quotes in a row add one quote and scanning goes on, so 'it''s' reads as
                // it's.
                if (i + 1 < n && m_text.at(i + 1) == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            value += m_text.at(i);
            ++i;
        }
        m_token.kind = Token::Kind::String;
        m_token.text = value;
        m_position = i;
    }

    // Digits with an optional minus and decimals; a letter straight after is an error.
    void readNumber(bool minus)
    {
        const qsizetype n = m_text.size();
        qsizetype i = m_position + (minus ? 1 : 0);
        while (i < n && m_text.at(i).isDigit())
            ++i;
        // The dot is taken only with a digit after it, so in '12.' the number stops at 12 and the
        // dot then fails as an unexpected character.
        if (i + 1 < n && m_text.at(i) == QLatin1Char('.') && m_text.at(i + 1).isDigit()) {
            ++i;
            while (i < n && m_text.at(i).isDigit())
                ++i;
        }
        // '12abc' is refused rather than read as 12 followed by a field name.
        if (i < n && (m_text.at(i).isLetter() || m_text.at(i) == QLatin1Char('_')))
            fail(m_position, QStringLiteral("neplatné číslo"));
        m_token.kind = Token::Kind::Number;
        m_token.text = m_text.mid(m_position, i - m_position);
        m_position = i;
    }

    // A field's name or one of the words and, or, not, null, true, false (any case).
    void readWord()
    {
        const qsizetype n = m_text.size();
        qsizetype i = m_position;
        while (i < n && (m_text.at(i).isLetterOrNumber() || m_text.at(i) == QLatin1Char('_')))
            ++i;
        m_token.text = m_text.mid(m_position, i - m_position);
        m_position = i;
        static const QHash<QString, Token::Kind> kWords = {
            {QStringLiteral("and"), Token::Kind::And},   {QStringLiteral("or"), Token::Kind::Or},
            {QStringLiteral("not"), Token::Kind::Not},   {QStringLiteral("null"), Token::Kind::Null},
            {QStringLiteral("true"), Token::Kind::True}, {QStringLiteral("false"), Token::Kind::False},
        };
        // Keywords match in any case, such as AND or Null; every other word is a field name, so a
        // field named like a keyword cannot be referenced.
        m_token.kind = kWords.value(m_token.text.toLower(), Token::Kind::Identifier);
    }

    // Left-associative, so a or b or c builds Or(Or(a, b), c); and binds tighter because each side
    // comes from parseAnd.
    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        while (m_token.kind == Token::Kind::Or) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Or;
            node->left = std::move(left);
            node->right = parseAnd();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (m_token.kind == Token::Kind::And) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::And;
            node->left = std::move(left);
            node->right = parseNot();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseNot()
    {
        // not takes the next not, parenthesised group or single comparison, so not A = 1 and B = 2
        // negates only the first test.
        if (m_token.kind == Token::Kind::Not) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Not;
            node->left = parseNot();
            return node;
        }
        if (m_token.kind == Token::Kind::LeftParenthesis) {
            const qsizetype open = m_token.position;
            advance();
            auto inner = parseOr();
            // A group cut off by the end of the text is reported at its opening parenthesis
            // instead of the end.
            if (m_token.kind != Token::Kind::RightParenthesis)
                fail(m_token.kind == Token::Kind::End ? open : m_token.position,
                     QStringLiteral("chýba \")\""));
            advance();
            return inner;
        }
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Compare;
        node->a = parseOperand();
        // A comparison needs an operator; a field or literal standing alone is refused.
        if (m_token.kind != Token::Kind::Compare)
            fail(m_token.position, QStringLiteral("očakáva sa porovnanie (=, <>, <, <=, >, >=)"));
        node->op = m_token.op;
        advance();
        node->b = parseOperand();
        return node;
    }

    Operand parseOperand()
    {
        Operand o;
        o.position = m_token.position;
        o.source = m_token.text;
        switch (m_token.kind) {
        case Token::Kind::Identifier:
            o.kind = Operand::Kind::Field;
            // Each field name is collected once regardless of case, keeping its first spelling.
            if (!m_fields->contains(o.source, Qt::CaseInsensitive))
                m_fields->append(o.source);
            break;
        case Token::Kind::Number:
            o.kind = Operand::Kind::Number;
            // A number is an integer when it has no dot; 99999999999999999999 overflows toLongLong
            // and falls back to its double reading.
            o.isInteger = !o.source.contains(QLatin1Char('.'));
            if (o.isInteger) {
                bool ok = false;
                o.integer = o.source.toLongLong(&ok);
                if (!ok) // beyond 64 bits: keep it as a real number
                    o.isInteger = false;
            }
            o.real = o.source.toDouble();
            break;
        case Token::Kind::String:
            o.kind = Operand::Kind::String;
            // String literals are read once as date, number and logical here, so evaluation need
            // not reparse them for every record.
            o.asDate = parseDate(o.source);
            o.asNumber = parseNumber(o.source);
            o.asBool = parseBool(o.source);
            break;
        case Token::Kind::Null:
            o.kind = Operand::Kind::Null;
            break;
        case Token::Kind::True:
        case Token::Kind::False:
            o.kind = Operand::Kind::Bool;
            o.boolean = m_token.kind == Token::Kind::True;
            break;
        // fail never returns, so these cases do not reach advance.
        case Token::Kind::End:
            fail(m_token.position, QStringLiteral("neočakávaný koniec"));
        default:
            fail(m_token.position, QStringLiteral("očakáva sa pole alebo hodnota, nie \"%1\"").arg(m_token.text));
        }
        advance();
        return o;
    }

    const QString &m_text;
    qsizetype m_position = 0;
    Token m_token;
    QStringList *m_fields = nullptr;
};

// ---------------------------------------------------------------- evaluation

struct Value {
    // type says which member holds the value; blank marks a missing value whatever its type.
    enum class Type { Blank, Text, Integer, Real, Bool, Date };
    Type type = Type::Blank;
    bool blank = false;       // a blank field, or the literal null or ''
    bool blankLiteral = false; // the literal null or ''
    const Operand *literal = nullptr; // set for literals
    QString text;
    qint64 integer = 0;
    double real = 0;
    bool boolean = false;
    QDate date;
};

Value fromVariant(const QVariant &v)
{
    Value r;
    const int type = v.metaType().id();
    // A NULL text or logical keeps its type so settleBlanks can treat it as empty text or False;
    // other NULLs become Blank.
    if (v.isNull()) {
        r.blank = true;
        if (type == QMetaType::QString || type == QMetaType::QByteArray) {
            r.type = Value::Type::Text;
        } else if (type == QMetaType::Bool) {
            r.type = Value::Type::Bool;
        } else {
            r.type = Value::Type::Blank;
        }
        return r;
    }
    switch (type) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        r.type = Value::Type::Text;
        r.text = v.toString();
        // Empty text counts as blank, just like NULL.
        r.blank = r.text.isEmpty();
        break;
    case QMetaType::Bool:
        r.type = Value::Type::Bool;
        r.boolean = v.toBool();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        r.type = Value::Type::Real;
        r.real = v.toDouble();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        r.type = Value::Type::Integer;
        r.integer = v.toLongLong();
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // Unsigned values above the qint64 maximum become reals instead of wrapping to negative
        // integers.
        if (u > qulonglong(std::numeric_limits<qint64>::max())) {
            r.type = Value::Type::Real;
            r.real = double(u);
        } else {
            r.type = Value::Type::Integer;
            r.integer = qint64(u);
        }
        break;
    }
    case QMetaType::QDate:
        r.date = v.toDate();
        // An invalid date becomes a blank, typeless value.
        r.type = r.date.isValid() ? Value::Type::Date : Value::Type::Blank;
        r.blank = !r.date.isValid();
        break;
    case QMetaType::QDateTime:
        r.date = v.toDateTime().date();
        r.type = r.date.isValid() ? Value::Type::Date : Value::Type::Blank;
        r.blank = !r.date.isValid();
        break;
    // Any other type is compared through its text.
    default:
        r.type = Value::Type::Text;
        r.text = v.toString();
        r.blank = r.text.isEmpty();
        break;
    }
    return r;
}

Value fromLiteral(const Operand &o)
{
    Value r;
    // literal points back at the operand, so errors can report its position and compareWithText
    // can use its parse-time readings.
    r.literal = &o;
    switch (o.kind) {
    case Operand::Kind::Null:
        r.type = Value::Type::Blank;
        r.blank = r.blankLiteral = true;
        break;
    case Operand::Kind::String:
        r.type = Value::Type::Text;
        r.text = o.source;
        // '' is a blank literal just like null.
        r.blank = r.blankLiteral = o.source.isEmpty();
        break;
    case Operand::Kind::Number:
        if (o.isInteger) {
            r.type = Value::Type::Integer;
            r.integer = o.integer;
        } else {
            r.type = Value::Type::Real;
            r.real = o.real;
        }
        break;
    case Operand::Kind::Bool:
        r.type = Value::Type::Bool;
        r.boolean = o.boolean;
        break;
    case Operand::Kind::Field:
        break;
    }
    return r;
}

bool apply(int cmp, Op op)
{
    switch (op) {
    case Op::Equal: return cmp == 0;
    case Op::NotEqual: return cmp != 0;
    case Op::Less: return cmp < 0;
    case Op::LessOrEqual: return cmp <= 0;
    case Op::Greater: return cmp > 0;
    case Op::GreaterOrEqual: return cmp >= 0;
    }
    return false;
}

template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool isNumber(const Value &v)
{
    return v.type == Value::Type::Integer || v.type == Value::Type::Real;
}

// Logicals count as 1 or 0, which lets them meet numbers in compare.
double numberOf(const Value &v)
{
    if (v.type == Value::Type::Integer)
        return double(v.integer);
    if (v.type == Value::Type::Bool)
        return v.boolean ? 1.0 : 0.0;
    return v.real;
}

int compareNumbers(const Value &a, const Value &b)
{
    // Two integers compare exactly; any other mix goes through doubles.
    if (a.type == Value::Type::Integer && b.type == Value::Type::Integer)
        return threeWay(a.integer, b.integer);
    return threeWay(numberOf(a), numberOf(b));
}

class Evaluator {
public:
    Evaluator(const QString &text, const std::function<QVariant(const QString &)> &value)
        : m_text(text), m_value(value) {}

    bool eval(const Node &node) const
    {
        switch (node.kind) {
        // Or and And short-circuit, so the right side's fields are not fetched when the left side
        // already decides.
        case Node::Kind::Or: return eval(*node.left) || eval(*node.right);
        case Node::Kind::And: return eval(*node.left) && eval(*node.right);
        case Node::Kind::Not: return !eval(*node.left);
        case Node::Kind::Compare: return compare(node);
        }
        return false;
    }

private:
    Value valueOf(const Operand &o) const
    {
        if (o.kind == Operand::Kind::Field)
            return fromVariant(m_value(o.source));
        return fromLiteral(o);
    }

    [[noreturn]] void mismatch(const Value &a, const Value &b, const QString &problem) const
    {
        // Called only when at least one side is a literal; the error points at that literal, the
        // left one when both are.
        const Value &lit = a.literal ? a : b;
        throw FilterSyntaxError(m_text, lit.literal->position, problem);
    }

    // The text side read as the other side's type; nullopt when it does not read.
    std::optional<int> compareWithText(const Value &other, const Value &text, bool textOnRight) const
    {
        // cmp is computed as other against text; orient flips it when the text is on the left, so
        // the result always reads left against right.
        auto orient = [textOnRight](int cmp) { return textOnRight ? cmp : -cmp; };
        const Operand *lit = text.literal;
        switch (other.type) {
        case Value::Type::Date: {
            // Literals use the readings prepared at parse time, while field texts are parsed anew
            // for each record.
            const std::optional<QDate> d = lit ? lit->asDate : parseDate(text.text);
            if (!d)
                return std::nullopt;
            return orient(threeWay(other.date, *d));
        }
        case Value::Type::Integer:
        case Value::Type::Real: {
            const std::optional<double> n = lit ? lit->asNumber : parseNumber(text.text);
            // A readable text compares numerically, so a field holding ' 7.5 ' is greater than the
            // literal 7; failing that, a number literal is compared as text with the field's text,
            // so 12 and 'A7' compare as '12' against 'A7'.
            if (n) {
                Value num;
                num.type = Value::Type::Real;
                num.real = *n;
                return orient(compareNumbers(other, num));
            }
            // A text field holding a non-number against a number literal: as texts.
            if (!lit && other.literal)
                return orient(QString::compare(other.literal->source, text.text, Qt::CaseSensitive));
            return std::nullopt;
        }
        case Value::Type::Bool: {
            const std::optional<bool> b = lit ? lit->asBool : parseBool(text.text);
            if (!b)
                return std::nullopt;
            // Logicals order False before True.
            return orient(threeWay(int(other.boolean), int(*b)));
        }
        default:
            return std::nullopt;
        }
    }

    // A blank text is the empty text, a blank logical is False; a blank beside a logical is
    // False too. Returns false when a blank meets anything else: such a test never holds.
    static bool settleBlanks(Value &a, Value &b)
    {
        // NULL or empty texts and logicals stop counting as blank here; they compare as the empty
        // text or False.
        for (Value *v : {&a, &b}) {
            if (v->blank && (v->type == Value::Type::Text || v->type == Value::Type::Bool))
                v->blank = false;
        }
        if (!a.blank && !b.blank)
            return true;
        Value &blank = a.blank ? a : b;
        const Value &other = a.blank ? b : a;
        // A blank number, date or untyped value against anything but a logical makes every
        // operator, <> included, false; against 5, both = and <> fail.
        if (other.type != Value::Type::Bool)
            return false;
        blank.type = Value::Type::Bool;
        blank.boolean = false;
        blank.blank = false;
        return true;
    }

    // Called only with equal types.
    static int compareSameType(const Value &a, const Value &b)
    {
        switch (a.type) {
        case Value::Type::Text: return QString::compare(a.text, b.text, Qt::CaseSensitive);
        case Value::Type::Integer:
        case Value::Type::Real: return compareNumbers(a, b);
        case Value::Type::Bool: return threeWay(int(a.boolean), int(b.boolean));
        case Value::Type::Date: return threeWay(a.date, b.date);
        case Value::Type::Blank: return 0;
        }
        return 0;
    }

    // A text against a value of another type: read as that type; a literal that does not
    // read is the filter's error.
    bool compareWithTextOperand(const Value &a, const Value &b, Op op) const
    {
        // Exactly one side is text here, since two texts were already compared by compareSameType.
        const bool textOnRight = b.type == Value::Type::Text;
        const Value &text = textOnRight ? b : a;
        const Value &other = textOnRight ? a : b;
        if (const std::optional<int> r = compareWithText(other, text, textOnRight))
            return apply(*r, op);
        // A field's text that does not read as the other type just makes the test false, without
        // an error.
        if (!text.literal)
            return false;
        QString what;
        switch (other.type) {
        case Value::Type::Date: what = QStringLiteral("\"%1\" nie je dátum"); break;
        case Value::Type::Bool: what = QStringLiteral("\"%1\" nie je logická hodnota"); break;
        default: what = QStringLiteral("\"%1\" nie je číslo"); break;
        }
        throw FilterSyntaxError(m_text, text.literal->position, what.arg(text.text));
    }

    bool compare(const Node &node) const
    {
        // Both sides are fetched or built afresh for each comparison. A blank literal then ranks
        // every non-blank value above it, so Name <> '' holds for any filled Name, and Name = null
        // holds for a blank one.
        Value a = valueOf(node.a);
        Value b = valueOf(node.b);

        // Tests of blankness: null and '' are the least of all values.
        if (a.blankLiteral || b.blankLiteral)
            return apply(threeWay(int(!a.blank), int(!b.blank)), node.op);
        // Two blank fields are equal, so =, <= and >= hold and <> fails.
        if (a.blank && b.blank)
            return apply(0, node.op);
        if (!settleBlanks(a, b))
            return false;

        // Equal types compare directly; otherwise numbers mix freely, logicals meet numbers as 0
        // or 1, and text is read as the other side's type.
        if (a.type == b.type)
            return apply(compareSameType(a, b), node.op);
        if (isNumber(a) && isNumber(b))
            return apply(compareNumbers(a, b), node.op);
        if ((a.type == Value::Type::Bool && isNumber(b)) || (isNumber(a) && b.type == Value::Type::Bool)) {
            const Value &num = isNumber(a) ? a : b;
            // A literal number against a logical must be 0 or 1, so Closed = 2 is an error, while
            // a field's number is compared as is.
            if (num.literal && (numberOf(num) != 0 && numberOf(num) != 1))
                mismatch(a, b, QStringLiteral("logická hodnota sa porovnáva len s 0 alebo 1"));
            return apply(threeWay(numberOf(a), numberOf(b)), node.op);
        }
        if (a.type == Value::Type::Text || b.type == Value::Type::Text)
            return compareWithTextOperand(a, b, node.op);
        // Other mixes, such as a date against a number, are an error when a literal is involved
        // and simply false between two fields.
        if (a.literal || b.literal)
            mismatch(a, b, QStringLiteral("nezlučiteľné typy"));
        return false;
    }

    const QString &m_text;
    const std::function<QVariant(const QString &)> &m_value;
};

} // namespace

// Shared by copies of one expression; root's nodes point into nothing outside it, and fields lists
// names in the order first met.
struct FilterExpression::Impl {
    QString text;
    std::unique_ptr<Node> root;
    QStringList fields;
};

FilterExpression::FilterExpression() = default;

FilterExpression FilterExpression::parse(const QString &text)
{
    FilterExpression result;
    // Blank or whitespace-only text gives an empty expression that matches every record; other
    // text either parses fully or throws FilterSyntaxError.
    if (text.trimmed().isEmpty())
        return result;
    auto impl = std::make_shared<Impl>();
    impl->text = text;
    // The parser keeps only a reference, so it is given the Impl's own copy of the text, which
    // lives as long as the expression.
    Parser parser(impl->text);
    impl->root = parser.parseAll(impl->fields);
    result.m_impl = std::move(impl);
    return result;
}

bool FilterExpression::isEmpty() const
{
    return !m_impl;
}

const QString &FilterExpression::text() const
{
    static const QString empty;
    return m_impl ? m_impl->text : empty;
}

// value is called for each field operand every time a comparison runs, and its results are not
// cached.
bool FilterExpression::matches(const std::function<QVariant(const QString &field)> &value) const
{
    if (!m_impl)
        return true;
    // Type errors involving literals are found only here, at match time, so matches can throw
    // FilterSyntaxError as well.
    return Evaluator(m_impl->text, value).eval(*m_impl->root);
}

QStringList FilterExpression::fieldNames() const
{
    // An empty expression names no fields.
    return m_impl ? m_impl->fields : QStringList();
}

} // namespace tarix::db
