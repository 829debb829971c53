// TExDBGrid's keyboard and mouse: the keys that add, insert, delete and refresh records and
// tick check boxes, clicks and double clicks, the indicator's and the titles' presses, hot
// tracking, and the hints of cells, titles and the record-number thumb.
#include "components/grid/ex_db_grid_parts.h"

#include "platform/db/datasource.h"
#include "platform/dbctrl/field_link.h"
#include "platform/ui/user_interface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

#include <algorithm>

namespace tarix::grid {

// ---- hints --------------------------------------------------------------------------------------

QString TExDBGrid::recordHint() const
{
    db::DataSet *ds = activeDataSet();
    // With no dataset or an empty one, there is no hint.
    if (!ds || ds->isEmpty())
        return {};
    return recordHintText(ds->recordNumber(), GetRecordCount());
}

void TExDBGrid::showRecordHint()
{
    const QString text = recordHint();
    // The record hint is shown only while the left button is held, as during a drag of the scroll
    // thumb. Otherwise any shown hint is hidden.
    if (text.isEmpty() || !(QApplication::mouseButtons() & Qt::LeftButton)) {
        if (m_recordHint)
            m_recordHint->hide();
        return;
    }
    if (!m_recordHint) {
        // The label is made once, as a parentless tool-tip window with the tool-tip background,
        // and no more than 100 pixels wide.
        m_recordHint = new QLabel(nullptr, Qt::ToolTip);
        m_recordHint->setAutoFillBackground(true);
        QPalette p = m_recordHint->palette();
        p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
        m_recordHint->setPalette(p);
        m_recordHint->setMaximumWidth(100);
    }
    m_recordHint->setText(text);
    m_recordHint->adjustSize();
    const QSize cursor(16, 16);
    // The hint sits half a 16x16 cursor, 8 pixels each way, below and right of the pointer.
    m_recordHint->move(QCursor::pos() + QPoint(cursor.width() / 2, cursor.height() / 2));
    m_recordHint->show();
}

QString TExDBGrid::cellHint(int row, int column) const
{
    // Hints need eoCellHint or a hint field. With a hint field set, every column of a row shows
    // that field's text instead of its own.
    if (!hasExOption(eoCellHint) && m_hintField.isEmpty())
        return {};
    db::DataSet *ds = activeDataSet();
    if (!ds || row < 0 || column < 0 || column >= gridModel()->columnCount())
        return {};
    QString text;
    if (!m_hintField.isEmpty()) {
        const int pos = gridModel()->positionOfRow(row);
        db::Field *f = ds->findField(m_hintField);
        if (!f)
            return {};
        // A Memo field is read as a string, and any other field as its display text. The current
        // row is read directly. Other rows are read at their model position through withRowAt, and
        // a negative position leaves the text empty.
        auto read = [&] { text = f->type() == db::FieldType::Memo ? f->asString() : dbctrl::displayText(f); };
        if (row == currentRow())
            read();
        else if (pos >= 0)
            ds->withRowAt(pos, read);
    } else {
        text = gridModel()->rowTexts(row).value(column);
    }
    if (OnCellHint)
        OnCellHint(const_cast<TExDBGrid &>(*this), column, text);
    // The text, possibly rewritten by OnCellHint, becomes a hint only if it is too wide for the
    // column with a text margin on each side.
    const int width = fontMetrics().horizontalAdvance(text) + 2 * textMargin(this);
    return textNeedsHint(width, columnWidth(column)) ? text : QString();
}

QString TExDBGrid::titleHint(int column) const
{
    // Title hints follow the same eoCellHint switch and the same width test as cell hints.
    if (!hasExOption(eoCellHint) || column < 0 || column >= gridModel()->columnCount())
        return {};
    const QString caption = gridModel()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int width = horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 2 * textMargin(this);
    return textNeedsHint(width, columnWidth(column)) ? caption : QString();
}

// ---- records through the keyboard ---------------------------------------------------------------

bool TExDBGrid::isCheckBoxCell(int column) const
{
    // A column with no field is never a check-box cell.
    const db::Field *f = gridModel()->columnField(column);
    if (!f)
        return false;
    if (const TExDBColumn *c = this->column(column); c && c->InplaceEditor() == ieCheckbox)
        return true;
    return hasExOption(eoBooleanAsCheckBox) && f->type() == db::FieldType::Boolean;
}

void TExDBGrid::toggleCheckBoxCell(int column)
{
    db::Field *f = gridModel()->columnField(column);
    db::DataSet *ds = activeDataSet();
    // Only an editable grid's writable data fields can be toggled. The dataset is put into edit
    // mode first if needed.
    if (!f || !ds || !editable() || f->isReadOnly() || f->kind() != db::FieldKind::Data)
        return;
    const auto *box = dynamic_cast<const TExDBCheckboxColumn *>(this->column(column));
    dbctrl::runReported([&] {
        if (!ds->isEditing())
            ds->edit();
        // A TExDBCheckboxColumn switches the field's text between its own checked and unchecked
        // values. Any other column negates the boolean.
        if (box)
            f->setText(checkboxColumnToggle(box->ValueChecked(), box->ValueUnChecked(), f->text()));
        else
            f->setValue(!f->asBoolean());
    });
    viewport()->update();
}

void TExDBGrid::appendRecord()
{
    // A handler replaces the default append entirely.
    if (OnAppendRecord) {
        OnAppendRecord(*this);
        return;
    }
    db::DataSet *ds = activeDataSet();
    dbctrl::runReported([&] { ds->append(); });
}

void TExDBGrid::insertRecord()
{
    // A handler replaces the default insert entirely.
    if (OnInsertRecord) {
        OnInsertRecord(*this);
        return;
    }
    db::DataSet *ds = activeDataSet();
    dbctrl::runReported([&] { ds->insert(); });
}

void TExDBGrid::deleteRecords()
{
    // A handler replaces the default deletion, confirmation included.
    if (OnDeleteRecord) {
        OnDeleteRecord(*this);
        return;
    }
    db::DataSet *ds = activeDataSet();
    if (!ds || ds->isEmpty())
        return;
    const QList<db::Bookmark> rows = selectedRows();
    // The question is worded by the number of selected rows. It is asked only when
    // GridConfirmDelete is set.
    const QString question = deleteQuestion(int(rows.size()));
    if (m_options.testFlag(GridConfirmDelete) && !ui::current().askYesNo(question))
        return;
    dbctrl::runReported([&] {
        // With nothing selected, the current record is deleted. Otherwise the dataset moves to
        // each selected bookmark and deletes it, dropping that bookmark from the selection as it
        // goes.
        if (rows.isEmpty()) {
            ds->deleteRecord();
            return;
        }
        for (const db::Bookmark &b : rows) {
            ds->gotoBookmark(b);
            ds->deleteRecord();
            m_selected.removeAll(b);
        }
    });
    changedSelection();
}

// ---- mouse and keys -----------------------------------------------------------------------------

void TExDBGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    db::DataSet *ds = activeDataSet();
    if (!ds || !idx.isValid()) {
        DBGrid::mousePressEvent(event);
        return;
    }
    // In multi-select mode every press records the current record as the anchor, except while
    // inserting, when the new record cannot be used as one.
    if (m_multiSelect && ds->state() != db::DataSetState::Insert)
        m_anchor = ds->bookmark();
    // The built-in popup opens on a right press only when the context-menu policy is not custom or
    // actions, since those give the menu to the widget's owner.
    if (event->button() == Qt::RightButton && hasExOption(eoStandardPopup)
        && contextMenuPolicy() != Qt::CustomContextMenu && contextMenuPolicy() != Qt::ActionsContextMenu) {
        popupAt(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    DBGrid::mousePressEvent(event);
    // Selection follows the press only when the base class actually made the clicked row current.
    // A refused move leaves it elsewhere.
    if (event->button() == Qt::LeftButton && idx.row() == currentRow())
        selectOnPress(event->modifiers());
}

void TExDBGrid::mouseReleaseEvent(QMouseEvent *event)
{
    DBGrid::mouseReleaseEvent(event);
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid() || !activeDataSet())
        return;
    // The release is passed on as not coming from the indicator. The indicator's own release
    // passes true.
    releaseOnRow(event->button(), event->modifiers(), false);
    // The cell click: a check-box cell of the current row toggles.
    if (event->button() == Qt::LeftButton && idx.row() == currentRow() && isCheckBoxCell(idx.column())
        && !(event->modifiers() & Qt::ShiftModifier))
        toggleCheckBoxCell(idx.column());
}

std::optional<bool> TExDBGrid::indicatorEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        // Hovering the indicator makes that row's check box hot, shown as column -1, or clears the
        // hot cell off any row.
        const int row = m_indicator->logicalIndexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        setHotCell(row >= 0 ? HotCell{row, -1} : HotCell{});
        return false;
    }
    case QEvent::Leave:
        setHotCell({});
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        const int row = m_indicator->logicalIndexAt(me->position().toPoint());
        // On the row-resize cursor under eoRowSizing, the event is left to the header so it can
        // resize. A double click is treated as a press.
        if (row < 0 || (hasExOption(eoRowSizing) && m_indicator->cursor().shape() == Qt::SplitVCursor))
            return false;
        pressOnRow(row, me->button(), me->modifiers(), true);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        const int row = m_indicator->logicalIndexAt(me->position().toPoint());
        // Only a release on the current row completes a click, but a release on any row is
        // consumed.
        if (row >= 0 && row == currentRow())
            releaseOnRow(me->button(), me->modifiers(), true);
        return row >= 0;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> TExDBGrid::titlePress(QMouseEvent *me)
{
    const QPoint pos = me->position().toPoint();
    const int section = horizontalHeader()->logicalIndexAt(pos);
    // A press while the header shows its resize cursor is left to the header.
    const bool resizing = horizontalHeader()->cursor().shape() == Qt::SplitHCursor;
    if (section < 0 || resizing)
        return std::nullopt;
    // A press in the bottom 19 pixels, the filter strip, opens that column's filter box.
    if (hasExOption(eoShowFilterBar) && pos.y() >= horizontalHeader()->height() - 19) {
        showFilterBox(section);
        return true;
    }
    // With column resizing on, the right button presses a title as the left one does.
    const bool asLeft = me->button() == Qt::LeftButton
                        || (me->button() == Qt::RightButton && m_options.testFlag(GridColumnResize));
    if (!hasExOption(eoTitleButtons) || !asLeft)
        return std::nullopt;
    bool enabled = column(section) != nullptr;
    if (OnCheckButton)
        OnCheckButton(*this, section, gridModel()->columnField(section), enabled);
    if (!enabled)
        return true; // abandoned: the title stays up and is not clicked
    // The pressed section is remembered and repainted, so paintTitle draws its button sunken.
    // Returning no value lets the base filter see the press as well.
    m_titleHeader->pressed = section;
    horizontalHeader()->viewport()->update();
    return std::nullopt;
}

void TExDBGrid::titleRelease(QMouseEvent *me)
{
    // Any release ends the press. titleClicked is emitted only for a right-button release over the
    // same section.
    if (m_titleHeader->pressed < 0)
        return;
    const int pressed = m_titleHeader->pressed;
    m_titleHeader->pressed = -1;
    horizontalHeader()->viewport()->update();
    if (me->button() == Qt::RightButton && horizontalHeader()->logicalIndexAt(me->position().toPoint()) == pressed) {
        const TExDBColumn *c = column(pressed);
        emit titleClicked(pressed, c ? c->FieldName() : QString());
    }
}

// Leaving the box takes its text (unless every key already did) and hides it.
bool TExDBGrid::filterBoxLeft()
{
    // While the box's list is open, focus has moved to the list, so the box stays.
    if (m_filterBox->view() && m_filterBox->view()->isVisible())
        return false;
    if (!hasExOption(eoAnyKeyFilter))
        takeFilterText();
    m_filterColumn = -1;
    m_filterBox->clear();
    m_filterBox->hide();
    // Returning false lets the focus-out still reach the box.
    return false;
}

std::optional<bool> TExDBGrid::cornerEvent(QWidget *corner, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        // The corner button is painted entirely here, and any press on it opens the grid's popup
        // instead of reaching the button.
        paintCorner(corner);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        popupAt(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    return std::nullopt;
}

bool TExDBGrid::showTitleHint(QHelpEvent *he)
{
    const QString hint = titleHint(horizontalHeader()->logicalIndexAt(he->pos()));
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(he->globalPos(), hint, horizontalHeader()->viewport());
    // The header's own tool-tip handling is always bypassed, even when no hint is shown.
    return true;
}

bool TExDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const QWidget *titles = horizontalHeader()->viewport();
    std::optional<bool> handled;
    // An optional with no value means the event was not handled here, so the base filter decides.
    // A value is returned as the filter's answer. A title release always falls through to the base
    // filter.
    if (watched == m_indicator->viewport())
        handled = indicatorEvent(event);
    else if (watched == titles && type == QEvent::MouseButtonPress)
        handled = titlePress(static_cast<QMouseEvent *>(event));
    else if (watched == titles && type == QEvent::MouseButtonRelease)
        titleRelease(static_cast<QMouseEvent *>(event));
    else if (watched == m_filterBox && type == QEvent::FocusOut)
        handled = filterBoxLeft();
    else if (qobject_cast<QAbstractButton *>(watched) && watched->parent() == this)
        handled = cornerEvent(static_cast<QWidget *>(watched), event);
    else if (watched == titles && type == QEvent::ToolTip)
        handled = showTitleHint(static_cast<QHelpEvent *>(event));
    return handled ? *handled : DBGrid::eventFilter(watched, event);
}

bool TExDBGrid::viewportEvent(QEvent *event)
{
    // Leaving the viewport clears the hot cell.
    if (event->type() == QEvent::Leave)
        setHotCell({});
    if (event->type() == QEvent::ToolTip) {
        auto *he = static_cast<QHelpEvent *>(event);
        const QModelIndex idx = indexAt(he->pos());
        const QString hint = idx.isValid() ? cellHint(idx.row(), idx.column()) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), hint, viewport(), visualRect(idx).adjusted(-1, -1, 1, 1));
        return true;
    }
    return DBGrid::viewportEvent(event);
}

// Enter as Tab (a new record past the last column), Down past the last record, Insert,
// Ctrl+Delete.
bool TExDBGrid::editingKey(int key, Qt::KeyboardModifiers mods, int column, bool atEnd)
{
    const int columns = gridModel()->columnCount();
    const bool mayInsert = !hasExOption(eoDisableInsert) && editable();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && hasExOption(eoENTERlikeTAB) && columns > 0) {
        int next = column + 1;
        if (next >= columns) {
            if (mayInsert)
                appendRecord();
            // Past the last column, a record is appended when allowed, and the cursor goes to the
            // first column after the fixed ones. With 5 columns and 1 fixed, Enter in column 4
            // moves to column 1.
            next = std::min(m_fixedCols, columns - 1);
        }
        if (currentRow() >= 0)
            moveToCell(currentRow(), next);
        return true;
    }
    // atEnd holds when the record number reaches the record count. Down there appends unless
    // insertion is barred. The key is consumed either way, so nothing else happens.
    if (key == Qt::Key_Down && atEnd && !(mods & Qt::ShiftModifier)) {
        if (mayInsert)
            appendRecord();
        return true;
    }
    if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        if (mayInsert)
            insertRecord();
        return true;
    }
    // Ctrl+Delete is consumed even when deletion is not allowed.
    if (key == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        if (!hasExOption(eoDisableDelete) && !isReadOnly() && m_options.testFlag(GridEditing))
            deleteRecords();
        return true;
    }
    return false;
}

// Space (a check box cell, or the row's check box), Ctrl+F, F5.
bool TExDBGrid::actionKey(int key, Qt::KeyboardModifiers mods, int column)
{
    if (key == Qt::Key_Space && mods == Qt::NoModifier) {
        if (isCheckBoxCell(column))
            toggleCheckBoxCell(column);
        else if (hasExOption(eoCheckBoxSelect))
            // The row's check box, as a click in the indicator.
            toggleCheckBoxSelection();
        return true;
    }
    // Without OnSearchData, Ctrl+F is not taken and falls through to the base class.
    if (key == Qt::Key_F && mods == Qt::ControlModifier && OnSearchData) {
        dbctrl::runReported([&] { OnSearchData(*this); });
        return true;
    }
    // F5 runs OnRefreshData in place of RefreshData when one is set.
    if (key == Qt::Key_F5 && mods == Qt::NoModifier) {
        if (OnRefreshData)
            OnRefreshData(*this);
        else
            dbctrl::runReported([&] { RefreshData(); });
        return true;
    }
    return false;
}

void TExDBGrid::moveWithSelection(QKeyEvent *event, db::DataSet &ds, int key, Qt::KeyboardModifiers mods)
{
    // before and after are zero-based record positions, taken either side of the base class's
    // move.
    const int before = ds.recordNumber() - 1;
    const bool extend = (mods & Qt::ShiftModifier) && (key == Qt::Key_Up || key == Qt::Key_Down);
    // The first Shift+Up or Shift+Down fixes the anchor at the starting record and selects it.
    // Later shifted moves keep that anchor, and any other move drops it.
    if (extend && m_keyAnchorPosition < 0) {
        m_keyAnchorPosition = before;
        setCurrentRowSelected(true);
    } else if (!extend) {
        m_keyAnchorPosition = -1;
    }
    DBGrid::keyPressEvent(event);
    const int after = ds.recordNumber() - 1;
    if (extend)
        moveKeyboardSelection(before, after);
    else if (after != before && !hasExOption(eoKeepSelection)) {
        m_selected.clear();
        changedSelection();
    }
}

void TExDBGrid::keyPressEvent(QKeyEvent *event)
{
    db::DataSet *ds = activeDataSet();
    // While the dataset is editing or a cell editor is open, every key goes to the base class, so
    // Enter, Insert, Space and the rest keep their ordinary meaning.
    if (!ds || ds->isEditing() || isEditingCell()) {
        DBGrid::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    // The keypad flag is removed, so keypad keys match the checks that require no modifiers.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const int column = currentIndex().column();
    const bool atEnd = ds->recordNumber() >= ds->recordCount();
    if (editingKey(key, mods, column, atEnd) || actionKey(key, mods, column)) {
        event->accept();
        return;
    }
    // Ctrl+Home and Ctrl+End count as record moves. Plain Home and End only move within the row.
    const bool moving = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
                        || ((key == Qt::Key_Home || key == Qt::Key_End) && (mods & Qt::ControlModifier));
    if (m_multiSelect && moving)
        moveWithSelection(event, *ds, key, mods);
    else
        DBGrid::keyPressEvent(event);
}

bool TExDBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A grouping row has no cells to edit.
    if (index.isValid() && groupingOfRow(index.row()))
        return false;
    return DBGrid::edit(index, trigger, event);
}

void TExDBGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (hasExOption(eoHotTrack) && idx.isValid() && activeDataSet()) {
        // The row under the mouse becomes current, by the move every other one takes; a
        // refused move (reported once) is not tried again until the mouse reaches another row.
        if (idx.row() != m_hotTrackRefused)
            m_hotTrackRefused = -1;
        if (m_hotTrackRefused < 0 && idx.row() != currentRow() && !moveToRow(idx.row()))
            m_hotTrackRefused = idx.row();
    }
    setHotCell(idx.isValid() ? HotCell{idx.row(), idx.column()} : HotCell{});
    DBGrid::mouseMoveEvent(event);
}

void TExDBGrid::setHotCell(HotCell cell)
{
    // Only the themed parts have a hot look; grouping rows span their cells.
    if (!themesActive() || !m_groupings.isEmpty())
        cell = {};
    // Setting the same cell again repaints nothing. Otherwise both the old and the new cell are
    // repainted.
    if (cell == m_hot)
        return;
    const HotCell previous = m_hot;
    m_hot = cell;
    updateCell(previous);
    updateCell(cell);
}

void TExDBGrid::updateCell(HotCell cell)
{
    // A row outside the model, such as a negative one, repaints nothing. Column -1 repaints that
    // row's strip of the indicator.
    if (cell.row < 0 || cell.row >= gridModel()->rowCount())
        return;
    if (cell.column < 0) {
        m_indicator->viewport()->update(QRect(0, m_indicator->sectionViewportPosition(cell.row),
                                              m_indicator->viewport()->width(), m_indicator->sectionSize(cell.row)));
        return;
    }
    viewport()->update(visualRect(gridModel()->index(cell.row, cell.column)));
}

// The result is -1 when no title is pressed, as titleRelease leaves it.
int TExDBGrid::pressedTitleColumn() const { return m_titleHeader->pressed; }

void TExDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && activeDataSet()) {
        // onDoubleClick replaces all other double-click handling.
        if (onDoubleClick) {
            onDoubleClick(*this);
            event->accept();
            return;
        }
        // Under eoBLOBEditor, a double click on a cell opens the Blob editor. If editBlob reports
        // it did not handle the click, the base class gets it.
        if (hasExOption(eoBLOBEditor) && indexAt(event->position().toPoint()).isValid()) {
            bool handled = false;
            dbctrl::runReported([&] { handled = editBlob(); });
            if (handled) {
                event->accept();
                return;
            }
        }
    }
    DBGrid::mouseDoubleClickEvent(event);
}

} // namespace tarix::grid
