// Renderers of prepared pages: PDF, printer, screen images, text export and the preview.
#include <gtest/gtest.h>
#include "platform/report/layout.h"
#include "platform/report/prepared.h"
#include "platform/report/qt/preview.h"
#include "platform/report/render.h"
#include "platform/report/qt/print.h"
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPageRanges>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace tarix::rpt;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file simply compares unequal
// to any expected content instead of failing inside the helper.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfPageCount(const QByteArray &pdf)
{
    // The negative lookahead skips "/Type /Pages", the page-tree node, so a two-page document
    // counts 2, not 3. Latin-1 turns each byte into one character, so binary streams between the
    // objects cannot break the conversion.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// A small report: `pages` pages, each with a title, a Slovak text and a framed box.
struct SmallReport {
    // The data source and the text item point at data, so the form is only usable while this
    // struct lives.
    ReportForm form;
    MemoryDataSource data;

    // Each page number i gives one data row, and forceNewPage puts every detail row on a page of
    // its own. So SmallReport(2) prepares two pages, as the PDF test expects.
    explicit SmallReport(int pages, Orientation o = Orientation::Portrait)
    {
        for (int i = 1; i <= pages; ++i)
            data.appendRow({{"N", i}, {"TEXT", QStringLiteral("Mzdové náležitosti č. %1").arg(i)}});
        form.page.orientation = o;
        form.title = QStringLiteral("Výplatné pásky");
        form.mainDataSource = &data;
        Band *d = form.addBand(BandKind::Detail, 40);
        d->forceNewPage = true;
        d->addDBText(5, 5, 80, 6, &data, QStringLiteral("TEXT"), {}, QStringLiteral("TEXT"));
        d->addShape(0, 0, 100, 30, ShapeType::Rectangle, QStringLiteral("BOX"));
        // The pen-width test relies on the same 1 and 8. At 600 dpi it expects a line at most 2
        // pixels thick on screen and 7 to 9 pixels thick on paper.
        form.setShapePenWidths(1, 8);
    }
};

// Thickness in pixels of the dark run crossing column x of an image.
int darkRun(const QImage &img, int x)
{
    // Counts every dark pixel in the column, not one contiguous run. It measures a line's
    // thickness only when nothing else in that column is dark.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 128)
            ++n;
    return n;
}

} // namespace

// Prepares two one-row pages and writes them to a file. "/FontFile2" is the PDF key for an
// embedded TrueType font program, so finding it shows the glyphs travel inside the file. The face
// name shows which font was embedded.
TEST(ReportRender, PdfIsWrittenWithEmbeddedFonts)
{
    SmallReport s(2);
    const PreparedReport r = s.form.prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zostava.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(r, path, &error)) << error.toStdString();
    const QByteArray pdf = readAll(path);
    ASSERT_GT(pdf.size(), 1000);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(pdf.contains("/FontFile2")) << "fonts are not embedded";
    EXPECT_TRUE(pdf.contains("LiberationSans"));

    // A report without pages writes nothing and leaves an existing file alone.
    PreparedReport empty;
    // An empty report must fail with a message. The byte-for-byte comparison shows the earlier PDF
    // at the same path was not truncated or replaced.
    EXPECT_FALSE(writePdf(empty, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), pdf);
}

TEST(ReportRender, PenWidthFollowsTheTargetNotTheRenderingCount)
{
    ReportForm form;
    Band *d = form.addBand(BandKind::Detail, 20);
    d->addShape(0, 0, 50, 10, ShapeType::HorizontalLine, QStringLiteral("LINE"));
    form.setShapePenWidths(1, 8);
    const PreparedReport r = form.prepare();
    // 35 mm at 600 dpi is 35 / 25.4 × 600 ≈ 826.8, so the sampled column is 827.
    const int x = qRound(35 / 25.4 * 600);   // the line runs from 10 to 60 mm
    const QImage screen = renderPageImage(r.pages[0], 600, RenderTarget::Screen);
    const QImage paper = renderPageImage(r.pages[0], 600, RenderTarget::Paper);
    // Antialiasing can spread a thin line over two pixels, hence the allowance of 2 on screen. The
    // paper run is allowed one pixel either side of 8.
    EXPECT_LE(darkRun(screen, x), 2);
    EXPECT_GE(darkRun(paper, x), 7);
    EXPECT_LE(darkRun(paper, x), 9);
    // Printing again from the same preview draws the paper width again.
    EXPECT_EQ(renderPageImage(r.pages[0], 600, RenderTarget::Paper), paper);
    EXPECT_EQ(renderPageImage(r.pages[0], 600, RenderTarget::Screen), screen);
}

TEST(ReportRender, TextIsDrawnInsideItsBox)
{
    ReportForm form;
    Band *d = form.addBand(BandKind::Detail, 20);
    auto *l = d->addLabel(20, 5, 60, 8, QStringLiteral("ŽŠČŤ"), QStringLiteral("T"));
    l->font.pointSize = 20;
    l->alignment = Qt::AlignRight;
    const PreparedReport r = form.prepare();
    const QImage img = renderPageImage(r.pages[0], 150, RenderTarget::Screen);
    // Pixels per millimetre at 150 dpi: 150 / 25.4 ≈ 5.906.
    const double px = 150 / 25.4;
    QRect ink;
    // Unites every dark pixel into one bounding rectangle of the drawn text.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // The label's 20, 5 mm position appears here at 30, 15 mm. The expected box carries a 10 mm
    // offset on both axes.
    const QRectF box(30 * px, 15 * px, 60 * px, 8 * px);
    // With right alignment, four letters at 20 pt end near the box's right edge and start at least
    // 10 mm inside it. The other edges allow one pixel of antialiased overhang.
    EXPECT_GE(ink.left(), box.left() + 10 * px);   // right-aligned: starts well inside
    EXPECT_LE(ink.right(), box.right() + 1);
    EXPECT_GE(ink.top(), box.top() - 1);
    EXPECT_LE(ink.bottom(), box.bottom() + 1);
}

TEST(ReportRender, PrinterDefaultsCopiesAndPageRange)
{
    SmallReport s(4, Orientation::Landscape);
    const PreparedReport r = s.form.prepare();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
    printer.setCopyCount(3);
    // Copies were set to 3 beforehand, so reading back 1 shows configurePrinter overwrites the
    // count. Duplex, paper source and page size are checked the same way, and the orientation
    // comes from the landscape report.
    configurePrinter(printer, r);
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_EQ(printer.duplex(), QPrinter::DuplexNone);
    EXPECT_EQ(printer.paperSource(), QPrinter::Auto);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_TRUE(printer.fullPage());

    printer.setCopyCount(2);
    QPageRanges ranges;
    ranges.addRange(2, 3);
    printer.setPageRanges(ranges);
    const int sent = printReport(r, printer);
    // Pages 2–3 are selected with 2 copies. A printer that makes copies itself gets the 2 pages
    // once; otherwise printReport draws them once per copy, 2 × 2 = 4. The written PDF must hold
    // the same count that printReport returned.
    const int expected = printer.supportsMultipleCopies() ? 2 : 4;
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(pdfPageCount(readAll(printer.outputFileName())), expected);
}

TEST(ReportRender, TextExportOnACharacterGrid)
{
    ReportForm form;
    // Zero margins put a label's millimetres straight onto the grid: 25.4 mm lands in column 10
    // and 50.8 mm in column 20, so a column is 2.54 mm wide.
    form.page = PageSetup{Orientation::Portrait, 0, 0, 0, 0};
    MemoryDataSource q({{{"N", 1}}, {{"N", 2}}});
    form.mainDataSource = &q;
    Band *d = form.addBand(BandKind::Detail, 30);
    d->forceNewPage = true;
    d->addLabel(0, 0, 20, 4, QStringLiteral("Meno"));                       // row 0, column 0
    d->addLabel(25.4, 0, 30, 4, QStringLiteral("Ján Nový"));                 // column 10
    d->addDBText(50.8, 0, 10, 4, &q, QStringLiteral("N"));                   // column 20
    d->addLabel(0, 8.5, 40, 4, QStringLiteral("ABCDEFGHIJ"));                // row 2 (after a blank row)
    d->addLabel(5.08, 8.5, 20, 4, QStringLiteral("XY"));                     // taken cells: moves right
    d->addShape(0, 0, 100, 20, ShapeType::Rectangle);                        // not exported
    const PreparedReport r = form.prepare();
    // "ABCDEFGHIJ" fills columns 0–9. "XY" at 5.08 mm would start in column 2, so it is pushed to
    // column 11, leaving one blank. Lines end in CR LF, and a form feed opens the second page's
    // first line.
    const QString expected = QStringLiteral("Meno      Ján Nový  1\r\n"
                                            "\r\n"
                                            "ABCDEFGHIJ XY\r\n"
                                            "\fMeno      Ján Nový  2\r\n"
                                            "\r\n"
                                            "ABCDEFGHIJ XY\r\n");
    EXPECT_EQ(exportText(r), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zostava.txt"));
    ASSERT_TRUE(writeText(r, path));
    EXPECT_EQ(readAll(path), expected.toUtf8());   // UTF-8, no byte order mark
}

// Pages that no saved report reaches a renderer with (the reader refuses them), made in
// memory: a text too large for the font library to draw, and one far down the page. The PDF
// leaves out what cannot be drawn, without ending the program; the text export stops its
// rows and columns at a bound instead of writing hundreds of millions of blanks.
TEST(ReportRender, TextsBeyondThePaperStayWithinBounds)
{
    SmallReport s(1);
    const PreparedReport small = s.form.prepare();
    // Copies the prepared one-page report and changes only its text items, leaving the box
    // untouched. Each variant differs from a normal page in one respect.
    const auto withText = [&small](const std::function<void(PreparedItem &)> &change) {
        PreparedReport r = small;
        for (PreparedItem &it : r.pages.front().items)
            if (it.type == PreparedItem::Text)
                change(it);
        return r;
    };
    // A 70000-pixel font must still yield a successful write of exactly one page, here into a
    // memory buffer.
    const PreparedReport huge = withText([](PreparedItem &it) { it.font.setPixelSize(70000); });
    QByteArray pdf;
    QBuffer buffer(&pdf);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QString error;
    EXPECT_TRUE(writePdf(huge, &buffer, &error)) << error.toStdString();
    EXPECT_EQ(pdfPageCount(pdf), 1);

    // Moved 4e8 mm right and down, the text still closes the export, so it is placed at the bound
    // rather than dropped. The export stays under 100000 characters.
    const PreparedReport far = withText([](PreparedItem &it) { it.rect.moveTo(4e8, 4e8); });
    const QString text = exportText(far);
    EXPECT_LT(text.size(), 100000);
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("Mzdové náležitosti č. 1")));
}

TEST(ReportPreview, NavigationZoomAndFiles)
{
    SmallReport s(3);
    const PreparedReport r = s.form.prepare();
    PreviewDialog dlg(r);
    dlg.resize(600, 500);
    EXPECT_EQ(dlg.pageCount(), 3);
    EXPECT_EQ(dlg.statusText(), QStringLiteral("Strana 1 z 3    Zväčšenie 100 %"));
    // Navigation is clamped: previous on the first page stays at 0, and next on the last of three
    // pages stays at 2.
    dlg.previousPage();
    EXPECT_EQ(dlg.currentPage(), 0);
    dlg.nextPage();
    EXPECT_EQ(dlg.currentPage(), 1);
    dlg.lastPage();
    EXPECT_EQ(dlg.currentPage(), 2);
    dlg.nextPage();
    EXPECT_EQ(dlg.currentPage(), 2);
    dlg.firstPage();
    EXPECT_EQ(dlg.currentPage(), 0);

    // A whole A4 page must shrink below 100 % to fit 600 × 500 pixels. Fitting the width of a
    // portrait page in a wider-than-tall window leaves it larger than fitting the whole page,
    // where the height limits the zoom.
    dlg.zoomToFit();
    const double fit = dlg.zoomPercent();
    dlg.zoomToPageWidth();
    const double width = dlg.zoomPercent();
    EXPECT_LT(fit, 100);
    EXPECT_GT(width, fit);   // a portrait page in a landscape-ish window
    dlg.zoom100();
    EXPECT_EQ(dlg.zoomPercent(), 100);

    QTemporaryDir dir;
    EXPECT_TRUE(dlg.savePdf(dir.filePath(QStringLiteral("a.pdf"))));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("a.pdf"))).startsWith("%PDF"));
    EXPECT_TRUE(dlg.saveText(dir.filePath(QStringLiteral("a.txt"))));
    // The saved text file holds exactly exportText's result in UTF-8.
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("a.txt"))), exportText(r).toUtf8());

    PreviewDialog none{PreparedReport()};
    // Without pages the status line shows a message instead of a page and zoom.
    EXPECT_EQ(none.statusText(), QStringLiteral("Zostava neobsahuje žiadne strany"));
}

TEST(ReportPreview, PreviewReturnsOnlyWhenTheWindowIsClosed)
{
    SmallReport s(2);
    s.form.previewZoom = 80;
    int seenPages = -1;
    double seenZoom = 0;
    bool closedByTimer = false;
    // The zero-delay timer fires only once an event loop runs, which here is the modal preview's
    // own. It records the visible dialog's page count and zoom, then accepts it. closedByTimer
    // being true after preview() returns shows the call waited for the window to close.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<PreviewDialog *>(w); dlg && dlg->isVisible()) {
                seenPages = dlg->pageCount();
                seenZoom = dlg->zoomPercent();
                closedByTimer = true;
                dlg->accept();
            }
    });
    installDialogPreviewHost();
    setDefaultPreviewHost(nullptr);   // the window
    EXPECT_TRUE(s.form.preview());
    EXPECT_TRUE(closedByTimer);
    EXPECT_EQ(seenPages, 2);
    // The dialog opens at the form's previewZoom of 80, not at 100.
    EXPECT_EQ(seenZoom, 80);

    CapturingPreviewHost capture;
    // The capturing host takes the report instead of opening a window. The count and the captured
    // report's pages and title show preview() handed it over once.
    setDefaultPreviewHost(&capture);
    EXPECT_TRUE(s.form.preview());
    setDefaultPreviewHost(nullptr);
    EXPECT_EQ(capture.shownCount, 1);
    EXPECT_EQ(capture.last.pageCount(), 2);
    EXPECT_EQ(capture.last.title, QStringLiteral("Výplatné pásky"));
}
