#include "platform/report/pdf_writer.h"

#include "platform/format/clock.h"
#include "platform/report/pdf_font.h"
#include "platform/report/render.h"
#include "platform/report/worker_group.h"

#include <QCryptographicHash>
#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace tarix::rpt {

namespace {

// The resolution the pages were measured at: Qt shapes the texts for it, and a pen unit
// is one of its dots.
constexpr double kDpi = 600;
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPointsPerDot = 72.0 / kDpi;
// A glyph Qt places farther than this from where the font's own advance puts it is moved
// there explicitly (points); closer, the font's advance stands.
constexpr double kGlyphDrift = 0.02;
// The fastest deflating: the pages' streams are mostly numbers and glyph codes, which it
// packs nearly as tightly as the slower levels.
constexpr int kCompression = 1;

// ---- numbers and strings of the file ---------------------------------------------------

void appendNumber(QByteArray &out, double v, int decimals = 3)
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

QByteArray &operator<<(QByteArray &out, double v)
{
    appendNumber(out, v);
    return out;
}

QByteArray &operator<<(QByteArray &out, const char *text) { return out.append(text); }
QByteArray &operator<<(QByteArray &out, char c) { return out.append(c); }
QByteArray &operator<<(QByteArray &out, const QByteArray &text) { return out.append(text); }

QByteArray &operator<<(QByteArray &out, int v)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return out.append(buf, res.ptr - buf);
}

void appendHex4(QByteArray &out, quint32 v)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.append(digits[(v >> shift) & 0xf]);
}

// A text string of the file: UTF-16 with its byte order mark, in hexadecimal.
QByteArray textString(const QString &text)
{
    QByteArray out = "<FEFF";
    for (QChar c : text)
        appendHex4(out, c.unicode());
    out.append('>');
    return out;
}

QByteArray deflated(const QByteArray &data)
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

    int faceOf(const QRawFont &raw)
    {
        for (size_t i = 0; i < faces.size(); ++i)
            if (faces[i].raw == raw)
                return int(i);
        const QByteArray key = PdfFont::keyOf(raw);
        faces.push_back({raw, key, registry->face(raw, key)});
        return int(faces.size()) - 1;
    }

    FontSlot &slotOf(const QFont &font)
    {
        if (lastSlot && lastSlot->font == font)
            return *lastSlot;
        for (auto &s : fontSlots)
            if (s->font == font)
                return *(lastSlot = s.get());
        auto slot = std::make_unique<FontSlot>();
        slot->font = font;
        slot->primary = QRawFont::fromFont(QFont(font, &device));
        if (slot->primary.isValid()) {
            slot->primaryFace = faceOf(slot->primary);
            slot->pixelSize = slot->primary.pixelSize();
        }
        fontSlots.push_back(std::move(slot));
        return *(lastSlot = fontSlots.back().get());
    }

    // The line as Qt shapes it (texts the character map cannot draw alone), shaped once.
    const ShapedLine &shape(FontSlot &slot, const QString &text)
    {
        if (auto it = slot.lines.constFind(text); it != slot.lines.cend())
            return **it;
        auto line = std::make_shared<ShapedLine>();
        shapeWithLayout(slot, text, *line);
        return **slot.lines.insert(text, std::move(line));
    }

    void shapeWithLayout(FontSlot &slot, const QString &text, ShapedLine &out)
    {
        QTextLayout layout(text, slot.font, &device);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid())
            return;
        const double ascent = line.ascent();
        int glyphCount = 0;
        for (const QGlyphRun &g : layout.glyphRuns()) {
            GlyphRun run;
            run.face = faceOf(g.rawFont());
            run.pixelSize = g.rawFont().pixelSize();
            const QList<quint32> glyphs = g.glyphIndexes();
            const QList<QPointF> positions = g.positions();
            for (int i = 0; i < glyphs.size() && i < positions.size(); ++i) {
                run.glyphs.push_back(glyphs[i]);
                run.positions.emplace_back(positions[i].x(), positions[i].y() - ascent);
            }
            glyphCount += int(run.glyphs.size());
            // The characters whose own glyph this face drew.
            std::set<quint32> drawn(run.glyphs.begin(), run.glyphs.end());
            for (QChar c : text) {
                if (c.isSurrogate())
                    continue;
                const QList<quint32> own = g.rawFont().glyphIndexesForString(QString(c));
                if (own.size() == 1 && drawn.erase(own[0]))
                    out.characters.emplace_back(run.face, own[0], c);
            }
            if (!drawn.empty())
                out.glyphPerCharacter = false;
            out.runs.push_back(std::move(run));
        }
        if (glyphCount != text.size())
            out.glyphPerCharacter = false;
        // Glyphs that need not follow their characters' order (runs of several faces,
        // right-to-left text) say their text too.
        if (out.runs.size() > 1)
            out.glyphPerCharacter = false;
        for (QChar c : text)
            if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
                out.glyphPerCharacter = false;
    }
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

QRect pageBox(Orientation o) { return pageLayoutFor(o).fullRectPoints(); }

class PageWriter {
public:
    PageWriter(PdfThread &thread, const PreparedPage &page, WrittenPage &out)
        : m_thread(thread), m_page(page), m_out(out), m_height(out.box.height())
    {
    }

    void write()
    {
        m_content.reserve(m_thread.contentSize);
        for (const PreparedItem &it : m_page.items) {
            switch (it.type) {
            case PreparedItem::Fill:
                if (!it.brush.isValid())
                    break;
                endText();
                setOpacity(it.brush.alpha(), 255);
                setFill(it.brush);
                appendRect(it.rect);
                m_content << "f\n";
                break;
            case PreparedItem::Line:
                if (it.pen.style == Qt::NoPen)
                    break;
                endText();
                setOpacity(255, it.pen.color.alpha());
                setPen(it.pen);
                m_content << x(it.line.x1()) << ' ' << y(it.line.y1()) << " m " << x(it.line.x2()) << ' ' << y(it.line.y2())
                  << " l S\n";
                break;
            case PreparedItem::Rect:
            case PreparedItem::Ellipse:
                drawShape(it);
                break;
            case PreparedItem::Text:
                drawText(it);
                break;
            }
        }
        endText();
        m_thread.contentSize = std::max(m_thread.contentSize, m_content.size());
        m_out.content = deflated(m_content);
        for (size_t k = 0; k < m_out.faces.size(); ++k)
            m_out.glyphs.push_back(m_thread.marks[k].take());
    }

private:
    double x(double mm) const { return mm * kPointsPerMm; }
    double y(double mm) const { return m_height - mm * kPointsPerMm; }

    void appendRect(const QRectF &r)
    {
        m_content << x(r.left()) << ' ' << y(r.bottom()) << ' ' << r.width() * kPointsPerMm << ' ' << r.height() * kPointsPerMm
          << " re ";
    }

    static void appendColor(QByteArray &out, const QColor &c)
    {
        const QColor rgb = c.toRgb();
        appendNumber(out, rgb.red() / 255.0, 4);
        out.append(' ');
        appendNumber(out, rgb.green() / 255.0, 4);
        out.append(' ');
        appendNumber(out, rgb.blue() / 255.0, 4);
    }

    void setFill(const QColor &c)
    {
        if (m_fillSet && c.rgb() == m_fill)
            return;
        m_fill = c.rgb();
        m_fillSet = true;
        appendColor(m_content, c);
        m_content << " rg\n";
    }

    void setPen(const PreparedPen &pen)
    {
        if (!m_strokeSet || pen.color.rgb() != m_stroke) {
            m_stroke = pen.color.rgb();
            m_strokeSet = true;
            appendColor(m_content, pen.color);
            m_content << " RG\n";
        }
        // Never thinner than one dot of the resolution the pages are measured at.
        const double width = std::max(pen.width(RenderTarget::Paper) * kPenUnitMm * kDpi / 25.4, 1.0) * kPointsPerDot;
        if (width != m_lineWidth) {
            m_lineWidth = width;
            m_content << width << " w\n";
        }
        if (pen.style != m_dash || width != m_dashWidth) {
            m_dash = pen.style;
            m_dashWidth = width;
            // Qt's patterns, in pen widths.
            std::vector<int> pattern;
            switch (pen.style) {
            case Qt::DashLine:
                pattern = {4, 2};
                break;
            case Qt::DotLine:
                pattern = {1, 2};
                break;
            case Qt::DashDotLine:
                pattern = {4, 2, 1, 2};
                break;
            case Qt::DashDotDotLine:
                pattern = {4, 2, 1, 2, 1, 2};
                break;
            default:
                break;
            }
            m_content << "[";
            for (size_t i = 0; i < pattern.size(); ++i) {
                if (i)
                    m_content << " ";
                m_content << pattern[i] * width;
            }
            m_content << "] 0 d\n";
        }
    }

    // Opacity other than full goes through a graphics state of the page.
    void setOpacity(int fillAlpha, int strokeAlpha)
    {
        const std::pair<int, int> wanted(fillAlpha, strokeAlpha);
        if (wanted == m_opacity)
            return;
        m_opacity = wanted;
        auto it = std::find(m_out.opacities.begin(), m_out.opacities.end(), wanted);
        if (it == m_out.opacities.end())
            it = m_out.opacities.insert(m_out.opacities.end(), wanted);
        m_content << "/A" << int(it - m_out.opacities.begin()) << " gs\n";
    }

    void drawShape(const PreparedItem &it)
    {
        const bool filled = it.brush.isValid();
        const bool stroked = it.pen.style != Qt::NoPen;
        if (!filled && !stroked)
            return;
        endText();
        setOpacity(filled ? it.brush.alpha() : 255, stroked ? it.pen.color.alpha() : 255);
        if (filled)
            setFill(it.brush);
        if (stroked)
            setPen(it.pen);
        if (it.type == PreparedItem::Rect) {
            appendRect(it.rect);
        } else {
            // Four quarter arcs.
            constexpr double k = 0.5522847498;
            const double cx = x(it.rect.center().x()), cy = y(it.rect.center().y());
            const double rx = it.rect.width() * kPointsPerMm / 2, ry = it.rect.height() * kPointsPerMm / 2;
            m_content << cx + rx << ' ' << cy << " m ";
            m_content << cx + rx << ' ' << cy + k * ry << ' ' << cx + k * rx << ' ' << cy + ry << ' ' << cx << ' ' << cy + ry
              << " c ";
            m_content << cx - k * rx << ' ' << cy + ry << ' ' << cx - rx << ' ' << cy + k * ry << ' ' << cx - rx << ' ' << cy
              << " c ";
            m_content << cx - rx << ' ' << cy - k * ry << ' ' << cx - k * rx << ' ' << cy - ry << ' ' << cx << ' ' << cy - ry
              << " c ";
            m_content << cx + k * rx << ' ' << cy - ry << ' ' << cx + rx << ' ' << cy - k * ry << ' ' << cx + rx << ' ' << cy
              << " c h ";
        }
        m_content << (filled && stroked ? "B\n" : filled ? "f\n" : "S\n");
    }

    void beginText()
    {
        if (!m_inText) {
            m_content << "BT\n";
            m_inText = true;
            m_textFont = -1;
        }
    }

    void endText()
    {
        if (m_inText) {
            m_content << "ET\n";
            m_inText = false;
        }
    }

    // The page's font for a face of the thread (sizes of one face share it).
    int pageFont(int face)
    {
        if (size_t(face) >= m_fontOfFace.size())
            m_fontOfFace.resize(size_t(face) + 1, -1);
        int &font = m_fontOfFace[size_t(face)];
        if (font >= 0)
            return font;
        const QByteArray &key = m_thread.faces[size_t(face)].key;
        const auto known = std::find(m_out.faces.begin(), m_out.faces.end(), key);
        font = int(known - m_out.faces.begin());
        if (known == m_out.faces.end()) {
            m_out.faces.push_back(key);
            if (m_thread.marks.size() < m_out.faces.size())
                m_thread.marks.resize(m_out.faces.size());
        }
        return font;
    }

    void drawText(const PreparedItem &it)
    {
        FontSlot *slot = nullptr;
        for (int i = 0; i < it.lines.size(); ++i) {
            const QString &line = it.lines[i];
            if (line.isEmpty())
                continue;
            if (!slot)
                slot = &m_thread.slotOf(it.font);
            const double width = it.lineWidth(i);
            const double left = it.lineLeft(i);
            const double base = it.baseline(i);
            beginText();
            setOpacity(it.color.alpha(), 255);
            setFill(it.color);
            int face = slot->primaryFace;
            if (!drawSimply(*slot, line, x(left), y(base), width * kDpi / 25.4)) {
                const ShapedLine &shaped = m_thread.shape(*slot, line);
                if (shaped.runs.empty())
                    continue;
                drawLine(shaped, line, x(left), y(base));
                face = shaped.runs.front().face;
            }
            if (face >= 0 && (it.font.underline() || it.font.strikeOut()))
                drawDecoration(it.font, m_thread.faces[size_t(face)].raw, x(left), y(base), width * kPointsPerMm);
        }
    }

    void selectFont(int font, double size)
    {
        if (font != m_textFont || size != m_textSize) {
            m_textFont = font;
            m_textSize = size;
            m_content << "/F" << font << ' ' << size << " Tf\n";
        }
    }

    // Characters without marks, each drawn by its own glyph of the first face at the
    // face's advance, as Qt measured the line (kerning and substitutions would show in its
    // width): no shaping needed.
    bool drawSimply(FontSlot &slot, const QString &text, double x0, double y0, double measuredDots)
    {
        if (slot.primaryFace < 0)
            return false;
        const PdfFont &face = *m_thread.faces[size_t(slot.primaryFace)].font;
        std::vector<quint32> &glyphs = m_thread.glyphs;
        glyphs.clear();
        double advance = 0;   // thousandths of the em
        for (QChar c : text) {
            if (c.unicode() < 0x20 || c.unicode() >= 0x0590 || c.isMark())
                return false;
            const quint32 g = face.glyph(c.unicode());
            if (g == 0)
                return false;
            glyphs.push_back(g);
            advance += face.advance(g);
        }
        if (std::abs(advance * slot.pixelSize / 1000 - measuredDots) > 0.5)
            return false;
        const int font = pageFont(slot.primaryFace);
        selectFont(font, slot.pixelSize * kPointsPerDot);
        m_content << "1 0 0 1 " << x0 << ' ' << y0 << " Tm <";
        GlyphMarks &marks = m_thread.marks[size_t(font)];
        for (int i = 0; i < text.size(); ++i) {
            appendHex4(m_content, glyphs[size_t(i)]);
            marks.mark(glyphs[size_t(i)], text[i]);
        }
        m_content << "> Tj\n";
        return true;
    }

    void drawLine(const ShapedLine &shaped, const QString &text, double x0, double y0)
    {
        if (!shaped.glyphPerCharacter)
            m_content << "/Span <</ActualText " << textString(text) << ">> BDC\n";
        for (const auto &[face, glyph, character] : shaped.characters)
            m_thread.marks[size_t(pageFont(face))].mark(glyph, character);
        for (const GlyphRun &run : shaped.runs) {
            const int font = pageFont(run.face);
            const double size = run.pixelSize * kPointsPerDot;
            selectFont(font, size);
            GlyphMarks &marks = m_thread.marks[size_t(font)];
            const PdfFont &face = *m_thread.faces[size_t(run.face)].font;
            // Each stretch of glyphs on one baseline is one TJ from its first glyph; a glyph
            // that Qt places away from the previous one's advance is moved there inside it.
            double expected = 0;   // points: where the advances put the next glyph
            double baseline = 0;
            bool open = false;
            for (size_t i = 0; i < run.glyphs.size(); ++i) {
                const double gx = x0 + run.positions[i].x() * kPointsPerDot;
                const double gy = y0 - run.positions[i].y() * kPointsPerDot;
                if (!open || gy != baseline) {
                    if (open)
                        m_content << ">] TJ\n";
                    m_content << "1 0 0 1 " << gx << ' ' << gy << " Tm [<";
                    open = true;
                    baseline = gy;
                    expected = gx;
                } else if (std::abs(gx - expected) > kGlyphDrift) {
                    // TJ moves the next glyph left by thousandths of the font size.
                    m_content << "> ";
                    appendNumber(m_content, (expected - gx) * 1000.0 / size, 2);
                    m_content << " <";
                    expected = gx;
                }
                appendHex4(m_content, run.glyphs[i]);
                marks.mark(run.glyphs[i], QChar());
                expected += face.advance(run.glyphs[i]) * size / 1000.0;
            }
            if (open)
                m_content << ">] TJ\n";
        }
        if (!shaped.glyphPerCharacter)
            m_content << "EMC\n";
    }

    // Underline and strike-out as Qt draws them: lines of the face's thickness.
    void drawDecoration(const QFont &font, const QRawFont &raw, double x0, double y0, double width)
    {
        const double thickness = std::max(raw.lineThickness(), 1.0) * kPointsPerDot;
        endText();
        if (font.underline()) {
            const double at = y0 - raw.underlinePosition() * kPointsPerDot;
            m_content << x0 << ' ' << at - thickness / 2 << ' ' << width << ' ' << thickness << " re f\n";
        }
        if (font.strikeOut()) {
            const double at = y0 + raw.ascent() / 3 * kPointsPerDot;
            m_content << x0 << ' ' << at - thickness / 2 << ' ' << width << ' ' << thickness << " re f\n";
        }
    }

    PdfThread &m_thread;
    const PreparedPage &m_page;
    WrittenPage &m_out;
    const double m_height;
    QByteArray m_content;
    std::vector<int> m_fontOfFace;     // the page's font of each face of the thread, -1: none yet
    bool m_inText = false;
    int m_textFont = -1;
    double m_textSize = 0;
    bool m_fillSet = false;
    QRgb m_fill = 0;
    bool m_strokeSet = false;
    QRgb m_stroke = 0;
    double m_lineWidth = -1;
    Qt::PenStyle m_dash = Qt::SolidLine;
    double m_dashWidth = -1;
    std::pair<int, int> m_opacity{255, 255};
};

// ---- the document -----------------------------------------------------------------------

// A face as the document embeds it: every glyph its pages draw, with the characters known.
struct DocumentFont {
    QByteArray key;
    std::shared_ptr<const PdfFont> face;
    std::vector<bool> drawn;           // by glyph
    std::vector<QChar> characters;     // by glyph, null when unknown
    std::vector<quint32> glyphs;       // the glyphs drawn, ascending
    QByteArray program;                // deflated
    int programLength = 0;

    void add(quint32 glyph, QChar c)
    {
        if (glyph >= drawn.size()) {
            drawn.resize(glyph + 1, false);
            characters.resize(glyph + 1);
        }
        drawn[glyph] = true;
        if (characters[glyph].isNull())
            characters[glyph] = c;
    }

    void collect()
    {
        for (quint32 g = 0; g < drawn.size(); ++g)
            if (drawn[g])
                glyphs.push_back(g);
    }
};

// Six capitals naming the cut-down font, the same for the same glyphs.
QByteArray subsetTag(const DocumentFont &f)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(f.key);
    for (quint32 g : f.glyphs) {
        const quint32 be = qToBigEndian(g);
        h.addData(QByteArrayView(reinterpret_cast<const char *>(&be), 4));
    }
    const QByteArray d = h.result();
    QByteArray tag;
    for (int i = 0; i < 6; ++i)
        tag.append(char('A' + quint8(d[i]) % 26));
    return tag;
}

QByteArray toUnicodeMap(const DocumentFont &f)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<quint32> known;
    for (quint32 g : f.glyphs)
        if (!f.characters[g].isNull())
            known.push_back(g);
    for (size_t i = 0; i < known.size(); i += 100) {
        const size_t n = std::min<size_t>(100, known.size() - i);
        out << int(n) << " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            out.append('<');
            appendHex4(out, known[k]);
            out.append("> <");
            appendHex4(out, f.characters[known[k]].unicode());
            out.append(">\n");
        }
        out << "endbfchar\n";
    }
    out << "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

QByteArray widthArray(const DocumentFont &f)
{
    QByteArray out = "[";
    quint32 next = 0;
    bool open = false;
    for (quint32 g : f.glyphs) {
        if (!open || g != next) {
            if (open)
                out << "]";
            out << (out.size() > 1 ? " " : "") << int(g) << " [";
            open = true;
        } else {
            out << " ";
        }
        appendNumber(out, f.face->advance(g), 2);
        next = g + 1;
    }
    if (open)
        out << "]";
    out << "]";
    return out;
}

QByteArray pdfDate(const QDateTime &when)
{
    const int offset = when.offsetFromUtc() / 60;
    QByteArray out = "D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (offset == 0)
        return out + 'Z';
    out += offset > 0 ? '+' : '-';
    const int a = std::abs(offset);
    out += QByteArray::number(a / 60).rightJustified(2, '0') + '\'' + QByteArray::number(a % 60).rightJustified(2, '0')
           + '\'';
    return out;
}

class DocumentWriter {
public:
    explicit DocumentWriter(QIODevice *device) : m_device(device) {}

    // Starts object `number` (numbers come in ascending order).
    void object(int number, const QByteArray &body)
    {
        if (int(m_offsets.size()) < number + 1)
            m_offsets.resize(size_t(number) + 1, 0);
        m_offsets[size_t(number)] = m_written;
        QByteArray out;
        out << number << " 0 obj\n" << body << "\nendobj\n";
        write(out);
    }

    void stream(int number, const QByteArray &dictionary, const QByteArray &data)
    {
        QByteArray body = "<<";
        body << dictionary << " /Length " << int(data.size()) << ">>\nstream\n";
        body.append(data);
        body << "\nendstream";
        object(number, body);
    }

    void write(const QByteArray &bytes)
    {
        if (!m_ok)
            return;
        if (m_device->write(bytes) != bytes.size())
            m_ok = false;
        m_written += bytes.size();
    }

    void finish(int root, int info)
    {
        QByteArray out = "xref\n0 ";
        out << int(m_offsets.size()) << "\n0000000000 65535 f \n";
        for (size_t i = 1; i < m_offsets.size(); ++i)
            out += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        out << "trailer\n<< /Size " << int(m_offsets.size()) << " /Root " << root << " 0 R /Info " << info
            << " 0 R >>\nstartxref\n";
        out += QByteArray::number(m_written) + "\n%%EOF\n";
        write(out);
    }

    bool ok() const { return m_ok; }

private:
    QIODevice *m_device;
    std::vector<qint64> m_offsets{0};
    qint64 m_written = 0;
    bool m_ok = true;
};

} // namespace

bool writePdfDocument(const PreparedReport &report, QIODevice *device, QString *error)
{
    FaceRegistry registry;
    const int pageCount = report.pageCount();
    std::vector<WrittenPage> pages(static_cast<size_t>(pageCount));
    forEachIndex<PdfThread>(pageCount, [&](PdfThread &thread, int i) {
        thread.registry = &registry;
        WrittenPage &out = pages[size_t(i)];
        out.box = pageBox(report.pages[size_t(i)].orientation);
        PageWriter(thread, report.pages[size_t(i)], out).write();
    });

    // The faces in the order the pages first use them, with every glyph drawn.
    std::vector<DocumentFont> fonts;
    std::map<QByteArray, int> fontOf;
    std::vector<std::vector<int>> pageFonts(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        for (size_t k = 0; k < pages[i].faces.size(); ++k) {
            const QByteArray &key = pages[i].faces[k];
            auto [it, added] = fontOf.emplace(key, int(fonts.size()));
            if (added) {
                fonts.emplace_back();
                fonts.back().key = key;
                fonts.back().face = registry.find(key);
            }
            DocumentFont &f = fonts[size_t(it->second)];
            for (const auto &[g, c] : pages[i].glyphs[k])
                f.add(g, c);
            pageFonts[i].push_back(it->second);
        }
    }
    forEachIndex<int>(int(fonts.size()), [&](int &, int i) {
        DocumentFont &f = fonts[size_t(i)];
        f.collect();
        const QByteArray program = f.face->program(f.glyphs);
        f.programLength = int(program.size());
        f.program = deflated(program);
    });

    // Objects: catalogue, page tree, information, two per page, five per font.
    const int kCatalog = 1, kPages = 2, kInfo = 3, kFirstPage = 4;
    const int firstFont = kFirstPage + 2 * pageCount;
    DocumentWriter out(device);
    out.write(QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    out.object(kCatalog, QByteArray("<< /Type /Catalog /Pages ") + QByteArray::number(kPages) + " 0 R >>");
    QByteArray kids = "<< /Type /Pages /Kids [";
    for (int i = 0; i < pageCount; ++i)
        kids << (i ? " " : "") << kFirstPage + 2 * i << " 0 R";
    kids << "] /Count " << pageCount << " >>";
    out.object(kPages, kids);
    QByteArray info = "<< /Title " + textString(report.title) + " /Creator " + textString(QStringLiteral("TARIX"))
                      + " /Producer " + textString(QStringLiteral("TARIX")) + " /CreationDate ("
                      + pdfDate(fmt::now()) + ") >>";
    out.object(kInfo, info);
    for (int i = 0; i < pageCount; ++i) {
        const WrittenPage &p = pages[size_t(i)];
        QByteArray page = "<< /Type /Page /Parent ";
        page << kPages << " 0 R /MediaBox [0 0 " << p.box.width() << ' ' << p.box.height() << "] /Contents "
             << kFirstPage + 2 * i + 1 << " 0 R /Resources << /ProcSet [/PDF /Text]";
        if (!pageFonts[size_t(i)].empty()) {
            page << " /Font <<";
            for (size_t k = 0; k < pageFonts[size_t(i)].size(); ++k)
                page << " /F" << int(k) << ' ' << firstFont + 5 * pageFonts[size_t(i)][k] << " 0 R";
            page << " >>";
        }
        if (!p.opacities.empty()) {
            page << " /ExtGState <<";
            for (size_t k = 0; k < p.opacities.size(); ++k) {
                page << " /A" << int(k) << " << /ca ";
                appendNumber(page, p.opacities[k].first / 255.0, 4);
                page << " /CA ";
                appendNumber(page, p.opacities[k].second / 255.0, 4);
                page << " >>";
            }
            page << " >>";
        }
        page << " >> >>";
        out.object(kFirstPage + 2 * i, page);
        out.stream(kFirstPage + 2 * i + 1, "/Filter /FlateDecode", p.content);
    }
    for (size_t i = 0; i < fonts.size(); ++i) {
        const DocumentFont &f = fonts[i];
        const int base = firstFont + 5 * int(i);
        const bool trueType = f.face->trueTypeOutlines();
        const QByteArray name = "/" + subsetTag(f) + "+" + f.face->postScriptName().toLatin1();
        QByteArray type0 = "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts [";
        type0 << base + 1 << " 0 R] /ToUnicode " << base + 4 << " 0 R >>";
        out.object(base, type0);
        QByteArray cid = "<< /Type /Font /Subtype ";
        cid << (trueType ? "/CIDFontType2" : "/CIDFontType0") << " /BaseFont " << name
            << " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
            << base + 2 << " 0 R /DW 0 /W " << widthArray(f);
        if (trueType)
            cid << " /CIDToGIDMap /Identity";
        cid << " >>";
        out.object(base + 1, cid);
        const std::vector<double> box = f.face->boundingBox();
        int flags = 4;
        if (f.face->fixedPitch())
            flags |= 1;
        if (f.face->italic())
            flags |= 64;
        QByteArray descriptor = "<< /Type /FontDescriptor /FontName " + name;
        descriptor << " /Flags " << flags << " /FontBBox [" << box[0] << ' ' << box[1] << ' ' << box[2] << ' ' << box[3]
                   << "] /ItalicAngle " << f.face->italicAngle() << " /Ascent " << f.face->ascent() << " /Descent "
                   << f.face->descent() << " /CapHeight " << f.face->capHeight() << " /StemV 80 "
                   << (trueType ? "/FontFile2 " : "/FontFile3 ") << base + 3 << " 0 R >>";
        out.object(base + 2, descriptor);
        QByteArray program = "/Filter /FlateDecode";
        if (trueType)
            program << " /Length1 " << f.programLength;
        else
            program << " /Subtype /OpenType";
        out.stream(base + 3, program, f.program);
        out.stream(base + 4, "/Filter /FlateDecode", deflated(toUnicodeMap(f)));
    }
    out.finish(kCatalog, kInfo);
    if (!out.ok()) {
        if (error)
            *error = device->errorString().isEmpty() ? QStringLiteral("Súbor PDF sa nedá zapísať.") : device->errorString();
        return false;
    }
    return true;
}

} // namespace tarix::rpt
