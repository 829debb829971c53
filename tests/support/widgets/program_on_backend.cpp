/*
 * Walks the main window's menus to list the items a clerk could choose, and closes a window that
 * came up during a step according to its kind.
 */
#include "support/widgets/program_on_backend.h"

#include <QDialog>
#include <QPushButton>
#include <functional>

namespace tarix::test {

std::vector<QAction *> enabledItems(const std::vector<QMenu *> &top)
{
    std::vector<QAction *> items;
    std::function<void(QMenu *)> collect = [&](QMenu *m) {
        // Emitting aboutToShow lets each menu bring its items' states up to date before they are
        // read.
        emit m->aboutToShow();
        for (QAction *a : m->actions()) {
            if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
                continue;
            if (QMenu *sub = a->menu()) {
                // The firm menus' submenus are not entered, so their open and delete items are
                // never listed.
                if (sub->objectName() != "Otvorenie_firmy" && sub->objectName() != "Zrusenie_firmy")
                    collect(sub);
            } else {
                items.push_back(a);
            }
        }
    };
    for (QMenu *m : top)
        collect(m);
    return items;
}

void dismiss(QWidget *w)
{
    if (auto *d = qobject_cast<rpt::PreviewDialog *>(w))
        d->accept();
    else if (auto *ok = w->findChild<QPushButton *>("OKBtn"))
        ok->click();
    else if (auto *d = qobject_cast<QDialog *>(w))
        d->reject();
    else
        w->close();
}

} // namespace tarix::test
