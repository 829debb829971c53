/*
 * Fills "%" placeholders in a pattern with the values of a FormatArg list. format walks the
 * pattern once: it copies plain characters, turns "%%" into one "%", and hands each placeholder to
 * readPlaceholder, which parses it into a Placeholder. placeholderText then renders the chosen
 * value through the number and integer formatters, and the result is padded to the width. A
 * running index `next` picks each value, and a used flag per value lets the walk end by refusing
 * any value that no placeholder took. Every mismatch goes through fail, which throws FormatError
 * quoting the whole pattern.
 */
#include "platform/format/format_pattern.h"

#include <QVarLengthArray>

namespace tarix::fmt {

namespace {

// Far above any column of a report or file; keeps a mistyped pattern from overflowing the
// number or asking for a text of gigabytes.
constexpr int kMaxWidthOrPrecision = 9999;

// Marked noreturn, so that the switch cases and lambda that end in it need no return value after
// the call.
[[noreturn]] void fail(QStringView pattern, const QString &why)
{
    throw FormatError(QStringLiteral("Format \"%1\": %2").arg(pattern.toString(), why));
}

// Describes a value for an error message; a number is shown in point style, so the message does
// not change with the caller's Style.
QString kindOf(const std::variant<qint64, double, QString> &arg)
{
    if (const auto *n = std::get_if<qint64>(&arg))
        return QStringLiteral("the integer %1").arg(*n);
    if (const auto *d = std::get_if<double>(&arg))
        return QStringLiteral("the number %1").arg(general(*d, Style::point()));
    return QStringLiteral("the text \"%1\"").arg(std::get<QString>(arg));
}

// One placeholder: "%" [index ":"] ["-"] [width] ["." precision] type.
struct Placeholder {
    // An explicit index also moves `next`, so the placeholders after it go on with the values
    // after it.
    int index = -1; // -1: the value after the last one taken
    bool left = false;
    int width = 0;
    // -1 means no precision was written; each type then takes its own default: 2 decimals for f
    // and n, 15 digits for g, the whole text for s, and at least one digit for d.
    int precision = -1;
    QChar type;
};

// The digits at j as a number, and whether there were any; j moves past them.
bool readDigits(QStringView pattern, qsizetype &j, int &into)
{
    // The bound is checked after each digit, so `into` never exceeds 99999 and cannot overflow;
    // "%12345s" fails at the fifth digit.
    bool any = false;
    into = 0;
    while (j < pattern.size() && pattern[j].unicode() >= u'0' && pattern[j].unicode() <= u'9') {
        into = into * 10 + (pattern[j].unicode() - u'0');
        if (into > kMaxWidthOrPrecision)
            fail(pattern, QStringLiteral("a width, precision or index above %1").arg(kMaxWidthOrPrecision));
        any = true;
        ++j;
    }
    return any;
}

// The placeholder whose "%" stands at i; returns the position of its type letter.
qsizetype readPlaceholder(QStringView pattern, qsizetype i, Placeholder &p)
{
    const qsizetype n = pattern.size();
    qsizetype j = i + 1;
    // The first digits are ambiguous: followed by ":" they are the index, otherwise the width.
    // "%1:-5s" gives index 1, left, width 5; "%5s" gives width 5.
    int first = 0;
    bool haveWidth = readDigits(pattern, j, first);
    if (haveWidth && j < n && pattern[j] == u':') {
        p.index = first;
        ++j;
        haveWidth = false;
    }
    // A "-" is taken only before the width digits; in "%5-s" the "-" reaches the type check and is
    // refused.
    if (!haveWidth && j < n && pattern[j] == u'-') {
        p.left = true;
        ++j;
    }
    // With no index, the digits already read are the width; otherwise the width is read after the
    // "-", and readDigits leaves 0 when there are none.
    p.width = first;
    if (!haveWidth)
        readDigits(pattern, j, p.width);
    if (j < n && pattern[j] == u'.') {
        ++j;
        if (!readDigits(pattern, j, p.precision))
            fail(pattern, QStringLiteral("a precision without digits"));
    }
    if (j >= n)
        fail(pattern, QStringLiteral("a placeholder without its type at the end"));
    // Lowered, so "%D" works like "%d"; the error below still shows the letter as written.
    p.type = pattern[j].toLower();
    if (p.type != u'd' && p.type != u'f' && p.type != u'n' && p.type != u'g' && p.type != u's')
        fail(pattern, QStringLiteral("unknown placeholder type '%1'").arg(pattern[j]));
    return j;
}

// The text of one value under its placeholder, before padding.
QString placeholderText(QStringView pattern, const Placeholder &p, const std::variant<qint64, double, QString> &arg,
                        const Style &style)
{
    auto asNumber = [&]() -> double {
        if (const auto *d = std::get_if<double>(&arg))
            return *d;
        if (const auto *v = std::get_if<qint64>(&arg))
            return double(*v);
        fail(pattern, QStringLiteral("\"%") + p.type + QStringLiteral("\" needs a number, got ") + kindOf(arg));
    };
    switch (p.type.unicode()) {
    case u'd':
        // Only a qint64 is accepted; the precision is the minimum digit count, so "%.3d" with -7
        // gives "-007".
        if (const auto *v = std::get_if<qint64>(&arg))
            return integer(*v, std::max(p.precision, 1));
        fail(pattern, QStringLiteral("\"%d\" needs an integer, got %1").arg(kindOf(arg)));
    case u'f':
        return fixed(asNumber(), p.precision < 0 ? 2 : p.precision, style);
    case u'n':
        return number(asNumber(), p.precision < 0 ? 2 : p.precision, style);
    case u'g':
        // The precision counts significant digits; toSignificant keeps it within 1 to 15.
        return general(asNumber(), style, p.precision < 0 ? 15 : p.precision);
    default: // 's'
        if (const auto *s = std::get_if<QString>(&arg))
            return p.precision < 0 ? *s : s->left(p.precision);
        fail(pattern, QStringLiteral("\"%s\" needs a text, got %1").arg(kindOf(arg)));
    }
}

} // namespace

QString format(QStringView pattern, std::initializer_list<FormatArg> args, const Style &style)
{
    return format(pattern, std::span<const FormatArg>(args.begin(), args.size()), style);
}

QString format(QStringView pattern, std::span<const FormatArg> args, const Style &style)
{
    const FormatArg *values = args.data();
    const int count = int(args.size());
    // One flag per value, checked after the walk.
    QVarLengthArray<bool, 16> used(count, false);
    int next = 0;
    QString out;
    out.reserve(pattern.size() + 16);
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        // "%%" is tested before parsing, so it never reaches readPlaceholder.
        if (i + 1 < n && pattern[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Placeholder p;
        // i now stands on the type letter; the loop's ++i steps past it.
        i = readPlaceholder(pattern, i, p);
        // Trace "%1:s %0:s %s" with a, b: index 1 gives b and next 2; index 0 gives a and next 1;
        // the plain %s gives b.
        if (p.index >= 0)
            next = p.index;
        // The message counts placeholders and values from 1.
        if (next >= count)
            fail(pattern, QStringLiteral("no value for placeholder %1").arg(next + 1));
        used[next] = true;
        const QString piece = placeholderText(pattern, p, values[next++].value(), style);
        out += p.left ? padRight(piece, p.width) : padLeft(piece, p.width);
    }
    // Runs only after the whole text is built, so a wrong pattern always fails, even if it would
    // otherwise render completely.
    for (int k = 0; k < count; ++k)
        if (!used[k])
            fail(pattern, QStringLiteral("value %1 is used by no placeholder").arg(k + 1));
    return out;
}

} // namespace tarix::fmt
