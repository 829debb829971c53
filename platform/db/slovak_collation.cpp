/*
 * Orders two texts by Slovak alphabet rules, taking them either as UTF-16 views or as UTF-8 byte
 * ranges. Each source yields code points, and nextElement turns each one into a weight triple: a
 * primary for the letter or symbol, a secondary for its accent and a tertiary for its case. "ch"
 * is read as one letter that falls between h and i. compareImpl walks both texts once per level,
 * and the first weight that differs decides the order. Texts that tie on all three levels are then
 * ordered by their UTF-16 code units, which keeps the order total.
 */
#include "platform/db/slovak_collation.h"

#include <QChar>
#include <QString>

namespace tarix::db {
namespace {

// The secondary is 0 for a letter of kLetters and a small rank for an accented form that sorts
// with its base; the tertiary marks upper case.
struct Weights {
    quint32 primary;
    quint8 secondary;
    quint8 tertiary;
};

// Primary letter order; index * 2 leaves room for nothing else, "ch" has its own slot.
constexpr char32_t kLetters[] = {U'a', U'ä', U'b', U'c', U'č', U'd', U'e', U'f', U'g', U'h',
                                 0 /* ch */, U'i', U'j', U'k', U'l', U'm', U'n', U'o', U'ô',
                                 U'p', U'q', U'r', U's', U'š', U't', U'u', U'v', U'w', U'x',
                                 U'y', U'z', U'ž'};
// Digits get 0x10000 plus the digit, kLetters get 0x20000 plus their index, and other letters get
// 0x30000 plus their lower-case code point; non-letters keep their own code point.
constexpr quint32 kLetterBase = 0x20000;
constexpr quint32 kDigitBase = 0x10000;
constexpr quint32 kOtherLetterBase = 0x30000;

quint32 letterPrimary(char32_t base)
{
    for (quint32 i = 0; i < sizeof(kLetters) / sizeof(kLetters[0]); ++i)
        if (kLetters[i] == base)
            return kLetterBase + i;
    // Zero means the letter is not in kLetters; every found primary is at least kLetterBase, so
    // callers can test the result as a bool.
    return 0;
}
// This is slot 10 of kLetters, after h at 9 and before i at 11, so "hrad" sorts before "chata",
// and "cesta" (c at slot 3) sorts before both.
const quint32 kChPrimary = kLetterBase + 10;

// Lower-case letter → (base letter, secondary weight) for letters that sort with a base.
bool secondaryLetter(char32_t c, char32_t &base, quint8 &sec)
{
    // Only letters missing from kLetters are listed; ä, č, ô, š and ž have primaries of their own
    // and never reach this switch.
    switch (c) {
    case U'á': base = U'a'; sec = 1; return true;
    case U'à': base = U'a'; sec = 2; return true;
    case U'â': base = U'a'; sec = 3; return true;
    case U'ď': base = U'd'; sec = 1; return true;
    case U'é': base = U'e'; sec = 1; return true;
    case U'ě': base = U'e'; sec = 2; return true;
    case U'ë': base = U'e'; sec = 3; return true;
    case U'í': base = U'i'; sec = 1; return true;
    case U'ĺ': base = U'l'; sec = 1; return true;
    case U'ľ': base = U'l'; sec = 2; return true;
    case U'ň': base = U'n'; sec = 1; return true;
    case U'ó': base = U'o'; sec = 1; return true;
    case U'ö': base = U'o'; sec = 2; return true;
    case U'ő': base = U'o'; sec = 3; return true;
    case U'ŕ': base = U'r'; sec = 1; return true;
    case U'ř': base = U'r'; sec = 2; return true;
    case U'ť': base = U't'; sec = 1; return true;
    case U'ú': base = U'u'; sec = 1; return true;
    case U'ů': base = U'u'; sec = 2; return true;
    case U'ü': base = U'u'; sec = 3; return true;
    case U'ű': base = U'u'; sec = 4; return true;
    case U'ý': base = U'y'; sec = 1; return true;
    case U'ś': base = U's'; sec = 1; return true;
    case U'ź': base = U'z'; sec = 1; return true;
    case U'ż': base = U'z'; sec = 2; return true;
    case U'ć': base = U'c'; sec = 1; return true;
    case U'ń': base = U'n'; sec = 2; return true;
    case U'ł': base = U'l'; sec = 3; return true;
    case U'ß': base = U's'; sec = 2; return true;
    default: return false;
    }
}

// Code points above the BMP take the char32_t overload, because a char16_t would cut them.
char32_t toLower(char32_t c)
{
    return c < 0x10000 ? QChar(char16_t(c)).toLower().unicode() : QChar::toLower(c);
}

// Code-point sources: QStringView (UTF-16) and UTF-8 bytes.
struct Utf16Source {
    QStringView s;
    qsizetype i = 0;
    bool atEnd() const { return i >= s.size(); }
    char32_t peek(qsizetype &len) const
    {
        char16_t c = s[i].unicode();
        // An unpaired surrogate is returned as a code point of its own, one unit long.
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
            len = 2;
            return QChar::surrogateToUcs4(c, s[i + 1].unicode());
        }
        len = 1;
        return c;
    }
    void advance(qsizetype len) { i += len; }
};

struct Utf8Source {
    const unsigned char *p;
    int n;
    int i = 0;
    bool atEnd() const { return i >= n; }
    char32_t peek(qsizetype &len) const
    {
        unsigned char c = p[i];
        // A continuation byte past the end reads as 0, and continuation bytes are not checked, so
        // a cut sequence still decodes to some value.
        auto cont = [&](int k) -> unsigned { return i + k < n ? (p[i + k] & 0x3F) : 0; };
        if (c < 0x80) { len = 1; return c; }
        if ((c & 0xE0) == 0xC0) { len = 2; return ((c & 0x1F) << 6) | cont(1); }
        if ((c & 0xF0) == 0xE0) { len = 3; return ((c & 0x0F) << 12) | (cont(1) << 6) | cont(2); }
        if ((c & 0xF8) == 0xF0) { len = 4; return ((c & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3); }
        // Any other lead byte, including a stray continuation byte, counts as U+FFFD and moves one
        // byte on.
        len = 1;
        return 0xFFFD;
    }
    // The position is clamped so that a sequence cut off by the end of the range still ends the
    // source.
    void advance(qsizetype len) { i += int(len); if (i > n) i = n; }
};

template <class Src>
bool nextElement(Src &src, Weights &w)
{
    if (src.atEnd())
        return false;
    qsizetype len = 0;
    char32_t c = src.peek(len);
    src.advance(len);
    char32_t lower = toLower(c);
    w.secondary = 0;
    // Case is the only tertiary difference, so "a" and "A" stay tied until the third pass.
    w.tertiary = lower != c ? 1 : 0;
    // A c followed by an h of either case becomes one element, and both code points are consumed.
    if (lower == U'c' && !src.atEnd()) {
        qsizetype len2 = 0;
        char32_t h = src.peek(len2);
        if (toLower(h) == U'h') {
            src.advance(len2);
            w.primary = kChPrimary;
            // "ch" < "cH" < "Ch" < "CH"
            w.tertiary = quint8((c != lower ? 2 : 0) + (h != U'h' ? 1 : 0));
            return true;
        }
    }
    if (quint32 p = letterPrimary(lower)) {
        w.primary = p;
        return true;
    }
    char32_t base = 0;
    quint8 sec = 0;
    if (secondaryLetter(lower, base, sec)) {
        w.primary = letterPrimary(base);
        w.secondary = sec;
        return true;
    }
    if (lower >= U'0' && lower <= U'9') {
        w.primary = kDigitBase + (lower - U'0');
        return true;
    }
    // Letters outside the Slovak set sort after all Slovak ones and, among themselves, by their
    // lower-case code point.
    if (QChar::isLetter(c)) {
        w.primary = kOtherLetterBase + lower;
        return true;
    }
    w.primary = c; // blanks, punctuation, symbols: before digits and letters, in code order
    return true;
}

template <class Src>
int compareImpl(Src a0, Src b0)
{
    // Level 1: primary weights; level 2: secondary; level 3: case. Equal on all three
    // (only possible for identical texts) gives 0.
    for (int level = 0; level < 3; ++level) {
        // Each level restarts from copies of the original sources, because nextElement advances
        // the sources it reads.
        Src a = a0, b = b0;
        Weights wa{}, wb{};
        for (;;) {
            bool ha = nextElement(a, wa);
            bool hb = nextElement(b, wb);
            // When one text runs out first, the longer one is greater, so "tar" < "tarix" is
            // settled at level 0.
            if (!ha || !hb) {
                if (ha != hb)
                    return ha ? 1 : -1;
                break;
            }
            quint32 va = level == 0 ? wa.primary : level == 1 ? wa.secondary : wa.tertiary;
            quint32 vb = level == 0 ? wb.primary : level == 1 ? wb.secondary : wb.tertiary;
            // For example, "tava" < "ťava" is decided only at level 1, because ť shares t's
            // primary and carries secondary 1.
            if (va != vb)
                return va < vb ? -1 : 1;
        }
    }
    return 0;
}

} // namespace

int compareSlovak(QStringView a, QStringView b)
{
    int r = compareImpl(Utf16Source{a}, Utf16Source{b});
    if (r == 0) {
        // QStringView::compare here is case-sensitive and compares by code unit.
        int c = a.compare(b); // different code points that weigh the same: keep a total order
        r = c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return r;
}

int compareSlovakUtf8(const char *a, int lenA, const char *b, int lenB)
{
    int r = compareImpl(Utf8Source{reinterpret_cast<const unsigned char *>(a), lenA},
                        Utf8Source{reinterpret_cast<const unsigned char *>(b), lenB});
    // On a tie the texts are decoded to UTF-16 and weighed again by compareSlovak, which adds its
    // code-unit tiebreak.
    if (r == 0)
        return compareSlovak(QString::fromUtf8(a, lenA), QString::fromUtf8(b, lenB));
    return r;
}

} // namespace tarix::db
