/*
 * Opens the demo firm once per process, behind a process-wide QCoreApplication. DemoFirm's
 * constructor swaps the shell's start hook for one that reports success, installs a fresh
 * installation and opens its context while a ScopedUserInterface makes AgreeingClerk the
 * interface; any exception aborts the run through propertyBroken. The clerk counts error messages
 * into a shared counter that errorsShown returns, and the destructor closes the context before
 * restoring an empty hook.
 */
#include "demo_firm.h"

#include "fuzz_support.h"

#include "support/demo_context.h"
#include "support/installation.h"

#include "platform/shell/launcher.h"
#include "platform/ui/user_interface.h"

#include <QCoreApplication>

namespace tarix::fuzz {

namespace {

// Incremented only by the clerk and never reset here.
int g_errors = 0;

class AgreeingClerk : public ui::UserInterface {
public:
    void showMessage(ui::MessageKind kind, const QString &) override
    {
        if (kind == ui::MessageKind::Error)
            ++g_errors;
    }
    bool askYesNo(const QString &) override { return true; }
    bool isProgressOpen() const override { return m_progress; }
    void openProgress() override { m_progress = true; }
    void setProgress(int) override {}
    void closeProgress() override { m_progress = false; }
    QString chooseOpenFile(const ui::FileDialogRequest &, int *) override { return {}; }
    QString chooseSaveFile(const ui::FileDialogRequest &, int *) override { return {}; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
    void setBusyCursor(bool) override {}
    void setMainWindowEnabled(bool) override {}

private:
    bool m_progress = false;
};

// Members are built before the constructor body runs and destroyed after the destructor body, so
// the clerk's scope covers both opening and closing.
struct DemoFirm {
    DemoFirm()
    {
        // Reporting success without launching anything lets any call that starts an outside
        // program go on as if it had.
        ShellUtils::setStartHook([](const QString &, const QStringList &, const QString &) { return true; });
        try {
            installation.install();
            context.open(installation, test::programOpening(4));
        } catch (const std::exception &e) {
            propertyBroken("the demo firm cannot be opened", QString::fromUtf8(e.what()));
        }
    }
    ~DemoFirm()
    {
        context.close();
        ShellUtils::setStartHook({});
    }

    AgreeingClerk clerk;
    ui::ScopedUserInterface scope{clerk};
    test::Installation installation;
    test::DemoContext context;
};

} // namespace

QString openDemoFirm()
{
    // The application object comes first and goes last.
    static int argc = 1;
    static char name[] = "tarix_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static DemoFirm firm;
    // Every call after the first returns the same folder without opening again.
    return firm.installation.root();
}

int errorsShown() { return g_errors; }

} // namespace tarix::fuzz
