/*
 * Defines the "Standard" grid designer and three section visios: a text visio with a pick list, a
 * lookup visio showing a field of another dataset found by key, and an indicator of the dataset's
 * state. The designer paints from its colours and `TDesignerOptions` flags: title bands, the
 * fixed-column background, cell lines, the current-row highlight and the outer lines. Its base
 * calls these methods with `canvas()`, `paintInfo()` and the grid's layout. The margins it returns
 * tell the base how many pixels each title or section gives to lines. Setters store the value,
 * refresh `m_scrollMode` and repaint; those that change row heights also call `recomputeLayout`.
 * Each class's registration record is built once, on first use.
 */
#include "components/grid/plugin/suite_standard.h"

#include "core/helpers/messages.h"
#include "platform/db/dataset.h"

#include <QPainter>
#include <QPolygon>

namespace tarix::grid {

TStandardDesigner::TStandardDesigner(HostGrid *grid)
    : TOSDesigner(grid, staticClass()), m_titleColor(btnFaceColor()), m_fixedColor(btnFaceColor())
{
    // The scroll mode is derived from the default options and colours.
    updateScrollMode();
}

const DesignerClass &TStandardDesigner::staticClass()
{
    // A function-local static is built once, on the first call; `create` makes a new designer for
    // a given grid.
    static const DesignerClass cls = [] {
        DesignerClass c;
        c.className = QStringLiteral("TStandardDesigner");
        c.name = QStringLiteral("Standard");
        c.suite = QStringLiteral("Standard");
        c.comment = QStringLiteral("The Standard designer for common applications.");
        c.version = QStringLiteral("1.3");
        c.create = [](HostGrid *grid) { return std::make_unique<TStandardDesigner>(grid); };
        return c;
    }();
    return cls;
}

Margins TStandardDesigner::GetTitleMargins() const
{
    // The last value counts the column's right line plus one pixel per margin line, so a margin of
    // 2 gives 3.
    return {0, 1, 2, m_columnsMargin + 1};
}

Margins TStandardDesigner::GetSectionMargins() const
{
    // A horizontal line along the top of each row, and one along its bottom when doubled.
    const bool horiz = m_options.testFlag(dgHorizLines);
    // Horizontal and doubled lines give 1 and 1; without horizontal lines both are 0, even when
    // dgDoubleHorizLines is set.
    return {0, horiz ? 1 : 0, horiz && m_options.testFlag(dgDoubleHorizLines) ? 1 : 0,
            m_columnsMargin + 1};
}

void TStandardDesigner::setTitleOrFooter(QColor &slot, const QColor &value)
{
    slot = value;
    // A designer may be set up before it has a grid, so it repaints only when attached.
    if (Grid())
        Invalidate();
}

void TStandardDesigner::setSection(QColor &slot, const QColor &value)
{
    slot = value;
    // Section colours can decide whether the bound and horizontal lines match, so the scroll mode
    // is recomputed.
    updateScrollMode();
    if (Grid())
        Invalidate();
}

void TStandardDesigner::updateScrollMode()
{
    // The first and last rows may move like the others only when their outer lines look
    // like the inner ones.
    const bool outerDiffer = m_options.testFlag(dgBoundLines)
                             && !(m_options.testFlag(dgHorizLines) && m_boundLines == m_horizLines);
    // Bound lines on and horizontal lines on in the same colour give 1; bound lines on with
    // horizontal lines off give 0.
    m_scrollMode = outerDiffer ? 0 : 1;
}

void TStandardDesigner::setOptions(TDesignerOptions options)
{
    // dgSimpleTitle is removed before anything else, so it can never be set here.
    options &= ~TDesignerOptions(dgSimpleTitle);
    if (options == m_options)
        return;
    if (!options.testFlag(dgHorizLines))
        options |= dgHorizBackground;
    const TDesignerOptions lines = dgHorizLines | dgDoubleHorizLines;
    // Only the horizontal line flags change section margins, and so row heights; other flags just
    // repaint.
    const bool heightsChange = (options & lines) != (m_options & lines);
    m_options = options;
    updateScrollMode();
    if (!Grid())
        return;
    if (heightsChange)
        recomputeLayout(*Grid());
    Invalidate();
}

void TStandardDesigner::setColumnsMargin(int margin)
{
    // Only 0..3 are allowed; anything else raises `EMyError` and keeps the old margin.
    if (margin < 0 || margin > 3)
        throw EMyError(Msg(65009));
    if (margin == m_columnsMargin)
        return;
    m_columnsMargin = margin;
    if (Grid())
        Invalidate();
}

void TStandardDesigner::Assign(const TStandardDesigner &other)
{
    // Every option can change, row heights included, so the layout is recomputed after the copy.
    StateStyles().Assign(other.StateStyles());
    m_titleColor = other.m_titleColor;
    m_titleLines = other.m_titleLines;
    m_titleSeparator = other.m_titleSeparator;
    m_fixedColor = other.m_fixedColor;
    m_selectedFrame = other.m_selectedFrame;
    m_selectedRow = other.m_selectedRow;
    m_vertLines = other.m_vertLines;
    m_horizLines = other.m_horizLines;
    m_marginLines = other.m_marginLines;
    m_cellSeparator = other.m_cellSeparator;
    m_boundLines = other.m_boundLines;
    m_footerColor = other.m_footerColor;
    m_footerLines = other.m_footerLines;
    m_footerSeparator = other.m_footerSeparator;
    m_options = other.m_options;
    m_columnsMargin = other.m_columnsMargin;
    updateScrollMode();
    if (Grid()) {
        recomputeLayout(*Grid());
        Invalidate();
    }
}

// ---- painting --------------------------------------------------------------------------------

namespace {

void hLine(QPainter &p, const QColor &c, int left, int right, int y)
{
    // The right end is exclusive and an empty span draws nothing: left 10, right 14 draws pixels
    // 10..13.
    if (right <= left)
        return;
    p.setPen(c);
    p.drawLine(left, y, right - 1, y);
}

void vLine(QPainter &p, const QColor &c, int x, int top, int bottom)
{
    // The bottom is exclusive, as in `hLine`.
    if (bottom <= top)
        return;
    p.setPen(c);
    p.drawLine(x, top, x, bottom - 1);
}

} // namespace

int TStandardDesigner::requestWidth() const
{
    const HostGrid &grid = *Grid();
    int width = 0;
    // Stops at the first grid column that maps to no data column.
    for (int g = paintInfo().firstCol; g <= paintInfo().lastCol; ++g) {
        const int dc = dataColumnOf(grid, g);
        if (dc < 0 || dc >= grid.columnCount())
            break;
        width += grid.column(dc).width;
    }
    return width;
}

void TStandardDesigner::separateSections(const GridColumn &column, const GridRect &rect,
                                         const QColor &colour)
{
    QPainter &p = canvas();
    for (int s = 0; s < column.sectionCount(); ++s) {
        const GridSection &section = column.section(s);
        // Lines go on each section's right and bottom edges, except where they fall on the edge of
        // `rect` itself.
        const GridRect r = sectionRect(rect, column.kind, s, section.widthShare, section.heightShare);
        if (r.right < rect.right)
            vLine(p, colour, r.right, r.top, r.bottom);
        if (r.bottom < rect.bottom)
            hLine(p, colour, r.left, r.right, r.bottom);
    }
}

void TStandardDesigner::PaintBackgrounds()
{
    HostGrid &grid = *Grid();
    QPainter &p = canvas();
    const TGridPaintInfo &info = paintInfo();
    const int t = titleOffset();
    if (t > 0) {
        const QColor unFocused = StateStyles().UnFocusedColor();
        // The title band takes the style's unfocused colour only when the grid lacks focus and
        // that colour is valid.
        const QColor colour = !grid.hasFocus() && unFocused.isValid() ? unFocused : m_titleColor;
        p.fillRect(0, 0, imageSize().width(), t, colour);
    }
    int fixedWidth = 0;
    // Fixed columns lead, so the loop stops at the first non-fixed one. Widths 40 and 30 with 10
    // rows of 18 fill 70×180 below the title.
    for (int g = info.firstCol; g <= info.lastCol; ++g) {
        const int dc = dataColumnOf(grid, g);
        if (dc < 0 || dc >= grid.columnCount() || dc >= grid.fixedCols())
            break;
        fixedWidth += grid.column(dc).width;
    }
    if (fixedWidth > 0)
        p.fillRect(0, t, fixedWidth, (info.lastRow - info.firstRow + 1) * grid.layout.sectionHeight,
                   m_fixedColor);
}

void TStandardDesigner::PaintTitles()
{
    HostGrid &grid = *Grid();
    QPainter &p = canvas();
    const TGridPaintInfo &info = paintInfo();
    const int t = grid.layout.titleHeight;
    int x = originX();
    for (int g = info.firstCol; g <= info.lastCol; ++g) {
        const int dc = dataColumnOf(grid, g);
        if (dc < 0 || dc >= grid.columnCount())
            break;
        const GridColumn &column = grid.column(dc);
        const GridRect rect{x, 0, x + column.width, t};
        // The right and bottom lines sit on the last pixel inside the column's rectangle.
        hLine(p, m_titleLines, rect.left, rect.right, rect.bottom - 1);
        vLine(p, m_titleLines, rect.right - 1, rect.top, rect.bottom);
        // The 3D look draws white top and left lines and grey bottom and right lines inside the
        // outer lines. Section separators then use the title-line colour; otherwise they appear
        // only with dgTitleSeparator.
        if (m_options.testFlag(dg3DTitle)) {
            const GridRect inner{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
            hLine(p, Qt::white, inner.left, inner.right, inner.top);
            vLine(p, Qt::white, inner.left, inner.top, inner.bottom);
            hLine(p, QColor(0x80, 0x80, 0x80), inner.left, inner.right, inner.bottom - 1);
            vLine(p, QColor(0x80, 0x80, 0x80), inner.right - 1, inner.top, inner.bottom);
            separateSections(column, inner, m_titleLines);
        } else if (m_options.testFlag(dgTitleSeparator)) {
            separateSections(column, rect, m_titleSeparator);
        }
        if (m_options.testFlag(dgMarginLines))
            for (int m = 1; m <= m_columnsMargin; ++m)
                vLine(p, m_marginLines, rect.right - 1 - m, rect.top + 1, rect.bottom - 2);
        paintColumn(grid, p, dc, rect, true, 0, 0);
        x += column.width;
    }
}

void TStandardDesigner::PaintCellBackground(int dataColumn, int row, QPoint origin)
{
    HostGrid &grid = *Grid();
    QPainter &p = canvas();
    const GridColumn &column = grid.column(dataColumn);
    const int h = grid.layout.sectionHeight;
    const GridRect rect{origin.x(), origin.y(), origin.x() + column.width, origin.y() + h};
    const bool horiz = m_options.testFlag(dgHorizLines);
    const bool doubled = m_options.testFlag(dgDoubleHorizLines);

    // Only with dgColourSections, and only for sections whose colour is valid.
    if (m_options.testFlag(dgColourSections))
        for (int s = 0; s < column.sectionCount(); ++s) {
            const GridSection &section = column.section(s);
            if (section.color.isValid())
                p.fillRect(sectionRect(rect, column.kind, s, section.widthShare, section.heightShare)
                               .toQRect(),
                           section.color);
        }
    if (horiz) {
        hLine(p, m_horizLines, rect.left, rect.right, rect.top);
        if (doubled)
            hLine(p, m_horizLines, rect.left, rect.right, rect.bottom - 1);
    }
    if (m_options.testFlag(dgCellSeparator))
        separateSections(column, rect, m_cellSeparator);
    // The last data column always gets its right line, in the bound-lines colour, even without
    // dgVertLines.
    const bool last = dataColumn == grid.columnCount() - 1;
    if (m_options.testFlag(dgVertLines) || last) {
        const bool background = m_options.testFlag(dgHorizBackground);
        // Without dgHorizBackground the line starts below the top horizontal line and, when
        // doubled, stops above the bottom one: top 0, bottom 18, doubled gives pixels 1..16.
        const int top = background ? rect.top : rect.top + 1;
        const int bottom = !background && doubled ? rect.bottom - 1 : rect.bottom;
        vLine(p, last ? m_boundLines : m_vertLines, rect.right - 1, top, bottom);
        // With a margin of 2, lines fall at right-1, right-2 (margin colour, only with
        // dgMarginLines) and right-3.
        if (m_columnsMargin > 0) {
            if (m_options.testFlag(dgMarginLines))
                for (int m = 1; m < m_columnsMargin; ++m)
                    vLine(p, m_marginLines, rect.right - 1 - m, top, bottom);
            vLine(p, last ? m_boundLines : m_vertLines, rect.right - 1 - m_columnsMargin, top, bottom);
        }
    }
}

void TStandardDesigner::PaintSections()
{
    // The base paints the sections first; the row highlight, selected frame and outer lines go
    // over them.
    TOSDesigner::PaintSections();
    HostGrid &grid = *Grid();
    QPainter &p = canvas();
    const TGridPaintInfo &info = paintInfo();
    const int h = grid.layout.sectionHeight;
    const int current = grid.currentRow();
    // Only when the current row is on screen; its y is its offset from the first shown row.
    if (current >= info.firstRow && current <= info.lastRow) {
        const int y = (current - info.firstRow) * h;
        int x = originX();
        for (int g = info.firstCol; g <= info.lastCol; ++g) {
            const int dc = dataColumnOf(grid, g);
            if (dc < 0 || dc >= grid.columnCount())
                break;
            const GridColumn &column = grid.column(dc);
            const GridRect rowRect{x, y, x + column.width, y + h};
            for (int s = 0; s < column.sectionCount(); ++s) {
                const GridSection &section = column.section(s);
                // Shrinking by the section margins keeps the highlight off the grid lines.
                const GridRect r = shrink(
                    sectionRect(rowRect, column.kind, s, section.widthShare, section.heightShare),
                    GetSectionMargins());
                // The row fill skips fixed columns and, under dgRowBackground, sections that have
                // their own colour.
                if (m_options.testFlag(dgRowSelect) && m_selectedRow.isValid() && dc >= grid.fixedCols()
                    && !(m_options.testFlag(dgRowBackground) && section.color.isValid()))
                    p.fillRect(r.toQRect(), m_selectedRow);
                if (m_options.testFlag(dgSelectedFrame) && dc == grid.currentCol()
                    && s == grid.currentSection()) {
                    if (m_options.testFlag(dgFloodSelectedFrame))
                        p.fillRect(r.toQRect(), m_selectedFrame);
                    p.setPen(m_selectedFrame);
                    p.setBrush(Qt::NoBrush);
                    // Width-1 and height-1 keep the one-pixel frame inside the shrunk rectangle.
                    p.drawRect(r.left, r.top, r.width() - 1, r.height() - 1);
                }
            }
            x += column.width;
        }
    }
    // Bound lines take precedence, horizontal lines come next, and with neither no outer lines are
    // drawn.
    QColor outer;
    if (m_options.testFlag(dgBoundLines))
        outer = m_boundLines;
    else if (m_options.testFlag(dgHorizLines))
        outer = m_horizLines;
    if (!outer.isValid())
        return;
    const int left = originX();
    const int right = left + requestWidth();
    // The top line appears only when the first data row is shown, and the bottom only when the
    // last is. Rows 0..9 at 18 pixels put it at y 180, or 179 when doubled.
    if (info.firstRow == 0)
        hLine(p, outer, left, right, 0);
    if (info.lastRow == grid.dataRowCount() - 1) {
        int bottom = h * (info.lastRow - info.firstRow + 1);
        if (m_options.testFlag(dgDoubleHorizLines))
            bottom -= 1;
        hLine(p, outer, left, right, bottom);
    }
}

// ---- the standard visios ---------------------------------------------------------------------

const VisioClass &TStandardVisio::staticClass()
{
    static const VisioClass cls = makeVisioClass<TStandardVisio>(
        "TStandardVisio", "Standard", "Standard Visios",
        "The Standard visio for common applications.", "1.1");
    return cls;
}

const VisioClass &TVLookupVisio::staticClass()
{
    static const VisioClass cls = makeVisioClass<TVLookupVisio>(
        "TVLookupVisio", "V-Lookup", "Standard Visios",
        "Visio for lookup fields. Based on variant data type", "1.0");
    return cls;
}

const VisioClass &TIndicatorVisio::staticClass()
{
    static const VisioClass cls = makeVisioClass<TIndicatorVisio>(
        "TIndicatorVisio", "Indicator", "", "Indicator of the DataSet state.", "1.1");
    return cls;
}

} // namespace tarix::grid

namespace tarix::grid {

// ---- TStandardVisio --------------------------------------------------------------------------

TStandardVisio::TStandardVisio(GridSection &section) : TDropDownVisio(section, staticClass())
{
    initEditParams();
}

std::unique_ptr<TEditParams> TStandardVisio::CreateEditParams()
{
    return std::make_unique<TStandardEditParams>(*this);
}

void TStandardVisio::GetVisioData(int &imageIndex, QString &text, CellFont &)
{
    imageIndex = -1;
    // The field's display text, empty when the visio has no field.
    text = visioField() ? visioField()->displayText() : QString();
}

void TStandardVisio::GetListInfo(ListInfo &info)
{
    info = {};
    int longest = 0;
    for (const QString &item : PickList)
        longest = std::max(longest, int(item.size()));
    // The longest pick item in characters, or 10 when the list is empty or every item is empty.
    info.widthChars = longest > 0 ? longest : 10;
}

void TStandardVisio::GetItem(int index, int &imageIndex, QString &text)
{
    imageIndex = -1;
    text = PickList.value(index);
}

int TStandardVisio::FindItem(const QString &text, bool exact)
{
    // The first match wins, ignoring case; a non-exact search matches substrings, so "an" finds
    // "Banana".
    for (int i = 0; i < PickList.size(); ++i) {
        const bool hit = exact ? PickList.at(i).compare(text, Qt::CaseInsensitive) == 0
                               : PickList.at(i).contains(text, Qt::CaseInsensitive);
        if (hit)
            return i;
    }
    return -1;
}

bool TStandardVisio::postValue(bool canIgnore)
{
    QVariant value;
    // A chosen pick item wins over typed text, and typed text is written only when it differs from
    // the text editing began with.
    if (m_selectedItem >= 0 && m_selectedItem < PickList.size())
        value = PickList.at(m_selectedItem);
    else if (editor().Text() != initialText())
        value = editor().Text();
    else
        return true; // nothing chosen or typed: nothing to write
    bool doPost = true;
    // `BeforePost` may change the value or cancel; a cancel still reports success.
    if (BeforePost)
        BeforePost(*this, value, canIgnore, doPost);
    if (!doPost)
        return true;
    return writeFieldText(value.toString());
}

// ---- TVLookupVisio ---------------------------------------------------------------------------

void TVLookupParams::setKeyField(const QString &name)
{
    m_keyField = name;
    // Changing the key or lookup field rebinds and repaints; the image field only needs its type
    // checked again.
    m_visio.lookupChanged();
}

void TVLookupParams::setLookupField(const QString &name)
{
    m_lookupField = name;
    m_visio.lookupChanged();
}

void TVLookupParams::setImageField(const QString &name)
{
    m_imageField = name;
    m_visio.testImageField();
    m_visio.Invalidate();
}

TVLookupVisio::TVLookupVisio(GridSection &section)
    : TDropDownVisio(section, staticClass()), m_lookupParams(*this)
{
    initEditParams();
    // When the lookup link's active state changes, an edit in progress is ended before the binding
    // is redone.
    m_lookupParams.m_link.OnActiveChanged = [this](TGPDataLink &) {
        if (isEditing())
            endEdit(true);
        lookupChanged();
    };
}

TVLookupVisio::~TVLookupVisio() = default;

std::unique_ptr<TEditParams> TVLookupVisio::CreateEditParams()
{
    return std::make_unique<TVLookupEditParams>(*this);
}

db::DataSet *TVLookupVisio::lookupDataSet() const
{
    // An inactive link gives null, which every lookup method treats as no dataset.
    return m_lookupParams.m_link.isActive() ? m_lookupParams.m_link.dataSet() : nullptr;
}

void TVLookupVisio::lookupChanged()
{
    bindField();
    testImageField();
    Invalidate();
}

void TVLookupVisio::testImageField()
{
    db::DataSet *ds = lookupDataSet();
    db::Field *image = ds && !m_lookupParams.m_imageField.isEmpty()
                           ? ds->findField(m_lookupParams.m_imageField)
                           : nullptr;
    // True only when the image field exists in the lookup dataset and is numeric.
    m_imageFieldNumeric = image && isNumericType(image->type());
}

namespace {

// A key of `keyType` may stand for a field of `fieldType`: the same class or a descendant
// (small and auto-increment integers are integers).
bool keyFitsField(db::FieldType keyType, db::FieldType fieldType)
{
    // A SmallInt key fits an Integer field, but an Integer key does not fit a SmallInt field.
    if (keyType == fieldType)
        return true;
    return fieldType == db::FieldType::Integer
           && (keyType == db::FieldType::SmallInt || keyType == db::FieldType::AutoInc);
}

} // namespace

bool TVLookupVisio::IsFieldValid() const
{
    if (!TDropDownVisio::IsFieldValid())
        return false;
    db::DataSet *ds = lookupDataSet();
    if (!ds)
        return false;
    db::Field *key = ds->findField(m_lookupParams.m_keyField);
    db::Field *result = ds->findField(m_lookupParams.m_lookupField);
    // Besides the base check, the lookup dataset must be active, both fields must exist and the
    // key must fit the visio's field.
    return key && result && keyFitsField(key->type(), visioField()->type());
}

void TVLookupVisio::GetVisioData(int &imageIndex, QString &text, CellFont &)
{
    imageIndex = -1;
    db::DataSet *ds = lookupDataSet();
    // With images, both fields come back from one lookup as a two-item list.
    const QString fields = usesImages()
                               ? m_lookupParams.m_lookupField + u';' + m_lookupParams.m_imageField
                               : m_lookupParams.m_lookupField;
    const QVariant answer = ds && visioField() && !visioField()->isNull()
                                ? ds->lookup(m_lookupParams.m_keyField, {visioField()->value()}, fields)
                                : QVariant();
    // A null field, no match or a short answer shows "? <…>" around the field's raw text.
    if (!answer.isValid() || (usesImages() && answer.toList().size() < 2)) {
        text = QStringLiteral("? <%1>").arg(visioField() ? visioField()->text() : QString());
        return;
    }
    if (usesImages()) {
        const QVariantList both = answer.toList();
        text = db::variantToString(both.at(0));
        imageIndex = both.at(1).isValid() ? both.at(1).toInt() : -1;
    } else {
        text = db::variantToString(answer);
    }
}

void TVLookupVisio::GetListInfo(ListInfo &info)
{
    info = {};
    info.images = usesImages();
    db::DataSet *ds = lookupDataSet();
    db::Field *result = ds ? ds->findField(m_lookupParams.m_lookupField) : nullptr;
    // The result field's size capped at 40, else 10: a size of 60 gives 40.
    info.widthChars = result && result->size() > 0 ? std::min(result->size(), 40) : 10;
}

int TVLookupVisio::GetItemCount()
{
    db::DataSet *ds = lookupDataSet();
    return ds ? ds->recordCount() : 0;
}

void TVLookupVisio::GetItem(int index, int &imageIndex, QString &text)
{
    imageIndex = -1;
    text.clear();
    db::DataSet *ds = lookupDataSet();
    if (!ds || ds->isEmpty())
        return;
    // Moves the lookup cursor relative to its current record, read as 1-based: record 3 and index
    // 4 give moveBy(2).
    ds->moveBy(index - (ds->recordNumber() - 1));
    text = ds->fieldByName(m_lookupParams.m_lookupField).displayText();
    if (usesImages()) {
        db::Field &image = ds->fieldByName(m_lookupParams.m_imageField);
        imageIndex = image.isNull() ? -1 : image.asInt();
    }
}

int TVLookupVisio::FindItem(const QString &text, bool exact)
{
    const int count = GetItemCount();
    // Each `GetItem` moves the lookup cursor, which stays on the last record read.
    for (int i = 0; i < count; ++i) {
        int image = -1;
        QString item;
        GetItem(i, image, item);
        const bool hit = exact ? item.compare(text, Qt::CaseInsensitive) == 0
                               : item.contains(text, Qt::CaseInsensitive);
        if (hit)
            return i;
    }
    return -1;
}

QString TVLookupVisio::startText() const
{
    db::DataSet *ds = lookupDataSet();
    // Empty when there is no dataset, no field or no record with the field's key.
    if (!ds || !visioField() || !ds->locate(m_lookupParams.m_keyField, {visioField()->value()}))
        return {};
    return ds->fieldByName(m_lookupParams.m_lookupField).displayText();
}

bool TVLookupVisio::doActivate(int activationType, const QString &key)
{
    const bool goesOn = TDropDownVisio::doActivate(activationType, key);
    db::DataSet *ds = lookupDataSet();
    // After the base activation, the list's selected item is put on the record holding the current
    // key, with the cursor back on that record.
    if (ds && visioField() && ds->locate(m_lookupParams.m_keyField, {visioField()->value()})) {
        const int number = GetRecordNumber(ds);
        if (number != -1) {
            ds->locate(m_lookupParams.m_keyField, {visioField()->value()});
            setSelectedItem(number);
        }
    }
    return goesOn;
}

bool TVLookupVisio::postValue(bool)
{
    db::DataSet *ds = lookupDataSet();
    if (!ds || m_selectedItem < 0 || !visioField())
        return true; // nothing chosen: nothing to write
    // The selected item is read as a 0-based offset from the first record.
    ds->first();
    ds->moveBy(m_selectedItem);
    const QVariant key = ds->fieldByName(m_lookupParams.m_keyField).value();
    db::DataSet &own = visioField()->dataSet();
    // The visio's own dataset is put into edit when needed, and the key is written; the result is
    // always true.
    if (!own.isEditing())
        own.edit();
    visioField()->setValue(key);
    return true;
}

// ---- TIndicatorVisio -------------------------------------------------------------------------

namespace {

// The indicator's marks: a triangle (browse), a caret bar (edit), a star (insert).
QPixmap indicatorBitmap(int kind)
{
    // A 10×10 transparent image drawn in black: kind 0 is the triangle, 1 the bar, anything else
    // the star.
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    if (kind == 0)
        p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(7, 5), QPoint(2, 9)}));
    else if (kind == 1)
        p.drawLine(5, 1, 5, 8);
    else {
        p.drawLine(1, 5, 9, 5);
        p.drawLine(5, 1, 5, 9);
        p.drawLine(2, 2, 8, 8);
        p.drawLine(8, 2, 2, 8);
    }
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace

TIndicatorVisio::TIndicatorVisio(GridSection &section)
    : TSectionVisio(section, staticClass()),
      BrowseBitmap(indicatorBitmap(0)),
      EditBitmap(indicatorBitmap(1)),
      InsertBitmap(indicatorBitmap(2))
{
}

const QPixmap &TIndicatorVisio::stateBitmap() const
{
    const db::DataSet *ds = Grid()->dataSet();
    // No dataset counts as inactive and shows the browse mark.
    const db::DataSetState state = ds ? ds->state() : db::DataSetState::Inactive;
    if (state == db::DataSetState::Edit)
        return EditBitmap;
    if (state == db::DataSetState::Insert)
        return InsertBitmap;
    return BrowseBitmap;
}

void TIndicatorVisio::PaintSection(QPainter &canvas, const GridRect &rect, int firstRow, int lastRow)
{
    HostGrid &grid = *Grid();
    // The cell is shrunk by the designer's section margins when the grid has a designer.
    const GridRect inner = grid.designer() ? shrink(rect, grid.designer()->GetSectionMargins()) : rect;
    const int height = rect.height();
    for (int row = firstRow; row <= lastRow; ++row) {
        // `rect` is the first row's; each later row sits one section height lower.
        const int dy = (row - firstRow) * height;
        const QRect cell(inner.left, inner.top + dy, inner.width(), inner.height());
        // A raised bevel of white top and left with grey bottom and right; save and restore keep
        // the caller's pen.
        if (!Flat) {
            canvas.save();
            canvas.setPen(Qt::white);
            canvas.drawLine(cell.topLeft(), cell.topRight());
            canvas.drawLine(cell.topLeft(), cell.bottomLeft());
            canvas.setPen(QColor(0x80, 0x80, 0x80));
            canvas.drawLine(cell.bottomLeft(), cell.bottomRight());
            canvas.drawLine(cell.topRight(), cell.bottomRight());
            canvas.restore();
        }
        // Only the current row shows the state mark, centred in its cell.
        if (row == grid.currentRow()) {
            const QPixmap &bitmap = stateBitmap();
            const QPoint at(cell.left() + (cell.width() - bitmap.width()) / 2,
                            cell.top() + (cell.height() - bitmap.height()) / 2);
            canvas.drawPixmap(at, bitmap);
        }
    }
}

void TIndicatorVisio::Assign(const TIndicatorVisio &other)
{
    BrowseBitmap = other.BrowseBitmap;
    EditBitmap = other.EditBitmap;
    InsertBitmap = other.InsertBitmap;
    Flat = other.Flat;
    // Copies the three marks and `Flat`, then repaints.
    Invalidate();
}

} // namespace tarix::grid
