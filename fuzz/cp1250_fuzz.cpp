// Windows-1250 (platform/codepage), the code page of every text file the program reads or
// writes: bytes decode and encode back to the same bytes unless one is undefined (then the
// strict decoding names the first such byte); text in the code page's repertoire encodes and
// decodes back to the same text, and text outside it is refused by the strict encoding.
#include "fuzz_support.h"

#include "platform/codepage/cp1250.h"

using namespace tarix;
using namespace Qt::Literals::StringLiterals;
using codepage::Mode;

namespace {

void bytesRoundTrip(const QByteArray &bytes)
{
    bool replaced = false;
    const QString text = codepage::fromCp1250(bytes, Mode::Lenient, &replaced);
    fuzz::require(text.size() == bytes.size(), "a byte decodes to other than one character");
    qsizetype firstUndefined = -1;
    for (qsizetype i = 0; i < bytes.size() && firstUndefined < 0; ++i)
        if (codepage::cp1250ToUnicode(uchar(bytes.at(i))) < 0)
            firstUndefined = i;
    fuzz::require(replaced == (firstUndefined >= 0), "the replacement flag does not tell an undefined byte");
    try {
        const QString strict = codepage::fromCp1250(bytes, Mode::Strict);
        fuzz::require(firstUndefined < 0, "the strict decoding took an undefined byte");
        fuzz::require(strict == text, "the strict and lenient decodings differ");
        fuzz::require(codepage::toCp1250(text, Mode::Strict) == bytes, "decoded bytes do not encode back");
    } catch (const codepage::ECodePageError &e) {
        fuzz::require(e.position() == firstUndefined, "the decoding error names another position");
        fuzz::require(e.codePoint() == uchar(bytes.at(firstUndefined)), "the decoding error names another byte");
    }
}

void textRoundTrip(const QString &text)
{
    bool replaced = false;
    const QByteArray bytes = codepage::toCp1250(text, Mode::Lenient, &replaced);
    try {
        const QByteArray strict = codepage::toCp1250(text, Mode::Strict);
        fuzz::require(!replaced, "the strict encoding took a character the lenient one replaced");
        fuzz::require(strict == bytes, "the strict and lenient encodings differ");
        fuzz::require(codepage::fromCp1250(bytes, Mode::Strict) == text, "encoded text does not decode back",
                      text);
    } catch (const codepage::ECodePageError &e) {
        fuzz::require(replaced, "the strict encoding refused a character the lenient one wrote");
        fuzz::require(e.position() >= 0 && e.position() < text.size(), "the encoding error names no position");
        fuzz::require(codepage::unicodeToCp1250(e.codePoint()) < 0, "the encoding refused a character it holds");
    }
    // A text file: every line ends in CR LF, and no other CR or LF remains.
    try {
        const QByteArray file = codepage::cp1250TextFileBytes(text.split(u'\n'), Mode::Lenient);
        fuzz::require(file.isEmpty() || file.endsWith("\r\n"), "a text file's last line has no CR LF");
        fuzz::require(file.count('\r') == file.count('\n') && file.count("\r\n") == file.count('\n'),
                      "a text file holds a line end other than CR LF");
    } catch (const codepage::ECodePageError &) {
        fuzz::propertyBroken("the lenient text file refused a character", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    bytesRoundTrip(bytes);
    // The same bytes as UTF-8 text (what a clerk types), and as UTF-16 (any character).
    textRoundTrip(QString::fromUtf8(bytes));
    textRoundTrip(QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2));
    return 0;
}
