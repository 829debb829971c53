// The datasets' filter texts (platform/db/filter_expr): a text either parses or is refused
// with the filter's syntax error, and a parsed one is tested against a row of every kind of
// value, blanks included. Whatever a row holds, "not (F)" takes exactly the rows F drops,
// and "(F) and (F)" and "(F) or (F)" the rows F takes.
#include "fuzz_support.h"

#include "platform/db/filter_expr.h"

#include <QDate>

#include <optional>
#include <stdexcept>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

class UnknownField : public std::runtime_error {
public:
    UnknownField() : std::runtime_error("unknown field") {}
};

// A row of a table with every kind of field; `blanks` makes every field blank.
QVariant valueOf(const QString &field, bool blanks)
{
    const QString f = field.toLower();
    if (f == u"meno"_s)
        return blanks ? QVariant(QString()) : QVariant(QStringLiteral("Černák"));
    if (f == u"nastup"_s)
        return blanks ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate(2007, 1, 31));
    if (f == u"vystup"_s)
        return QVariant(QMetaType::fromType<QDate>());
    if (f == u"sid"_s)
        return blanks ? QVariant() : QVariant(7);
    if (f == u"suma"_s)
        return blanks ? QVariant(QMetaType::fromType<double>()) : QVariant(-1234.5);
    if (f == u"tlacit"_s)
        return blanks ? QVariant(QMetaType::fromType<bool>()) : QVariant(true);
    if (f == u"cislo_u"_s)
        return QVariant(QStringLiteral("12"));
    if (f == u"zmena"_s)
        return blanks ? QVariant() : QVariant(QDateTime(QDate(2007, 2, 1), QTime(10, 0)));
    throw UnknownField();
}

// Whether the expression takes the row; nothing when its literals do not fit the row's
// fields or it names another field.
std::optional<bool> takes(const db::FilterExpression &e, bool blanks)
{
    try {
        return e.matches([blanks](const QString &field) { return valueOf(field, blanks); });
    } catch (const db::FilterSyntaxError &) {
        return std::nullopt;
    } catch (const UnknownField &) {
        return std::nullopt;
    }
}

std::optional<db::FilterExpression> parsed(const QString &text)
{
    try {
        return db::FilterExpression::parse(text);
    } catch (const db::FilterSyntaxError &e) {
        fuzz::require(e.position() >= 0 && e.position() <= text.size(), "a syntax error outside the text",
                      e.message());
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    const std::optional<db::FilterExpression> e = parsed(text);
    if (!e)
        return 0;
    e->fieldNames();
    if (e->isEmpty())
        return 0;
    for (const bool blanks : {false, true}) {
        const std::optional<bool> plain = takes(*e, blanks);
        if (!plain)
            continue;
        const struct {
            QString text;
            bool expected;
        } related[] = {
            {u"not ("_s + text + u')', !*plain},
            {u'(' + text + u") and ("_s + text + u')', *plain},
            {u'(' + text + u") or ("_s + text + u')', *plain},
        };
        for (const auto &r : related) {
            const std::optional<db::FilterExpression> other = parsed(r.text);
            fuzz::require(other.has_value(), "a parsed filter does not parse in parentheses", r.text);
            const std::optional<bool> result = takes(*other, blanks);
            fuzz::require(result == r.expected, "a filter in parentheses takes other rows",
                          r.text + (blanks ? u" (blank row)"_s : u" (row)"_s));
        }
    }
    return 0;
}
