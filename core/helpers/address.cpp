/*
 * Splits an address line into a street and house numbers by reading tokens from the line's end.
 * Ulica_a_cislo and Cisla_domu both call Rozloz_adresu and reshape its result. Text_adresy builds
 * the one-line address back from its parts.
 */
#include "core/helpers/address.h"

#include <limits>
#include <vector>

namespace tarix::MyConsts {
namespace {

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'/';
}

struct Token {
    // Offset of the token in the trimmed line; the street is cut off at this offset.
    qsizetype start;
    QString text;
};

// A whole number written back in decimal; empty when the token is not one (or does not
// fit 32 bits).
QString wholeNumber(const QString &token)
{
    if (token.isEmpty())
        return {};
    qint64 n = 0;
    for (QChar c : token) {
        if (c < u'0' || c > u'9')
            return {};
        // n is 64-bit and checked after each digit, so a value past the int range is caught before
        // it can wrap. For example, "2147483648" gives an empty result.
        n = n * 10 + (c.unicode() - '0');
        if (n > std::numeric_limits<int>::max())
            return {};
    }
    // Writing the number back drops leading zeros: "007" becomes "7".
    return QString::number(n);
}

} // namespace

SplitAddress Rozloz_adresu(const QString &line)
{
    const QString t = line.trimmed();
    std::vector<Token> tokens; // tokens[0] is the last token of the line
    // At most three tokens are needed: the last number, "/", and the number before it.
    for (qsizetype i = t.size() - 1; i >= 0 && tokens.size() < 3;) {
        const QChar c = t[i];
        if (c == u'/') {
            // A "/" followed by a blank or another "/" is skipped. In "Hlavná 12 / 5" the tokens
            // are therefore "5", "12" and "Hlavná", and no slash pair is found.
            if (i + 1 < t.size() && !isSeparator(t[i + 1]))
                tokens.push_back({i, QStringLiteral("/")});
            --i;
        } else if (c == u' ') {
            --i;
        } else {
            qsizetype j = i;
            while (j >= 0 && !isSeparator(t[j]))
                --j;
            // The token covers positions j+1 to i; j stops on the separator before the token, or
            // at -1.
            tokens.push_back({j + 1, t.mid(j + 1, i - j)});
            i = j;
        }
    }

    SplitAddress out;
    const QString last = tokens.empty() ? QString() : wholeNumber(tokens[0].text);
    if (last.isEmpty()) {
        out.street = t;
        return out;
    }
    out.lastNumber = last;
    // Without a "/" just before the last number, the street ends where that number starts.
    if (tokens.size() < 2 || tokens[1].text != u"/") {
        out.street = t.left(tokens[0].start).trimmed();
        return out;
    }
    const QString before = tokens.size() < 3 ? QString() : wholeNumber(tokens[2].text);
    if (before.isEmpty()) {
        // A "/" with no number before it stays in the street: "Nám. SNP/3" gives "Nám. SNP/".
        out.street = t.left(tokens[0].start).trimmed();
    } else {
        out.street = t.left(tokens[2].start).trimmed();
        out.numberBeforeSlash = before;
    }
    return out;
}

StreetAndNumber Ulica_a_cislo(const QString &line)
{
    const SplitAddress a = Rozloz_adresu(line);
    StreetAndNumber out{a.street, {}};
    // The number before "/" is set only when a last number exists, so the joined form "1234/5" is
    // the usual case here.
    if (!a.numberBeforeSlash.isEmpty() && !a.lastNumber.isEmpty())
        out.number = a.numberBeforeSlash + u'/' + a.lastNumber;
    else
        out.number = a.numberBeforeSlash.isEmpty() ? a.lastNumber : a.numberBeforeSlash;
    return out;
}

HouseNumbers Cisla_domu(const QString &line)
{
    const SplitAddress a = Rozloz_adresu(line);
    HouseNumbers out{a.numberBeforeSlash, a.lastNumber};
    // Leading zeros were already dropped by wholeNumber, so only the number "0" is affected here,
    // and it becomes empty.
    if (out.beforeSlash.startsWith(u'0'))
        out.beforeSlash.remove(0, 1);
    return out;
}

QString Text_adresy(const QString &street, const QString &number, const QString &postcode,
                    const QString &town)
{
    QString out = street;
    if (!number.trimmed().isEmpty())
        out += u' ' + number;
    out += QStringLiteral(", ") + postcode + u' ' + town;
    return out;
}

} // namespace tarix::MyConsts
