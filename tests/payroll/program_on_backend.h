#pragma once
// The whole program started as a clerk starts it (test::ProgramOnBackend), on either backend
// of a fresh demo installation of 2007, firm 01 opened for July 2007 from the firm menu.
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_on_backend.h"

#include <QPushButton>
#include <QRadioButton>

namespace tarix::payrolltest {

class ProgramOnBackendTest : public test::ProgramOnBackend<> {
protected:
    core::InstallationOptions options() const override { return {true, 2007, 2007}; }
    int month() const override { return 7; }

    // The menu bar's menus opened, as the clerk opens them: their items' states brought up
    // to date.
    void openMenus() { refreshMenus(); }
};

// "Hromadné spracovanie výplat" triggered: its period dialog with `month` chosen and
// confirmed.
inline void bulkEntryFor(QAction &bulk, int month)
{
    test::whileDialogs([&] { bulk.trigger(); },
                       [month](QWidget *w) {
                           if (auto *m = w->findChild<QRadioButton *>(QStringLiteral("Mesiac%1").arg(month)))
                               m->setChecked(true);
                           if (auto *ok = w->findChild<QPushButton *>(QStringLiteral("OKBtn")))
                               ok->click();
                           else
                               ADD_FAILURE() << "a dialog without OK: " << w->objectName().toStdString();
                       });
}

} // namespace tarix::payrolltest
