// A row moved in the visios' drop-down list: the owner, who keeps the rows' data, hears of the
// move and moves its data; the list keeps the selection on the row it was on and asks the
// filter again for the rows at their new places.
#include "components/grid/plugin/list_box_plus.h"
#include "platform/errors.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tarix::grid::testing {
namespace {

class ListBoxPlusRowMove : public ::testing::Test {
protected:
    TListBoxPlus list;
    // The owner's rows; those starting with "-" are filtered out.
    QStringList data{"a", "b", "-c", "d", "e"};
    QList<QPair<int, int>> moves;

    ListBoxPlusRowMove()
    {
        list.resize(100, list.rowHeight() * 8);
        list.OnRowMoved = [this](TListBoxPlus &, int from, int to) {
            moves << qMakePair(from, to);
            data.move(from, to);
        };
        list.OnFilterRow = [this](TListBoxPlus &, int row, bool &inList) {
            inList = !data.value(row).startsWith(u'-');
        };
        list.setRowCount(int(data.size()));
    }

    QStringList shown() const
    {
        QStringList texts;
        for (int i = 0; i < list.visibleRowCount(); ++i)
            texts << data.value(list.listRow(i));
        return texts;
    }
    QString selectedText() const { return data.value(list.selectedRow()); }
};

TEST_F(ListBoxPlusRowMove, TheSelectionStaysWithItsRowAndTheFilterFollowsTheData)
{
    const struct Case {
        int select, from, to;
        QString selectedAfter;
        QStringList shownAfter;
    } cases[] = {
        // The selected row itself moves down, then up.
        {1, 1, 3, "b", {"a", "d", "b", "e"}},
        {3, 3, 0, "b", {"b", "a", "d", "e"}},
        // A row moved from above the selection to below it: the selection shifts up one.
        {3, 0, 4, "d", {"a", "d", "e", "b"}},
        // A row moved from below to above it: the selection shifts down one.
        {2, 4, 0, "d", {"b", "a", "d", "e"}},
        // The hidden row moves, and stays hidden at its new place.
        {0, 2, 1, "b", {"b", "a", "d", "e"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selectedAfter.toStdString() + " " + std::to_string(c.from) + ">" + std::to_string(c.to));
        moves.clear();
        list.selectRow(c.select);
        list.moveRow(c.from, c.to);
        EXPECT_EQ(moves, (QList<QPair<int, int>>{{c.from, c.to}}));
        EXPECT_EQ(selectedText(), c.selectedAfter);
        EXPECT_EQ(shown(), c.shownAfter);
    }
}

TEST_F(ListBoxPlusRowMove, ARowOutsideTheListMovesNothing)
{
    list.selectRow(1);
    for (const auto &[from, to] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 2}, std::pair{2, -1}}) {
        SCOPED_TRACE(std::to_string(from) + ">" + std::to_string(to));
        try {
            list.moveRow(from, to);
            ADD_FAILURE() << "not refused";
        } catch (const EMyError &e) {
            EXPECT_EQ(e.text(), "Row index is out of range");
        }
    }
    // A row moved onto itself moves nothing either.
    list.moveRow(2, 2);
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(data, (QStringList{"a", "b", "-c", "d", "e"}));
}

} // namespace
} // namespace tarix::grid::testing
