// The visio chain's base: short-cut keys, the edit parameters' defaults, TCustomVisio
// (painting, the host grid's events turned into activations) and TFieldVisio (its field).
// The edit-form visios are in edit_form_visio.cpp, the drop-down visio in drop_down_visio.cpp.
#include "components/grid/plugin/custom_visio.h"

#include "platform/db/dataset.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace tarix::grid {

// Only the low byte and the three modifier bits are read. Example: kShortCutAltDown 32808 is
// 0x8028, so low byte 0x28 gives Key_Down and 0x8000 gives Alt. kShortCutF2 113 is 0x71, which
// maps to Key_F1 + 1.
ShortCutKey shortCutKey(int shortCut)
{
    ShortCutKey k;
    const int vk = shortCut & 0xFF;
    // The virtual keys the visios use; letters and digits are their own codes.
    if (vk >= 0x70 && vk <= 0x87)
        k.key = Qt::Key_F1 + (vk - 0x70);
    else
        switch (vk) {
        case 0x20: k.key = Qt::Key_Space; break;
        case 0x0D: k.key = Qt::Key_Return; break;
        case 0x26: k.key = Qt::Key_Up; break;
        case 0x28: k.key = Qt::Key_Down; break;
        case 0x25: k.key = Qt::Key_Left; break;
        case 0x27: k.key = Qt::Key_Right; break;
        // Upper-case letters and digits have the same codes in Qt as the virtual keys, so they
        // pass through unchanged.
        default: k.key = vk; break;
        }
    if (shortCut & 0x2000)
        k.modifiers |= Qt::ShiftModifier;
    if (shortCut & 0x4000)
        k.modifiers |= Qt::ControlModifier;
    if (shortCut & 0x8000)
        k.modifiers |= Qt::AltModifier;
    return k;
}

bool matchesShortCut(int shortCut, int key, Qt::KeyboardModifiers modifiers)
{
    // A short-cut of 0 means none and never matches.
    if (shortCut == 0)
        return false;
    const ShortCutKey k = shortCutKey(shortCut);
    const Qt::KeyboardModifiers relevant = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Keypad Enter is folded into Return so either key matches a Return short-cut.
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // Other modifiers, such as keypad or Meta, are masked out; Shift, Ctrl and Alt must match
    // exactly.
    return k.key == key && (modifiers & relevant) == k.modifiers;
}

TButtonParams::TButtonParams()
{
    // The drop-down arrow.
    QImage img(9, 5, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // Row y is filled from x = y to 8 - y, so row 0 has 9 pixels and row 4 has only x = 4: a
    // downward triangle.
    for (int y = 0; y < 5; ++y)
        for (int x = y; x < 9 - y; ++x)
            img.setPixel(x, y, qRgb(0, 0, 0));
    Glyph = QPixmap::fromImage(img);
}

void TStandardEditParams::setPeekValues(bool value)
{
    m_peekValues = value;
    // Switching it off leaves EditMask as it was.
    if (value)
        EditMask.clear();
}

// ---- TCustomVisio ----------------------------------------------------------------------------

TCustomVisio::TCustomVisio(GridSection &section, const GridPlugInClass &cls)
    : TSectionVisio(section, cls),
      m_titleAttr([g = Grid()] { return g->titleFont(); }),
      m_sectionAttr([g = Grid()] { return g->font(); })
{
    // Any change to the title or cell attributes repaints the visio.
    m_titleAttr.onChanged = [this] { Invalidate(); };
    m_sectionAttr.onChanged = [this] { Invalidate(); };
    // These base parameters hold until the most derived constructor calls initEditParams to
    // replace them with its own class's.
    m_editParams = std::make_unique<TEditParams>(*this);
}

TCustomVisio::~TCustomVisio() = default;

std::unique_ptr<TEditParams> TCustomVisio::CreateEditParams()
{
    return std::make_unique<TEditParams>(*this);
}

void TCustomVisio::setEditFormParams(int)
{
    // Each of these three setters always raises, whatever the value.
    RaiseGridPlugInError(QStringLiteral("Backward compatibility: Dont use EditFormParams property!"),
                         designerClassName(), QStringLiteral("SetEditFormParams"));
}

void TCustomVisio::setDropDownListParams(int)
{
    RaiseGridPlugInError(QStringLiteral("Backward compatibility: Dont use DropDownListParams property!"),
                         designerClassName(), QStringLiteral("SetDropDownListParams"));
}

void TCustomVisio::setSBParams(int)
{
    RaiseGridPlugInError(QStringLiteral("Backward compatibility: Dont use SBParams property!"),
                         designerClassName(), QStringLiteral("SetSBParams"));
}

void TCustomVisio::GetVisioData(int &imageIndex, QString &text, CellFont &)
{
    imageIndex = -1;
    text = QStringLiteral("-");
}

void TCustomVisio::GetPushedVisioData(int &imageIndex, QString &text, CellFont &font)
{
    // Runs the virtual GetVisioData, so a derived visio's content is kept and only the colour and
    // underline change.
    GetVisioData(imageIndex, text, font);
    font.color = QColor(0, 0, 0x80);
    font.font.setUnderline(true);
}

namespace {

Qt::Alignment alignmentOf(const TDrawAttr &attr)
{
    Qt::Alignment a;
    // The horizontal and vertical choices are OR-ed into one alignment for drawText.
    switch (attr.textAlignment()) {
    case TextAlignment::taLeftJustify: a = Qt::AlignLeft; break;
    case TextAlignment::taRightJustify: a = Qt::AlignRight; break;
    case TextAlignment::taCenter: a = Qt::AlignHCenter; break;
    }
    switch (attr.textLayout()) {
    case TextLayout::tlTop: a |= Qt::AlignTop; break;
    case TextLayout::tlCenter: a |= Qt::AlignVCenter; break;
    case TextLayout::tlBottom: a |= Qt::AlignBottom; break;
    }
    return a;
}

void addStyle(QFont &font, int style)
{
    // Styles are only added, never cleared, so a font that is already bold stays bold.
    if (style & FontBold)
        font.setBold(true);
    if (style & FontItalic)
        font.setItalic(true);
    if (style & FontUnderline)
        font.setUnderline(true);
    if (style & FontStrikeOut)
        font.setStrikeOut(true);
}

} // namespace

void TCustomVisio::PaintTitle(QPainter &canvas, const GridRect &rect)
{
    GridRect cell = rect;
    if (!CaptionBitmap.isNull()) {
        const GridRect at = placeImage(m_titleAttr.imageLayout(), cell, CaptionBitmap.size());
        // The source rectangle is cut to the placed size, so the bitmap is cropped, not scaled.
        canvas.drawPixmap(at.toQRect(), CaptionBitmap, QRect(QPoint(0, 0), at.toQRect().size()));
    }
    QFont font = m_titleAttr.font();
    QColor colour = canvas.pen().color();
    HostGrid &grid = *Grid();
    // The selected-title style applies only with a designer, while the grid has focus and its
    // current column is this section's column.
    if (grid.designer() && grid.currentCol() == sectionAt().column().index() && grid.hasFocus()) {
        const TStateStyles &styles = grid.designer()->StateStyles();
        addStyle(font, styles.selectedTitleStyle());
        if (styles.SelectedTitleColor().isValid())
            colour = styles.SelectedTitleColor();
    }
    // save and restore keep the font and pen from reaching the next section's painting.
    canvas.save();
    canvas.setFont(font);
    canvas.setPen(colour);
    canvas.drawText(cell.toQRect(), int(alignmentOf(m_titleAttr)) | Qt::TextWordWrap, Caption);
    canvas.restore();
}

void TCustomVisio::paintCell(QPainter &canvas, const GridRect &rect, bool pushed)
{
    HostGrid &grid = *Grid();
    int imageIndex = -1;
    QString text;
    CellFont font{m_sectionAttr.font(), canvas.pen().color()};
    // An unbound cell shows "?" (changeable through OnInvalidVisioData) with no image and no word
    // wrap, and skips the steps below.
    if (!IsFieldValid()) {
        text = QStringLiteral("?");
        if (OnInvalidVisioData)
            OnInvalidVisioData(*this, text, font);
        canvas.save();
        canvas.setFont(font.font);
        canvas.setPen(font.color);
        canvas.drawText(rect.toQRect(), int(alignmentOf(m_sectionAttr)), text);
        canvas.restore();
        return;
    }
    if (pushed)
        GetPushedVisioData(imageIndex, text, font);
    else
        GetVisioData(imageIndex, text, font);
    // OnGetFont runs only when text is drawn at all.
    if (DrawText && OnGetFont)
        OnGetFont(*this, font);
    if (m_currentCell && grid.designer()) {
        const TStateStyles &styles = grid.designer()->StateStyles();
        addStyle(font.font, styles.selectedSectStyle());
        if (styles.SelectedSectColor().isValid())
            font.color = styles.SelectedSectColor();
    }
    GridRect cell = rect;
    // An image index outside Images, or -1 from the base data, draws no image.
    if (DrawImages && Images && imageIndex >= 0 && imageIndex < Images->size()) {
        const QPixmap &image = Images->at(imageIndex);
        const GridRect at = placeImage(m_sectionAttr.imageLayout(), cell, image.size());
        canvas.drawPixmap(at.toQRect(), image, QRect(QPoint(0, 0), at.toQRect().size()));
    }
    if (DrawText) {
        canvas.save();
        canvas.setFont(font.font);
        canvas.setPen(font.color);
        canvas.drawText(cell.toQRect(), int(alignmentOf(m_sectionAttr)) | Qt::TextWordWrap, text);
        canvas.restore();
    }
}

void TCustomVisio::PaintSection(QPainter &canvas, const GridRect &rect, int firstRow, int lastRow)
{
    HostGrid &grid = *Grid();
    const int height = rect.height();
    for (int row = firstRow; row <= lastRow; ++row) {
        // Each row is shifted down by one rect height. Example: rect top 100, height 18, row
        // firstRow + 2 gets top 136.
        const GridRect cell{rect.left, rect.top + (row - firstRow) * height, rect.right,
                            rect.bottom + (row - firstRow) * height};
        grid.withDataRow(row, [&] {
            const bool current = row == grid.currentRow()
                                 && grid.currentCol() == sectionAt().column().index()
                                 && grid.currentSection() == sectionAt().index();
            // The flag is set only while the cell is painted inside withDataRow, so paintCell
            // applies the selected-cell style to the grid's current row, column and section alone.
            m_currentCell = current;
            paintCell(canvas, cell, row == m_pushedRow);
            m_currentCell = false;
        });
    }
}

int TCustomVisio::GetTitleHeight() const
{
    // Two pixels of padding; a taller caption bitmap sets the height.
    const int text = QFontMetrics(m_titleAttr.font()).height() + 2;
    return std::max(text, CaptionBitmap.isNull() ? 0 : CaptionBitmap.height());
}

int TCustomVisio::GetSectionHeight() const
{
    int h = QFontMetrics(m_sectionAttr.font()).height() + 2;
    // Only the first image's height counts, so all images are taken to be the same size.
    if (DrawImages && Images && !Images->isEmpty())
        h = std::max(h, Images->first().height());
    return h;
}

bool TCustomVisio::isActive() const
{
    // Not while editing, so no event restarts an activation in progress.
    return IsFieldValid() && !m_editing;
}

bool TCustomVisio::canEdit()
{
    if (IsReadOnly())
        return false;
    // The checks run in order: read-only, then the BeforeEdit veto, then the grid, which is asked
    // only when m_flagAskGrid is set.
    bool doEdit = true;
    if (BeforeEdit)
        BeforeEdit(*this, doEdit);
    if (!doEdit)
        return false;
    if (m_flagAskGrid && !Grid()->canEdit())
        return false;
    return true;
}

void TCustomVisio::Activate(int activationType, const QString &key)
{
    // The editing state is set before doActivate so events raised during it see the visio as busy.
    // It is reset on an exception or when doActivate reports that editing ended at once.
    m_editing = true;
    bool goesOn = false;
    try {
        goesOn = doActivate(activationType, key);
    } catch (...) {
        m_editing = false;
        throw;
    }
    if (!goesOn)
        m_editing = false;
}

bool TCustomVisio::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isActive() || !matchesShortCut(m_editParams->ActivateKey, key, modifiers))
        return false;
    // With PushRelease the press only marks the row pushed and remembers the key, without asking
    // canEdit. Activation waits for keyUp of that same key.
    if (activationFlags & ActivationPushRelease) {
        m_pushedRow = Grid()->currentRow();
        m_pushedKey = key;
        Invalidate();
        return true;
    }
    if ((activationFlags & ActivationKey) && canEdit()) {
        Activate(ActivatedByKey);
        return true;
    }
    return false;
}

bool TCustomVisio::keyUp(int key, Qt::KeyboardModifiers)
{
    // A mouse push keeps key 0, so no key release ends it.
    if (m_pushedRow < 0 || m_pushedKey != key)
        return false;
    m_pushedRow = -1;
    m_pushedKey = 0;
    Invalidate();
    // The release is taken (true) even when editing is refused.
    if (isActive() && canEdit())
        Activate(ActivatedByKeyRelease);
    return true;
}

bool TCustomVisio::keyPress(const QString &text)
{
    // Only a printable first character starts editing, and the typed text is handed to the
    // activation.
    if (!isActive() || !(activationFlags & ActivationChar) || text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (!canEdit())
        return false;
    Activate(ActivatedByChar, text);
    return true;
}

bool TCustomVisio::mouseDown(Qt::MouseButton button, bool doubleClick, bool onSelectedCell, int row)
{
    if (!isActive())
        return false;
    int type = -1;
    // Checked in order: right click, double click, plain left press with PushRelease, click on the
    // selected cell. With PushRelease set, a plain left click never reaches ClickSelected.
    if (button == Qt::RightButton && (activationFlags & ActivationRightClick))
        type = ActivatedByRightClick;
    else if (button == Qt::LeftButton && doubleClick && (activationFlags & ActivationDoubleClick))
        type = ActivatedByDoubleClick;
    else if (button == Qt::LeftButton && !doubleClick && (activationFlags & ActivationPushRelease)) {
        m_pushedRow = row;
        m_pushedKey = 0;
        Invalidate();
        return true;
    } else if (button == Qt::LeftButton && !doubleClick && onSelectedCell
               && (activationFlags & ActivationClickSelected))
        type = ActivatedByClickSelected;
    if (type < 0 || !canEdit())
        return false;
    Activate(type);
    return true;
}

bool TCustomVisio::mouseUp(bool insideCell)
{
    // Only a mouse push (key 0) ends here.
    if (m_pushedRow < 0 || m_pushedKey != 0)
        return false;
    m_pushedRow = -1;
    Invalidate();
    // Releasing outside the cell clears the push without activating.
    if (insideCell && isActive() && canEdit())
        Activate(ActivatedByMouseRelease);
    return true;
}

void TCustomVisio::FocusRequest(db::Field *&field)
{
    // Only the field this visio is bound to, with focus-request activation allowed and the visio
    // idle.
    if (!field || field != boundField() || !(activationFlags & ActivationFocusRequest) || !isActive())
        return;
    HostGrid &grid = *Grid();
    grid.selectColumn(sectionAt().column().index());
    // Activates only if selecting the column actually made this section current.
    if (grid.currentCol() == sectionAt().column().index() && grid.currentSection() == sectionAt().index()
        && canEdit()) {
        Activate(ActivatedByFocusRequest);
        // Clearing the pointer tells the caller the request was taken.
        field = nullptr;
    }
}

// ---- TFieldVisio -----------------------------------------------------------------------------

void TFieldVisio::setFieldName(const QString &name)
{
    // The same name does nothing, not even rebinding.
    if (name == m_fieldName)
        return;
    const QString old = m_fieldName;
    m_fieldName = name;
    FieldNameChanged(old);
}

void TFieldVisio::FieldNameChanged(const QString &oldName)
{
    bindField();
    // Only the first naming (old name empty) outside loading sets the caption and alignment. A
    // rename keeps what the user set.
    if (m_field && oldName.isEmpty() && !Grid()->isLoading()) {
        Caption = m_field->label();
        if (isNumericType(m_field->type()))
            SectionAttr().setTextAlignment(TextAlignment::taRightJustify);
        else
            SectionAttr().setTextAlignment(TextAlignment::taLeftJustify);
    }
    Invalidate();
}

void TFieldVisio::bindField()
{
    db::DataSet *ds = Grid()->dataSet();
    // No dataset or an empty name leaves the visio unbound.
    m_field = ds && !m_fieldName.isEmpty() ? ds->findField(m_fieldName) : nullptr;
}

bool TFieldVisio::IsReadOnly() const
{
    if (TCustomVisio::IsReadOnly())
        return true;
    // Unbound, read-only, calculated and lookup fields, or a dataset that refuses changes, all
    // block editing.
    return !m_field || m_field->isReadOnly() || m_field->isCalculated() || m_field->isLookup()
           || !m_field->dataSet().canModify();
}

void TFieldVisio::TakeOverFrom(TGridPlugIn &oldPlugIn)
{
    // Only the field name carries over from another field visio; any other plug-in passes nothing.
    if (auto *other = dynamic_cast<TFieldVisio *>(&oldPlugIn))
        setFieldName(other->FieldName());
}

} // namespace tarix::grid
