#pragma once
// The mouse of a clerk at a widget: clicks sent as the window system sends them (press,
// release, and for a double click the second press as a double click), so that the
// widget's own handlers run.
#include <QPointF>
#include <Qt>

class QWidget;

namespace tarix::test {

// A click of the left button at `at` (the widget's own coordinates) with the keys held.
void click(QWidget *w, const QPointF &at, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A double click of the left button at `at`.
void doubleClick(QWidget *w, const QPointF &at);

} // namespace tarix::test
