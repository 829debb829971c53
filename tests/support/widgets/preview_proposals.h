#pragma once
// What a preview window proposes when the clerk saves or prints its report: the paths its
// "Uložiť PDF…", text export and save dialogs start at (each dialog answered by cancelling)
// and the file the print dialog offers for printing to a file. Nothing is written.
#include "platform/report/qt/preview.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

namespace tarix::test {

struct PreviewProposals {
    QString pdf;
    QString text;
    QString prepared;
    QString print;
};

inline PreviewProposals previewProposals(rpt::PreviewDialog &preview)
{
    PreviewProposals out;
    QString *slot = nullptr;
    rpt::setPreviewFileDialog([&](QWidget *, bool, const QString &, const QString &proposed, const QString &) {
        if (slot)
            *slot = proposed;
        return QString(); // cancelled
    });
    for (const auto &[target, save] : {std::pair{&out.pdf, &rpt::PreviewDialog::savePdfWithDialog},
                                       std::pair{&out.text, &rpt::PreviewDialog::saveTextWithDialog},
                                       std::pair{&out.prepared, &rpt::PreviewDialog::saveReportWithDialog}}) {
        slot = target;
        (preview.*save)();
    }
    rpt::setPreviewFileDialog({});
    // The print dialog is Qt's own: its file field is read once it is up, then it is
    // cancelled. The timer ends with this function, whether the dialog came or not.
    QTimer reader;
    reader.setSingleShot(true);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        if (auto *print = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            if (auto *file = print->findChild<QLineEdit *>(QStringLiteral("filename")))
                out.print = file->text();
            print->reject();
        }
    });
    reader.start(0);
    preview.printWithDialog();
    return out;
}

} // namespace tarix::test
