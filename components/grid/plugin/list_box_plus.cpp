/*
 * Implements a custom-painted list that shows `m_rowCount` rows minus those the owner's
 * `OnFilterRow` rejects, with one selected row and its own vertical scroll bar. `refilter`
 * rebuilds `m_visible`, the passing list rows in order. `m_first`, keyboard moves and mouse hits
 * are all positions in `m_visible`, not list rows. `scrollTo` and `updateScrollBar` keep `m_first`
 * within 0..visibleRowCount()-pageRows() and keep the bar's range, value and visibility in step
 * with it. Painting asks the owner's callbacks, cell by cell, for the column type, image index or
 * text, font and alignment. The selection is kept as a list row, so it survives a refilter even
 * when that row is filtered out.
 */
#include "components/grid/plugin/list_box_plus.h"

#include "platform/errors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace tarix::grid {

TListBoxPlus::TListBoxPlus(QWidget *parent) : QWidget(parent)
{
    // Strong focus lets the list take keyboard focus by tab and by click, which the arrow and page
    // keys below need.
    setFocusPolicy(Qt::StrongFocus);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    // Dragging the bar scrolls the list; `updateScrollBar` blocks the bar's signals while it sets
    // the value back, so this does not loop.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) { scrollTo(value); });
    // Builds `m_visible` from the default row count with no filter yet, so every row passes.
    refilter();
}

int TListBoxPlus::rowHeight() const
{
    // Two pixels of padding over the font height; every y in painting and hit-testing is a
    // multiple of this.
    return fontMetrics().height() + 2;
}

int TListBoxPlus::pageRows() const
{
    // Integer division drops a partly shown last row, and the result is at least 1: height 50 with
    // rows of 16 gives 3.
    return std::max(1, height() / std::max(1, rowHeight()));
}

QSize TListBoxPlus::sizeHint() const
{
    int width = 0;
    for (int w : m_colWidths)
        width += w;
    return {width + m_scrollBar->sizeHint().width(), rowHeight() * 7};
}

void TListBoxPlus::setRowCount(int count)
{
    // Negative counts become 0; the selection and scroll reset because old row numbers may no
    // longer exist.
    m_rowCount = std::max(0, count);
    m_selected = -1;
    m_first = 0;
    refilter();
}

void TListBoxPlus::setColCount(int count)
{
    // Existing widths are kept, new columns get 64, and at least one column remains; the last
    // column is then stretched again.
    m_colWidths.resize(std::max(1, count), 64);
    stretch();
    update();
}

void TListBoxPlus::setColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    m_colWidths[col] = width;
    stretch();
    update();
}

void TListBoxPlus::refilter()
{
    m_visible.clear();
    for (int row = 0; row < m_rowCount; ++row) {
        bool inList = true;
        if (OnFilterRow)
            OnFilterRow(*this, row, inList);
        if (inList)
            m_visible << row;
    }
    // The old first position may now lie past the end: with 10 visible rows and 4 page rows the
    // highest first position is 6.
    m_first = std::clamp(m_first, 0, std::max(0, visibleRowCount() - pageRows()));
    updateScrollBar();
    update();
}

void TListBoxPlus::selectRow(int row)
{
    if (row >= m_rowCount || m_rowCount == 0)
        throw EMyError(QStringLiteral("Row index is out of range"));
    // Any negative row clears the selection to -1, which is still reported through `OnSelectRow`.
    m_selected = row < 0 ? -1 : row;
    // Scrolls only when the selected row passes the filter, placing it at the top or bottom edge:
    // first 0, 4 page rows, position 6 gives scrollTo(3), showing 3..6.
    const int position = int(m_visible.indexOf(m_selected));
    if (position >= 0) {
        if (position < m_first)
            scrollTo(position);
        else if (position >= m_first + pageRows())
            scrollTo(position - pageRows() + 1);
    }
    updateScrollBar();
    update();
    // Fires on every call, even when the selected row did not change.
    if (OnSelectRow)
        OnSelectRow(*this, m_selected);
}

void TListBoxPlus::moveRow(int fromRow, int toRow)
{
    if (fromRow < 0 || toRow < 0 || fromRow >= m_rowCount || toRow >= m_rowCount)
        throw EMyError(QStringLiteral("Row index is out of range"));
    if (fromRow == toRow)
        return;
    // The selected row travels with its data: the moved row itself, or one the move shifts.
    if (m_selected == fromRow)
        m_selected = toRow;
    else if (fromRow < toRow && m_selected > fromRow && m_selected <= toRow)
        --m_selected;
    else if (toRow < fromRow && m_selected >= toRow && m_selected < fromRow)
        ++m_selected;
    // Called after the selection has moved, so `selectedRow()` is already right; moving 2 to 5
    // with row 4 selected leaves row 3 selected.
    if (OnRowMoved)
        OnRowMoved(*this, fromRow, toRow);
    // The filter answers for the rows at their new places.
    refilter();
}

void TListBoxPlus::scrollTo(int first)
{
    // The max(0, …) keeps the upper bound valid when all visible rows fit on one page.
    first = std::clamp(first, 0, std::max(0, visibleRowCount() - pageRows()));
    // Returning early spares a repaint and ends the round trip when the scroll bar's own
    // `valueChanged` calls in.
    if (first == m_first)
        return;
    m_first = first;
    updateScrollBar();
    update();
}

void TListBoxPlus::updateScrollBar()
{
    // Blocking stops `setRange` and `setValue` from emitting `valueChanged` back into `scrollTo`.
    const QSignalBlocker block(m_scrollBar);
    m_scrollBar->setRange(0, std::max(0, visibleRowCount() - pageRows()));
    m_scrollBar->setPageStep(pageRows());
    m_scrollBar->setValue(m_first);
    m_scrollBar->setVisible(visibleRowCount() > pageRows());
}

void TListBoxPlus::setImages(const QList<QPixmap> &images)
{
    m_images = images;
    update();
}

void TListBoxPlus::setStretchLastCol(bool value)
{
    m_stretchLastCol = value;
    stretch();
    update();
}

void TListBoxPlus::setLinesType(LinesType value)
{
    m_linesType = value;
    update();
}

void TListBoxPlus::stretch()
{
    if (!m_stretchLastCol || m_colWidths.isEmpty())
        return;
    int others = 0;
    for (int c = 0; c + 1 < ColCount(); ++c)
        others += m_colWidths[c];
    // The last column takes whatever the others leave, never below 0: width 300, a 16-pixel bar
    // shown and 200 for the others leave 84.
    const int client = width() - (m_scrollBar->isVisible() ? m_scrollBar->width() : 0);
    m_colWidths.last() = std::max(0, client - others);
}

void TListBoxPlus::resizeEvent(QResizeEvent *)
{
    const int w = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - w, 0, w, height());
    // The bar's visibility for the new height is settled before `stretch` decides whether to
    // subtract its width.
    updateScrollBar();
    stretch();
}

void TListBoxPlus::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const int h = rowHeight();
    const bool vert = m_linesType == LinesType::ltBoth || m_linesType == LinesType::ltVert;
    const bool horiz = m_linesType == LinesType::ltBoth || m_linesType == LinesType::ltHorz;
    // Walks visible positions from `m_first`, one row height down each time, until the rows or the
    // widget's height run out.
    for (int pos = m_first, y = 0; pos < visibleRowCount() && y < height(); ++pos, y += h) {
        const int row = m_visible[pos];
        const bool selected = row == m_selected;
        int x = 0;
        for (int col = 0; col < ColCount(); ++col) {
            const QRect cell(x, y, m_colWidths[col], h);
            x += m_colWidths[col];
            p.fillRect(cell, selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base));
            ColumnType type = ColumnType::Text;
            if (OnGetColumnType)
                OnGetColumnType(*this, col, type);
            if (type == ColumnType::Image) {
                int index = -1;
                if (OnGetImageIndex)
                    OnGetImageIndex(*this, col, row, index);
                // An index outside `m_images` draws nothing; the image is centred in the cell.
                if (index >= 0 && index < m_images.size()) {
                    const QPixmap &image = m_images[index];
                    p.drawPixmap(cell.x() + (cell.width() - image.width()) / 2,
                                 cell.y() + (cell.height() - image.height()) / 2, image);
                }
            } else {
                QString text;
                QFont font = this->font();
                Qt::Alignment alignment = Qt::AlignLeft;
                if (OnGetText)
                    OnGetText(*this, col, row, text, font, alignment);
                p.setFont(font);
                p.setPen(selected ? palette().color(QPalette::HighlightedText)
                                  : palette().color(QPalette::Text));
                // Two-pixel inset at each side; vertical centring is always added to whatever
                // alignment the callback gave.
                p.drawText(cell.adjusted(2, 0, -2, 0), int(alignment | Qt::AlignVCenter), text);
            }
            p.setPen(palette().color(QPalette::Mid));
            if (vert)
                p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            if (horiz)
                p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
    }
}

void TListBoxPlus::moveSelection(int positions)
{
    if (visibleRowCount() == 0)
        return;
    // -1 when nothing is selected or the selected row is filtered out.
    const int current = int(m_visible.indexOf(m_selected));
    // With no current position, forward moves start at the first row and backward moves at the
    // last. Otherwise the target is clamped: 8 rows, position 6, page 4 gives 7.
    const int target = std::clamp(current < 0 ? (positions > 0 ? 0 : visibleRowCount() - 1)
                                              : current + positions,
                                  0, visibleRowCount() - 1);
    selectRow(m_visible[target]);
}

void TListBoxPlus::mousePressEvent(QMouseEvent *event)
{
    // Clicks below the last visible row are ignored.
    const int position = m_first + int(event->position().y()) / std::max(1, rowHeight());
    if (event->button() == Qt::LeftButton && position < visibleRowCount())
        selectRow(m_visible[position]);
}

void TListBoxPlus::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down: moveSelection(1); break;
    case Qt::Key_Up: moveSelection(-1); break;
    case Qt::Key_PageDown: moveSelection(pageRows()); break;
    case Qt::Key_PageUp: moveSelection(-pageRows()); break;
    // Home and End move by the whole count, so the clamp lands on the first or last row.
    case Qt::Key_Home: moveSelection(-visibleRowCount()); break;
    case Qt::Key_End: moveSelection(visibleRowCount()); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TListBoxPlus::wheelEvent(QWheelEvent *event)
{
    // One row per 120-unit wheel step, and wheel up scrolls toward the top; deltas under 120
    // truncate to no scroll.
    scrollTo(m_first - event->angleDelta().y() / 120);
    event->accept();
}

} // namespace tarix::grid
