// Every window of the main menu shows its content whole on a laptop's screen of 1366 x 768:
// no widget reaches past the window or the widget it lies in, no caption is narrower than
// its text, and no scrolled page scrolls sideways (downwards it may). The settings screens
// that opened narrower than their content are among the windows looked at.
#include "laptop_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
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

// What of the window's content is cut on the screen; empty when nothing.
QStringList cutContent(const QWidget *window)
{
    QStringList found;
    const QString where = QStringLiteral("%1 \"%2\": ").arg(nameOf(window), window->windowTitle());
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
