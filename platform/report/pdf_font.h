#pragma once
// A font face as a PDF embeds it: its metrics read from the font's own tables, and the
// font program cut down to the glyphs a document uses.
//
// The glyph numbers stay those of the face (the cut-down program keeps every number and
// drops the outlines nobody draws), so the pages can be written before the document
// knows which glyphs it uses in all. A face with TrueType outlines is embedded cut down;
// one with other outlines whole.
#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class QRawFont;

namespace tarix::rpt {

class PdfFont {
public:
    // The face of a raw font (any size): its tables are copied, so the face may be used on
    // any thread afterwards. A font that cannot be embedded gives a face without tables.
    explicit PdfFont(const QRawFont &font);

    // Whether the raw font is a face read from a font file. At a size it cannot draw the
    // font library gives an engine of empty boxes instead: no tables and no family, which
    // must not be asked for (the library ends the program).
    static bool canEmbed(const QRawFont &font);
    // Tells faces apart across threads: the family, the style and the face's header; empty
    // for a font that cannot be embedded.
    static QByteArray keyOf(const QRawFont &font);

    const QString &postScriptName() const { return m_postScriptName; }
    bool trueTypeOutlines() const { return !m_glyphData.isEmpty(); }
    bool italic() const { return m_italicAngle != 0; }
    bool fixedPitch() const { return m_fixedPitch; }
    // The glyph the face's character map gives a character of the basic plane, 0 when none.
    quint32 glyph(char16_t c) const { return c < m_glyphOf.size() ? m_glyphOf[c] : 0; }
    // Metrics in thousandths of the em, as PDF font dictionaries give them.
    double advance(quint32 glyph) const;
    double ascent() const { return scaled(m_ascender); }
    double descent() const { return scaled(m_descender); }
    double capHeight() const { return scaled(m_capHeight); }
    double italicAngle() const { return m_italicAngle; }
    std::vector<double> boundingBox() const;

    // The font program with the outlines of `glyphs` (and of the glyphs they are made of).
    QByteArray program(const std::vector<quint32> &glyphs) const;

private:
    double scaled(double units) const { return units * 1000.0 / m_unitsPerEm; }

    std::map<QByteArray, QByteArray> m_tables;
    QByteArray m_glyphData;
    std::vector<quint32> m_glyphOffsets;   // numGlyphs + 1 offsets into the glyph data
    std::vector<quint16> m_advances;       // design units, one per horizontal metric
    std::vector<quint16> m_glyphOf;        // by character of the basic plane
    QString m_postScriptName;
    double m_unitsPerEm = 1000;
    double m_ascender = 0;
    double m_descender = 0;
    double m_capHeight = 0;
    double m_italicAngle = 0;
    bool m_fixedPitch = false;
    int m_box[4] = {0, 0, 0, 0};
};

} // namespace tarix::rpt
