// The PDF writer's document: the pages are written on the report's threads
// (pdf_writer_page.cpp), then put together in page order with the page tree, the fonts
// cut down to the glyphs the pages draw, their character maps and the cross references.
#include "platform/library_reasons.h"
#include "platform/report/pdf_writer.h"

#include "platform/format/clock.h"
#include "platform/report/pdf_writer_parts.h"
#include "platform/report/render.h"
#include "platform/report/worker_group.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QPageLayout>
#include <QtEndian>

namespace tarix::rpt {

namespace pdf {

namespace {

// ---- the document -----------------------------------------------------------------------

QRect pageBox(Orientation o) { return pageLayoutFor(o).fullRectPoints(); }

// A face as the document embeds it: every glyph its pages draw, with the characters known.
struct DocumentFont {
    // The key comes from PdfFont::keyOf and is hashed into the subset tag, so the same face gets
    // the same tag on every run.
    QByteArray key;
    std::shared_ptr<const PdfFont> face;
    // Indexed by glyph number and grown by add as larger glyphs arrive, so its size is one past
    // the highest glyph seen so far.
    std::vector<bool> drawn;           // by glyph
    // A null entry is filled by the first known character that arrives later; a known character is
    // never replaced.
    std::vector<QChar> characters;     // by glyph, null when unknown
    // Filled once by collect, after every page's glyphs have been added; ascending because collect
    // walks the glyph numbers in order.
    std::vector<quint32> glyphs;       // the glyphs drawn, ascending
    // programLength is the size before deflating, which a TrueType program's /Length1 needs.
    QByteArray program;                // deflated
    int programLength = 0;

    // Both vectors are resized together so they stay the same length; for example, glyph 40 on an
    // empty font grows both to 41 entries.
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

    // Must run exactly once, after every add; a second call would append the glyphs again.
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
    // Hashes the face key and each glyph number as four big-endian bytes, so the tag depends only
    // on the face and the set of glyphs, not on the threads or the byte order of the host.
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(f.key);
    for (quint32 g : f.glyphs) {
        const quint32 be = qToBigEndian(g);
        h.addData(QByteArrayView(reinterpret_cast<const char *>(&be), 4));
    }
    const QByteArray d = h.result();
    QByteArray tag;
    // Each of the first six digest bytes is taken mod 26; a byte of 31, for example, gives 31 % 26
    // = 5, the letter 'F'.
    for (int i = 0; i < 6; ++i)
        tag.append(char('A' + quint8(d[i]) % 26));
    return tag;
}

// The ToUnicode CMap maps each two-byte code to one UTF-16 unit; with Identity-H the codes are the
// glyph numbers.
QByteArray toUnicodeMap(const DocumentFont &f)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Only glyphs with a known character get an entry; glyphs without one rely on the ActualText
    // spans of their lines.
    std::vector<quint32> known;
    for (quint32 g : f.glyphs)
        if (!f.characters[g].isNull())
            known.push_back(g);
    // Entries go in blocks of at most 100; for example, 250 known glyphs give blocks of 100, 100
    // and 50.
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

// Writes the /W array as runs of consecutive glyphs; glyphs 3, 4, 5 and 9 give "[3 [w3 w4 w5] 9
// [w9]]".
QByteArray widthArray(const DocumentFont &f)
{
    QByteArray out = "[";
    quint32 next = 0;
    bool open = false;
    for (quint32 g : f.glyphs) {
        if (!open || g != next) {
            if (open)
                out << "]";
            // A space is added before every run except the first, which directly follows the
            // opening bracket (size 1).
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

// A PDF date with the UTC offset as +HH'mm'; an offset of 90 minutes gives "+01'30'", and UTC
// gives "Z".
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

// Writes numbered objects and keeps the byte offset of each, so that finish can write the
// cross-reference table from them.
class DocumentWriter {
public:
    explicit DocumentWriter(QIODevice *device) : m_device(device) {}

    // Starts object `number` (numbers come in ascending order).
    void object(int number, const QByteArray &body)
    {
        // The offsets are indexed by object number; slot 0 stays the head of the free list.
        if (int(m_offsets.size()) < number + 1)
            m_offsets.resize(size_t(number) + 1, 0);
        // Recorded before writing, this is the offset of the object's "N 0 obj" line.
        m_offsets[size_t(number)] = m_written;
        QByteArray out;
        out << number << " 0 obj\n" << body << "\nendobj\n";
        write(out);
    }

    // /Length counts the data as given; callers pass data that is already deflated when the
    // dictionary names FlateDecode.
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
        // After the first failed write, later writes are dropped; the failure is reported once,
        // through ok().
        if (!m_ok)
            return;
        if (m_device->write(bytes) != bytes.size())
            m_ok = false;
        // m_written counts the bytes handed to the device, which is what the offsets and startxref
        // refer to.
        m_written += bytes.size();
    }

    void finish(int root, int info)
    {
        // Entry 0 is the head of the free list; each entry is exactly 20 bytes, as the
        // cross-reference table needs.
        QByteArray out = "xref\n0 ";
        out << int(m_offsets.size()) << "\n0000000000 65535 f \n";
        for (size_t i = 1; i < m_offsets.size(); ++i)
            out += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        out << "trailer\n<< /Size " << int(m_offsets.size()) << " /Root " << root << " 0 R /Info " << info
            << " 0 R >>\nstartxref\n";
        // m_written has not yet counted this block, so it is the offset of the "xref" line.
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

} // namespace pdf

using namespace pdf;

// The pages are written in parallel, each into its own slot of pages; the threads share only the
// face registry. The document is then assembled in page order.
bool writePdfDocument(const PreparedReport &report, QIODevice *device, QString *error)
{
    FaceRegistry registry;
    const int pageCount = report.pageCount();
    std::vector<WrittenPage> pages(static_cast<size_t>(pageCount));
    // Each index writes only pages[i], so the threads never share an output.
    forEachIndex<PdfThread>(pageCount, [&](PdfThread &thread, int i) {
        thread.registry = &registry;
        WrittenPage &out = pages[size_t(i)];
        out.box = pageBox(report.pages[size_t(i)].orientation);
        writePage(thread, report.pages[size_t(i)], out);
    });

    // The faces in the order the pages first use them, with every glyph drawn.
    std::vector<DocumentFont> fonts;
    // Maps a face key to its index in fonts, so that a face used on several pages is embedded
    // once.
    std::map<QByteArray, int> fontOf;
    std::vector<std::vector<int>> pageFonts(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        for (size_t k = 0; k < pages[i].faces.size(); ++k) {
            const QByteArray &key = pages[i].faces[k];
            // emplace inserts only for a new key; otherwise it->second is the index the key
            // already has.
            auto [it, added] = fontOf.emplace(key, int(fonts.size()));
            if (added) {
                fonts.emplace_back();
                fonts.back().key = key;
                fonts.back().face = registry.find(key);
            }
            DocumentFont &f = fonts[size_t(it->second)];
            for (const auto &[g, c] : pages[i].glyphs[k])
                f.add(g, c);
            // pageFonts[i][k] is the document font behind the page's /Fk, so k must follow the
            // order of pages[i].faces, which the page's content used.
            pageFonts[i].push_back(it->second);
        }
    }
    // Each index touches only its own DocumentFont, so the fonts are cut down in parallel. collect
    // must come before program, which reads glyphs.
    forEachIndex<int>(int(fonts.size()), [&](int &, int i) {
        DocumentFont &f = fonts[size_t(i)];
        f.collect();
        const QByteArray program = f.face->program(f.glyphs);
        f.programLength = int(program.size());
        f.program = deflated(program);
    });

    // Objects: catalogue, page tree, information, two per page, five per font.
    const int kCatalog = 1, kPages = 2, kInfo = 3, kFirstPage = 4;
    // With 3 pages, for example, the page dictionaries are objects 4, 6 and 8, the contents 5, 7
    // and 9, and font j takes objects 10+5j through 14+5j.
    const int firstFont = kFirstPage + 2 * pageCount;
    DocumentWriter out(device);
    // The second line holds bytes above 127 so that readers treat the file as binary.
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
                // Alpha values from 0 to 255 become 0 to 1: ca for filling, CA for stroking. /Ak
                // matches the index the page writer used.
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
        // The subset name is "TAG+PostScriptName", with six capitals before the plus sign.
        const QByteArray name = "/" + subsetTag(f) + "+" + f.face->postScriptName().toLatin1();
        QByteArray type0 = "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts [";
        type0 << base + 1 << " 0 R] /ToUnicode " << base + 4 << " 0 R >>";
        out.object(base, type0);
        QByteArray cid = "<< /Type /Font /Subtype ";
        cid << (trueType ? "/CIDFontType2" : "/CIDFontType0") << " /BaseFont " << name
            << " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
            << base + 2 << " 0 R /DW 0 /W " << widthArray(f);
        // The codes are glyph numbers, and the cut-down program keeps the face's numbering, so
        // CIDs map to glyphs unchanged.
        if (trueType)
            cid << " /CIDToGIDMap /Identity";
        cid << " >>";
        out.object(base + 1, cid);
        const std::vector<double> box = f.face->boundingBox();
        // Flag 4 is Symbolic, 1 is FixedPitch and 64 is Italic, as PDF font descriptors define
        // them.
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
    // Runs after every object, so the table covers them all.
    out.finish(kCatalog, kInfo);
    // Write failures are checked only here, once the whole document has been attempted. The
    // message for the user is kept in the application's language.
    if (!out.ok()) {
        if (error)
            *error = QStringLiteral("Súbor PDF sa nedá zapísať.");
        logLibraryReason(QStringLiteral("PDF"), device->errorString());
        return false;
    }
    return true;
}

} // namespace tarix::rpt
