/*
 * Starts the program as app/main.cpp does with its login answered, opens a firm through the firm
 * menu, and takes back what the wiring and start-up left in the process. wiredHooks empties the
 * module registry before app::wireProgram declares the modules, so it comes before startWithLogin;
 * endWiredDataSide later drops the firm and session, destroys those modules and resets the payroll
 * registers, settings and parameters.
 */
#include "support/widgets/program_start.h"

#include "app/program_wiring.h"
#include "core/card_page_provider.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/helpers/parameters.h"
#include "core/module_registry.h"
#include "core/session.h"
#include "payroll/forms/form_main_vyp.h"
#include "payroll/forms/rzp_pages.h"
#include "payroll/ini_settings.h"
#include "platform/ui/qt/qt_translation.h"
#include "support/setup_failure.h"
#include "support/widgets/modal_dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarix::test {

std::function<void(QWidget *)> loginWith(const QStringList &entries)
{
    return [entries](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("Password"));
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("OKBtn"));
        if (!edit || !ok) {
            ADD_FAILURE() << "not the login dialog: " << w->objectName().toStdString();
            return;
        }
        // Each entry is typed and confirmed in turn, so a list can answer a dialog that asks
        // again; an empty list types nothing and never presses OK.
        for (const QString &entry : entries) {
            edit->setText(entry);
            ok->click();
        }
    };
}

core::TFormMain *startWithLogin(const QString &programFolder, const core::StartupHooks &hooks,
                                const std::function<void(QWidget *)> &login)
{
    // As app/main.cpp: Qt's own texts in Slovak before the first window.
    ui::installQtTranslation(*QCoreApplication::instance());
    core::StartupOptions options;
    options.programFolder = programFolder;
    options.showWindows = false;
    core::TFormMain *main = nullptr;
    // startProgram runs inside whileDialogs so the modal login dialog it raises goes to the login
    // handler; main stays null if start-up ends there.
    whileDialogs([&] { main = core::startProgram(options, hooks); }, login);
    return main;
}

core::StartupHooks wiredHooks()
{
    core::moduleRegistry().clear();
    core::StartupHooks hooks;
    app::wireProgram(hooks);
    return hooks;
}

void endWiredDataSide()
{
    core::dropOpenFirm();
    core::closeSession();
    core::moduleRegistry().destroyAll();
    core::moduleRegistry().clear();
    // The table registry keeps no table of a destroyed module.
    core::DMA().Registruj_tabulky();
    payroll::payrollScreenPrintCommands().clear();
    payroll::settlementPrintCommands().clear();
    core::registerPieceWorkPage(nullptr);
    payroll::setSettings({});
    // Every parameter slot is reset to a default Parameter, so after this a slot such as
    // Parametre(28) reads an Id of 0 again.
    MyConsts::Parametre().fill(MyConsts::Parameter{});
}

void endStartedProgram()
{
    core::dropOpenFirm();
    core::endProgram();
    endWiredDataSide();
    // A start-up on hooks of the core alone made the main module undeclared.
    if (core::hasDM())
        core::destroyDM();
    core::DMA().Registruj_tabulky();
}

QAction *menuItem(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
}

void openFirmFromMenu(core::TFormMain &main, int year, int month, int firmIndex)
{
    // QList::value gives null for an index out of range, which the next check turns into a
    // SetupFailure.
    QAction *firm = main.openFirmMenu()->actions().value(firmIndex);
    if (!firm || !firm->menu())
        throw SetupFailure(QStringLiteral("the firm menu has no firm at place %1").arg(firmIndex));
    QAction *yearItem = nullptr;
    // The year's item is matched by its text, e.g. year 2007 against an item reading "2007"; with
    // several matches the last one wins.
    for (QAction *a : firm->menu()->actions())
        if (a->text() == QString::number(year))
            yearItem = a;
    if (!yearItem)
        throw SetupFailure(QStringLiteral("the firm %1 has no year %2 in the menu").arg(firm->text()).arg(year));
    // The month dialog's radio buttons are named by month, e.g. month 3 checks "Mesiac3"; a dialog
    // without that button is confirmed with OK as it stands.
    const QString monthButton = QStringLiteral("Mesiac%1").arg(month);
    whileDialogs([&] { yearItem->trigger(); },
                 [&](QWidget *w) {
                     if (auto *radio = w->findChild<QRadioButton *>(monthButton))
                         radio->setChecked(true);
                     auto *ok = w->findChild<QPushButton *>(QStringLiteral("OKBtn"));
                     if (!ok) {
                         ADD_FAILURE() << "a dialog without OK while opening the firm: "
                                       << w->objectName().toStdString();
                         return;
                     }
                     ok->click();
                 });
}

} // namespace tarix::test
