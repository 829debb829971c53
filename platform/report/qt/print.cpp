/*
 * Sets a QPrinter up for prepared reports and sends their pages to it. configurePrinter gives the
 * defaults, proposeOutputFile a PDF name for printing into a file, and printReport draws each
 * selected page with renderPage onto its own printer page, in that page's orientation.
 */
#include "platform/report/qt/print.h"

#include "platform/report/render.h"

#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <vector>

namespace tarix::rpt {

void configurePrinter(QPrinter &printer, const PreparedReport &report)
{
    // The orientation comes from the first page; an empty report prints portrait.
    const Orientation o = report.pages.empty() ? Orientation::Portrait : report.pages.front().orientation;
    printer.setPageLayout(pageLayoutFor(o));
    // Full page puts the painter's origin at the paper's corner, where renderPage counts its
    // millimetres from.
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Auto);
    printer.setDocName(report.title);
}

void proposeOutputFile(QPrinter &printer, const QString &path)
{
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return;
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(path); // also switches the printer to PDF
    printer.setOutputFormat(format);
}

int printReport(const PreparedReport &report, QPrinter &printer)
{
    std::vector<size_t> pages;
    // Ranges count pages from 1, the vector from 0: "2-3" on five pages prints indices 1 and 2.
    // With no ranges, every page is printed.
    const QPageRanges ranges = printer.pageRanges();
    for (size_t i = 0; i < report.pages.size(); ++i)
        if (ranges.isEmpty() || ranges.contains(int(i) + 1))
            pages.push_back(i);
    // With no page selected, the painter is never begun, so no empty job starts.
    if (pages.empty())
        return 0;
    // A printer that copies by itself gets one pass. Otherwise each pass sends the whole
    // selection: copy count 3 with pages 1 and 2 sends 1, 2, 1, 2, 1, 2 and returns 6.
    const int passes = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    printer.setFullPage(true);
    QPainter painter;
    // The first page's orientation is set before begin. Later pages set theirs before newPage, so
    // mixed orientations each get their own layout.
    printer.setPageOrientation(report.pages[pages.front()].orientation == Orientation::Portrait
                                   ? QPageLayout::Portrait : QPageLayout::Landscape);
    if (!painter.begin(&printer))
        return 0;
    int sent = 0;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i : pages) {
            // No newPage before the first page, because begin already opened it.
            if (sent > 0) {
                printer.setPageOrientation(report.pages[i].orientation == Orientation::Portrait
                                               ? QPageLayout::Portrait : QPageLayout::Landscape);
                printer.newPage();
            }
            // The printer's origin is the paper's corner (full page); printers that cannot
            // print there clip the border as they would any other program's page.
            renderPage(painter, report.pages[i], RenderTarget::Paper, printer.logicalDpiX(), printer.logicalDpiY());
            ++sent;
        }
    painter.end();
    return sent;
}

} // namespace tarix::rpt
