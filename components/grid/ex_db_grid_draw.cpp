// TExDBGrid's drawing: the indicator column, the data cells with their zebra colours and
// highlights, the title cells with bands, sort arrows and the filter strip, the footer
// cells, the grouping rows, the wallpaper and the top-left cell.
#include "components/grid/ex_db_grid_parts.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QPolygon>
#include <QStyleOptionHeader>

#include <algorithm>

namespace tarix::grid {

// ---- the indicator column -----------------------------------------------------------------------

void TExDBGrid::Indicator::paintSection(QPainter *painter, const QRect &rect, int row) const
{
    // Everything this paint changes on the painter is undone by the restore at the end, so the
    // header's painting of the other sections starts from a clean painter.
    painter->save();
    // The fill and the two lines along the right and bottom edges give each indicator cell its own
    // grid lines in the mid colour.
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().mid().color());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const bool current = row == m_grid.currentRow();
    // A row can count as selected only while multi-select or check-box selection is on. The grid's
    // own selection list is asked by the row's bookmark, not by its index.
    const bool selected = (m_grid.m_multiSelect || m_grid.hasExOption(eoCheckBoxSelect))
                          && m_grid.isRowSelected(m_grid.rowBookmark(row));
    db::DataSet *ds = m_grid.activeDataSet();
    const int cy = rect.center().y();
    const int gx = rect.left() + 2;
    painter->setPen(palette().text().color());
    painter->setBrush(palette().text());
    // At most one glyph is drawn per row, chosen in this order: a star for the current row of an
    // inserting dataset, an I-beam for the current row of an editing dataset, an arrow for the
    // current row, and a dot for any other selected row.
    if (current && ds && ds->state() == db::DataSetState::Insert) {
        painter->drawText(QRect(gx, rect.top(), kGlyphWidth, rect.height()), Qt::AlignCenter, QStringLiteral("*"));
    } else if (current && ds && ds->state() == db::DataSetState::Edit) {
        // The I-beam is a vertical bar at gx+3 running from cy-4 to cy+4, with a 4-pixel serif
        // across each end.
        painter->drawLine(gx + 3, cy - 4, gx + 3, cy + 4);
        painter->drawLine(gx + 1, cy - 4, gx + 5, cy - 4);
        painter->drawLine(gx + 1, cy + 4, gx + 5, cy + 4);
    } else if (current) {
        // When the current row is also selected, the arrow's tip moves in one pixel, to gx+5. This
        // leaves room for the radius-1 dot centred at gx+7.
        const int right = selected ? gx + 5 : gx + 6;
        painter->drawPolygon(QPolygon({QPoint(gx + 1, cy - 4), QPoint(right, cy), QPoint(gx + 1, cy + 4)}));
        if (selected)
            painter->drawEllipse(QPoint(gx + 7, cy), 1, 1);
    } else if (selected) {
        // A selected row that is not current gets a larger dot, radius 2, centred where the arrow
        // would be.
        painter->drawEllipse(QPoint(gx + 3, cy), 2, 2);
    }
    // right is the moving right-hand limit for the row number. The check box takes the rightmost w
    // pixels, plus a 2-pixel gap.
    int right = rect.right() - 2;
    if (m_grid.hasExOption(eoCheckBoxSelect)) {
        const int w = checkBoxSize(this).width();
        drawCheckBox(*painter, this, QRect(right - w + 1, rect.top(), w, rect.height()),
                     selected ? CheckState::Ticked : CheckState::Unticked, Qt::AlignRight, m_grid.Flat(),
                     m_grid.m_hot == HotCell{row, -1});
        right -= w + 2;
    }
    if (m_grid.hasExOption(eoRowNumber)) {
        // Row numbers count from the top visible row, not from the record. If rowAt(0) is 5, row 7
        // shows "3". rowAt gives -1 when no row is at the top, and that is clamped to 0.
        const int first = std::max(0, m_grid.rowAt(0));
        painter->setPen(palette().buttonText().color());
        painter->drawText(QRect(gx + kGlyphWidth, rect.top(), right - gx - kGlyphWidth, rect.height()),
                          Qt::AlignRight | Qt::AlignVCenter, QString::number(row - first + 1));
    }
    painter->restore();
}

// ---- the data cells -----------------------------------------------------------------------------

void TExDBGrid::Delegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The copy goes through this delegate's initStyleOption below. That is where it picks up the
    // column's font, alignment, grid highlight and computed background colour.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int column = index.column();
    const TExDBColumn *col = m_grid.column(column);
    db::Field *f = m_grid.gridModel()->columnField(column);
    QStyle *style = m_grid.style();
    const QWidget *w = &m_grid;
    // Each special branch calls this first. It draws the item panel (the background brush or the
    // selection look) with the text cleared, so only the fill shows under the glyph, image or box
    // drawn next.
    auto background = [&] {
        QStyleOptionViewItem bg = opt;
        bg.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &bg, painter, w);
    };
    // While the grid shows its no-data text, the glyph, image and check-box branches are skipped
    // and the cell takes the plain text path.
    const bool active = !m_grid.showsNoData();
    // A Blob or Memo field is shown as a glyph only if it has no onGetText handler. A field with a
    // handler shows its text instead. This branch comes before the image branch, so with
    // eoShowGlyphs on, a Blob never reaches the picture drawing.
    if (active && f && m_grid.hasExOption(eoShowGlyphs) && !f->onGetText
        && (f->type() == db::FieldType::Blob || f->type() == db::FieldType::Memo)) {
        background();
        const QPixmap pm = glyph(f->type() == db::FieldType::Memo ? Glyph::Memo : Glyph::Blob);
        // The pixmap is centred by moving its rect by the offset between the cell's centre and its
        // own centre.
        painter->drawPixmap(QRect(QPoint(0, 0), pm.size()).translated(opt.rect.center() - pm.rect().center()), pm);
        return;
    }
    if (active && f && m_grid.hasExOption(eoDrawGraphicField) && f->type() == db::FieldType::Blob) {
        // The cell's bytes are decoded by QImage::fromData. If they do not decode, the image is
        // null and the cell falls through to ordinary text drawing.
        const QImage image = QImage::fromData(m_grid.cellValue(index.row(), column).toByteArray());
        if (!image.isNull()) {
            background();
            const QRect cell = opt.rect.adjusted(1, 1, -1, -1);
            // The image is fitted to the cell's height, keeping its aspect, then narrowed if too
            // wide. For an 58x18 inner cell: a 100x50 image gives 36x18. A 200x20 image first
            // gives 180 wide, which is too wide, so it becomes 58 wide and 5 high. Either result
            // is centred.
            int width = image.height() > 0 ? cell.height() * image.width() / image.height() : cell.width();
            int height = cell.height();
            if (width > cell.width()) {
                width = cell.width();
                height = int(width * double(image.height()) / image.width());
            }
            const QRect target(cell.left() + (cell.width() - width) / 2, cell.top() + (cell.height() - height) / 2,
                               width, height);
            painter->drawImage(target, image);
            return;
        }
    }
    if (active && m_grid.isCheckBoxCell(column)) {
        background();
        const QVariant value = m_grid.cellValue(index.row(), column);
        auto *box = const_cast<TExDBColumn *>(col);
        // The column can draw the value itself. If there is no column, or drawCellValue returns
        // false, a default box is drawn instead. It is ticked only for a valid value that converts
        // to true, so a null value shows unticked.
        if (!box || !box->drawCellValue(*painter, opt.rect, value, opt.text, opt.state & QStyle::State_Selected)) {
            const CheckState state = value.isValid() && db::variantToBool(value) ? CheckState::Ticked
                                                                                 : CheckState::Unticked;
            drawCheckBox(*painter, w, opt.rect.adjusted(2, 2, -2, -2), state, Qt::AlignHCenter, m_grid.Flat(),
                         m_grid.m_hot == HotCell{index.row(), column});
        }
        return;
    }
    // textRect loses buttonWidth on the right whenever a combo or ellipsis button will be drawn,
    // so the text never runs under it. buttonWidth is the row height capped at 16: a 20-pixel row
    // gives 16, a 12-pixel row gives 12.
    QRect textRect = opt.rect;
    const bool lookup = m_grid.hasExOption(eoShowLookup) && col
                        && (!col->PickList().isEmpty() || (f && f->isLookup()));
    const bool ellipsisButton = col && col->buttonStyle() == ButtonStyleEllipsis;
    const int buttonWidth = std::min(opt.rect.height(), 16);
    if (lookup || ellipsisButton)
        textRect.setRight(textRect.right() - buttonWidth);
    // A column with a TextEllipsis mode draws its text itself through drawCellText, in the
    // highlighted-text colour when selected. Other cells leave the text to the style.
    if (col && col->TextEllipsis() != teNone) {
        background();
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        drawCellText(*painter, textRect, textMargin(w), false, col->TextEllipsis(), opt.displayAlignment,
                     opt.text);
        painter->restore();
    } else {
        QStyleOptionViewItem textOpt = opt;
        textOpt.rect = textRect;
        background();
        // The background is already painted, so the brush is dropped here. The focus flag is also
        // cleared, so the style draws only text and icon. The focus frame is drawn once, below,
        // around the full cell including the button.
        textOpt.backgroundBrush = Qt::NoBrush;
        textOpt.state &= ~QStyle::State_HasFocus;
        style->drawControl(QStyle::CE_ItemViewItem, &textOpt, painter, w);
    }
    // The button is placed at the right edge of the full cell, in the strip that textRect gave up.
    const QRect button(opt.rect.right() - buttonWidth + 1, opt.rect.top(), buttonWidth, opt.rect.height());
    if (lookup) {
        drawComboButton(*painter, w, button);
    } else if (ellipsisButton) {
        drawButtonFace(*painter, w, button, false, m_grid.Flat());
        painter->drawText(button, Qt::AlignCenter, QStringLiteral("..."));
    }
    // The focus frame appears only when the grid itself has focus and is not in whole-row
    // selection mode.
    if ((opt.state & QStyle::State_HasFocus) && m_grid.hasFocus() && !m_grid.Options().testFlag(dgRowSelect)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(w);
        focus.rect = opt.rect.adjusted(1, 1, -1, -1);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, w);
    }
}

QWidget *TExDBGrid::Delegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    // Only line-edit editors get the hook. textEdited fires on the user's typing, not on setText,
    // so OnEditChange reports keystrokes only. The grid is the connection's context, so the
    // connection ends when the grid is destroyed.
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        TExDBGrid *grid = &m_grid;
        connect(line, &QLineEdit::textEdited, grid, [grid] {
            if (grid->OnEditChange)
                grid->OnEditChange(*grid);
        });
    }
    return editor;
}

void TExDBGrid::Delegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // After the base fills in text and state, a column that exists overrides the font, the text
    // colour and the horizontal alignment. Vertical centring is always added.
    QStyledItemDelegate::initStyleOption(option, index);
    const TExDBColumn *col = m_grid.column(index.column());
    if (col) {
        option->font = col->Font().font;
        option->fontMetrics = QFontMetrics(option->font);
        option->palette.setColor(QPalette::Text, toQColor(col->Font().color, m_grid.palette()));
        option->displayAlignment = m_grid.columnAlignment(index.column()) | Qt::AlignVCenter;
    }
    bool highlight = option->state.testFlag(QStyle::State_Selected);
    // With multi-select or check-box selection on, the view's selection flag is replaced by the
    // grid's own highlight for the row, so the item selection model no longer decides the selected
    // look.
    if (m_grid.m_multiSelect || m_grid.hasExOption(eoCheckBoxSelect)) {
        highlight = m_grid.isCellHighlighted(index.row());
        option->state.setFlag(QStyle::State_Selected, highlight);
    }
    // A highlighted cell keeps the style's selection colours, and no background is computed for
    // it.
    if (highlight)
        return;
    // The colour is chosen in order, each step overriding the one before: the column's colour (or
    // the palette base), then any brush the model supplied, then the zebra colour, then
    // OnGetCellParams. The handler sees the font and the colour last and may change both.
    QColor background = col ? toQColor(col->Color(), m_grid.palette()) : m_grid.palette().base().color();
    if (option->backgroundBrush.style() != Qt::NoBrush)
        background = option->backgroundBrush.color();
    if (const std::optional<QColor> zebra = m_grid.rowBackground(index.row(), index.column()))
        background = *zebra;
    if (m_grid.OnGetCellParams) {
        m_grid.OnGetCellParams(m_grid, m_grid.gridModel()->columnField(index.column()), option->font, background,
                               highlight);
    }
    option->backgroundBrush = background;
}

std::optional<QColor> TExDBGrid::rowBackground(int row, int column) const
{
    // Highlighted rows get no zebra colour. Fixed columns also get none unless eoFixedLikeColumn,
    // so they keep their own colour.
    if (isCellHighlighted(row))
        return std::nullopt;
    if (column < m_fixedCols && !hasExOption(eoFixedLikeColumn))
        return std::nullopt;
    // The alternation counts from the top visible row, so the top row always takes the first zebra
    // colour. With rowAt(0) = 10, row 11 is passed as 1.
    const int top = std::max(0, rowAt(0));
    return zebraColor(m_style, row - top);
}

void TExDBGrid::paintEvent(QPaintEvent *event)
{
    {
        // This painter lives in its own scope so it ends before the base class paints the same
        // viewport, since a widget takes one active painter at a time.
        QPainter p(viewport());
        // A background brush takes precedence over the gradient wallpaper. OnDrawBackground then
        // paints on top of whichever was used, before any cell is drawn.
        if (!m_style.background.isNull())
            p.fillRect(viewport()->rect(), QBrush(m_style.background));
        else if (m_style.wallpaper.direction != fdNone)
            gradientFill(p, viewport()->rect(), m_style.wallpaper.startColor, 255, m_style.wallpaper.direction,
                         m_style.wallpaper.endColor);
        if (OnDrawBackground)
            OnDrawBackground(*this, p);
    }
    DBGrid::paintEvent(event);
    // Grouping rows are painted after the cells, so they cover the rows they match.
    if (!m_groupings.isEmpty() && OnExpression && !showsNoData()) {
        QPainter p(viewport());
        paintGroupingRows(p);
    }
    // The no-data text is drawn last and centred over the whole viewport.
    if (!showsNoData())
        return;
    QPainter p(viewport());
    p.setPen(palette().text().color());
    p.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine, noDataText());
}

// ---- title cells and the footer -----------------------------------------------------------------

void TExDBGrid::paintTitle(QPainter &p, const QRect &rect, int index, int hotSection, int pressedSection) const
{
    // A section without a column object paints nothing here.
    const TExDBColumn *c = column(index);
    if (!c)
        return;
    // The clip keeps drawing inside this section. A band is wider than one column, so each section
    // paints only its own slice of the shared band cell.
    p.save();
    p.setClipRect(rect);
    QWidget *header = horizontalHeader();
    // There are three background choices: the style's themed header when themes are on and no
    // title gradient is set, the title gradient whenever one is set, and otherwise the column's
    // title colour.
    if (themesActive() && m_style.title.direction == fdNone) {
        QStyleOptionHeader o;
        o.initFrom(header);
        o.rect = rect;
        o.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
        if (index == hotSection)
            o.state |= QStyle::State_MouseOver;
        o.section = index;
        style()->drawControl(QStyle::CE_HeaderSection, &o, &p, header);
    } else if (m_style.title.direction != fdNone) {
        gradientFill(p, rect, m_style.title.startColor, 255, m_style.title.direction, m_style.title.endColor);
    } else {
        p.fillRect(rect, toQColor(c->TitleColor(), palette()));
    }
    int top = rect.top();
    // The column's own edge starts below its band's cell: the band's caption runs on over
    // the columns it spans, no line between them crosses it.
    QRect edgeRect = rect;
    const bool filterBar = hasExOption(eoShowFilterBar);
    if (hasExOption(eoDrawBands)) {
        if (const auto span = bandOfColumn(index)) {
            const int first = horizontalHeader()->sectionViewportPosition(span->first);
            // The band runs from the first spanned column's left edge to the last one's right
            // edge, and is one default row high. For example, with column 2 at x 100 and column 4
            // at x 220 and 60 wide, the band runs from x 100 to 280, 180 wide.
            const int last = horizontalHeader()->sectionViewportPosition(span->second) + columnWidth(span->second);
            const QRect band(first, rect.top(), last - first, m_defaultRowHeight);
            if (m_style.bands.direction != fdNone)
                gradientFill(p, band, m_style.bands.startColor, 255, m_style.bands.direction, m_style.bands.endColor);
            else
                p.fillRect(band, toQColor(c->TitleColor(), palette()));
            drawEdge(p, band, m_flat ? Edge::Flat : Edge::Raised, palette());
            p.setFont(m_bandsFont);
            p.setPen(palette().buttonText().color());
            drawCellText(p, band, 2, hasExOption(eoTitleWordWrap), teNone, Qt::AlignHCenter, m_bands.value(c->BandIndex()));
            edgeRect.setTop(band.bottom() + 1);
        }
        // Whenever any bands exist and are not drawn over the titles, every caption moves down
        // below the band row. This includes columns outside any band, so all captions stay level.
        if (!m_bands.isEmpty() && !hasExOption(eoBandsOverTitles))
            top += m_defaultRowHeight + 1;
    }
    // With the filter bar on, the caption area stops 19 pixels above the bottom. That is the strip
    // drawn at the end of this method.
    QRect textRect(rect.left(), top, rect.width(), rect.bottom() - top + 1 - (filterBar ? 19 : 0));
    if (hasExOption(eoTitleButtons))
        drawButtonFace(p, header, textRect, pressedSection == index, m_flat);
    const int arrowWidth = sortArrowWidth();
    // The arrow is drawn only when the section is wider than the arrow plus 4. It sits 4 pixels
    // from the caption area's right edge, vertically centred, with SortCaption in a 7-pixel font
    // beneath it.
    if (c->SortType() != stNone && rect.width() > arrowWidth + 4) {
        const QPixmap arrow = glyph(c->SortType() == stAscending ? Glyph::ArrowAscending : Glyph::ArrowDescending);
        const int ax = textRect.right() - 4 - arrow.width() + 1;
        const int ay = textRect.top() + (textRect.height() - arrow.height()) / 2;
        p.drawPixmap(ax, ay, arrow);
        if (!c->SortCaption().isEmpty()) {
            QFont small = font();
            small.setPixelSize(7);
            p.setFont(small);
            p.setPen(palette().buttonText().color());
            p.drawText(QRect(ax - 4, ay + arrow.height(), arrow.width() + 8, 9), Qt::AlignCenter, c->SortCaption());
        }
        textRect.setRight(textRect.right() - arrowWidth - 4);
    }
    // The caption also gives up room for the grid line on the right. With m_gridLineWidth 1, that
    // is (2*2+1)-2 = 3 pixels.
    textRect.setRight(textRect.right() - ((m_gridLineWidth + 1) * 2 + 1) + 2);
    p.setFont(c->titleFont().font);
    p.setPen(toQColor(c->titleFont().color, palette()));
    drawCellText(p, textRect, 3, hasExOption(eoTitleWordWrap), teNone, c->titleAlignment(), columnCaption(index));
    const bool selectedTitle = hasExOption(eoSelectedTitle) && currentIndex().column() == index;
    // The edge is drawn on edgeRect, which starts below any band, so the band's own edge is kept.
    // The current column is shown sunken under eoSelectedTitle, and flat mode overrides both
    // looks.
    drawEdge(p, edgeRect, m_flat ? Edge::Flat : selectedTitle ? Edge::Sunken : Edge::Raised, palette());
    // The handler runs after all default drawing, so it paints over it. It receives pressed, hot
    // and current-column state as style flags.
    if (OnDrawColumnTitle) {
        QStyle::State state = QStyle::State_None;
        if (index == pressedSection)
            state |= QStyle::State_Sunken;
        if (index == hotSection)
            state |= QStyle::State_MouseOver;
        if (currentIndex().column() == index)
            state |= QStyle::State_Selected;
        auto &self = const_cast<TExDBGrid &>(*this);
        OnDrawColumnTitle(self, p, rect, index, *self.column(index), state);
    }
    // The filter strip is drawn last, on top of everything else in the bottom 19 pixels. It shows
    // the column's FilterValue and has a grey line along its top.
    if (filterBar) {
        const QRect strip(rect.left(), rect.bottom() - 18, rect.width(), 19);
        p.fillRect(strip, m_style.filterColor);
        p.setFont(c->titleFont().font);
        p.setPen(palette().text().color());
        p.drawText(strip.adjusted(1, 1, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, c->FilterValue());
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(strip.topLeft(), strip.topRight());
    }
    p.restore();
}

QString TExDBGrid::footerText(int index) const
{
    const TExDBColumn *c = column(index);
    // A position with no column object gives empty text, which paintFooter then leaves blank.
    return c ? footerCellText(c->FooterValue(), c->FooterText()) : QString();
}

void TExDBGrid::paintFooter(QPainter &p)
{
    // The whole strip is filled first. Cells are then drawn only for visible columns that have
    // text.
    p.fillRect(m_footer->rect(), m_footerColor);
    // The footer is placed under the indicator too (see updateGeometries), so each cell's x is
    // shifted right by the indicator's width.
    const int left = m_options.testFlag(GridIndicator) ? m_indicator->width() : 0;
    for (int i = 0; i < gridModel()->columnCount(); ++i) {
        if (isColumnHidden(i))
            continue;
        const int x = left + columnViewportPosition(i);
        const QRect cell(x, 0, columnWidth(i), m_footer->height());
        // Columns scrolled wholly out of the strip are skipped.
        if (cell.right() < left || cell.left() > m_footer->width())
            continue;
        QString text = footerText(i);
        bool defaultDrawing = true;
        // The handler may rewrite the text, or clear defaultDrawing to draw the cell itself. A
        // cell left with empty text keeps only the strip's plain fill.
        if (OnDrawFooterCell)
            OnDrawFooterCell(*this, p, cell, gridModel()->columnField(i), text, defaultDrawing);
        if (!defaultDrawing || text.isEmpty())
            continue;
        p.save();
        // The clip leaves out the indicator's part of the strip, so a cell scrolled partly off the
        // left cannot paint over it.
        p.setClipRect(QRect(left, 0, m_footer->width() - left, m_footer->height()));
        // The inner rectangle is inset 2 pixels top and bottom, leaving a gap of the strip colour
        // around each sunken cell.
        const QRect inner = cell.adjusted(0, 2, 0, -2);
        if (m_style.footer.direction != fdNone)
            gradientFill(p, inner, m_style.footer.startColor, 255, m_style.footer.direction, m_style.footer.endColor);
        else
            p.fillRect(inner, m_footerColor);
        drawEdge(p, inner, Edge::Sunken, palette());
        p.setFont(font());
        p.setPen(palette().text().color());
        drawCellText(p, inner, 2, false, teNone, columnAlignment(i), text);
        p.restore();
    }
}

// ---- grouping rows ---------------------------------------------------------------------------------

std::optional<TExDBGrid::GroupingHit> TExDBGrid::groupingOfRow(int row) const
{
    // There is no grouping without an expression handler, without any groupings, or while the
    // no-data text is shown.
    if (!OnExpression || m_groupings.isEmpty() || showsNoData())
        return std::nullopt;
    const QStringList texts = gridModel()->rowTexts(row);
    // Columns form the outer loop and groupings the inner one. The first true result wins, so the
    // leftmost matching column decides, then the earliest grouping for it. The handler may rewrite
    // text, and that text becomes the row's caption. A row costs up to columns × groupings handler
    // calls.
    for (int c = 0; c < gridModel()->columnCount(); ++c) {
        for (int g = 0; g < m_groupings.size(); ++g) {
            if (m_groupings[g].expression.isEmpty())
                continue;
            QString text = texts.value(c);
            bool value = false;
            OnExpression(const_cast<TExDBGrid &>(*this), m_groupings[g].expression, text, value);
            if (value)
                return GroupingHit{g, c, text};
        }
    }
    return std::nullopt;
}

void TExDBGrid::paintGroupingRows(QPainter &p)
{
    // If no row is at the top of the viewport, there is nothing to cover.
    const int first = rowAt(0);
    if (first < 0)
        return;
    // When the viewport's bottom lies below the last row, rowAt gives -1, and the loop runs to the
    // model's last row instead.
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = gridModel()->rowCount() - 1;
    const int columns = gridModel()->columnCount();
    // The grouping bar runs from x 0 to the last column's right edge. It fills the whole viewport
    // width when there are no columns.
    const int right = columns > 0 ? columnViewportPosition(columns - 1) + columnWidth(columns - 1) : viewport()->width();
    for (int r = first; r <= last; ++r) {
        const std::optional<GroupingHit> hit = groupingOfRow(r);
        if (!hit)
            continue;
        const TExGrouping &g = m_groupings[hit->grouping];
        const QRect rect(0, rowViewportPosition(r), right, rowHeight(r));
        bool defaultDrawing = true;
        // The handler may take the row over by clearing defaultDrawing. Otherwise the row is
        // filled with the style gradient or the grouping's colour, and the text is aligned like
        // the column that matched.
        if (OnDrawGroupingCell)
            OnDrawGroupingCell(*this, p, rect, g, hit->text, defaultDrawing);
        if (!defaultDrawing)
            continue;
        if (m_style.grouping.direction != fdNone)
            gradientFill(p, rect, m_style.grouping.startColor, 255, m_style.grouping.direction, m_style.grouping.endColor);
        else
            p.fillRect(rect, toQColor(g.color, palette()));
        p.setFont(g.font);
        p.setPen(toQColor(g.fontColor, palette()));
        drawCellText(p, rect, 2, hasExOption(eoTitleWordWrap), teNone, columnAlignment(hit->column), hit->text);
    }
}

// ---- the top-left cell --------------------------------------------------------------------------

QPixmap TExDBGrid::getGlyph() const
{
    QPixmap bitmap;
    // With no handler, or a handler that leaves the bitmap empty, the result is a null pixmap and
    // the corner shows no glyph.
    if (OnGetGlyph)
        OnGetGlyph(const_cast<TExDBGrid &>(*this), bitmap);
    return bitmap;
}

void TExDBGrid::paintCorner(QWidget *corner)
{
    QPainter p(corner);
    QStyleOptionHeader o;
    o.initFrom(corner);
    o.rect = corner->rect();
    // The corner is drawn as a single header section. It is sunken while it is a pressed button.
    o.position = QStyleOptionHeader::OnlyOneSection;
    if (const auto *button = qobject_cast<QAbstractButton *>(corner); button && button->isDown())
        o.state |= QStyle::State_Sunken;
    // The style leaves its clip behind; the glyph goes over the whole cell.
    p.save();
    corner->style()->drawControl(QStyle::CE_Header, &o, &p, corner);
    p.restore();
    const QPixmap bitmap = getGlyph();
    // The glyph is centred in the cell the same way as the cell glyphs, by moving it between the
    // two centres.
    if (!bitmap.isNull())
        p.drawPixmap(QRect(QPoint(0, 0), bitmap.size()).translated(corner->rect().center() - bitmap.rect().center()),
                     bitmap);
}

} // namespace tarix::grid
