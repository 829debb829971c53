/*
 * Shows a prepared report one page at a time in a modal dialog, where the user can zoom, turn
 * pages, print, save the report as PDF, text or a prepared-report file, and open one saved
 * earlier. Each view change sets the page index or the zoom mode and then calls refresh. refresh
 * renders the current page into an image at the screen's logical DPI times the zoom, and shows it
 * in a label inside a scroll area. One QPrinter is made on first use and shared by the print and
 * printer-setup dialogs until another report is opened. File dialogs go through a replaceable
 * function slot, so tests can answer them.
 */
#include "platform/report/qt/preview.h"
#include "platform/report/prepared_file.h"
#include "platform/report/render.h"
#include "platform/report/qt/print.h"
#include "platform/library_reasons.h"
#include "platform/ui/user_interface.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarix::rpt {

namespace {

// Qt's print dialog refuses a file it cannot write with one reason for every fault ("not
// writable", a missing folder too); the box it shows is made to name the fault as the
// preview's own save does.
class PrintFileReasons : public QObject {
public:
    // Filters every event of the application from construction on. printWithDialog keeps this
    // object only in a block around the print dialog's exec.
    explicit PrintFileReasons(QPrintDialog &dialog) : m_dialog(dialog)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a message box being shown whose parent window is this print dialog is examined.
        // Every event is passed on (false): the filter only rewrites the box's text before it
        // appears.
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (!box || !box->parentWidget() || box->parentWidget()->window() != &m_dialog)
            return false;
        // The file name is read from the dialog's child named "filename". Without that field, the
        // box keeps Qt's text.
        const auto *field = m_dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!field)
            return false;
        const QString file = field->text();
        static const char kNotWritable[] = "File %1 is not writable.\nPlease choose a different file name.";
        // The box is matched by its whole translated text, so the dialog's other boxes stay as
        // they are. The untranslated text goes into the new message.
        if (box->text() == QCoreApplication::translate("QPrintDialog", kNotWritable).arg(file))
            box->setText(
                fileFailureText(file, QFileDevice::OpenError, QString::fromLatin1(kNotWritable).arg(file), true));
        return false;
    }

private:
    QPrintDialog &m_dialog;
};

} // namespace

void installDialogPreviewHost(PreviewOwner owner)
{
    // One host lives for the program's whole run. A later call assigns a new owner to the same
    // object, so the pointer handed to setWindowPreviewHost stays valid.
    static DialogPreviewHost dialogHost;
    dialogHost = DialogPreviewHost(std::move(owner));
    setWindowPreviewHost(&dialogHost);
}

void DialogPreviewHost::showPreview(const PreparedReport &report, ReportForm &form)
{
    Q_UNUSED(form);
    // The dialog gets its own copy of the report, because the caller keeps the original. exec
    // blocks until the window closes.
    PreviewDialog dlg(report, owner());
    dlg.exec();
}

void DialogPreviewHost::takePreview(PreparedReport &&report, ReportForm &form)
{
    Q_UNUSED(form);
    PreviewDialog dlg(std::move(report), owner());
    dlg.exec();
}

// Copies the report and hands the copy to the moving constructor, so both ways in share one
// set-up.
PreviewDialog::PreviewDialog(const PreparedReport &report, QWidget *parent)
    : PreviewDialog(PreparedReport(report), parent)
{
}

// A report without a positive previewZoom opens at 100 %. The mode starts as Percent, so this
// value is the zoom until a fit button is pressed.
PreviewDialog::PreviewDialog(PreparedReport &&report, QWidget *parent)
    : QDialog(parent), m_report(std::move(report)),
      m_percent(m_report.previewZoom > 0 ? m_report.previewZoom : 100)
{
    updateTitle();
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto *bar = new QHBoxLayout;
    // Each button is parented to the dialog and placed in the bar, which the dialog's layout takes
    // over below.
    auto button = [&](const QString &text, const QString &tip, void (PreviewDialog::*slot)()) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("Celá strana"), QStringLiteral("Zobraziť celú stranu"), &PreviewDialog::zoomToFit);
    button(QStringLiteral("100 %"), QStringLiteral("Skutočná veľkosť"), &PreviewDialog::zoom100);
    button(QStringLiteral("Šírka strany"), QStringLiteral("Prispôsobiť šírke strany"), &PreviewDialog::zoomToPageWidth);
    bar->addSpacing(12);
    button(QStringLiteral("|<"), QStringLiteral("Prvá strana"), &PreviewDialog::firstPage);
    button(QStringLiteral("<"), QStringLiteral("Predchádzajúca strana"), &PreviewDialog::previousPage);
    button(QStringLiteral(">"), QStringLiteral("Nasledujúca strana"), &PreviewDialog::nextPage);
    button(QStringLiteral(">|"), QStringLiteral("Posledná strana"), &PreviewDialog::lastPage);
    bar->addSpacing(12);
    button(QStringLiteral("Otvoriť..."), QStringLiteral("Otvoriť uloženú tlačovú zostavu"), &PreviewDialog::openReportWithDialog);
    button(QStringLiteral("Uložiť..."), QStringLiteral("Uložiť tlačovú zostavu do súboru"), &PreviewDialog::saveReportWithDialog);
    bar->addSpacing(12);
    button(QStringLiteral("Tlač..."), QStringLiteral("Tlačiť na vybranú tlačiareň"), &PreviewDialog::printWithDialog);
    button(QStringLiteral("Nastavenie tlačiarne..."), QStringLiteral("Nastavenie tlačiarne"), &PreviewDialog::printerSetup);
    button(QStringLiteral("Uložiť PDF..."), QStringLiteral("Uložiť ako súbor PDF"), &PreviewDialog::savePdfWithDialog);
    button(QStringLiteral("Export do textu..."), QStringLiteral("Uložiť ako textový súbor"), &PreviewDialog::saveTextWithDialog);
    bar->addStretch(1);
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("Zavrieť"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);

    // The label gets no parent here; the scroll area takes it over in setWidget.
    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    // Not resizable: the label keeps the size of the page image that refresh gives it, and scroll
    // bars appear when the image is larger than the view.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    m_status = new QLabel(this);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_scroll, 1);
    lay->addWidget(m_status);
    resize(900, 1000);
    refresh();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::updateTitle()
{
    setWindowTitle(m_report.title.isEmpty() ? QStringLiteral("Náhľad tlačovej zostavy") : m_report.title);
}

double PreviewDialog::zoomPercent() const
{
    // With no pages, or with a zoom set by percent, the stored value stands. Otherwise the zoom is
    // worked out from the viewport less 16 pixels of margin. Example at 96 DPI: an A4 portrait
    // page is 793.7 × 1122.5 px. In an 810 × 700 viewport, page width gives (810 − 16) / 793.7 ≈
    // 100 %, and fit gives min(100 %, 684 / 1122.5 ≈ 60.9 %) = 60.9 %.
    if (m_report.pages.empty() || m_mode == ZoomMode::Percent)
        return m_percent;
    const PreparedPage &page = m_report.pages[size_t(m_page)];
    const double dpi = logicalDpiX();
    const QSize vp = m_scroll->viewport()->size();
    const double pageW = page.size.width() * dpi / 25.4;
    const double pageH = page.size.height() * dpi / 25.4;
    const double margin = 16;
    double z = (vp.width() - margin) / pageW;
    if (m_mode == ZoomMode::Fit)
        z = std::min(z, (vp.height() - margin) / pageH);
    // Held at kMinPreviewZoom from below for a tiny window; the fitted modes have no upper bound.
    return std::max(double(kMinPreviewZoom), z * 100);
}

QString PreviewDialog::statusText() const
{
    if (m_report.pages.empty())
        return QStringLiteral("Zostava neobsahuje žiadne strany");
    return QStringLiteral("Strana %1 z %2    Zväčšenie %3 %")
        .arg(m_page + 1)
        .arg(m_report.pageCount())
        .arg(qRound(zoomPercent()));
}

void PreviewDialog::refresh()
{
    // An empty report shows an empty 1 × 1 label, and only the status line explains why.
    if (m_report.pages.empty()) {
        m_view->setPixmap(QPixmap());
        m_view->setText(QString());
        m_view->resize(1, 1);
    } else {
        // At 100 % the page is drawn at the screen's logical DPI: the 210 mm width of A4 comes out
        // as about 794 pixels at 96 DPI.
        const double dpi = logicalDpiX() * zoomPercent() / 100.0;
        const QImage img = renderPageImage(m_report.pages[size_t(m_page)], dpi, RenderTarget::Screen);
        m_view->setPixmap(QPixmap::fromImage(img));
        m_view->resize(img.size());
    }
    m_status->setText(statusText());
}

void PreviewDialog::goToPage(int index)
{
    if (m_report.pages.empty())
        return;
    // Out-of-range indices are clamped. Previous on the first page, or next on the last,
    // re-renders the same page.
    m_page = qBound(0, index, m_report.pageCount() - 1);
    refresh();
}

void PreviewDialog::firstPage() { goToPage(0); }
void PreviewDialog::previousPage() { goToPage(m_page - 1); }
void PreviewDialog::nextPage() { goToPage(m_page + 1); }
void PreviewDialog::lastPage() { goToPage(m_report.pageCount() - 1); }

void PreviewDialog::zoomToFit()
{
    // Fit and page width are modes, not numbers: the zoom is recomputed from the viewport at every
    // refresh, including after a resize.
    m_mode = ZoomMode::Fit;
    refresh();
}

void PreviewDialog::zoom100() { setZoomPercent(100); }

void PreviewDialog::zoomToPageWidth()
{
    m_mode = ZoomMode::PageWidth;
    refresh();
}

void PreviewDialog::setZoomPercent(double percent)
{
    m_mode = ZoomMode::Percent;
    // Clamped to the allowed range and fixed: a later resize no longer changes it.
    m_percent = qBound(double(kMinPreviewZoom), percent, double(kMaxPreviewZoom));
    refresh();
}

void PreviewDialog::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // A percent zoom does not depend on the window's size, so only the fitted modes re-render.
    if (m_mode != ZoomMode::Percent)
        refresh();
}

QPrinter &PreviewDialog::printer()
{
    // Made once and kept, so choices from printer setup carry over to the next print;
    // configurePrinter runs only here, never over those choices. openReport drops the printer, so
    // the next use takes the new report's orientation and title.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        configurePrinter(*m_printer, m_report);
        // Proposes the PDF file the report would be saved to, for printing into a file.
        proposeOutputFile(*m_printer, proposedSavePath(m_report, QStringLiteral("pdf")));
    }
    return *m_printer;
}

void PreviewDialog::printWithDialog()
{
    // Nothing to print; the printer is not even made.
    if (m_report.pages.empty())
        return;
    QPrinter &p = printer();
    QPrintDialog dlg(&p, this);
    // Page ranges are offered as 1-based page numbers, the same numbers printReport matches
    // against.
    dlg.setMinMax(1, m_report.pageCount());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    {
        // The box rewriter exists only while the dialog runs. A cancelled dialog prints nothing.
        PrintFileReasons reasons(dlg);
        if (dlg.exec() != QDialog::Accepted)
            return;
    }
    // Printing into a file the dialog let through may still fail (the disk filled up).
    if (printReport(m_report, p) == 0 && p.outputFormat() == QPrinter::PdfFormat && !p.outputFileName().isEmpty())
        ui::current().showMessage(ui::MessageKind::Error,
                                  fileFailureText(p.outputFileName(), QFileDevice::WriteError,
                                                  QStringLiteral("the printer could not begin the file"), true));
}

void PreviewDialog::printerSetup()
{
    // Changes made here stay in the shared printer and apply at the next print.
    QPageSetupDialog dlg(&printer(), this);
    dlg.exec();
}

bool PreviewDialog::saved(bool ok, const QString &error)
{
    // The writer's error text is shown only on failure. The result is passed back unchanged so
    // callers and tests can check it.
    if (!ok)
        ui::current().showMessage(ui::MessageKind::Error, error);
    return ok;
}

bool PreviewDialog::savePdf(const QString &fileName)
{
    QString error;
    return saved(writePdf(m_report, fileName, &error), error);
}

bool PreviewDialog::saveText(const QString &fileName)
{
    QString error;
    return saved(writeText(m_report, fileName, &error), error);
}

bool PreviewDialog::saveReport(const QString &fileName)
{
    QString error;
    return saved(savePreparedReport(m_report, fileName, &error), error);
}

bool PreviewDialog::openReport(const QString &fileName)
{
    QString error;
    // A file that fails to load leaves the report, the page and the printer as they were.
    std::optional<PreparedReport> loaded = loadPreparedReport(fileName, &error);
    if (!loaded) {
        ui::current().showMessage(ui::MessageKind::Error, error);
        return false;
    }
    // A report opened from a file is saved again beside it under its own name.
    loaded->saveFolder = QFileInfo(fileName).absolutePath();
    // completeBaseName drops only the last suffix: "plat.jan.tzs" gives "plat.jan", so the save
    // dialogs propose "plat.jan.pdf" or "plat.jan.txt" beside it.
    loaded->saveBaseName = QFileInfo(fileName).completeBaseName();
    m_report = std::move(*loaded);
    m_printer.reset();   // set up again for the new report's orientation and title
    // Back to the first page. The zoom mode and percent stay as they were; the loaded report's
    // previewZoom is not applied.
    m_page = 0;
    updateTitle();
    refresh();
    return true;
}

namespace {
QString preparedFilter()
{
    return QStringLiteral("Tlačové zostavy (*.%1)").arg(QLatin1String(kPreparedFileSuffix));
}

PreviewFileDialog &fileDialogSlot()
{
    // Empty until setPreviewFileDialog sets it, then shared by every preview for the rest of the
    // run.
    static PreviewFileDialog dialog;
    return dialog;
}

QString askFile(QWidget *parent, bool save, const QString &caption, const QString &proposed,
                const QString &filter)
{
    // A set function answers in place of Qt's dialogs. An empty one converts to false, and Qt's
    // static dialogs are shown.
    if (const PreviewFileDialog &dialog = fileDialogSlot())
        return dialog(parent, save, caption, proposed, filter);
    return save ? QFileDialog::getSaveFileName(parent, caption, proposed, filter)
                : QFileDialog::getOpenFileName(parent, caption, proposed, filter);
}

QString withSuffix(const QString &name, const QString &suffix)
{
    const QString dotted = QLatin1Char('.') + suffix;
    // The suffix is added unless the name already ends with it, in any case: "Plat.PDF" stays,
    // while "plat" and "plat.txt" with "pdf" become "plat.pdf" and "plat.txt.pdf".
    return name.endsWith(dotted, Qt::CaseInsensitive) ? name : name + dotted;
}
} // namespace

QString proposedSavePath(const PreparedReport &report, const QString &suffix)
{
    // No base name proposes only the folder, which may itself be empty. No folder gives the bare
    // file name. Example: folder "/data", base "plat", suffix "pdf" gives "/data/plat.pdf".
    if (report.saveBaseName.isEmpty())
        return report.saveFolder;
    const QString name = report.saveBaseName + QLatin1Char('.') + suffix;
    return report.saveFolder.isEmpty() ? name : QDir(report.saveFolder).filePath(name);
}

void setPreviewFileDialog(PreviewFileDialog dialog) { fileDialogSlot() = std::move(dialog); }

void PreviewDialog::saveReportWithDialog()
{
    const QString suffix = QLatin1String(kPreparedFileSuffix);
    // An empty name means the dialog was cancelled. The suffix is added when the user left it out,
    // so the open dialog's filter lists the file later.
    const QString name = askFile(this, true, QStringLiteral("Uložiť tlačovú zostavu"),
                                 proposedSavePath(m_report, suffix), preparedFilter());
    if (!name.isEmpty())
        saveReport(withSuffix(name, suffix));
}

void PreviewDialog::openReportWithDialog()
{
    // Starts in the folder the current report saves to; after an open, that is the opened file's
    // folder.
    const QString name = askFile(this, false, QStringLiteral("Otvoriť tlačovú zostavu"), m_report.saveFolder,
                                 preparedFilter());
    if (!name.isEmpty())
        openReport(name);
}

void PreviewDialog::savePdfWithDialog()
{
    // As with the report file, the PDF suffix is added when missing, and an empty name (cancel)
    // writes nothing.
    const QString name = askFile(this, true, QStringLiteral("Uložiť ako PDF"), proposedSavePath(m_report, QStringLiteral("pdf")),
                                 QStringLiteral("Súbory PDF (*.pdf)"));
    if (!name.isEmpty())
        savePdf(withSuffix(name, QStringLiteral("pdf")));
}

void PreviewDialog::saveTextWithDialog()
{
    const QString name = askFile(this, true, QStringLiteral("Export do textu"), proposedSavePath(m_report, QStringLiteral("txt")),
                                 QStringLiteral("Textové súbory (*.txt)"));
    if (!name.isEmpty())
        saveText(withSuffix(name, QStringLiteral("txt")));
}

} // namespace tarix::rpt
