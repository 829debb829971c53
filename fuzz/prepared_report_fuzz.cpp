// A saved report (platform/report/prepared_file, "*.tzs") as the preview's "Otvoriť..." reads
// it, and the three renderers of what it accepts: the preview's image of each page (at 100 %
// on a screen of 96 dpi), the PDF and the text export. An input that does not begin with the
// file's signature is taken for the contents of a file and given a right header and digest,
// so that the reading past the digest is reached. A report read is written again and reads
// back the same.
#include "fuzz_support.h"

#include "platform/report/prepared_file.h"
#include "platform/report/render.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QGuiApplication>

using namespace tarix;

namespace {

constexpr double kScreenDpi = 96;

// The contents in a file of the format with the right length and digest.
QByteArray fileAround(const QByteArray &payload)
{
    QByteArray out("TARIXZOS");
    QDataStream s(&out, QIODevice::WriteOnly | QIODevice::Append);
    s << rpt::kPreparedFileVersion << quint64(payload.size());
    return out + QCryptographicHash::hash(payload, QCryptographicHash::Sha256) + payload;
}

void render(const rpt::PreparedReport &report)
{
    for (const rpt::PreparedPage &page : report.pages)
        rpt::renderPageImage(page, kScreenDpi, rpt::RenderTarget::Screen);
    QByteArray pdf;
    QBuffer device(&pdf);
    device.open(QIODevice::WriteOnly);
    QString error;
    fuzz::require(report.pages.empty() || rpt::writePdf(report, &device, &error), "a report read is not written as PDF",
                  error);
    rpt::exportText(report);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool configured = [] {
        static int argc = 1;
        static char name[] = "fuzz_prepared_report";
        static char *argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);   // the renderers draw with the font library
        return true;
    }();
    Q_UNUSED(configured);
    QByteArray bytes = fuzz::bytesOf(data, size);
    if (!bytes.startsWith("TARIXZOS"))
        bytes = fileAround(bytes);
    const QString path = fuzz::writeScratchFile(QStringLiteral("zostava.tzs"), bytes);

    QString error;
    const std::optional<rpt::PreparedReport> report = rpt::loadPreparedReport(path, &error);
    if (!report) {
        fuzz::require(error.contains(path) && error.endsWith(u'.'), "a file is refused without its message", error);
        return 0;
    }
    render(*report);
    const std::optional<rpt::PreparedReport> again = rpt::preparedReportFromBytes(rpt::preparedReportBytes(*report), path, &error);
    fuzz::require(again.has_value(), "a report read is refused once written again", error);
    fuzz::require(again->pages == report->pages && again->title == report->title
                      && again->previewZoom == report->previewZoom && again->printed == report->printed,
                  "a report read reads otherwise once written again", report->title);
    return 0;
}
