#include "platform/ui/qt/window_fit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace tarix::ui {

namespace {

// A frame as common window managers draw it before the real one is known: thin borders
// and a title bar.
constexpr QMargins kCommonFrame(8, 40, 8, 8);
// The title bar's icon, its three buttons and the space around the caption.
constexpr int kTitleBarExtras = 150;
// Marks a window whose content has been put into a scroll area.
constexpr char kScrolledProperty[] = "tarixContentScrolls";

QMargins shownFrame(const QWidget *window)
{
    if (!window || !window->isVisible())
        return {};
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool fittedKind(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    // A message box sizes itself to the screen as it is shown.
    return !qobject_cast<const QMessageBox *>(window);
}

// The content of the window (without its menu bar and status bar) moved into a scroll area
// that fills the window.
void scrollContent(QWidget *window)
{
    if (window->property(kScrolledProperty).toBool())
        return;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScreenFitScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        QWidget *content = main->takeCentralWidget();
        if (!content) {
            delete scroll;
            return;
        }
        scroll->setWidget(content);
        main->setCentralWidget(scroll);
    } else {
        QLayout *layout = window->layout();
        if (!layout) {
            delete scroll;
            return;
        }
        QWidget *menu = layout->menuBar();
        if (menu)
            layout->setMenuBar(nullptr);
        QWidget *status = nullptr;
        if (layout->count() > 0)
            if (auto *bar = qobject_cast<QStatusBar *>(layout->itemAt(layout->count() - 1)->widget())) {
                layout->removeWidget(bar);
                status = bar;
            }
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("ScreenFitContent"));
        // Moves the layout with the widgets it holds; the window is left without one.
        content->setLayout(layout);
        scroll->setWidget(content);
        auto *outer = new QVBoxLayout(window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        if (menu)
            outer->setMenuBar(menu);
        outer->addWidget(scroll, 1);
        if (status)
            outer->addWidget(status);
    }
    window->setProperty(kScrolledProperty, true);
}

// Where a rectangle's top left corner goes so that it lies inside the room, as far as it fits.
QPoint insideRoom(const QRect &at, const QRect &room)
{
    return {std::clamp(at.left(), room.left(), std::max(room.left(), room.right() - at.width() + 1)),
            std::clamp(at.top(), room.top(), std::max(room.top(), room.bottom() - at.height() + 1))};
}

// The size at which the window would show the content of each of its scroll areas whole:
// every scroll area that lays its content out (also one on a tab not shown) is taken as
// large as its content wants to be, and the window's layout is asked what that makes of
// the window. The scroll areas keep their own least size afterwards.
QSize wholeContentSize(QWidget *window)
{
    struct Held {
        QPointer<QScrollArea> area;
        QSize least;
    };
    std::vector<Held> held;
    for (QScrollArea *area : window->findChildren<QScrollArea *>()) {
        QWidget *content = area->widget();
        if (!area->widgetResizable() || !content)
            continue;
        const int frame = 2 * area->frameWidth();
        const QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(content->minimumSize())
                             + QSize(frame, frame);
        held.push_back({area, area->minimumSize()});
        area->setMinimumSize(wanted.boundedTo(area->maximumSize()));
    }
    if (held.empty())
        return window->size();
    // Hidden pages tell their layouts nothing: every cached size is dropped and asked anew.
    auto relayout = [window] {
        for (QWidget *w : window->findChildren<QWidget *>())
            w->updateGeometry();
        for (QLayout *layout : window->findChildren<QLayout *>())
            layout->invalidate();
        if (QLayout *layout = window->layout())
            layout->activate();
    };
    relayout();
    const QSize whole = window->sizeHint().expandedTo(window->minimumSizeHint());
    for (const Held &h : held)
        if (h.area)
            h.area->setMinimumSize(h.least);
    relayout();
    return whole;
}

// The grids a window shows, with their columns to be scrolled sideways.
std::vector<QTableView *> shownGrids(const QWidget *window)
{
    std::vector<QTableView *> grids;
    for (QTableView *grid : window->findChildren<QTableView *>())
        if (grid->isVisibleTo(window) && grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            grids.push_back(grid);
    return grids;
}

// How much wider the grid would have to be to show its columns side by side without
// scrolling sideways.
int gridLack(const QTableView *grid)
{
    int wanted = 2 * grid->frameWidth() + grid->horizontalHeader()->length();
    if (!grid->verticalHeader()->isHidden())
        wanted += std::max(grid->verticalHeader()->width(), grid->verticalHeader()->sizeHint().width());
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        wanted += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return wanted - grid->width();
}

// How much wider the window would have to be for each of its grids in view to show its
// columns whole: the most any one lacks (a grid widens with its window). Columns that cut
// their texts are first widened as far as the room beside the window allows.
int gridsLack(const QWidget *window, const QRect &room)
{
    int lack = 0;
    for (QTableView *grid : shownGrids(window)) {
        int spare = room.width() - window->width() - std::max(0, gridLack(grid));
        const auto *view = static_cast<const QAbstractItemView *>(grid);
        for (int c = 0; c < grid->horizontalHeader()->count() && spare > 0; ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const int more = std::min(spare, view->sizeHintForColumn(c) - grid->columnWidth(c));
            if (more > 0) {
                grid->setColumnWidth(c, grid->columnWidth(c) + more);
                spare -= more;
            }
        }
        lack = std::max(lack, gridLack(grid));
    }
    return lack;
}

// Makes a window that is to show its scrolled content or its grids' columns whole larger, up
// to the free room. One never placed is centred over its owner (or in the room) and kept inside the room: a
// dialog's own centring knows nothing of the frame a window manager adds.
void growToShowContent(QWidget *window, const QRect &room)
{
    const QSize before = window->size();
    const QSize gridsWhole(before.width() + gridsLack(window, room), before.height());
    const QSize grown = before.expandedTo(gridsWhole)
                            .expandedTo(wholeContentSize(window))
                            .boundedTo(room.size())
                            .boundedTo(window->maximumSize());
    if (grown == before)
        return;
    window->resize(grown);
    if (window->testAttribute(Qt::WA_Moved))
        return; // kept inside the room with every placed window
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect at(QPoint(), grown);
    at.moveCenter(owner && owner->isVisible() ? owner->geometry().center() : room.center());
    window->move(window->pos() + (insideRoom(at, room) - window->geometry().topLeft()));
}

// Widens the window to `width`; a window of fixed size stays fixed at the new width.
void widen(QWidget *window, int width)
{
    QLayout *layout = window->layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        const int height = window->height();
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        window->setFixedSize(width, height);
        return;
    }
    if (window->maximumWidth() >= width)
        window->resize(width, window->height());
}

class WindowFitting : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sent before the window reaches the screen: it appears fitted.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && fittedKind(widget))
                fitToScreen(widget);
        }
        return false;
    }
};

} // namespace

QMargins frameAllowance(const QWidget *window)
{
    QMargins frame = shownFrame(window);
    if (!frame.isNull())
        return frame;
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !fittedKind(other))
            continue;
        frame = shownFrame(other);
        if (!frame.isNull())
            return frame;
    }
    return kCommonFrame;
}

QRect windowRoom(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->availableGeometry().marginsRemoved(frameAllowance(window));
}

int titleWidth(const QWidget *window)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window->windowTitle().trimmed()) + kTitleBarExtras;
}

void fitToScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QRect room = windowRoom(window);
    if (room.isEmpty())
        return;
    if (QLayout *layout = window->layout())
        layout->activate();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (least.width() > room.width() || least.height() > room.height()) {
        scrollContent(window);
        if (QLayout *layout = window->layout())
            layout->activate();
    }
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;

    growToShowContent(window, room);
    const int title = std::min(titleWidth(window), room.width());
    if (window->width() < title)
        widen(window, title);
    const QSize size = window->size().boundedTo(room.size()).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);

    // A window placed before (by the clerk, or by the program) stays where it is as far as
    // the screen allows. One never placed is left to its dialog, which centres it over its
    // owner, or to the window manager, which places it on the screen.
    if (!window->testAttribute(Qt::WA_Moved))
        return;
    const QRect now = window->geometry();
    const QPoint topLeft = insideRoom(QRect(now.topLeft(), size), room);
    if (topLeft != now.topLeft())
        window->move(window->pos() + (topLeft - now.topLeft()));
}

QWidget *askingWindow(const QWidget *except)
{
    for (QWidget *asking : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (!asking || asking == except || !asking->isVisible())
            continue;
        if (asking->windowType() == Qt::Popup || asking->windowType() == Qt::ToolTip)
            continue;
        return asking;
    }
    // Between two windows (one closed, the next not yet active): the program's main window.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible() && w->windowType() == Qt::Window && qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

void keepAboveOwner(QWidget *window)
{
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint);
}

void fitWindowsToScreen()
{
    static QPointer<WindowFitting> fitting;
    if (fitting || !qApp)
        return;
    fitting = new WindowFitting(qApp);
    qApp->installEventFilter(fitting);
}

} // namespace tarix::ui
