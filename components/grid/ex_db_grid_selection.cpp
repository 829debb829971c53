// TExDBGrid's row selection: the ticked rows as bookmarks, check-box selection, Ctrl and
// Shift with the mouse and Shift with the keys, and the pop-up menu's select and unselect.
#include "components/grid/ex_db_grid_parts.h"

#include "platform/db/datasource.h"

#include <cstdlib>

namespace tarix::grid {

// ---- selection ---------------------------------------------------------------------------------

QList<db::Bookmark> TExDBGrid::selectedRows() const
{
    db::DataSet *ds = activeDataSet();
    if (!ds) {
        db::DataSource *src = dataSource();
        ds = src && src->dataSet() && src->dataSet()->isActive() ? src->dataSet() : nullptr;
    }
    return ds ? ds->sortBookmarks(m_selected) : QList<db::Bookmark>{};
}

bool TExDBGrid::currentRowSelected() const
{
    db::DataSet *ds = activeDataSet();
    return ds && m_selected.contains(ds->bookmark());
}

void TExDBGrid::setCurrentRowSelected(bool selected)
{
    db::DataSet *ds = activeDataSet();
    if (!ds || ds->state() == db::DataSetState::Insert)
        return;
    const db::Bookmark b = ds->bookmark();
    if (!b.isValid())
        return;
    if (selected && !m_selected.contains(b))
        m_selected << b;
    else if (!selected)
        m_selected.removeAll(b);
    viewport()->update();
    m_indicator->viewport()->update();
}

void TExDBGrid::clearSelectedRows()
{
    m_selected.clear();
    viewport()->update();
    m_indicator->viewport()->update();
}

void TExDBGrid::changedSelection()
{
    viewport()->update();
    m_indicator->viewport()->update();
    if (OnChangeSelection)
        OnChangeSelection(*this);
}

void TExDBGrid::toggleCheckBoxSelection()
{
    if (!activeDataSet())
        return;
    if (!m_multiSelect) {
        // At most one ticked row: a tick elsewhere clears this one.
        const bool was = currentRowSelected();
        m_selected.clear();
        if (was)
            setCurrentRowSelected(true);
    }
    setCurrentRowSelected(!currentRowSelected());
    changedSelection();
}

bool TExDBGrid::isCellHighlighted(int row) const
{
    return (m_multiSelect || hasExOption(eoCheckBoxSelect)) && isRowSelected(rowBookmark(row));
}

void TExDBGrid::selectRange(const db::Bookmark &from, const db::Bookmark &to)
{
    db::DataSet *ds = activeDataSet();
    if (!ds || !ds->bookmarkValid(from) || !ds->bookmarkValid(to))
        return;
    // Read the rows' identities in the dataset's order without moving it: no scroll events,
    // and the current record stays.
    const int n = ds->recordCount();
    bool inside = false;
    for (int pos = 0; pos < n; ++pos) {
        qint64 id = -1;
        ds->withRowAt(pos, [&] { id = ds->currentRecord().id; });
        const bool end = id == from.id || id == to.id;
        if (end || inside) {
            if (!m_selected.contains(db::Bookmark{id}))
                m_selected << db::Bookmark{id};
        }
        if (end && (inside || from == to))
            break;
        if (end)
            inside = true;
    }
}

void TExDBGrid::moveKeyboardSelection(int fromPos, int toPos)
{
    db::DataSet *ds = activeDataSet();
    if (!ds || fromPos == toPos)
        return;
    // Stepping back towards where the Shift move began unticks the row left.
    if (std::abs(toPos - m_keyAnchorPosition) < std::abs(fromPos - m_keyAnchorPosition)) {
        ds->withRowAt(fromPos, [&] { m_selected.removeAll(db::Bookmark{ds->currentRecord().id}); });
    } else {
        setCurrentRowSelected(true);
    }
    changedSelection();
}

// ---- selection by the mouse ---------------------------------------------------------------------

void TExDBGrid::pressOnRow(int row, Qt::MouseButton button, Qt::KeyboardModifiers mods, bool inIndicator)
{
    db::DataSet *ds = activeDataSet();
    if (!ds)
        return;
    if (m_multiSelect && ds->state() != db::DataSetState::Insert)
        m_anchor = ds->bookmark();
    if (!moveToRow(row) || button != Qt::LeftButton)
        return;
    // In the indicator of a check-box grid the click is the box's alone (on release).
    if (!(inIndicator && hasExOption(eoCheckBoxSelect)))
        selectOnPress(mods);
}

void TExDBGrid::selectOnPress(Qt::KeyboardModifiers mods)
{
    if (!m_multiSelect)
        return;
    if (mods & Qt::ControlModifier) {
        setCurrentRowSelected(!currentRowSelected());
    } else {
        if (!hasExOption(eoKeepSelection))
            m_selected.clear();
        setCurrentRowSelected(true);
    }
    changedSelection();
}

void TExDBGrid::releaseOnRow(Qt::MouseButton button, Qt::KeyboardModifiers mods, bool inIndicator)
{
    db::DataSet *ds = activeDataSet();
    if (!ds)
        return;
    if (m_multiSelect && (mods & Qt::ShiftModifier) && m_anchor.isValid()) {
        ds->disableControls();
        try {
            selectRange(m_anchor, ds->bookmark());
        } catch (...) {
            ds->enableControls();
            throw;
        }
        ds->enableControls();
        changedSelection();
        // A Shift click on a check box takes the range; it does not toggle its own row off.
        return;
    }
    if (inIndicator && button == Qt::LeftButton && hasExOption(eoCheckBoxSelect))
        toggleCheckBoxSelection();
}

// ---- selection from the pop-up menu -------------------------------------------------------------

void TExDBGrid::selectRecord()
{
    if (!m_multiSelect || !activeDataSet())
        return;
    setCurrentRowSelected(true);
    changedSelection();
}

void TExDBGrid::deselectRecord()
{
    if (!m_multiSelect || !activeDataSet())
        return;
    setCurrentRowSelected(false);
    changedSelection();
}

void TExDBGrid::selectAllRecords()
{
    db::DataSet *ds = activeDataSet();
    if (!m_multiSelect || !ds)
        return;
    if (!ds->isEmpty()) {
        // Every row by its identity, read without moving the dataset: the current record
        // stays where it was.
        ds->disableControls();
        try {
            const int n = ds->recordCount();
            for (int pos = 0; pos < n; ++pos) {
                qint64 id = -1;
                ds->withRowAt(pos, [&] { id = ds->currentRecord().id; });
                if (!m_selected.contains(db::Bookmark{id}))
                    m_selected << db::Bookmark{id};
            }
        } catch (...) {
            ds->enableControls();
            changedSelection();
            throw;
        }
        ds->enableControls();
    }
    changedSelection();
}

void TExDBGrid::deselectAllRecords()
{
    if (!m_multiSelect || !activeDataSet())
        return;
    clearSelectedRows();
    changedSelection();
}

} // namespace tarix::grid
