// A prepared report saved to a file and opened again in the preview: the same pages, printed
// to PDF like the original; damaged, foreign and newer files are refused with a message.
#include <gtest/gtest.h>
#include "platform/report/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/prepared.h"
#include "platform/report/prepared_file.h"
#include "platform/report/qt/preview.h"
#include "platform/report/qt/print.h"
#include "platform/report/render.h"
#include "support/scripted_test.h"
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <limits>
#include <stdexcept>

using namespace tarix::rpt;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so comparisons fail instead of the
    // helper stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE inside a void helper returns only from this helper, and the calling test goes
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int pdfPageCount(const QByteArray &pdf)
{
    // Matches page objects but not "/Pages" tree nodes, because a letter may not follow "Page".
    // Latin-1 maps each byte to one character, so binary streams in the PDF do not upset the scan.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// A report of three pages holding every kind of item: texts in several fonts, alignments
// and colours (one wrapped over lines), a filled band, lines, a dashed rectangle with a
// brush, a circle; the last page landscape.
struct MixedReport {
    ReportForm form;
    MemoryDataSource data;

    MixedReport()
    {
        // Three rows, each with a number and an accented text long enough to wrap in its 40-wide
        // box.
        for (int i = 1; i <= 3; ++i)
            data.appendRow({{"N", i}, {"TEXT", QStringLiteral("Mzdové náležitosti č. %1 – Ľubomír Šťastný").arg(i)}});
        form.title = QStringLiteral("Výplatné pásky");
        form.previewZoom = 80;
        form.mainDataSource = &data;
        Band *h = form.addBand(BandKind::PageHeader, 12);
        h->color = QColor(230, 230, 230);
        ReportLabel *t = h->addLabel(0, 2, 190, 8, QStringLiteral("Rekapitulácia"), QStringLiteral("TITLE"));
        t->font = FontSpec{QStringLiteral("Times New Roman"), 14, true, true};
        t->alignment = Qt::AlignHCenter;
        Band *d = form.addBand(BandKind::Detail, 60);
        // Every detail row starts a new page, so the three rows make the three pages asserted
        // later.
        d->forceNewPage = true;
        ReportDBText *text = d->addDBText(5, 5, 40, 6, &data, QStringLiteral("TEXT"), {}, QStringLiteral("TEXT"));
        text->wordWrap = true;
        text->autoStretch = true;
        ReportDBText *n = d->addDBText(150, 5, 30, 6, &data, QStringLiteral("N"), QStringLiteral("0.00"), QStringLiteral("N"));
        n->alignment = Qt::AlignRight;
        n->font = FontSpec{QStringLiteral("Courier New"), 9};
        n->fontColor = Qt::darkBlue;
        ReportShape *box = d->addShape(0, 0, 190, 50, ShapeType::Rectangle, QStringLiteral("BOX"));
        box->penStyle = Qt::DashLine;
        box->brushColor = QColor(250, 250, 200);
        d->addShape(0, 25, 190, 0, ShapeType::HorizontalLine, QStringLiteral("LINE"));
        d->addShape(160, 30, 15, 15, ShapeType::Circle, QStringLiteral("CIRCLE"));
        form.setShapePenWidths(1, 8);
    }
};

PreparedReport mixedPrepared()
{
    MixedReport m;
    PreparedReport r = m.form.prepare();
    // Turning only the last page landscape after prepare, by setting its orientation and
    // transposing its size, means the file must keep orientation and size for each page.
    r.pages.back().orientation = Orientation::Landscape;
    r.pages.back().size = r.pages.back().size.transposed();
    return r;
}

// A file of the format around `payload`, with a correct length and digest.
QByteArray fileAround(const QByteArray &payload)
{
    // The layout is an 8-byte signature, a 4-byte version, a 64-bit payload length, the 32-byte
    // SHA-256 of the payload, then the payload. Because length and digest are correct, a test
    // built on this reaches the checks on the contents.
    QByteArray numbers;
    QDataStream s(&numbers, QIODevice::WriteOnly);
    s << kPreparedFileVersion << quint64(payload.size());
    return QByteArray("TARIXZOS") + numbers + QCryptographicHash::hash(payload, QCryptographicHash::Sha256) + payload;
}

// The start of a payload: the report's own values, then `pages` as the page count.
QByteArray payloadStart(quint32 pages)
{
    QByteArray p;
    QDataStream s(&p, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    // The printed flag, the title, a zoom of 100 and the page count, in that order. The stream
    // version is set explicitly so these encode the same way each time.
    s << true << QStringLiteral("Zostava") << qint32(100) << pages;
    return p;
}

// A payload of one page holding one text whose list of lines claims `lines` entries or, when
// that is 0, whose font's list of family names claims `families`; nothing follows the claim.
QByteArray oneTextClaiming(quint32 lines, quint32 families)
{
    QByteArray p = payloadStart(1);
    QDataStream s(&p, QIODevice::WriteOnly | QIODevice::Append);
    s.setVersion(QDataStream::Qt_6_0);
    // One A4 portrait page with one item. The item gets its type, rectangle, line, two doubles,
    // pen style, two colours and then the claimed number of text lines.
    s << QSizeF(210, 297) << qint32(Orientation::Portrait) << quint32(1);
    s << qint32(PreparedItem::Text) << QRectF(10, 10, 50, 5) << QLineF() << 1.0 << 1.0 << qint32(Qt::SolidLine)
      << QColor(Qt::black) << QColor() << lines;
    // A non-zero claim returns straight away, so the reader meets a huge count with no lines after
    // it.
    if (lines != 0)
        return p;
    s << quint32(0);   // no line widths
    const QFont font = makeFont(FontSpec{});
    QByteArray bytes;
    QDataStream f(&bytes, QIODevice::WriteOnly);
    f.setVersion(QDataStream::Qt_6_0);
    f << font;
    // The font ends with its family names: a count and the one name.
    const qsizetype count = bytes.size() - 4 - 4 - 2 * font.family().size();
    // "count" is the offset of the family-name count. For example, a family of 15 characters ends
    // in 4 + 4 + 30 = 38 bytes, so the count starts 38 bytes before the end.
    QDataStream patch(&bytes, QIODevice::ReadWrite);
    patch.device()->seek(count);
    patch << families;
    // Only the font bytes up to and including the patched count are copied, so the name after it
    // is dropped.
    s.writeRawData(bytes.constData(), int(count + 4));
    return p;
}

// Runs `action` with the scripted user interface; returns the text of the error boxes shown.
QString messageShownBy(const std::function<void()> &action)
{
    // The scripted interface is installed for this scope only. expectAllScripted checks it after
    // the action. The error boxes are joined with newlines, so a caller can tell whether more than
    // one was shown.
    tarix::ui::ScriptedUserInterface scripted;
    tarix::ui::ScopedUserInterface scope(scripted);
    action();
    tarix::test::expectAllScripted(scripted);
    return scripted.messages(tarix::ui::MessageKind::Error).join(u'\n');
}

} // namespace

// Save from one preview, open in another, then compare the report values, each page and its
// rendering at 100, the status line, text export, printing to PDF and the bytes of a second save.
TEST(PreparedReportFile, ReopenedInThePreviewItPrintsTheSamePages)
{
    const PreparedReport original = mixedPrepared();
    ASSERT_EQ(original.pageCount(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pasky.tzs"));

    PreviewDialog shown(original);
    ASSERT_TRUE(shown.saveReport(path));

    // Another preview (here an empty one) opens the file in place of what it shows.
    PreviewDialog dlg{PreparedReport()};
    dlg.resize(600, 500);
    ASSERT_TRUE(dlg.openReport(path));
    const PreparedReport &reopened = dlg.report();
    EXPECT_EQ(reopened.title, original.title);
    EXPECT_EQ(reopened.previewZoom, original.previewZoom);
    EXPECT_EQ(reopened.printed, original.printed);
    ASSERT_EQ(reopened.pageCount(), original.pageCount());
    for (int i = 0; i < original.pageCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reopened.pages[size_t(i)], original.pages[size_t(i)]);
        EXPECT_EQ(renderPageImage(reopened.pages[size_t(i)], 100, RenderTarget::Paper),
                  renderPageImage(original.pages[size_t(i)], 100, RenderTarget::Paper));
    }
    EXPECT_EQ(dlg.windowTitle(), original.title);
    // The status line reads zoom 100 %, not the stored previewZoom of 80.
    EXPECT_EQ(dlg.statusText(), QStringLiteral("Strana 1 z 3    Zväčšenie 100 %"));
    dlg.lastPage();
    EXPECT_EQ(dlg.currentPage(), 2);
    EXPECT_EQ(exportText(reopened), exportText(original));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("znova.pdf")));
    configurePrinter(printer, reopened);
    EXPECT_EQ(printReport(reopened, printer), 3);
    // The PDF is counted separately from printReport's return value, so the pages must really
    // reach the file.
    EXPECT_EQ(pdfPageCount(readAll(printer.outputFileName())), 3);

    // Saving the reopened report writes the same file again.
    const QString again = dir.filePath(QStringLiteral("znova.tzs"));
    ASSERT_TRUE(dlg.saveReport(again));
    // Byte-for-byte equality shows that loading and saving again loses or changes nothing, digest
    // included.
    EXPECT_EQ(readAll(again), readAll(path));
}

TEST(PreparedReportFile, ATruncatedFileIsRefusedInThePreviewWithTheMessage)
{
    const PreparedReport original = mixedPrepared();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pasky.tzs"));
    ASSERT_TRUE(savePreparedReport(original, path));
    const QByteArray whole = readAll(path);
    // Keeping the first two thirds cuts the file inside its pages.
    writeAll(path, whole.left(whole.size() * 2 / 3));

    // A different one-page report stays on show, so the test can check that a failed open leaves
    // the preview as it was.
    PreparedReport shownBefore;
    shownBefore.title = QStringLiteral("Iná zostava");
    shownBefore.pages.push_back(original.pages.front());
    PreviewDialog dlg(shownBefore);
    bool opened = true;
    const QString message = messageShownBy([&] { opened = dlg.openReport(path); });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(message.contains(QStringLiteral("je poškodený alebo neúplný"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("pasky.tzs"))) << message.toStdString();
    // What the preview showed stays.
    EXPECT_EQ(dlg.report().title, shownBefore.title);
    EXPECT_EQ(dlg.pageCount(), 1);
}

TEST(PreparedReportFile, DamagedForeignAndNewerFilesAreRefused)
{
    const QByteArray good = preparedReportBytes(mixedPrepared());
    ASSERT_TRUE(preparedReportFromBytes(good, QStringLiteral("a.tzs")).has_value());

    QByteArray flipped = good;
    // Flipping bit 0x20 of the middle byte keeps the length but breaks the digest.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x20);
    QByteArray longer = good + QByteArray("x");
    QByteArray newer = good;
    {
        QDataStream s(&newer, QIODevice::ReadWrite);
        // Skipping the 8-byte signature puts the stream on the version. Writing one past the
        // current version gives the "verzie 2" message below.
        s.skipRawData(8);
        s << quint32(kPreparedFileVersion + 1);
    }
    // Files whose digest matches what they hold but whose contents do not make a report.
    const QByteArray hugeCount = fileAround(payloadStart(0x7fffffff));
    QByteArray badOrientation = payloadStart(1);
    {
        QByteArray page;
        QDataStream s(&page, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        // Orientation 7 is not one of the Orientation values, and the page claims zero items.
        s << QSizeF(210, 297) << qint32(7) << quint32(0);
        badOrientation += page;
    }
    QByteArray noPage = payloadStart(0);
    // A zero-page payload is accepted on its own, so the later case built on it fails only because
    // of the four bytes added after it.
    ASSERT_TRUE(preparedReportFromBytes(fileAround(noPage), QStringLiteral("c.tzs")).has_value());

    struct Case {
        const char *what;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"empty file", QByteArray(), "nie je uložená tlačová zostava"},
        {"a PDF", QByteArray("%PDF-1.4\n%âãÏÓ\n1 0 obj"), "nie je uložená tlačová zostava"},
        {"only the signature", good.left(8), "je poškodený alebo neúplný"},
        {"cut in the header", good.left(30), "je poškodený alebo neúplný"},
        {"cut in the pages", good.left(good.size() - 10), "je poškodený alebo neúplný"},
        {"one byte changed", flipped, "je poškodený alebo neúplný"},
        {"bytes added", longer, "je poškodený alebo neúplný"},
        {"a newer format", newer, "vo formáte verzie 2, ktorý tento program nepozná"},
        {"a page count beyond the file", hugeCount, "je poškodený alebo neúplný"},
        {"an unknown orientation", fileAround(badOrientation), "je poškodený alebo neúplný"},
        {"more after the last page", fileAround(noPage + QByteArray(4, '\0')), "je poškodený alebo neúplný"},
        {"a text claiming 4 000 million lines", fileAround(oneTextClaiming(0xfffffff0u, 0)), "je poškodený alebo neúplný"},
        {"a font claiming 4 000 million names", fileAround(oneTextClaiming(0, 0xfffffff0u)), "je poškodený alebo neúplný"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        // Each case must be refused, with the message naming both the reason and the path passed
        // in.
        EXPECT_FALSE(preparedReportFromBytes(c.bytes, QStringLiteral("/tmp/x.tzs"), &error).has_value());
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("/tmp/x.tzs"))) << error.toStdString();
    }
}

// The first text of the report's first page.
PreparedItem &firstText(PreparedReport &r)
{
    for (PreparedItem &it : r.pages.front().items)
        if (it.type == PreparedItem::Text)
            return it;
    // Throwing here avoids returning a reference to nothing when the first page has no text.
    throw std::logic_error("no text");
}

// The report's file with the kind of its one colour (1, 2, 3) made `kind`, the digest right.
QByteArray withColourKind(PreparedReport r, qint8 kind)
{
    // The distinct colour (1, 2, 3) gives the text's colour a byte pattern that can be searched
    // for in the serialized payload.
    firstText(r).color = QColor(1, 2, 3);
    const QByteArray bytes = preparedReportBytes(r);
    // Skips the 8 + 4 + 8 + 32 header bytes of signature, version, length and digest.
    QByteArray payload = bytes.mid(8 + 4 + 8 + 32);
    const QByteArray rgb = QByteArray::fromHex("01ffff010102020303");
    const qsizetype at = payload.indexOf(rgb);
    // The pattern must occur exactly once, so the patch cannot land on other bytes.
    if (at < 0 || payload.indexOf(rgb, at + 1) >= 0)
        throw std::logic_error("the colour is not where it was looked for");
    payload[at] = char(kind);
    // Wrapping the patched payload again gives it a correct length and digest, so only the colour
    // check can refuse it.
    return fileAround(payload);
}

// The preview's tool button of the caption, clicked.
void click(PreviewDialog &dlg, const QString &caption)
{
    for (QToolButton *b : dlg.findChildren<QToolButton *>())
        if (b->text() == caption) {
            b->click();
            return;
        }
    // Reports a missing caption as a test failure instead of silently doing nothing.
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// Saved reports made by hand or by another program, their digest right: each is refused
// with its reason through the preview's "Otvoriť...", nothing of it drawn, and the report
// shown before still saves as PDF and text.
TEST(PreparedReportFile, ValuesBeyondWhatTheProgramWritesAreRefusedThroughThePreviewsOpen)
{
    const PreparedReport good = mixedPrepared();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case is the bytes the program itself writes for a copy of the good report with one
    // value changed, so only the validation of that value can refuse it.
    const auto changed = [&good](const std::function<void(PreparedReport &)> &change) {
        PreparedReport r = good;
        change(r);
        return preparedReportBytes(r);
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"a font of 65 536 px", changed([](PreparedReport &r) { firstText(r).font.setPixelSize(65536); }),
         "veľkosť písma mimo 1 až 72 bodov"},
        {"a font of 8 000 pt", changed([](PreparedReport &r) { firstText(r).font.setPointSizeF(8000); }),
         "veľkosť písma mimo 1 až 72 bodov"},
        {"a font with letter spacing", changed([](PreparedReport &r) {
             firstText(r).font.setLetterSpacing(QFont::AbsoluteSpacing, 1e6);
         }),
         "písmo, aké tlačové zostavy nepoužívajú"},
        {"a page of 3 m by 3 m", changed([](PreparedReport &r) { r.pages.front().size = QSizeF(3000, 3000); }),
         "strana 1: rozmer iný ako A4"},
        {"a landscape page upright", changed([](PreparedReport &r) { r.pages.back().size.transpose(); }),
         "strana 3: rozmer iný ako A4"},
        {"a text 400 km down the page", changed([](PreparedReport &r) { firstText(r).rect.moveTop(4e8); }),
         "poloha alebo rozmer mimo strany"},
        {"a text of 100 000 lines 50 mm apart", changed([](PreparedReport &r) {
             // 100 000 lines at 50 apart reach far past the page height.
             firstText(r).lines = QStringList(100000, QStringLiteral("x"));
             firstText(r).lineHeight = 50;
         }),
         "text s viac ako"},
        {"a NaN size", changed([nan](PreparedReport &r) { firstText(r).rect.setWidth(nan); }),
         "poloha alebo rozmer mimo strany"},
        {"a NaN line height", changed([nan](PreparedReport &r) { firstText(r).lineHeight = nan; }),
         "výška riadku textu mimo strany"},
        {"a pen of a metre", changed([](PreparedReport &r) {
             // Every line item on the first page gets a pen width of 24000.
             for (PreparedItem &it : r.pages.front().items)
                 if (it.type == PreparedItem::Line)
                     it.pen.widthPaper = 24000;
         }),
         "hrúbka čiary"},
        {"a colour of an invalid kind", withColourKind(good, 17), "strana 1: neplatná farba textu"},
        {"a colour of no colour for a text", withColourKind(good, 0), "strana 1: neplatná farba textu"},
        {"a preview zoom of 100 000 %", changed([](PreparedReport &r) { r.previewZoom = 100000; }),
         "zväčšenie náhľadu mimo 5 až 800 %"},
    };
    PreparedReport shownBefore;
    shownBefore.title = QStringLiteral("Iná zostava");
    shownBefore.pages.push_back(good.pages.front());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cudzia.tzs"));
        writeAll(path, c.bytes);
        PreviewDialog dlg(shownBefore);
        dlg.resize(600, 500);
        // The fake file dialog reads answer by reference. Changing it between clicks sends Open to
        // the bad file and the PDF and text saves to fresh paths.
        QString answer = path;
        setPreviewFileDialog([&answer](QWidget *, bool, const QString &, const QString &, const QString &) { return answer; });
        const QString message = messageShownBy([&] {
            click(dlg, QStringLiteral("Otvoriť..."));
            answer = dir.filePath(QStringLiteral("zostava.pdf"));
            click(dlg, QStringLiteral("Uložiť PDF..."));
            answer = dir.filePath(QStringLiteral("zostava.txt"));
            click(dlg, QStringLiteral("Export do textu..."));
        });
        // The real file dialog is restored for later tests.
        setPreviewFileDialog({});
        EXPECT_TRUE(message.contains(QStringLiteral("nie je tlačová zostava uložená týmto programom")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("cudzia.tzs"))) << message.toStdString();
        // Exactly one error box is allowed, the open's, so the PDF and text saves of the report
        // still shown must succeed silently.
        EXPECT_FALSE(message.contains(u'\n')) << "one message, the open's: " << message.toStdString();
        EXPECT_EQ(dlg.report().title, shownBefore.title);
        EXPECT_EQ(dlg.pageCount(), 1);
        // The saved PDF has one page, the one of the report shown before.
        EXPECT_EQ(pdfPageCount(readAll(dir.filePath(QStringLiteral("zostava.pdf")))), 1);
        EXPECT_EQ(QString::fromUtf8(readAll(dir.filePath(QStringLiteral("zostava.txt")))), exportText(shownBefore));
    }
}

TEST(PreparedReportFile, MissingFilesAndFoldersAreReported)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(loadPreparedReport(dir.filePath(QStringLiteral("nie je.tzs")), &error).has_value());
    // A missing file gets the "cannot be opened" message ("sa nedá otvoriť") rather than the
    // damaged-file one.
    EXPECT_TRUE(error.contains(QStringLiteral("sa nedá otvoriť"))) << error.toStdString();
    error.clear();
    // Saving into a folder that does not exist fails and fills in some error text.
    EXPECT_FALSE(savePreparedReport(mixedPrepared(), dir.filePath(QStringLiteral("chyba/x.tzs")), &error));
    EXPECT_FALSE(error.isEmpty());
}
