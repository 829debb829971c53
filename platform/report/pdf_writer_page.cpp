// A page of the PDF writer, written on one of the report's threads: the page's content
// stream drawn from its prepared items (fills, lines, shapes, texts as glyphs of the faces
// Qt shapes them in), and the fonts, glyphs and opacities the document must provide for it.
#include "platform/report/pdf_writer_parts.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <set>

namespace tarix::rpt::pdf {

// ---- shaping ----------------------------------------------------------------------------

int PdfThread::faceOf(const QRawFont &raw)
{
    // Glyphs of an engine of empty boxes (a size the font library cannot draw) are left out.
    if (!PdfFont::canEmbed(raw))
        return -1;
    // A linear search of this thread's faces; the index is thread-local and is not the page's font
    // number.
    for (size_t i = 0; i < faces.size(); ++i)
        if (faces[i].raw == raw)
            return int(i);
    // The key is computed only for a new raw font; the registry gives every thread the same
    // PdfFont for a key.
    const QByteArray key = PdfFont::keyOf(raw);
    faces.push_back({raw, key, registry->face(raw, key)});
    return int(faces.size()) - 1;
}

FontSlot &PdfThread::slotOf(const QFont &font)
{
    // Consecutive text items often share a font, so the last slot is checked before the list.
    if (lastSlot && lastSlot->font == font)
        return *lastSlot;
    for (auto &s : fontSlots)
        if (s->font == font)
            return *(lastSlot = s.get());
    auto slot = std::make_unique<FontSlot>();
    slot->font = font;
    // The font is resolved against the thread's paint device, so the raw font and its pixel size
    // are in dots of that device.
    slot->primary = QRawFont::fromFont(QFont(font, &device));
    if (slot->primary.isValid()) {
        slot->primaryFace = faceOf(slot->primary);
        slot->pixelSize = slot->primary.pixelSize();
    }
    fontSlots.push_back(std::move(slot));
    return *(lastSlot = fontSlots.back().get());
}

// Shaped lines are memoized per slot by text; they are held by pointer, so a returned reference
// survives later insertions into the hash.
const ShapedLine &PdfThread::shape(FontSlot &slot, const QString &text)
{
    if (auto it = slot.lines.constFind(text); it != slot.lines.cend())
        return **it;
    auto line = std::make_shared<ShapedLine>();
    shapeWithLayout(slot, text, *line);
    return **slot.lines.insert(text, std::move(line));
}

void PdfThread::shapeWithLayout(FontSlot &slot, const QString &text, ShapedLine &out)
{
    // Laid out on the thread's device, the glyph positions come in the same dots that the pages
    // were measured in.
    QTextLayout layout(text, slot.font, &device);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    // One line with no width set, so the whole text stays on a single line.
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // Qt's glyph y positions are measured from the line's top; subtracting the ascent makes them
    // relative to the baseline.
    const double ascent = line.ascent();
    int glyphCount = 0;
    for (const QGlyphRun &g : layout.glyphRuns()) {
        GlyphRun run;
        run.face = faceOf(g.rawFont());
        // Runs of an engine of empty boxes are dropped, and the line is marked so that its text is
        // given as ActualText.
        if (run.face < 0) {
            out.glyphPerCharacter = false;
            continue;
        }
        run.pixelSize = g.rawFont().pixelSize();
        const QList<quint32> glyphs = g.glyphIndexes();
        const QList<QPointF> positions = g.positions();
        // Bounded by both lists, so a mismatch in their lengths cannot read past either one.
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
    // The glyph count differs from the UTF-16 length for ligatures, surrogate pairs or split
    // glyphs, so the glyphs do not map one-to-one.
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

// ---- pages ------------------------------------------------------------------------------

namespace {

// A glyph Qt places farther than this from where the font's own advance puts it is moved
// there explicitly (points); closer, the font's advance stands.
constexpr double kGlyphDrift = 0.02;

// Builds one page's content stream and remembers the graphics state it has set (colours, widths,
// dashes, opacity, text font) so that unchanged operators are not repeated.
class PageWriter {
public:
    PageWriter(PdfThread &thread, const PreparedPage &page, WrittenPage &out)
        : m_thread(thread), m_page(page), m_out(out), m_height(out.box.height())
    {
    }

    void write()
    {
        // Reserves the largest content this thread has written so far.
        m_content.reserve(m_thread.contentSize);
        for (const PreparedItem &it : m_page.items) {
            switch (it.type) {
            case PreparedItem::Fill:
                if (!it.brush.isValid())
                    break;
                // Path operators are not allowed inside a BT/ET text object, so any open one is
                // closed first.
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
        // Records the size before deflating, for the next reserve on this thread.
        m_thread.contentSize = std::max(m_thread.contentSize, m_content.size());
        m_out.content = deflated(m_content);
        // glyphs[k] must correspond to faces[k]; writePdfDocument reads the two together.
        for (size_t k = 0; k < m_out.faces.size(); ++k)
            m_out.glyphs.push_back(m_thread.marks[k].take());
    }

private:
    double x(double mm) const { return mm * kPointsPerMm; }
    // PDF's origin is at the bottom left and the items are measured down from the top, so y(0) is
    // the page height.
    double y(double mm) const { return m_height - mm * kPointsPerMm; }

    void appendRect(const QRectF &r)
    {
        // re takes the lower-left corner, which is the rectangle's bottom edge in the item's
        // downward coordinates.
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
        // Only the RGB value is compared; alpha goes through setOpacity.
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
        // The dash pattern is scaled by the width, so it is rewritten when either changes; a
        // DashLine at width 0.5 gives [2 1].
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
            // Solid and other styles write an empty array, which resets the dash to solid.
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
        // The initial (255, 255) is PDF's default full opacity, so items that are fully opaque
        // from the start write no operator. A later return to full opacity uses a state of its
        // own.
        if (wanted == m_opacity)
            return;
        m_opacity = wanted;
        // Each distinct pair gets one /An on the page; n is the pair's position in opacities.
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
        // A part that is not drawn keeps full opacity, so its alpha does not create another state.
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
            // The path starts at the rightmost point and runs counter-clockwise in PDF's upward y.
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
        // B fills and strokes, f fills only, and S strokes only.
        m_content << (filled && stroked ? "B\n" : filled ? "f\n" : "S\n");
    }

    void beginText()
    {
        if (!m_inText) {
            m_content << "BT\n";
            m_inText = true;
            // Forces the first selectFont in each text object to write Tf again.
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
        // Maps a thread face to a page font. The lookup is by key, so two thread faces with the
        // same key share one /F.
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
            // marks is the thread's, shared by its pages, and grows to the page's font count.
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
            // The slot is looked up only once a line has text.
            if (!slot)
                slot = &m_thread.slotOf(it.font);
            const double width = it.lineWidth(i);
            const double left = it.lineLeft(i);
            const double base = it.baseline(i);
            beginText();
            setOpacity(it.color.alpha(), 255);
            setFill(it.color);
            int face = slot->primaryFace;
            // The measured width in millimetres is turned into dots, the unit drawSimply compares
            // advances in.
            if (!drawSimply(*slot, line, x(left), y(base), width * kDpi / 25.4)) {
                const ShapedLine &shaped = m_thread.shape(*slot, line);
                // A line whose runs were all dropped draws nothing and gets no decoration.
                if (shaped.runs.empty())
                    continue;
                drawLine(shaped, line, x(left), y(base));
                face = shaped.runs.front().face;
            }
            // The decoration ends the text object, so the next line starts a new BT.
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
            // Control characters and everything from U+0590 on (right-to-left and complex scripts)
            // go through shaping.
            if (c.unicode() < 0x20 || c.unicode() >= 0x0590 || c.isMark())
                return false;
            const quint32 g = face.glyph(c.unicode());
            // Glyph 0 means the face's cmap has no glyph for the character.
            if (g == 0)
                return false;
            glyphs.push_back(g);
            advance += face.advance(g);
        }
        // Allows half a dot of difference; at a pixel size of 50 dots, advances summing to 12000
        // thousandths give 600 dots, so a measured 600.3 passes.
        if (std::abs(advance * slot.pixelSize / 1000 - measuredDots) > 0.5)
            return false;
        const int font = pageFont(slot.primaryFace);
        selectFont(font, slot.pixelSize * kPointsPerDot);
        // Tm sets an absolute position, and each glyph is a four-digit hex code, as Identity-H's
        // two-byte encoding needs.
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
        // The whole line's text goes as ActualText, so selection and search yield the text even
        // when the glyphs do not map one-to-one.
        if (!shaped.glyphPerCharacter)
            m_content << "/Span <</ActualText " << textString(text) << ">> BDC\n";
        // Characters are marked before the glyphs, so the known characters are registered for the
        // ToUnicode map.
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
                // Qt's positions are in dots with y growing down, while PDF's y grows up.
                const double gy = y0 - run.positions[i].y() * kPointsPerDot;
                // A new baseline starts a new TJ at an absolute position.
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
                    // TJ subtracts its number from the position; with expected 100, gx 100.5 and
                    // size 10, it writes -50, moving the glyph 0.5 pt right.
                    appendNumber(m_content, (expected - gx) * 1000.0 / size, 2);
                    m_content << " <";
                    expected = gx;
                }
                appendHex4(m_content, run.glyphs[i]);
                // A null character adds the glyph without a character, leaving any known one in
                // place.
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
        // At least one dot thick, converted to points.
        const double thickness = std::max(raw.lineThickness(), 1.0) * kPointsPerDot;
        endText();
        if (font.underline()) {
            // Qt gives the underline position as a positive distance below the baseline, so it is
            // subtracted in PDF's upward y.
            const double at = y0 - raw.underlinePosition() * kPointsPerDot;
            m_content << x0 << ' ' << at - thickness / 2 << ' ' << width << ' ' << thickness << " re f\n";
        }
        if (font.strikeOut()) {
            // Strike-out is drawn a third of the ascent above the baseline.
            const double at = y0 + raw.ascent() / 3 * kPointsPerDot;
            m_content << x0 << ' ' << at - thickness / 2 << ' ' << width << ' ' << thickness << " re f\n";
        }
    }

    PdfThread &m_thread;
    const PreparedPage &m_page;
    WrittenPage &m_out;
    // The page height in points, used to flip y.
    double m_height;
    QByteArray m_content;
    std::vector<int> m_fontOfFace;     // the page's font of each face of the thread, -1: none yet
    bool m_inText = false;
    int m_textFont = -1;
    double m_textSize = 0;
    bool m_fillSet = false;
    QRgb m_fill = 0;
    bool m_strokeSet = false;
    QRgb m_stroke = 0;
    // A width of -1 forces the first pen to write its width and dash.
    double m_lineWidth = -1;
    Qt::PenStyle m_dash = Qt::SolidLine;
    double m_dashWidth = -1;
    std::pair<int, int> m_opacity{255, 255};
};

} // namespace

void writePage(PdfThread &thread, const PreparedPage &page, WrittenPage &out)
{
    PageWriter(thread, page, out).write();
}

} // namespace tarix::rpt::pdf
