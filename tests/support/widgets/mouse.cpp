/*
 * Sends left-button mouse events straight to a widget through QApplication::sendEvent, so its
 * handlers run at once; a double click is a whole click, then a double-click press and its
 * release.
 */
#include "support/widgets/mouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tarix::test {

namespace {

void send(QWidget *w, QEvent::Type type, const QPointF &at, Qt::KeyboardModifiers mods)
{
    // After a release no button is held; for a press or double-click press the left one is.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, mods);
    QApplication::sendEvent(w, &e);
}

} // namespace

void click(QWidget *w, const QPointF &at, Qt::KeyboardModifiers mods)
{
    send(w, QEvent::MouseButtonPress, at, mods);
    send(w, QEvent::MouseButtonRelease, at, mods);
}

void doubleClick(QWidget *w, const QPointF &at)
{
    click(w, at);
    send(w, QEvent::MouseButtonDblClick, at, Qt::NoModifier);
    send(w, QEvent::MouseButtonRelease, at, Qt::NoModifier);
}

} // namespace tarix::test
