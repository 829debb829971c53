/*
 * Prepares a font read through QRawFont for embedding in a PDF. The constructor copies the font's
 * tables, reads its metrics (units per em, box, ascender, descender, cap height, italic angle,
 * pitch, advances) and builds a character-to-glyph map; for TrueType outlines it keeps glyf and
 * loca apart as raw glyph data and offsets. program() then writes a font file: for TrueType a
 * subset with rebuilt glyf and loca holding only the glyphs drawn, .notdef and composite parts,
 * otherwise every stored table. The readers return zero outside the data, so damaged tables yield
 * zero values. keyOf tells fonts apart by family, style and a SHA-1 of the head table.
 */
#include "platform/report/pdf_font.h"

#include <QCryptographicHash>
#include <QRawFont>

#include <algorithm>

namespace tarix::rpt {

namespace {

// The tables a TrueType program embedded in a PDF needs, with its hinting, and those that
// make it a whole font for a printer's driver (the glyph names left out); the program of a
// face with other outlines is embedded whole, from the tables an OpenType font has.
constexpr const char *kTrueTypeTables[] = {"OS/2", "cvt ", "fpgm", "glyf", "head", "hhea",
                                           "hmtx", "loca", "maxp", "name", "post", "prep"};
constexpr const char *kOpenTypeTables[] = {"CFF ", "OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "name", "post"};

quint16 readU16(const QByteArray &b, int at)
{
    // Reads outside the array give 0; readU32 inherits this for each half.
    if (at < 0 || at + 2 > b.size())
        return 0;
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

qint16 readS16(const QByteArray &b, int at) { return qint16(readU16(b, at)); }

quint32 readU32(const QByteArray &b, int at)
{
    return (quint32(readU16(b, at)) << 16) | readU16(b, at + 2);
}

void putU16(QByteArray &b, int at, quint16 v)
{
    // The caller must ensure at+1 lies inside b; fontFile and program check the head size first.
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xff);
}

void putU32(QByteArray &b, int at, quint32 v)
{
    putU16(b, at, quint16(v >> 16));
    putU16(b, at + 2, quint16(v & 0xffff));
}

void appendU16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}

void appendU32(QByteArray &b, quint32 v)
{
    appendU16(b, quint16(v >> 16));
    appendU16(b, quint16(v & 0xffff));
}

// Sums the data as big-endian 32-bit words, padding the last with zeros and wrapping modulo 2^32:
// five bytes 01 02 03 04 05 give 0x01020304 + 0x05000000.
quint32 tableSum(const QByteArray &data)
{
    quint32 sum = 0;
    const int words = (int(data.size()) + 3) / 4;
    for (int i = 0; i < words; ++i) {
        quint32 w = 0;
        for (int k = 0; k < 4; ++k) {
            const int at = i * 4 + k;
            w = (w << 8) | (at < data.size() ? quint8(data[at]) : 0);
        }
        sum += w;
    }
    return sum;
}

// A font file from its tables (tags in ascending order), with the checksums filled in.
QByteArray fontFile(quint32 version, std::map<QByteArray, QByteArray> tables)
{
    // The header's adjustment is worked out over the whole file, itself counted as zero.
    if (auto head = tables.find(QByteArrayLiteral("head")); head != tables.end() && head->second.size() >= 12)
        putU32(head->second, 8, 0);
    // The header's search fields come from the largest power of two not above the table count: 9
    // tables give power 8 and log 3, so 128, 3 and 144 - 128 = 16 are written.
    const int count = int(tables.size());
    int power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    appendU32(out, version);
    appendU16(out, quint16(count));
    appendU16(out, quint16(power * 16));
    appendU16(out, quint16(log));
    appendU16(out, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and one 16-byte directory entry per table; each
    // offset advances by the table size rounded up to 4, matching the padding appended below.
    quint32 offset = quint32(12 + 16 * count);
    int headAt = -1;
    for (const auto &[tag, data] : tables) {
        out.append(tag);
        appendU32(out, tableSum(data));
        appendU32(out, offset);
        appendU32(out, quint32(data.size()));
        offset += quint32((data.size() + 3) & ~3);
    }
    for (const auto &[tag, data] : tables) {
        if (tag == "head")
            headAt = int(out.size());
        out.append(data);
        out.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
    }
    // Because the adjustment was zeroed first, the whole-file sum leaves it out, so writing the
    // constant minus that sum makes the finished file sum to the constant; head's own directory
    // checksum keeps the zero.
    if (headAt >= 0 && headAt + 12 <= out.size())
        putU32(out, headAt + 8, 0xB1B0AFBAu - tableSum(out));
    return out;
}

// The PostScript name from the naming table (name 6), Windows or Macintosh records.
QString postScriptNameOf(const QByteArray &name)
{
    // Name records are 12 bytes each from offset 6; string offsets count from the storage start
    // read at offset 4, and records whose text runs past the table are skipped.
    const int count = readU16(name, 2);
    const int strings = readU16(name, 4);
    for (int i = 0; i < count; ++i) {
        const int r = 6 + i * 12;
        const int platform = readU16(name, r);
        const int nameId = readU16(name, r + 6);
        const int length = readU16(name, r + 8);
        const int at = strings + readU16(name, r + 10);
        if (nameId != 6 || at + length > name.size())
            continue;
        QString text;
        // Platforms 0 and 3 hold big-endian UTF-16 units, platform 1 single bytes read as Latin-1;
        // the first non-empty name 6 is returned.
        if (platform == 3 || platform == 0) {
            for (int k = 0; k + 1 < length; k += 2)
                text += QChar(readU16(name, at + k));
        } else if (platform == 1) {
            text = QString::fromLatin1(name.constData() + at, length);
        }
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// A PostScript name holds printable ASCII without delimiters and blanks.
QString cleanName(const QString &name)
{
    QString out;
    for (QChar c : name)
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("[](){}<>/%#").contains(c))
            out += c;
    // An empty result becomes Font, which the constructor takes as the cue to build a name from
    // family and style.
    return out.isEmpty() ? QStringLiteral("Font") : out;
}

// The basic plane of a Unicode character map (format 4 or 12), by character.
std::vector<quint16> characterMap(const QByteArray &cmap)
{
    std::vector<quint16> out;
    int best = -1, bestRank = 0;
    const int count = readU16(cmap, 2);
    // Format 12 for Unicode ranks above format 4, and other subtables are ignored; among equal
    // ranks the first is kept.
    for (int i = 0; i < count; ++i) {
        const int platform = readU16(cmap, 4 + 8 * i);
        const int encoding = readU16(cmap, 6 + 8 * i);
        const int at = int(readU32(cmap, 8 + 8 * i));
        const int format = readU16(cmap, at);
        int rank = 0;
        if (format == 12 && (platform == 0 || (platform == 3 && encoding == 10)))
            rank = 3;
        else if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1)))
            rank = 2;
        if (rank > bestRank) {
            best = at;
            bestRank = rank;
        }
    }
    // Without a usable subtable the map is empty; otherwise it has one entry per basic-plane
    // character, 0 meaning no glyph.
    if (best < 0)
        return out;
    out.assign(0x10000, 0);
    if (readU16(cmap, best) == 4) {
        // The segment count is stored doubled. End codes start at +14; after a 2-byte pad come the
        // start codes, deltas and range offsets, each segments*2 bytes long.
        const int segments = readU16(cmap, best + 6) / 2;
        const int ends = best + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                  ranges = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            const int end = readU16(cmap, ends + 2 * s), start = readU16(cmap, starts + 2 * s);
            const quint16 delta = readU16(cmap, deltas + 2 * s);
            const int range = readU16(cmap, ranges + 2 * s);
            for (int c = start; c <= end && c < 0xFFFF; ++c) {
                quint16 g = 0;
                if (range == 0) {
                    // quint16 wraps the sum modulo 65536, so a delta of 0xFFF0 maps character 0x41
                    // to glyph 0x31.
                    g = quint16(c + delta);
                } else {
                    // The range offset counts in bytes from its own slot, so the glyph index is
                    // read from the array beyond the range offsets; a 0 read there stays 0, any
                    // other value gets the delta added.
                    const int at = ranges + 2 * s + range + 2 * (c - start);
                    g = readU16(cmap, at);
                    if (g)
                        g = quint16(g + delta);
                }
                out[size_t(c)] = g;
            }
        }
    } else {
        // Format 12 groups are 12 bytes each from +16 and map start..end to consecutive glyphs
        // from first; characters from 0x10000 on are dropped.
        const quint32 groups = readU32(cmap, best + 12);
        for (quint32 k = 0; k < groups; ++k) {
            const int at = best + 16 + int(12 * k);
            const quint32 start = readU32(cmap, at), end = readU32(cmap, at + 4), first = readU32(cmap, at + 8);
            for (quint32 c = start; c <= end && c < 0x10000; ++c)
                out[c] = quint16(first + (c - start));
        }
    }
    return out;
}

} // namespace

bool PdfFont::canEmbed(const QRawFont &font) { return font.isValid() && !font.fontTable("head").isEmpty(); }

// Empty for a font that cannot be embedded; two faces of one family and style whose head tables
// differ get different keys.
QByteArray PdfFont::keyOf(const QRawFont &font)
{
    if (!canEmbed(font))
        return {};
    QByteArray key = font.familyName().toUtf8() + '|' + font.styleName().toUtf8() + '|';
    key += QCryptographicHash::hash(font.fontTable("head"), QCryptographicHash::Sha1).toHex();
    return key;
}

PdfFont::PdfFont(const QRawFont &font)
{
    if (!canEmbed(font))
        return;
    // A glyf table means TrueType outlines; without it the OpenType list, with CFF, is copied.
    const bool trueType = !font.fontTable("glyf").isEmpty();
    if (trueType) {
        for (const char *tag : kTrueTypeTables)
            m_tables.emplace(QByteArray(tag), font.fontTable(tag));
    } else {
        for (const char *tag : kOpenTypeTables)
            m_tables.emplace(QByteArray(tag), font.fontTable(tag));
    }
    const QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray hmtx = font.fontTable("hmtx");
    const QByteArray post = font.fontTable("post");
    const QByteArray os2 = font.fontTable("OS/2");

    // A zero units-per-em falls back to 1000 so later scaling never divides by zero.
    m_unitsPerEm = readU16(head, 18) ? readU16(head, 18) : 1000;
    for (int i = 0; i < 4; ++i)
        m_box[i] = readS16(head, 36 + 2 * i);
    m_ascender = readS16(hhea, 4);
    m_descender = readS16(hhea, 6);
    // OS/2 versions below 2 carry no cap height, so the ascender is used.
    m_capHeight = readU16(os2, 0) >= 2 ? readS16(os2, 88) : m_ascender;
    // The italic angle is signed 16.16 fixed point: 0xFFF40000 gives -12.0.
    m_italicAngle = double(qint32(readU32(post, 4))) / 65536.0;
    m_fixedPitch = readU32(post, 12) != 0;
    // Only the first numberOfHMetrics glyphs have their own advance; advance() gives later glyphs
    // the last one.
    const int metrics = readU16(hhea, 34);
    for (int i = 0; i < metrics; ++i)
        m_advances.push_back(readU16(hmtx, 4 * i));
    m_glyphOf = characterMap(font.fontTable("cmap"));
    m_postScriptName = cleanName(postScriptNameOf(font.fontTable("name")));
    if (m_postScriptName == u"Font")
        m_postScriptName = cleanName(font.familyName() + u'-' + font.styleName());

    if (trueType) {
        // The glyph names go: version 3 of the table has none.
        QByteArray &names = m_tables[QByteArrayLiteral("post")];
        // A post table shorter than its 32-byte header is left as it is.
        if (names.size() >= 32) {
            names.truncate(32);
            putU32(names, 0, 0x00030000u);
        }
        m_glyphData = m_tables[QByteArrayLiteral("glyf")];
        const QByteArray loca = m_tables[QByteArrayLiteral("loca")];
        // numGlyphs + 1 offsets are read, so glyph g spans offsets g to g+1; a head format field
        // of 1 means 32-bit offsets, otherwise the 16-bit values are doubled.
        const int glyphs = readU16(font.fontTable("maxp"), 4);
        const bool longOffsets = readS16(head, 50) == 1;
        for (int i = 0; i <= glyphs; ++i)
            m_glyphOffsets.push_back(longOffsets ? readU32(loca, 4 * i) : quint32(readU16(loca, 2 * i)) * 2);
        // glyf and loca leave the stored tables because program() writes subsets of them.
        m_tables.erase(QByteArrayLiteral("glyf"));
        m_tables.erase(QByteArrayLiteral("loca"));
    }
    // Tables the font lacks came back empty and are dropped here, so fontFile never lists an empty
    // table.
    for (auto it = m_tables.begin(); it != m_tables.end();)
        it = it->second.isEmpty() ? m_tables.erase(it) : std::next(it);
}

double PdfFont::advance(quint32 glyph) const
{
    if (m_advances.empty())
        return 0;
    return scaled(m_advances[std::min<size_t>(glyph, m_advances.size() - 1)]);
}

std::vector<double> PdfFont::boundingBox() const
{
    return {scaled(m_box[0]), scaled(m_box[1]), scaled(m_box[2]), scaled(m_box[3])};
}

QByteArray PdfFont::program(const std::vector<quint32> &glyphs) const
{
    if (!trueTypeOutlines())
        return fontFile(0x4F54544Fu, m_tables);   // "OTTO": outlines of another kind

    const quint32 count = quint32(m_glyphOffsets.size() - 1);
    // The glyphs to keep: .notdef, those drawn, and the parts of composite glyphs.
    std::vector<bool> keep(count, false);
    // The worklist starts from the drawn glyphs and .notdef; each glyph is marked once, and ids at
    // or past the glyph count are ignored.
    std::vector<quint32> todo(glyphs.begin(), glyphs.end());
    todo.push_back(0);
    while (!todo.empty()) {
        const quint32 g = todo.back();
        todo.pop_back();
        if (g >= count || keep[g])
            continue;
        keep[g] = true;
        const int start = int(m_glyphOffsets[g]);
        const int end = int(m_glyphOffsets[g + 1]);
        // A negative contour count marks a composite glyph; entries shorter than the 10-byte
        // header are treated as simple.
        if (end - start < 10 || readS16(m_glyphData, start) >= 0)
            continue;
        // A composite glyph: its parts, each with its flags and arguments.
        int at = start + 10;
        for (;;) {
            if (at + 4 > end)
                break;
            const quint16 flags = readU16(m_glyphData, at);
            todo.push_back(readU16(m_glyphData, at + 2));
            // Each part has flags and a glyph id, then 2 or 4 argument bytes by bit 0x0001, then
            // 2, 4 or 8 transform bytes by bit 0x0008, 0x0040 or 0x0080; bit 0x0020 says another
            // part follows.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020))
                break;
        }
    }

    QByteArray glyphData;
    QByteArray offsets;
    // Every glyph id keeps an offset entry, with dropped glyphs getting zero length, so glyph ids
    // are unchanged in the subset.
    for (quint32 g = 0; g < count; ++g) {
        appendU32(offsets, quint32(glyphData.size()));
        const int start = int(m_glyphOffsets[g]);
        const int end = int(m_glyphOffsets[g + 1]);
        if (keep[g] && end > start && end <= m_glyphData.size()) {
            glyphData.append(m_glyphData.constData() + start, end - start);
            // Padding each kept glyph to 4 bytes keeps every offset a multiple of 4.
            glyphData.append(QByteArray((4 - (end - start) % 4) % 4, '\0'));
        }
    }
    appendU32(offsets, quint32(glyphData.size()));

    std::map<QByteArray, QByteArray> tables = m_tables;
    QByteArray &head = tables[QByteArrayLiteral("head")];
    // The rebuilt loca always holds 32-bit offsets, so head's format field is set to match.
    if (head.size() >= 54)
        putU16(head, 50, 1);   // long glyph offsets
    tables[QByteArrayLiteral("glyf")] = glyphData;
    tables[QByteArrayLiteral("loca")] = offsets;
    return fontFile(0x00010000u, tables);
}

} // namespace tarix::rpt
