// TExDBGrid's fitting and geometry: best and simple fit of the columns, row heights (the
// user's, the floor, and rows fitted to their text), the title row's height, the footer
// strip's place under the rows, and what follows a resize or a scroll.
#include "components/grid/ex_db_grid_parts.h"

#include <QScrollBar>

#include <algorithm>

namespace tarix::grid {

namespace {

// Words are compared by pixel width, not by character count. On a tie the first word is kept, and
// an empty caption gives an empty string.
QString longestWord(const QString &caption, const QFontMetrics &fm)
{
    QString longest;
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > fm.horizontalAdvance(longest))
            longest = word;
    return longest;
}

} // namespace

// ---- column fitting -----------------------------------------------------------------------------

void TExDBGrid::bestFitColumns()
{
    // m_fitting is set while the new widths are applied, so a fit started by those width changes
    // returns at once.
    if (m_fitting)
        return;
    const int columns = gridModel()->columnCount();
    if (columns == 0)
        return;
    const QFontMetrics titleMetrics = horizontalHeader()->fontMetrics();
    // Widths are judged from the title and the current row's text only. A check-box cell asks for
    // just 2 pixels, so its title decides.
    const QStringList texts = gridModel()->rowTexts(currentRow());
    QVector<int> wanted;
    for (int c = 0; c < columns; ++c) {
        QString caption = gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (hasExOption(eoTitleWordWrap))
            caption = longestWord(caption, titleMetrics);
        const int title = titleMetrics.horizontalAdvance(caption);
        const int field = isCheckBoxCell(c) ? 2 : fontMetrics().horizontalAdvance(texts.value(c));
        wanted << std::max(title, field);
    }
    // available is the widget's width less both frames, one grid line per column plus one, the
    // vertical scroll bar when shown, and the indicator. For example, 500 - 2 - 5 with 4 columns
    // gives 493, then 477 with a 16-pixel bar, then 465 with a 12-pixel indicator.
    int available = width() - 2 * frameWidth() - m_gridLineWidth * (columns + 1);
    if (verticalScrollBar()->isVisible())
        available -= verticalScrollBar()->width();
    if (m_options.testFlag(GridIndicator))
        available -= m_widthOfIndicator;
    const QVector<int> widths = bestFitWidths(wanted, available);
    m_fitting = true;
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, widths[c]);
    m_fitting = false;
}

void TExDBGrid::fitColumnsToClientWidth()
{
    if (m_fitting)
        return;
    const int columns = gridModel()->columnCount();
    if (columns == 0)
        return;
    QVector<int> widths;
    for (int c = 0; c < columns; ++c)
        widths << columnWidth(c);
    // The columns' current widths are fitted to the viewport's width by simpleFitWidths, and then
    // applied under the same guard as a best fit.
    const QVector<int> fitted = simpleFitWidths(widths, viewport()->width());
    m_fitting = true;
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, fitted[c]);
    m_fitting = false;
}

void TExDBGrid::autoFit()
{
    if (hasExOption(eoAutoWidth))
        fitColumnsToClientWidth();
}

// The floor is the height of "Wg" plus 2, which covers both the letters that rise and the letters
// that hang.
int TExDBGrid::rowHeightFloor() const { return fontMetrics().boundingRect(QStringLiteral("Wg")).height() + 2; }

void TExDBGrid::setDefaultRowHeight(int height)
{
    // A height of 0 is ignored and leaves the default unchanged.
    if (height == 0)
        return;
    m_defaultRowHeight = height;
    m_fitting = true;
    m_indicator->setDefaultSectionSize(height);
    m_fitting = false;
    layoutChanged();
}

void TExDBGrid::rowHeightChangedByUser(int height)
{
    // A height dragged below the floor is raised to it: a 10-pixel drag with a floor of 17 gives
    // 17. Under eoRowHeightAutofit the user's height is dropped, since fitRowHeights sets the
    // heights there.
    const int raised = std::max(height, rowHeightFloor());
    if (hasExOption(eoRowHeightAutofit))
        return;
    setDefaultRowHeight(raised);
    m_fitting = true;
    // Every section takes the new height, not only the one that was dragged.
    for (int r = 0; r < m_indicator->count(); ++r)
        m_indicator->resizeSection(r, raised);
    m_fitting = false;
}

void TExDBGrid::fitRowHeights()
{
    // This does nothing unless rows autofit, no other fit is running, and a dataset and an
    // indicator exist.
    if (!hasExOption(eoRowHeightAutofit) || m_fitting || !activeDataSet() || !m_indicator)
        return;
    const int rows = gridModel()->rowCount();
    const int columns = gridModel()->columnCount();
    if (rows == 0 || columns == 0)
        return;
    // Padding is 5 pixels with row lines and 4 without, added to the tallest text in the row.
    const int extra = (m_options.testFlag(GridRowLines) ? 3 : 2) + 2;
    const int flags = hasExOption(eoTitleWordWrap) ? Qt::TextWordWrap : 0;
    const int arrow = sortArrowWidth() + 4;
    // The rows shown from the top one; the texts are read without moving the dataset.
    m_fitting = true;
    int y = 0;
    // Sizing starts at the top visible row and stops once the heights laid so far fill the
    // viewport, so only rows on screen are measured. scrollContentsBy calls this again for rows
    // that scroll in.
    for (int r = std::max(0, rowAt(0)); r < rows && y < viewport()->height(); ++r) {
        const QStringList texts = gridModel()->rowTexts(r);
        int tallest = 0;
        for (int c = 0; c < columns; ++c) {
            if (isColumnHidden(c))
                continue;
            const TExDBColumn *col = column(c);
            int width = columnWidth(c) - 1;
            if (col && col->SortType() != stNone && width > arrow)
                width -= arrow;
            const QFont f = col ? col->Font().font : font();
            // Each cell is measured at its column width, less 1, and less the sort arrow when it
            // fits. The tall bound keeps the height unlimited, and the width is kept at least 1.
            const QRect box = QFontMetrics(f).boundingRect(QRect(0, 0, std::max(1, width), 100000), flags,
                                                           texts.value(c));
            tallest = std::max(tallest, box.height());
        }
        const int height = tallest + extra;
        // A section is resized only when its height really changes.
        if (rowHeight(r) != height)
            m_indicator->resizeSection(r, height);
        y += height;
    }
    m_fitting = false;
}

// ---- title row and footer strip -----------------------------------------------------------------

int TExDBGrid::titleRowHeight() const
{
    // With titles switched off, the title row counts as 0 high.
    return m_options.testFlag(GridTitles) ? horizontalHeader()->height() : 0;
}

void TExDBGrid::updateTitleHeight()
{
    if (!m_options.testFlag(GridTitles) || !m_titleHeader)
        return;
    // The inputs are gathered for grid::titleRowHeight. A letter height is taken only for the
    // line-count rule, from the first column's title font or the grid's font. A tallest caption is
    // measured only for the auto rule.
    TitleHeightInput in;
    in.rule = m_titleHeight;
    in.rowLines = m_options.testFlag(GridRowLines);
    in.titleButtons = hasExOption(eoTitleButtons);
    in.bandRow = hasExOption(eoDrawBands) && !m_bands.isEmpty() && !hasExOption(eoBandsOverTitles);
    in.defaultRowHeight = m_defaultRowHeight;
    in.filterBar = hasExOption(eoShowFilterBar);
    if (m_titleHeight.kind == hkLineCount) {
        const QFont f = m_columns.empty() ? font() : m_columns.front()->titleFont().font;
        in.letterHeight = QFontMetrics(f).boundingRect(QStringLiteral("W")).height();
    } else if (m_titleHeight.kind == hkAuto) {
        // A "|" in a caption is its line break, and the caption keeps it so.
        bool captionsChanged = false;
        for (int i = 0; i < int(m_columns.size()); ++i) {
            TExDBColumn &c = *m_columns[size_t(i)];
            const QString caption = c.titleCaption().isEmpty() ? columnCaption(i) : c.titleCaption();
            if (!caption.contains(u'|'))
                continue;
            // The caption is replaced while the column is detached from the grid and attached
            // again afterwards. The columns are pushed once at the end if any caption changed.
            c.attach(nullptr);
            c.setTitleCaption(titleLines(caption));
            c.attach(this);
            captionsChanged = true;
        }
        if (captionsChanged)
            pushColumns();
        int tallest = 0;
        // The loop stops at whichever is smaller, the column list or the model's column count.
        for (int i = 0; i < int(m_columns.size()) && i < gridModel()->columnCount(); ++i) {
            const TExDBColumn &c = *m_columns[size_t(i)];
            int width = columnWidth(i) - 1;
            const int arrow = sortArrowWidth() + 4;
            if (c.SortType() != stNone && width > arrow)
                width -= arrow;
            const int flags = hasExOption(eoTitleWordWrap) ? Qt::TextWordWrap : 0;
            const QRect r = QFontMetrics(c.titleFont().font)
                                .boundingRect(QRect(0, 0, std::max(1, width), 10000), flags, columnCaption(i));
            tallest = std::max(tallest, r.height());
        }
        in.tallestCaption = tallest;
    }
    const std::optional<int> h = grid::titleRowHeight(in);
    // When no height comes back, the previous title height is kept.
    if (h)
        m_titleRowHeight = *h;
    m_titleHeader->updateGeometry();
    horizontalHeader()->viewport()->update();
    updateGeometries();
}

std::optional<std::pair<int, int>> TExDBGrid::bandOfColumn(int index) const
{
    // Each column's BandIndex is collected in column order, and bandSpan works out the first and
    // last column sharing this column's band.
    QVector<int> bands;
    for (const auto &c : m_columns)
        bands << c->BandIndex();
    return bandSpan(bands, int(m_bands.size()), index);
}

int TExDBGrid::footerStripHeight() const
{
    if (!hasExOption(eoShowFooter))
        return 0;
    // An explicit footer height wins. Otherwise it is the default row height plus 4, so an
    // 18-pixel default gives 22.
    return m_footerHeight > 0 ? m_footerHeight : m_defaultRowHeight + 4;
}

QWidget *TExDBGrid::footer() const { return m_footer; }

void TExDBGrid::updateFooter()
{
    if (OnUpdateFooter)
        OnUpdateFooter(*this);
    m_footer->update();
}

void TExDBGrid::updateGeometries()
{
    // m_inGeometries is set for the whole layout, so a call made from inside it returns at once.
    if (m_inGeometries)
        return;
    m_inGeometries = true;
    DBGrid::updateGeometries();
    const int footer = footerStripHeight();
    if (footer > 0) {
        // The footer takes the bottom of the area; the rows and the scroll range the rest.
        const QMargins m = viewportMargins();
        // Only the bottom margin changes, to the footer's height. The other margins are kept as
        // they are.
        setViewportMargins(m.left(), m.top(), m.right(), footer);
        const int rows = gridModel()->rowCount();
        int fit = 0, height = 0;
        // Rows are counted from the last one upward while they still fit. With 20-pixel rows in a
        // 95-pixel viewport, 4 fit. With 10 rows, the range's maximum becomes 6 and the page step
        // 4, so the last page ends on the last row.
        for (int r = rows - 1; r >= 0; --r) {
            height += rowHeight(r);
            if (height > viewport()->height())
                break;
            ++fit;
        }
        if (verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
            verticalScrollBar()->setRange(0, std::max(0, rows - fit));
            verticalScrollBar()->setPageStep(std::max(1, fit));
        }
        const QRect vp = viewport()->geometry();
        // The strip sits just below the viewport and reaches left over the left margin, under the
        // indicator. This is why paintFooter shifts its cells by the indicator's width.
        m_footer->setGeometry(vp.left() - m.left(), vp.bottom() + 1, vp.width() + m.left(), footer);
        m_footer->show();
        m_footer->raise();
        m_footer->update();
    } else {
        m_footer->hide();
    }
    m_inGeometries = false;
}

void TExDBGrid::scrollContentsBy(int dx, int dy)
{
    DBGrid::scrollContentsBy(dx, dy);
    // Pixels of a wallpaper or grouping rows cannot be moved with the rows.
    if (!m_groupings.isEmpty() || !m_style.background.isNull() || m_style.wallpaper.direction != fdNone)
        viewport()->update();
    // In multi-select mode the indicator's marks are repainted as the rows move.
    if (m_multiSelect && m_options.testFlag(GridIndicator))
        m_indicator->viewport()->update();
    m_footer->update();
    // Rows that come in from a vertical scroll get their fitted heights.
    if (dy != 0)
        fitRowHeights();
    if ((dx != 0 || dy != 0) && OnTopLeftChanged)
        OnTopLeftChanged(*this);
}

void TExDBGrid::resizeEvent(QResizeEvent *event)
{
    DBGrid::resizeEvent(event);
    // After each resize, the columns are fitted again when eoAutoWidth is on.
    autoFit();
}

} // namespace tarix::grid
