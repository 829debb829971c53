#pragma once
// What the files of the PDF writer share: the file's numbers and strings, the faces the
// threads read once for the whole document, what a thread keeps while it writes pages
// (its faces, fonts and shaped lines), and a page as written. Only the writer's own files
// include this.
#include "platform/report/pdf_font.h"
#include "platform/report/prepared.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace tarix::rpt::pdf {

// The resolution the pages were measured at: Qt shapes the texts for it, and a pen unit
// is one of its dots.
constexpr double kDpi = 600;
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPointsPerDot = 72.0 / kDpi;
// The fastest deflating: the pages' streams are mostly numbers and glyph codes, which it
// packs nearly as tightly as the slower levels.
constexpr int kCompression = 1;

// ---- numbers and strings of the file ---------------------------------------------------

inline void appendNumber(QByteArray &out, double v, int decimals = 3)
{
    if (!std::isfinite(v))
        v = 0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    char *end = res.ptr;
    if (decimals > 0) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0')
        out.append('0');
    else
        out.append(buf, end - buf);
}

inline QByteArray &operator<<(QByteArray &out, double v)
{
    appendNumber(out, v);
    return out;
}

inline QByteArray &operator<<(QByteArray &out, const char *text) { return out.append(text); }
inline QByteArray &operator<<(QByteArray &out, char c) { return out.append(c); }
inline QByteArray &operator<<(QByteArray &out, const QByteArray &text) { return out.append(text); }

inline QByteArray &operator<<(QByteArray &out, int v)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return out.append(buf, res.ptr - buf);
}

inline void appendHex4(QByteArray &out, quint32 v)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.append(digits[(v >> shift) & 0xf]);
}

// A text string of the file: UTF-16 with its byte order mark, in hexadecimal.
inline QByteArray textString(const QString &text)
{
    QByteArray out = "<FEFF";
    for (QChar c : text)
        appendHex4(out, c.unicode());
    out.append('>');
    return out;
}

inline QByteArray deflated(const QByteArray &data)
{
    // qCompress puts the length in front of the zlib stream.
    return qCompress(data, kCompression).mid(4);
}

// ---- faces ------------------------------------------------------------------------------

// The faces the threads meet, each read once for the whole document.
class FaceRegistry {
public:
    std::shared_ptr<const PdfFont> face(const QRawFont &raw, const QByteArray &key)
    {
        {
            std::lock_guard lock(m_mutex);
            if (auto it = m_faces.find(key); it != m_faces.end())
                return it->second;
        }
        auto made = std::make_shared<const PdfFont>(raw);
        std::lock_guard lock(m_mutex);
        return m_faces.emplace(key, std::move(made)).first->second;
    }

    std::shared_ptr<const PdfFont> find(const QByteArray &key) const
    {
        std::lock_guard lock(m_mutex);
        auto it = m_faces.find(key);
        return it == m_faces.end() ? nullptr : it->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<QByteArray, std::shared_ptr<const PdfFont>> m_faces;
};

// ---- shaping ----------------------------------------------------------------------------

// Glyphs of one face on a line, placed in dots from the line's start on its baseline.
struct GlyphRun {
    int face = -1;                     // the thread's face
    double pixelSize = 0;              // dots
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
};

struct ShapedLine {
    std::vector<GlyphRun> runs;
    // Each glyph is the character at its place: the character map tells the text. When
    // not (ligatures, marks, glyphs of a fallback face), the line says its text itself.
    bool glyphPerCharacter = true;
    // What the character map learns from this line: (face, glyph) -> character.
    std::vector<std::tuple<int, quint32, QChar>> characters;
};

struct ThreadFace {
    QRawFont raw;
    QByteArray key;
    std::shared_ptr<const PdfFont> font;
};

struct FontSlot {
    QFont font;
    QRawFont primary;                  // the face Qt picks first, at the drawing size
    int primaryFace = -1;
    double pixelSize = 0;              // the drawing size, dots
    QHash<QString, std::shared_ptr<const ShapedLine>> lines;
};

// The glyphs a page draws in one of its fonts, marked as they come; kept by the thread
// and cleared page after page.
struct GlyphMarks {
    std::vector<bool> seen;            // by glyph
    std::vector<QChar> characters;     // by glyph
    std::vector<quint32> touched;

    void mark(quint32 glyph, QChar c)
    {
        if (glyph >= seen.size()) {
            seen.resize(std::max<size_t>(glyph + 1, 0x10000), false);
            characters.resize(seen.size());
        }
        if (!seen[glyph]) {
            seen[glyph] = true;
            characters[glyph] = c;
            touched.push_back(glyph);
        } else if (characters[glyph].isNull()) {
            characters[glyph] = c;
        }
    }

    // The glyphs marked, ascending, each with its character; the marks are cleared.
    std::vector<std::pair<quint32, QChar>> take()
    {
        std::sort(touched.begin(), touched.end());
        std::vector<std::pair<quint32, QChar>> out;
        out.reserve(touched.size());
        for (quint32 g : touched) {
            out.emplace_back(g, characters[g]);
            seen[g] = false;
            characters[g] = QChar();
        }
        touched.clear();
        return out;
    }
};

// What one thread keeps while it writes pages: its faces and the lines it has shaped.
struct PdfThread {
    PdfThread() : device(1, 1, QImage::Format_ARGB32_Premultiplied)
    {
        const int dpm = qRound(kDpi / 0.0254);
        device.setDotsPerMeterX(dpm);
        device.setDotsPerMeterY(dpm);
    }

    QImage device;
    FaceRegistry *registry = nullptr;
    std::vector<ThreadFace> faces;
    std::vector<std::unique_ptr<FontSlot>> fontSlots;
    FontSlot *lastSlot = nullptr;
    std::vector<GlyphMarks> marks;     // by the font of the page being written
    std::vector<quint32> glyphs;       // the line being written
    qsizetype contentSize = 4096;      // room for a page's content: the largest so far

    // The thread's face for a raw font, the document's face found or read once; -1 for a
    // font that cannot be embedded (PdfFont::canEmbed).
    int faceOf(const QRawFont &raw);
    FontSlot &slotOf(const QFont &font);
    // The line as Qt shapes it (texts the character map cannot draw alone), shaped once.
    const ShapedLine &shape(FontSlot &slot, const QString &text);
    void shapeWithLayout(FontSlot &slot, const QString &text, ShapedLine &out);
};

// ---- pages ------------------------------------------------------------------------------

// A page as written: its content and what the document must provide for it.
struct WrittenPage {
    QByteArray content;                // deflated
    QRect box;                         // points
    std::vector<QByteArray> faces;     // the page's fonts /F0, /F1, ... by face key
    // Per font of the page: the glyphs drawn, ascending, with the first character the page
    // shows each stands for (null when none).
    std::vector<std::vector<std::pair<quint32, QChar>>> glyphs;
    std::vector<std::pair<int, int>> opacities;   // /A0, /A1, ...: fill and stroke alpha
};

// Writes the page's content and notes the fonts, glyphs and opacities it uses.
void writePage(PdfThread &thread, const PreparedPage &page, WrittenPage &out);

} // namespace tarix::rpt::pdf
