// Every grid of every window the main menu opens shows its table: the program started with
// its own wiring on both backends, firm 01 opened from the firm menu, each enabled item
// chosen by a clerk who says no and cancels; in each window that comes up (and on the main
// window after each item), on each tab of its page controls (the payroll screen's also with
// an employee chosen), every grid in view follows a source that is switched on and shows as
// many rows as the table behind it holds as filtered.
#include "clerk_program_fixture.h"
#include "laptop_fixture.h"

#include "platform/dbctrl/db_grid.h"

#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

using namespace tarix;

namespace {

class WindowGrids : public screentest::ClerkProgramOf<screentest::SayingNo> {
protected:
    // What is wrong with the grids in view of a window; empty when nothing.
    static QStringList gridProblems(QWidget *w)
    {
        QStringList found;
        for (dbctrl::DBGrid *g : w->findChildren<dbctrl::DBGrid *>()) {
            if (!g->isVisibleTo(w))
                continue;
            const QString name = QStringLiteral("%1 %2").arg(w->metaObject()->className(), g->objectName());
            db::DataSource *src = g->dataSource();
            db::DataSet *ds = src ? src->dataSet() : nullptr;
            if (!ds || !ds->isActive())
                continue;
            if (!src->isEnabled()) {
                found << name + QStringLiteral(": its source is switched off");
                continue;
            }
            if (g->model()->rowCount() != ds->recordCount())
                found << name + QStringLiteral(": %1 rows of %2").arg(g->model()->rowCount()).arg(ds->recordCount());
        }
        return found;
    }

    // The grids of a window with each tab of its page controls chosen in turn, as the clerk
    // clicks them (pages within a page inside it too); each control goes back to its tab.
    static QStringList gridProblemsOnEveryTab(QWidget *w)
    {
        QStringList found = gridProblems(w);
        const std::function<void(QTabWidget *)> throughTabs = [&](QTabWidget *t) {
            const int was = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                t->tabBar()->setCurrentIndex(i);
                if (t->currentIndex() != i)
                    continue; // the window refused the tab
                for (const QString &p : gridProblems(w))
                    found << QStringLiteral("tab \"%1\": ").arg(t->tabText(i)) + p;
                for (QTabWidget *inner : t->widget(i)->findChildren<QTabWidget *>())
                    if (nearestPageControl(inner) == t)
                        throughTabs(inner);
            }
            t->tabBar()->setCurrentIndex(was);
        };
        for (QTabWidget *t : w->findChildren<QTabWidget *>())
            if (t->isVisibleTo(w) && !nearestPageControl(t))
                throughTabs(t);
        found.removeDuplicates();
        return found;
    }

    // The page control a page control lies in; null for one at the top of its window.
    static QTabWidget *nearestPageControl(QWidget *t)
    {
        for (QWidget *p = t->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (auto *outer = qobject_cast<QTabWidget *>(p))
                return outer;
        return nullptr;
    }
};

} // namespace

TEST_P(WindowGrids, EveryGridInViewShowsItsTable)
{
    std::vector<QMenu *> bar;
    for (QAction *a : main->menuBar()->actions())
        if (a->menu() && a->isEnabled())
            bar.push_back(a->menu());
    QStringList found;
    std::vector<QPointer<QWidget>> kept;
    int looked = 0;
    for (QAction *a : enabledItems(bar)) {
        const QString item = a->objectName() + QStringLiteral(" \"") + a->text() + u'"';
        auto look = [&](QWidget *w) {
            ++looked;
            for (const QString &p : gridProblemsOnEveryTab(w))
                found << item + QStringLiteral(": ") + p;
            // The payroll screen shows its payroll pages once an employee is chosen.
            if (auto *vyp = qobject_cast<payroll::TFormMainVyp *>(w)) {
                vyp->Akcia_zamf_vyber();
                for (const QString &p : gridProblemsOnEveryTab(w))
                    found << item + QStringLiteral(", an employee chosen: ") + p;
                vyp->Akcia_vypl_navrat();
            }
            if (!w->testAttribute(Qt::WA_DeleteOnClose))
                kept.emplace_back(w);
        };
        test::whileDialogs(
            [&] {
                refreshMenus();
                if (a->isEnabled())
                    a->trigger();
            },
            [&](QWidget *w) {
                look(w);
                if (auto *form = qobject_cast<reports::TFParForm *>(w))
                    form->reject();
                else
                    dismiss(w);
            },
            30000);
        for (QWidget *w : shownWindows()) {
            look(w);
            w->close();
        }
        for (const QString &p : gridProblemsOnEveryTab(main))
            found << item + QStringLiteral(": ") + p;
        backToEmptyPage();
    }
    for (const QPointer<QWidget> &w : kept)
        delete w.data();
    EXPECT_GT(looked, 10);
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(WindowGrids);
