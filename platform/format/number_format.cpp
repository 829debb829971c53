/*
 * Turns doubles and integers into text using a Style's separators. fixed, number and plain go
 * through fixedText, which rounds half away from zero with toDecimal and joins the sign, the
 * integer digits (grouped for number) and the fraction. general uses toSignificant and drops
 * trailing fraction zeros. formatFloat applies display masks: splitSections cuts a mask into up to
 * three ";" sections (positive, negative, zero), parseSection turns one section into tokens and
 * counts, and applySection lays the rounded digits into those tokens. Every double formatter
 * writes a value that is not finite as NAN, INF or -INF.
 */
#include "platform/format/number_format.h"

#include "platform/format/decimal.h"

#include <cmath>
#include <vector>

namespace tarix::fmt {
namespace {

QString nonFinite(double value)
{
    // NaN is tested first, because any comparison with NaN is false.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Integer digits with thousands separators.
QString groupDigits(const std::string &digits, QChar separator)
{
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        out += QChar::fromLatin1(digits[size_t(i)]);
        const int fromRight = n - 1 - i;
        if (!separator.isNull() && fromRight > 0 && fromRight % 3 == 0)
            out += separator;
    }
    return out;
}

QString fixedText(double value, int decimals, const Style &style, bool grouped)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Negative decimals count as none. toDecimal clears the sign when everything rounds to zero,
    // so -0.001 at 2 decimals gives "0,00".
    decimals = std::max(decimals, 0);
    const DecimalDigits d = toDecimal(value, decimals, Rounding::HalfAwayFromZero);
    QString out;
    if (d.negative)
        out += u'-';
    out += groupDigits(d.integer, grouped ? style.thousandsSeparator : QChar());
    if (decimals > 0) {
        out += style.decimalSeparator;
        out += QString::fromLatin1(d.fraction.data(), qsizetype(d.fraction.size()));
    }
    return out;
}

// ---- display masks ----------------------------------------------------------------------

struct Token {
    enum Kind { Literal, Digit, Point } kind;
    QString text;       // Literal
    bool zero = false;  // Digit: "0" (true) or "#"
    bool fraction = false;
};

struct Section {
    std::vector<Token> tokens;
    bool thousands = false;
    int integerPlaceholders = 0;
    // Every integer placeholder from the leftmost "0" on, "#" included, forces a digit: "#,##0"
    // forces 1 and "0#" forces 2.
    int forcedInt = 0;      // integer placeholders from the leftmost "0" on
    int fractionPlaceholders = 0;
    // In "0.0#0#", 4 fraction places are rounded and at least 3 are kept; a trailing zero beyond
    // that is dropped.
    int minFractionDigits = 0;        // decimals up to the last "0"
    // Used to drop literals that stand between integer placeholders while no digit has been
    // printed yet.
    int firstInt = -1;      // token index of the first / last integer placeholder
    int lastInt = -1;
    // True for an empty section text, which formatFloat treats as no section at all (or, for the
    // zero section, as empty output).
    bool empty = true;
};

Section parseSection(QStringView s)
{
    Section sec;
    sec.empty = s.isEmpty();
    bool afterPoint = false;
    int firstZeroInt = -1;
    auto literal = [&](QString text) {
        if (!sec.tokens.empty() && sec.tokens.back().kind == Token::Literal)
            sec.tokens.back().text += text;
        else
            sec.tokens.push_back({Token::Literal, std::move(text)});
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Quoted text is literal; an unclosed quote runs to the end of the section.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = s.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            literal(s.mid(i + 1, stop - i - 1).toString());
            i = stop;
        } else if (c == u'0' || c == u'#') {
            Token t{Token::Digit, {}};
            t.zero = c == u'0';
            t.fraction = afterPoint;
            if (afterPoint) {
                ++sec.fractionPlaceholders;
                if (t.zero)
                    sec.minFractionDigits = sec.fractionPlaceholders;
            } else {
                if (t.zero && firstZeroInt < 0)
                    firstZeroInt = sec.integerPlaceholders;
                ++sec.integerPlaceholders;
                if (sec.firstInt < 0)
                    sec.firstInt = int(sec.tokens.size());
                sec.lastInt = int(sec.tokens.size());
            }
            sec.tokens.push_back(t);
        } else if (c == u'.') {
            // A second "." is ignored.
            if (!afterPoint) {
                afterPoint = true;
                sec.tokens.push_back({Token::Point, {}});
            }
        } else if (c == u',') {
            sec.thousands = true;
        } else {
            literal(QString(c));
        }
    }
    sec.forcedInt = firstZeroInt < 0 ? 0 : sec.integerPlaceholders - firstZeroInt;
    return sec;
}

// A ";" inside quotes does not split. The result holds one to three views, and the third is cut at
// its next unquoted ";".
std::vector<QStringView> splitSections(QStringView mask)
{
    std::vector<QStringView> out;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out.push_back(mask.mid(start, i - start));
            start = i + 1;
            if (out.size() == 2)
                break; // a third section runs to the end
        }
    }
    out.push_back(mask.mid(start));
    if (out.size() == 3) {
        // Anything after a further ";" is not a section of its own.
        QStringView third = out[2];
        QChar q;
        for (qsizetype i = 0; i < third.size(); ++i) {
            const QChar c = third[i];
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
            } else if (c == u'"' || c == u'\'') {
                q = c;
            } else if (c == u';') {
                out[2] = third.left(i);
                break;
            }
        }
    }
    return out;
}

// A zero integer part prints no digit unless a "0" placeholder forces one: "#.##" with 0.5 gives
// ",5" with a comma separator.
QString applySection(const Section &sec, double magnitude, bool minus, const Style &style)
{
    const DecimalDigits d =
        toDecimal(magnitude, sec.fractionPlaceholders, Rounding::HalfAwayFromZero);
    std::string intDigits = d.integer == "0" ? std::string() : d.integer;
    if (int(intDigits.size()) < sec.forcedInt)
        intDigits.insert(0, size_t(sec.forcedInt - int(intDigits.size())), '0');
    const int len = int(intDigits.size());
    const int n = sec.integerPlaceholders;

    // d.fraction holds exactly fractionPlaceholders digits. Trailing zeros past minFractionDigits
    // are dropped, so "0.0#" gives "1,5" for 1.50 and "1,25" for 1.25.
    int keptFrac = sec.fractionPlaceholders;
    while (keptFrac > sec.minFractionDigits && d.fraction[size_t(keptFrac - 1)] == '0')
        --keptFrac;

    QString out;
    bool minusPending = minus;
    bool digitPrinted = false;
    auto emitMinus = [&] {
        if (minusPending) {
            out += u'-';
            minusPending = false;
        }
    };
    // The minus goes directly before the first digit or decimal point, after any leading literal:
    // with the mask "Sum "0, -5 gives "Sum -5".
    auto emitIntDigit = [&](int fromRight) {
        emitMinus();
        out += QChar::fromLatin1(intDigits[size_t(len - 1 - fromRight)]);
        digitPrinted = true;
        if (sec.thousands && !style.thousandsSeparator.isNull() && fromRight > 0
            && fromRight % 3 == 0)
            out += style.thousandsSeparator;
    };

    int intIndex = 0;
    int fracIndex = 0;
    for (int t = 0; t < int(sec.tokens.size()); ++t) {
        const Token &tok = sec.tokens[size_t(t)];
        switch (tok.kind) {
        case Token::Literal:
            // With "# ##0" and 5, the blank between placeholders is skipped because no digit has
            // printed yet, so the result is "5" and not " 5".
            if (t > sec.firstInt && t < sec.lastInt && sec.firstInt >= 0 && !digitPrinted)
                break; // a separator between placeholders before the first digit
            out += tok.text;
            break;
        case Token::Digit:
            if (tok.fraction) {
                if (fracIndex < keptFrac)
                    out += QChar::fromLatin1(d.fraction[size_t(fracIndex)]);
                ++fracIndex;
            } else {
                const int fromRight = n - 1 - intIndex;
                // The first integer placeholder also prints every digit that has no placeholder of
                // its own, so the integer part is never cut: "0" with 1234 gives "1234".
                if (intIndex == 0)
                    for (int r = len - 1; r > fromRight; --r)
                        emitIntDigit(r);
                if (fromRight < len)
                    emitIntDigit(fromRight);
                ++intIndex;
            }
            break;
        case Token::Point:
            // The point appears only if a fraction digit survives: "#.##" with 2.00 gives "2".
            if (keptFrac > 0) {
                emitMinus();
                out += style.decimalSeparator;
            }
            break;
        }
    }
    // With no placeholder or point to carry it, the minus still leads the text.
    if (minusPending)
        out.prepend(u'-');
    return out;
}

// The first section's decimals decide zero, so -0.004 under "0.00" is treated as zero and shows
// with no minus.
bool roundsToZero(double magnitude, int decimals)
{
    const DecimalDigits d = toDecimal(magnitude, decimals, Rounding::HalfAwayFromZero);
    return d.integer == "0" && d.fraction.find_first_not_of('0') == std::string::npos;
}

} // namespace

QString formatFloat(QStringView mask, double value, const Style &style)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (mask.isEmpty())
        return general(value, style);

    const std::vector<QStringView> parts = splitSections(mask);
    const Section first = parseSection(parts[0]);
    const double magnitude = std::fabs(value);

    if (roundsToZero(magnitude, first.fractionPlaceholders)) {
        if (parts.size() == 3) {
            const Section zero = parseSection(parts[2]);
            return zero.empty ? QString() : applySection(zero, 0.0, false, style);
        }
        return applySection(first, 0.0, false, style);
    }
    // A non-empty negative section gets the magnitude with no minus and supplies its own sign:
    // "0;(0)" with -5 gives "(5)".
    if (value < 0 && parts.size() >= 2) {
        const Section negative = parseSection(parts[1]);
        if (!negative.empty)
            return applySection(negative, magnitude, false, style);
    }
    return applySection(first, magnitude, value < 0, style);
}

QString fixed(double value, int decimals, const Style &style)
{
    return fixedText(value, decimals, style, false);
}

QString number(double value, int decimals, const Style &style)
{
    return fixedText(value, decimals, style, true);
}

QString general(double value, const Style &style, int digits)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // toSignificant keeps the digit count within 1 to 15.
    const DecimalDigits d = toSignificant(value, digits, Rounding::HalfAwayFromZero);
    std::string fraction = d.fraction;
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    QString out;
    if (d.negative)
        out += u'-';
    out += QString::fromLatin1(d.integer.data(), qsizetype(d.integer.size()));
    if (!fraction.empty()) {
        out += style.decimalSeparator;
        out += QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    }
    return out;
}

QString plain(double value, int decimals, const Style &style)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Rounds without grouping; trailing fraction zeros and a bare separator are then stripped, so
    // 2.50 at 2 decimals gives "2,5".
    QString out = fixedText(value, decimals, {style.decimalSeparator, QChar()}, false);
    if (out.contains(style.decimalSeparator)) {
        while (out.endsWith(u'0'))
            out.chop(1);
        if (out.endsWith(style.decimalSeparator))
            out.chop(1);
    }
    return out == u"-0" ? QStringLiteral("0") : out;
}

int maskDecimals(QStringView mask)
{
    // -1 for an empty mask, which formatFloat shows in general form; otherwise the first section's
    // fraction places.
    if (mask.isEmpty())
        return -1;
    return parseSection(splitSections(mask)[0]).fractionPlaceholders;
}

QString integer(qint64 value, int minDigits)
{
    // The magnitude as unsigned, so that the smallest qint64 has one too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    // Zeros go after the sign: -7 with 3 digits gives "-007".
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), u'0'));
    return value < 0 ? u'-' + digits : digits;
}

QString padLeft(const QString &text, int width)
{
    // Never cuts a text longer than the width; padRight below does the same.
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

QString padRight(const QString &text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), u' ');
}

} // namespace tarix::fmt
