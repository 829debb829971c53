#pragma once
// The program on a laptop's screen of 1366 x 768 (the offscreen platform given that
// screen): it starts on the demo installation with the program's own wiring, the login
// window is looked at, and firm 01 is opened for April 2007. The clerk answers no and cancels.
#include "reports/forms/f_par_form.h"
#include "support/widgets/program_on_backend.h"

#include "core/app_ini.h"
#include "core/forms/form_main.h"
#include "filings/forms/form_hp1.h"
#include "filings/forms/form_par_hp.h"
#include "platform/report/qt/preview.h"
#include "platform/shell/launcher.h"
#include "platform/ui/qt/form_progress.h"
#include "platform/ui/qt/qt_user_interface.h"
#include "platform/ui/qt/window_fit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <functional>

namespace tarix::screentest {

// The clerk who says no to every question and cancels every file choice.
class SayingNo : public ui::ScriptedUserInterface {
public:
    bool askYesNo(const QString &) override { return false; }
    QString chooseOpenFile(const ui::FileDialogRequest &, int * = nullptr) override { return {}; }
    QString chooseSaveFile(const ui::FileDialogRequest &, int * = nullptr) override { return {}; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
};

class ProgramOnALaptop : public test::ProgramOn<SayingNo> {
protected:
    int month() const override { return 4; }
    std::function<void(QWidget *)> login() override
    {
        return [this](QWidget *w) {
            loginProblems = problems(w);
            test::loginWith()(w);
        };
    }
    void started() override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->geometry().size(), QSize(1366, 768)) << "the screen ctest gives this program";
        EXPECT_TRUE(loginProblems.isEmpty()) << loginProblems.join('\n').toStdString();
        main->showMaximized();
    }

    void TearDown() override
    {
        test::closeWindows<filings::TFormHP1>();
        ProgramOn::TearDown();
    }

    QStringList loginProblems;

    // What is wrong with a shown window on this screen; empty when nothing.
    QStringList problems(const QWidget *w) const
    {
        QStringList found;
        const QString name = QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), w->windowTitle());
        const QRect screen = w->screen()->availableGeometry();
        const QRect outer = w->geometry().marginsAdded(ui::frameAllowance(w));
        // A maximised window is fitted by the window manager, as far as its content lets it;
        // one never placed is placed on the screen by it.
        if (w->isMaximized()) {
            const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
            const QRect room = ui::windowRoom(w);
            if (least.width() > room.width() || least.height() > room.height())
                found << QStringLiteral("%1 cannot be smaller than %2x%3").arg(name).arg(least.width()).arg(least.height());
        } else if (!w->testAttribute(Qt::WA_Moved) ? outer.width() > screen.width() || outer.height() > screen.height()
                                                    : !screen.contains(outer))
            found << QStringLiteral("%1 reaches past the screen: %2,%3 %4x%5 with its frame")
                         .arg(name)
                         .arg(outer.x())
                         .arg(outer.y())
                         .arg(outer.width())
                         .arg(outer.height());
        if (w->width() < std::min(ui::titleWidth(w), ui::windowRoom(w).width()))
            found << QStringLiteral("%1 cuts its title at %2 px").arg(name).arg(w->width());
        if (w != main && !w->parentWidget() && !qobject_cast<const ui::TFormProgress *>(w))
            found << QStringLiteral("%1 belongs to no window").arg(name);
        return found;
    }

    // Prints the month's payslips from the menu as the clerk does (the report dialog's OK)
    // and hands the preview to `preview`, every other window on the way to `other`.
    void withPayslipPreview(const std::function<void(rpt::PreviewDialog *)> &preview,
                            const std::function<void(QWidget *)> &other)
    {
        test::whileDialogs([&] { choose("tlac_vp"); },
                           [&](QWidget *w) {
                               if (auto *form = qobject_cast<reports::TFParForm *>(w))
                                   form->Button1->click();
                               else if (auto *d = qobject_cast<rpt::PreviewDialog *>(w))
                                   preview(d);
                               else
                                   other(w);
                           },
                           30000);
    }

    // Chooses every enabled item of the main menu as a clerk who answers no and cancels
    // does, and hands each window it brings up to `look`: the dialogs while they run, the
    // windows that stay open beside the main one afterwards (then closed), and the main
    // window itself after each item (`lookAtMain`). Returns how many items were chosen.
    size_t walkMenu(const std::function<void(QWidget *)> &look, const std::function<void()> &lookAtMain = {})
    {
        std::vector<QMenu *> bar;
        for (QAction *a : main->menuBar()->actions())
            if (a->menu() && a->isEnabled())
                bar.push_back(a->menu());
        const std::vector<QAction *> items = enabledItems(bar);
        std::vector<QPointer<QWidget>> kept; // windows the program keeps after they are closed
        auto lookAt = [&](QWidget *w) {
            look(w);
            if (!w->testAttribute(Qt::WA_DeleteOnClose))
                kept.emplace_back(w);
        };
        for (QAction *a : items) {
            SCOPED_TRACE(a->objectName().toStdString() + " \"" + a->text().toStdString() + "\"");
            test::whileDialogs(
                [&] {
                    for (QAction *top : main->menuBar()->actions())
                        if (top->menu())
                            emit top->menu()->aboutToShow();
                    if (a->isEnabled())
                        a->trigger();
                },
                [&](QWidget *w) {
                    lookAt(w);
                    if (auto *form = qobject_cast<reports::TFParForm *>(w))
                        form->reject(); // the dialog is what is looked at, not the report
                    else
                        dismiss(w);
                },
                30000);
            for (QWidget *w : shownWindows()) {
                lookAt(w);
                w->close();
            }
            if (lookAtMain)
                lookAtMain();
            this->backToEmptyPage();
        }
        // They go with their platform windows: the main window outlives the test (and the
        // application), its windows must not.
        for (const QPointer<QWidget> &w : kept)
            delete w.data();
        return items.size();
    }
};

} // namespace tarix::screentest
