#pragma once
// The widgets a TExDBGrid is made of besides itself: the indicator column, the painter of the
// data cells, the title row and the footer strip. Only the grid's own files include this.
#include "components/grid/ex_db_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tarix::grid {

// Text is drawn this far from each side of its cell.
inline int textMargin(const QWidget *w)
{
    return w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
}

// The vertical header drawn as the indicator: the row glyph (current, edited, inserted,
// selected, current and selected) and, with check-box selection, the row's check box.
// Its mouse presses are handed to the grid (eventFilter).
class TExDBGrid::Indicator : public QHeaderView {
public:
    explicit Indicator(TExDBGrid &grid) : QHeaderView(Qt::Vertical, &grid), m_grid(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int row) const override;

private:
    TExDBGrid &m_grid;
};

// The data cells: the column's font, colour and alignment, the zebra colours and the
// highlight of ticked rows (OnGetCellParams has the last word); glyphs of BLOB-like fields,
// pictures, check boxes, buttons and text with an ellipsis.
class TExDBGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TExDBGrid &grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    TExDBGrid &m_grid;
};

// The title row: the band cells, the captions in each column's title font, colour and
// alignment, the sort arrows, the title buttons and the filter strip.
class TExDBGrid::TitleHeader : public QHeaderView {
public:
    explicit TitleHeader(TExDBGrid &grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
        setMouseTracking(true);
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (m_grid.m_titleRowHeight > 0)
            s.setHeight(m_grid.m_titleRowHeight);
        return s;
    }

    int pressed = -1;
    int hot = -1;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        m_grid.paintTitle(*painter, rect, logicalIndex, hot, pressed);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        const int over = logicalIndexAt(e->position().toPoint());
        if (over != hot) {
            hot = over;
            viewport()->update();
        }
        QHeaderView::mouseMoveEvent(e);
    }
    void leaveEvent(QEvent *e) override
    {
        hot = -1;
        viewport()->update();
        QHeaderView::leaveEvent(e);
    }

private:
    TExDBGrid &m_grid;
};

// The footer strip under the data rows, one cell per column moving with the columns.
class TExDBGrid::Footer : public QWidget {
public:
    explicit Footer(TExDBGrid &grid) : QWidget(&grid), m_grid(grid) { hide(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_grid.paintFooter(p);
    }

private:
    TExDBGrid &m_grid;
};

} // namespace tarix::grid
