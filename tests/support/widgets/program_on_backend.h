#pragma once
// The program as a clerk starts it, the one road every window test takes to it: a fresh copy
// of the generated installation (the demo firm with its payrolls of January to March 2007
// unless a test asks for other options), the subsystems wired by the program's own routine
// (app::wireProgram), the login answered, and firm 01 opened for a month from the firm menu.
// Documents the program hands to the desktop are recorded, not opened; previews are
// recorded and shown in the real preview window. The tear-down takes back everything the
// wiring registered and made, so that the next test starts as the program does.
//
// `ProgramOn` runs on the backend a test names (embedded by default); `ProgramOnBackend` is
// the test's parameter, run on both with TARIX_INSTALLATION_ON_BOTH_BACKENDS.
#include "app/program_wiring.h"
#include "core/card_page_provider.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/helpers/parameters.h"
#include "core/installation.h"
#include "core/module_registry.h"
#include "core/session.h"
#include "payroll/forms/form_main_vyp.h"
#include "payroll/forms/rzp_pages.h"
#include "payroll/ini_settings.h"
#include "platform/report/qt/preview.h"
#include "platform/shell/launcher.h"
#include "platform/db/session.h"
#include "platform/ui/qt/window_fit.h"
#include "platform/ui/user_interface.h"
#include "support/both_backends.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_start.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QMenu>
#include <QStringList>
#include <memory>
#include <vector>

namespace tarix::test {

// Keeps what the preview shows and shows it in the real preview window.
class RecordingPreviewHost : public rpt::PreviewHost {
public:
    void showPreview(const rpt::PreparedReport &report, rpt::ReportForm &form) override
    {
        shown.push_back(report);
        dialog.showPreview(report, form);
    }
    std::vector<rpt::PreparedReport> shown;
    // Each preview belongs to the window that asked, as in the program.
    rpt::DialogPreviewHost dialog{[] { return ui::askingWindow(); }};
};

// Every item a clerk can choose under `top`, each menu opened on the way as the clerk opens
// it; the firm menus' items (open, delete) aside.
std::vector<QAction *> enabledItems(const std::vector<QMenu *> &top);

// Closes a window that came up as a clerk who goes on does: a preview is closed, a choice
// of centre or period keeps what is chosen, any other dialog is cancelled.
void dismiss(QWidget *w);

// Frees every window of a class a test left open. A window's own menus are windows too and
// go with it: look again after each one.
template <class Window>
void closeWindows()
{
    for (bool found = true; found;) {
        found = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Window *>(w)) {
                delete f;
                found = true;
                break;
            }
    }
}

template <class Script = ui::ScriptedUserInterface>
class ProgramOn : public ProgramStartTest<Script> {
protected:
    using ProgramStartTest<Script>::scripted;

    // The backend the installation is made on.
    virtual Backend backend() const { return Backend::Embedded; }
    // The installation's options (the generator's demo installation by default).
    virtual core::InstallationOptions options() const { return {}; }
    // The year and month firm 01 is opened for; a month of 0 leaves the firm closed.
    virtual int year() const { return 2007; }
    virtual int month() const { return 3; }
    // The login dialog's handler (the empty password of a new installation by default).
    virtual std::function<void(QWidget *)> login() { return loginWith(); }
    // Called once the program has started, before the firm is opened.
    virtual void started() {}

    // Whether SetUp starts the program; a test that prepares its installation first calls
    // start() itself.
    virtual bool startsInSetUp() const { return true; }
    // The installation the program starts on (made here on backend() by default).
    virtual Installation &installation()
    {
        if (!installed)
            installed = std::make_unique<Installation>(backend());
        return *installed;
    }

    void SetUp() override
    {
        ProgramStartTest<Script>::SetUp();
        if (startsInSetUp())
            start();
    }

    // Installs (unless done), starts the program with its own wiring on the installation and
    // opens firm 01 for year() and month() (not when the month is 0).
    void start()
    {
        Installation &folder = installation();
        if (backend() == Backend::Server && !folder.onServer())
            GTEST_SKIP() << kNoPgServer;
        if (!folder.isInstalled())
            folder.install(options());
        main = startOn(folder.path());
        ASSERT_NE(main, nullptr) << errors().join(u'\n').toStdString();
        started();
        if (::testing::Test::HasFatalFailure())
            return;
        if (month() > 0) {
            openFirm(year(), month());
            if (::testing::Test::HasFatalFailure())
                return;
        }
        scripted.clearEvents();
    }

    // The program started on a program folder as app/main.cpp starts it, its login
    // answered; null when it ends at start-up. The data modules are the ones its wiring
    // declares, none left from before.
    core::TFormMain *startOn(const QString &programFolder)
    {
        const core::StartupHooks hooks = wiredHooks();
        ShellUtils::setStartHook([this](const QString &program, const QStringList &args, const QString &) {
            handedToDesktop << program + u' ' + args.join(u' ');
            return true;
        });
        return startWithLogin(programFolder, hooks, login());
    }

    void TearDown() override
    {
        endRun();
        ProgramStartTest<Script>::TearDown();
    }

    // Takes back what the run made: the open firm, the session, the data modules and the
    // settings start-up read (the main window stays to the end of the process).
    void endRun()
    {
        ShellUtils::setStartHook({});
        // The main window is left to the end of the run, as the start-up tests leave it
        // (deleting it here makes the process fail at exit).
        if (main)
            main->hide();
        rpt::setDefaultPreviewHost(nullptr);
        endWiredDataSide();
    }

    // "Výber firmy" - firm 01 - the year, the whole firm, the month; the previews recorded
    // from then on.
    void openFirm(int inYear, int inMonth)
    {
        openFirmFromMenu(*main, inYear, inMonth);
        ASSERT_EQ(main->openFirmNumber(), 1);
        ASSERT_EQ(core::DM().Aktualne_obdobie(), inYear * 100 + inMonth);
        rpt::setDefaultPreviewHost(&preview);
    }

    // The program's shown windows other than the main one (menus and tool tips aside).
    std::vector<QWidget *> shownWindows() const
    {
        std::vector<QWidget *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                out.push_back(w);
        return out;
    }
    // After a menu item: the windows closed meanwhile freed, the main window back on its
    // empty page with that state's menus.
    void backToEmptyPage()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (main->currentPageName() != "EMPTY")
            main->showPage("EMPTY");
        main->Akcia_priprav_menu();
    }

    // The number the firm's data answers to `sql` (the first column of the first row).
    qint64 countOf(const QString &sql) { return core::session().run(sql).asInteger(0, 0); }
    QStringList errors() const { return scripted.messages(ui::MessageKind::Error); }

    // The main menu bar's four menus.
    std::vector<QMenu *> menus() const
    {
        return {main->menuSystem(), main->mainMenu(), main->overviewsMenu(), main->settingsMenu()};
    }
    // Every menu under the main window opened, as the clerk opens them: their items'
    // states brought up to date.
    void refreshMenus()
    {
        for (QMenu *m : main->template findChildren<QMenu *>())
            emit m->aboutToShow();
    }
    // The item of that object name anywhere under the main window, its menus brought up to
    // date first (null and a failure when there is none).
    QAction *menuAction(const char *name)
    {
        refreshMenus();
        QAction *a = main->template findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // Chooses an item of the main menu as the clerk does: the menus are opened on the way
    // and only an enabled item is chosen.
    void choose(const char *name)
    {
        QAction *a = menuAction(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isVisible() && a->isEnabled()) << name;
        a->trigger();
    }

    // Chooses an item of a menu anywhere under the main window that opens a window of its
    // own; the window shown, or null.
    template <class Window>
    Window *openWindow(const char *name)
    {
        QAction *a = menuAction(name);
        if (!a)
            return nullptr;
        EXPECT_TRUE(a->isEnabled()) << name;
        a->trigger();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Window *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    static std::vector<QAction *> enabledItems(const std::vector<QMenu *> &top) { return test::enabledItems(top); }
    static void dismiss(QWidget *w) { test::dismiss(w); }

    std::unique_ptr<Installation> installed;
    core::TFormMain *main = nullptr;
    RecordingPreviewHost preview;
    // What the program handed to the desktop to open or run: the program and its arguments.
    QStringList handedToDesktop;
};

template <class Script = ui::ScriptedUserInterface>
class ProgramOnBackend : public ProgramOn<Script>, public ::testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return this->GetParam(); }
};

} // namespace tarix::test
