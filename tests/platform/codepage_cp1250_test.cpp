/*
 * These tests check a CP1250 table and a text-file writer. Every byte's mapping is compared with
 * the C library's iconv converter, and Slovak text must survive a round trip. Strict mode throws
 * ECodePageError with the code point and position of the first character or byte it cannot
 * convert. Lenient mode writes '?' when encoding or U+FFFD when decoding, and reports it through a
 * flag. The file tests use a per-test temporary folder to check bytes, CR LF line ends, that a
 * failed strict write keeps the earlier file, the create error for a missing folder, and
 * case-insensitive reuse of an existing file name.
 */
#include "platform/codepage/cp1250.h"
#include "platform/shell/file_errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iconv.h>

using namespace tarix::codepage;

namespace {

// Bytes with no character in the table: strict decoding must refuse each one, and lenient decoding
// must give U+FFFD.
const unsigned char kUndefined[] = {0x81, 0x83, 0x88, 0x90, 0x98};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields "<missing>", so it never compares equal to expected
    // contents, not even to empty ones.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The whole table against the C library's CP1250 converter: both must agree on every byte,
// including which bytes are undefined.
TEST(Cp1250Table, AgreesWithTheSystemConverterOnEveryByte)
{
    iconv_t cd = iconv_open("UTF-32LE", "CP1250");
    if (cd == iconv_t(-1))
        GTEST_SKIP() << "no CP1250 converter in this C library";
    for (int b = 0; b < 256; ++b) {
        char in[1] = {char(b)};
        char32_t out[2] = {0, 0};
        char *inp = in;
        char *outp = reinterpret_cast<char *>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        // Resets the converter's shift state, so no byte's conversion depends on the previous one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        // A failed conversion, or a byte the converter did not consume, counts as undefined (-1),
        // and the table must say the same.
        const int expected = (r == size_t(-1) || inLeft != 0) ? -1 : int(out[0]);
        EXPECT_EQ(cp1250ToUnicode(static_cast<unsigned char>(b)), expected) << "byte " << b;
        if (expected >= 0) {
            // The reverse mapping is checked only for defined bytes, so the two functions must be
            // exact inverses on them.
            EXPECT_EQ(unicodeToCp1250(char32_t(expected)), b) << "character " << expected;
        }
    }
    iconv_close(cd);
}

TEST(Cp1250Table, SlovakLettersRoundTrip)
{
    const QString text = QStringLiteral("Žluťoučký kôň úpäl ďábelské ódy – ĽŠČŤŽÝÁÍÉÔÄŇĎĹŔ ľščťžýáíéôäňďĺŕ €„“");
    const QByteArray bytes = toCp1250(text);
    // Every character here fits in one UTF-16 unit and one byte, so the lengths match.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(fromCp1250(bytes), text);
    EXPECT_EQ(toCp1250(QStringLiteral("Šľô€")), QByteArray("\x8A\xBE\xF4\x80"));
}

TEST(Cp1250Encode, StrictRefusesWhatTheCodePageCannotHold)
{
    // `position` is where the refused character starts. The emoji is one character at index 1, and
    // ø follows "ő ű " at index 4.
    struct Case {
        QString text;
        char32_t codePoint;
        qsizetype position;
    } cases[] = {
        {QStringLiteral("abcΩ"), 0x03A9, 3},
        {QStringLiteral("x😀y"), 0x1F600, 1},            // a surrogate pair is one character
        {QString(QChar(0xD800)) + QStringLiteral("a"), 0xD800, 0}, // a lone surrogate
        {QStringLiteral("ő ű ø"), 0x00F8, 4},             // Hungarian letters fit, ø does not
    };
    for (const Case &c : cases) {
        try {
            toCp1250(c.text, Mode::Strict);
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const ECodePageError &e) {
            EXPECT_EQ(e.codePoint(), c.codePoint) << c.text.toStdString();
            EXPECT_EQ(e.position(), c.position) << c.text.toStdString();
            // The message shows the code point as "U+" with at least four uppercase hex digits,
            // such as U+03A9 or U+1F600.
            EXPECT_TRUE(e.text().contains(QStringLiteral("U+%1").arg(uint(c.codePoint), 4, 16, QLatin1Char('0')).toUpper()))
                << e.text().toStdString();
        }
    }
}

TEST(Cp1250Encode, LenientWritesQuestionMarkAndSaysSo)
{
    bool replaced = false;
    // The surrogate pair becomes a single '?', not two.
    EXPECT_EQ(toCp1250(QStringLiteral("aΩb😀c"), Mode::Lenient, &replaced), QByteArray("a?b?c"));
    EXPECT_TRUE(replaced);
    // A call that replaces nothing sets the flag back to false, so it reflects only the latest
    // call.
    EXPECT_EQ(toCp1250(QStringLiteral("čisté"), Mode::Lenient, &replaced), QByteArray("\xE8ist\xE9"));
    EXPECT_FALSE(replaced);
}

TEST(Cp1250Decode, UndefinedBytesAreErrorsInStrictMode)
{
    for (unsigned char b : kUndefined) {
        // The undefined byte follows two ASCII bytes, so it is reported at position 2, with the
        // byte value as its code point.
        const QByteArray bytes = QByteArray("ab") + char(b);
        try {
            fromCp1250(bytes, Mode::Strict);
            ADD_FAILURE() << "no error for byte " << int(b);
        } catch (const ECodePageError &e) {
            EXPECT_EQ(e.codePoint(), b);
            EXPECT_EQ(e.position(), 2);
        }
        bool replaced = false;
        EXPECT_EQ(fromCp1250(bytes, Mode::Lenient, &replaced), QStringLiteral("ab") + QChar(0xFFFD));
        EXPECT_TRUE(replaced);
    }
}

class Cp1250File : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // Hidden files are listed too, so a temporary file left behind by a write would show up.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(Cp1250File, EveryLineEndsInCrLf)
{
    struct Case {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("a\nb"), "a\r\nb\r\n"},
        {QStringLiteral("a\nb\n"), "a\r\nb\r\n"},
        {QStringLiteral("a\r\nb\r\n"), "a\r\nb\r\n"},
        {QStringLiteral("a\n\nb\n\n"), "a\r\n\r\nb\r\n\r\n"},
        {QStringLiteral("Čaj"), "\xC8" "aj\r\n"},
        {QString(), ""},
    };
    // Each case overwrites the same file. A bare LF becomes CR LF, an existing CR LF is not
    // doubled, a missing final line end is added, and empty text gives an empty file.
    for (const Case &c : cases) {
        writeCp1250TextFile(path(QStringLiteral("out.txt")), c.text);
        EXPECT_EQ(readAll(path(QStringLiteral("out.txt"))), c.bytes) << c.text.toStdString();
    }
    // Each list item is one line: an empty item gives an empty line, and a line feed inside an
    // item splits it.
    writeCp1250TextFile(path(QStringLiteral("lines.txt")),
                        QStringList{QStringLiteral("one"), QString(), QStringLiteral("two\nthree")});
    EXPECT_EQ(readAll(path(QStringLiteral("lines.txt"))), QByteArray("one\r\n\r\ntwo\r\nthree\r\n"));
    // Half a surrogate pair (written as '?') keeps no line break from becoming CR LF.
    const QString halfPair = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("\rb\nc\n");
    // A lone CR is also written as CR LF, so "\rb" becomes CR LF followed by b.
    writeCp1250TextFile(path(QStringLiteral("half.txt")), halfPair, Mode::Lenient);
    EXPECT_EQ(readAll(path(QStringLiteral("half.txt"))), QByteArray("a?\r\nb\r\nc\r\n"));
    // Exactly the three files written remain; nothing else is left in the folder.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("half.txt"), QStringLiteral("lines.txt"), QStringLiteral("out.txt")}));
}

TEST_F(Cp1250File, AnEncodingErrorKeepsTheEarlierFile)
{
    const QString file = path(QStringLiteral("rzp2007.txt"));
    writeCp1250TextFile(file, QStringList{QStringLiteral("old")});
    // The second line cannot be encoded, so the whole write fails even though its first line could
    // be.
    EXPECT_THROW(writeCp1250TextFile(file, QStringList{QStringLiteral("new"), QStringLiteral("Ω")}),
                 ECodePageError);
    EXPECT_EQ(readAll(file), QByteArray("old\r\n"));
    // The failed write leaves no other file beside the earlier one.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("rzp2007.txt")});

    bool replaced = false;
    writeCp1250TextFile(file, QStringList{QStringLiteral("Ω")}, Mode::Lenient, &replaced);
    EXPECT_TRUE(replaced);
    // In lenient mode the same text is written, with '?' for the character.
    EXPECT_EQ(readAll(file), QByteArray("?\r\n"));
}

TEST_F(Cp1250File, AMissingFolderIsACreateError)
{
    const QString file = path(QStringLiteral("missing/out.txt"));
    try {
        writeCp1250TextFile(file, QStringList{QStringLiteral("x")});
        FAIL() << "no error";
    } catch (const tarix::shell::EFileCreateError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Cannot create file %1").arg(file));
    }
    // The failed create leaves no file behind.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Cp1250File, ExistingFileIsFoundWithoutRegardToCase)
{
    writeCp1250TextFile(path(QStringLiteral("HLASENIE.TXT")), QStringList{QStringLiteral("1")});
    writeCp1250TextFile(path(QStringLiteral("hlasenie.txt")), QStringList{QStringLiteral("2")});
    // The lowercase name writes into the existing uppercase file: the name stays as first written,
    // and the contents are replaced.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("HLASENIE.TXT")});
    EXPECT_EQ(readAll(path(QStringLiteral("HLASENIE.TXT"))), QByteArray("2\r\n"));
}
