/*
 * Finds or creates numbered QLabel panels in a status bar and builds the main window caption.
 * Nastav_titulok_okna uses both: it shows the period in panel 0 and the firm and cost centres in
 * the title.
 */
#include "core/forms/window_caption.h"

#include "core/version.h"

#include <QLabel>
#include <QStatusBar>
#include <QWidget>

namespace tarix::core {

QLabel *statusPanel(QStatusBar *statusBar, int index)
{
    const auto name = [](int i) { return QStringLiteral("StatusPanel%1").arg(i); };
    // Only direct children of the bar are searched, by object name.
    if (auto *panel = statusBar->findChild<QLabel *>(name(index), Qt::FindDirectChildrenOnly))
        return panel;
    // Panels stand in their number order; the missing ones before this are made too.
    for (int i = 0; i < index; ++i)
        statusPanel(statusBar, i);
    auto *panel = new QLabel(statusBar);
    panel->setObjectName(name(index));
    // The recursion above guarantees that panels 0 to index-1 exist, so inserting at `index` puts
    // the new panel after them. For example, asking for panel 2 on an empty bar makes panels 0, 1
    // and then 2.
    statusBar->insertWidget(index, panel);
    return panel;
}

QString windowCaption(const QString &firmName, const QString &costCenterText)
{
    return QString::fromLatin1(kCaptionPrefix) + QStringLiteral(" - Firma: ") + firmName +
           QStringLiteral(" - Stredisko: ") + costCenterText;
}

void Nastav_titulok_okna(QWidget *form, QStatusBar *statusBar, const QString &periodShortText,
                         const QString &firmName, const QString &costCenterText)
{
    // Each target is checked for null separately, so either one may be missing.
    if (statusBar)
        statusPanel(statusBar, 0)->setText(QStringLiteral("Výplatné obdobie: ") + periodShortText);
    if (form)
        form->setWindowTitle(windowCaption(firmName, costCenterText));
}

} // namespace tarix::core
