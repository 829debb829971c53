// Every window of the main menu shows its content whole on a laptop's screen of 1366 x 768:
// no widget reaches past the window or the widget it lies in, no caption is narrower than
// its text, no scrolled page scrolls sideways (downwards it may), and no grid scrolls its
// columns sideways while the screen has room for the window to show them. The settings
// screens that opened narrower than their content are among the windows looked at.
#include "laptop_fixture.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace tarix;

namespace {

QString nameOf(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

// The text a caption shows, or nothing when the widget shows none of its own.
QString captionOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->wordWrap() ? QString() : label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return {};
}

// Widgets an item view or an editor lays out inside itself are its own business.
bool insideOwnedView(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p && !qobject_cast<const QScrollArea *>(area))
            return true;
    }
    return false;
}

// Grids of the window that scroll sideways or cut a column's texts while the screen has room
// beside the window.
QStringList cutGrids(const QWidget *window, const QString &where)
{
    QStringList found;
    const int room = ui::windowRoom(window).width();
    if (window->width() >= room)
        return found;
    for (const QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisible())
            continue;
        if (grid->horizontalScrollBar()->isVisible())
            found << where
                         + QStringLiteral("%1 cuts its columns: %2 px of them in a view of %3, the window %4 px of %5")
                                 .arg(nameOf(grid))
                                 .arg(grid->horizontalHeader()->length())
                                 .arg(grid->viewport()->width())
                                 .arg(window->width())
                                 .arg(room);
        const auto *view = static_cast<const QAbstractItemView *>(grid);
        for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
            if (!grid->isColumnHidden(c) && view->sizeHintForColumn(c) > grid->columnWidth(c))
                found << where
                             + QStringLiteral("%1 cuts the texts of column \"%2\": %3 px of %4, the window %5 px of %6")
                                     .arg(nameOf(grid), grid->model()->headerData(c, Qt::Horizontal).toString())
                                     .arg(grid->columnWidth(c))
                                     .arg(view->sizeHintForColumn(c))
                                     .arg(window->width())
                                     .arg(room);
    }
    return found;
}

// What of the window's content is cut on the screen; empty when nothing.
QStringList cutContent(const QWidget *window)
{
    const QString where = QStringLiteral("%1 \"%2\": ").arg(nameOf(window), window->windowTitle());
    QStringList found = cutGrids(window, where);
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisible() || w->size().isEmpty() || insideOwnedView(w, window))
            continue;
        const QWidget *parent = w->parentWidget();
        const QRect at = w->geometry();
        auto *area = parent->parentWidget() ? qobject_cast<const QScrollArea *>(parent->parentWidget()) : nullptr;
        if (area && area->viewport() == parent) {
            // A scrolled page may be taller than its view, never wider.
            if (area->horizontalScrollBar()->isVisible() || at.width() > parent->width())
                found << where + QStringLiteral("%1 scrolls sideways: %2 px in a view of %3")
                                     .arg(nameOf(w))
                                     .arg(at.width())
                                     .arg(parent->width());
        } else if (!parent->rect().contains(at)) {
            found << where + QStringLiteral("%1 at %2,%3 %4x%5 is cut by %6 of %7x%8")
                                 .arg(nameOf(w))
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(at.width())
                                 .arg(at.height())
                                 .arg(nameOf(parent))
                                 .arg(parent->width())
                                 .arg(parent->height());
        }
        const QString caption = captionOf(w);
        if (!caption.trimmed().isEmpty() && w->width() < w->minimumSizeHint().width())
            found << where + QStringLiteral("%1 \"%2\" is cut at %3 px of %4")
                                 .arg(nameOf(w), caption)
                                 .arg(w->width())
                                 .arg(w->minimumSizeHint().width());
    }
    return found;
}

class WindowsShownWhole : public screentest::ProgramOnALaptop {};

} // namespace

TEST_F(WindowsShownWhole, EveryWindowOfTheMenuShowsItsContentWithoutCuttingOrScrollingSideways)
{
    QStringList found;
    QSet<QString> seen;
    const size_t chosen = walkMenu(
        [&](QWidget *w) {
            QApplication::processEvents(); // a window just shown beside the main one is laid out
            seen << QString::fromLatin1(w->metaObject()->className());
            found << cutContent(w);
        },
        [&] { found << cutContent(main); });
    EXPECT_GT(chosen, 80u);
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
    // The two settings screens that opened too narrow for their pages were looked at.
    for (const char *window : {"tarix::core::TFormInf", "tarix::core::TFormSetup"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(window))) << window;
}

// The check itself finds the cut the employer's parameters showed: a window narrower than
// its scrolled page scrolls sideways.
TEST(WindowContentCheck, FindsAPageThatScrollsSidewaysAndACutCaption)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *area = new QScrollArea(&dialog);
    area->setWidgetResizable(true);
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    auto *wide = new QLabel(QStringLiteral("Výpočet dovolenky: podľa počtu mesiacov"), page);
    wide->setMinimumWidth(900);
    row->addWidget(wide);
    area->setWidget(page);
    layout->addWidget(area);
    auto *cut = new QLabel(QStringLiteral("Názov peňažného ústavu"), &dialog);
    cut->setObjectName(QStringLiteral("Cut"));
    dialog.show();
    QApplication::processEvents();
    dialog.setFixedSize(400, 300); // after the window was fitted, as a clerk makes it smaller
    cut->setGeometry(10, 10, 40, 20);
    QApplication::processEvents();
    const QStringList found = cutContent(&dialog);
    EXPECT_TRUE(found.join('\n').contains(QStringLiteral("scrolls sideways"))) << found.join('\n').toStdString();
    EXPECT_TRUE(found.join('\n').contains(QStringLiteral("QLabel Cut \"Názov peňažného ústavu\" is cut")))
        << found.join('\n').toStdString();
}

// It finds a grid narrower than its columns in a window the screen has room to widen.
TEST(WindowContentCheck, FindsAGridThatScrollsItsColumnsSideways)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    QStandardItemModel model(3, 3);
    model.setItem(0, 1,
                  new QStandardItem(QStringLiteral("Suma náhrady mzdy poskytnutá z dôvodu prekážok v práci")));
    auto *grid = new QTableView(&dialog);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setModel(&model);
    layout->addWidget(grid);
    dialog.show();
    QApplication::processEvents();
    // After the window was fitted, as a clerk makes it and its columns smaller.
    dialog.setFixedSize(500, 300);
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, 250);
    QApplication::processEvents();
    const QString found = cutContent(&dialog).join('\n');
    EXPECT_TRUE(found.contains(QStringLiteral("QTableView Grid cuts its columns"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("QTableView Grid cuts the texts of column \"2\"")))
        << found.toStdString();
}
