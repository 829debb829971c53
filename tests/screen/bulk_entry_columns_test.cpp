// Bulk entry on a laptop's screen of 1366 x 768: the grid of figures is wider than the
// screen, and while Tab takes the clerk sideways through an employee's figures the
// employee's name stays in view beside them, and a click on the cell in view lands in it.
#include "laptop_fixture.h"

#include "payroll/program_on_backend.h"

#include "platform/dbctrl/db_grid.h"
#include "support/widgets/keyboard.h"
#include "support/widgets/mouse.h"

#include <QScrollBar>

using namespace tarix;

namespace {

class BulkEntryColumns : public screentest::ProgramOnALaptop {
protected:
    // The widget a clerk sees at a point of the grid, and the point in its own terms.
    static std::pair<QWidget *, QPoint> seenAt(QWidget *grid, QPoint at)
    {
        QWidget *w = grid->childAt(at);
        if (!w)
            return {grid, at};
        return {w, w->mapFrom(grid, at)};
    }
    // The text shown at a point of the grid by whichever view draws there.
    static QString textAt(QWidget *grid, QPoint at)
    {
        auto [w, local] = seenAt(grid, at);
        for (QWidget *p = w; p && p != grid->parentWidget(); p = p->parentWidget())
            if (auto *view = qobject_cast<QAbstractItemView *>(p->parentWidget()); view && view->viewport() == p)
                return view->indexAt(local).data().toString();
        return {};
    }
};

} // namespace

TEST_F(BulkEntryColumns, TheEmployeesNameStaysInViewWhileTabScrollsSideways)
{
    refreshMenus();
    QAction *bulk = main->findChild<QAction *>(QStringLiteral("mnu_hsv"));
    ASSERT_TRUE(bulk && bulk->isEnabled());
    payrolltest::bulkEntryFor(*bulk, 4);
    auto *grid = main->findChild<dbctrl::DBGrid *>(QStringLiteral("DBGrid_HSV"));
    ASSERT_TRUE(grid && grid->isVisible());
    QApplication::processEvents();
    const dbctrl::DBGridModel *model = grid->gridModel();
    ASSERT_GT(model->rowCount(), 1);
    const int nameColumn = 2, bonusColumn = 23; // PMT, N_odmeny
    ASSERT_EQ(model->effectiveColumns().value(nameColumn).fieldName, QStringLiteral("PMT"));
    ASSERT_EQ(model->effectiveColumns().value(bonusColumn).fieldName, QStringLiteral("N_odmeny"));
    ASSERT_GT(grid->widthForAllColumns(), grid->width()) << "the grid scrolls sideways on this screen";

    grid->setFocus();
    ASSERT_TRUE(grid->moveToCell(1, 0));
    const QString name = model->index(1, nameColumn).data().toString();
    ASSERT_FALSE(name.isEmpty());
    while (grid->currentIndex().column() < bonusColumn) {
        const int before = grid->currentIndex().column();
        test::pressKey(grid, Qt::Key_Tab);
        if (grid->isEditingCell())
            test::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_GT(grid->currentIndex().column(), before);
        QApplication::processEvents();
    }
    ASSERT_EQ(grid->currentIndex().row(), 1);
    if (grid->isEditingCell())
        test::pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0) << "Tab scrolled the grid sideways";

    // The bonus cell in view: where the grid shows it, nothing else is drawn over it.
    const QRect cell = grid->visualRect(grid->currentIndex());
    const QPoint cellAt = grid->viewport()->mapTo(grid, cell.center());
    EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << cell.x() << " " << cell.width();
    EXPECT_EQ(seenAt(grid, cellAt).first, grid->viewport());
    // The employee's name is shown on the same row, within the grid's view.
    const QRect viewArea(grid->viewport()->mapTo(grid, QPoint()), grid->viewport()->size());
    bool nameSeen = false;
    for (int x = viewArea.left() + 1; x < cellAt.x() && !nameSeen; x += 4)
        nameSeen = textAt(grid, QPoint(x, cellAt.y())) == name;
    EXPECT_TRUE(nameSeen) << "the row's name " << name.toStdString() << " beside the bonus";

    // A click where the clerk sees the next employee's name lands on that employee's row,
    // and one on a figure in view stays in its column.
    const QPoint nextRow(cellAt.x(), cellAt.y() + cell.height());
    auto [w, local] = seenAt(grid, nextRow);
    test::click(w, local);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->currentIndex().column(), bonusColumn);
    bool clickedOnName = false;
    for (int x = viewArea.left() + 1; x < cellAt.x() && !clickedOnName; x += 4) {
        const QPoint at(x, nextRow.y() + cell.height());
        if (textAt(grid, at) != model->index(3, nameColumn).data().toString())
            continue;
        clickedOnName = true;
        auto [nameWidget, nameLocal] = seenAt(grid, at);
        test::click(nameWidget, nameLocal);
        EXPECT_EQ(grid->currentIndex().row(), 3);
        EXPECT_EQ(grid->currentIndex().column(), nameColumn);
    }
    EXPECT_TRUE(clickedOnName);
    EXPECT_EQ(grid->window()->focusWidget(), grid);
}
