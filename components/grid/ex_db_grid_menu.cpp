// TExDBGrid's standard pop-up menu, the filter bar in its titles and the modal editor of
// memo, BLOB and long text fields.
#include "components/grid/ex_db_grid_parts.h"

#include "components/grid/ex_blob_editor.h"
#include "components/grid/grid_layout.h"
#include "platform/db/datasource.h"
#include "platform/dbctrl/field_link.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

namespace tarix::grid {

// ---- pop-up menu -----------------------------------------------------------------------------------

void TExDBGrid::buildPopupMenu()
{
    // Items are built in enum order, and the items from PopupSelect to PopupDeselectAll go into
    // the submenu made at PopupSelection. That submenu only exists if PopupSelection comes before
    // PopupSelect in the enum.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("ExDBGridPopup"));
    QMenu *sub = nullptr;
    for (int i = 0; i < kPopupItemCount; ++i) {
        const auto item = PopupItem(i);
        QMenu *into = i >= PopupSelect && i <= PopupDeselectAll ? sub : m_popup;
        QAction *a = nullptr;
        if (item == PopupSelection) {
            sub = m_popup->addMenu(popupCaption(item));
            a = sub->menuAction();
        } else if (popupCaption(item) == QStringLiteral("-")) {
            a = into->addSeparator();
        } else {
            a = into->addAction(popupCaption(item));
            // The item is captured by value, so each action runs its own item when triggered.
            connect(a, &QAction::triggered, this, [this, item] { runPopupItem(item); });
        }
        // Each slot is indexed by the item's enum value; the shortcuts below and preparePopupMenu
        // look actions up by that value.
        m_popupItems[i] = a;
    }
    m_popupItems[PopupSearch]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_popupItems[PopupRefresh]->setShortcut(QKeySequence(Qt::Key_F5));
    // Visibility and enabled state are worked out again every time the menu is about to open, so
    // they follow the dataset's current state.
    connect(m_popup, &QMenu::aboutToShow, this, &TExDBGrid::preparePopupMenu);
}

void TExDBGrid::preparePopupMenu()
{
    db::DataSource *src = dataSource();
    db::DataSet *ds = src ? src->dataSet() : nullptr;
    PopupMenuInput in;
    in.hasDataSet = ds != nullptr;
    in.active = ds && ds->isActive();
    in.browsing = ds && ds->state() == db::DataSetState::Browse;
    in.canModify = ds && ds->canModify();
    in.readOnly = isReadOnly();
    in.exOptions = m_exOptions;
    in.multiSelect = m_multiSelect;
    in.onPrint = bool(OnPrintData);
    // Only whether each handler is assigned is passed on, not the handler itself, so
    // popupMenuState can decide on it.
    in.onExport = bool(OnExportData);
    in.onFilter = bool(OnFilterData);
    in.onSearch = bool(OnSearchData);
    in.onSetup = bool(OnSetupGrid);
    // The returned state is indexed by item in the same order as m_popupItems.
    const auto state = popupMenuState(in);
    for (int i = 0; i < kPopupItemCount; ++i) {
        m_popupItems[i]->setVisible(state[size_t(i)].visible);
        m_popupItems[i]->setEnabled(state[size_t(i)].enabled);
    }
}

void TExDBGrid::popupAt(const QPoint &globalPos)
{
    // Without eoStandardPopup no menu appears at all.
    if (!hasExOption(eoStandardPopup))
        return;
    preparePopupMenu();
    m_popup->popup(globalPos);
}

void TExDBGrid::runPopupItem(PopupItem item)
{
    db::DataSource *src = dataSource();
    db::DataSet *ds = src ? src->dataSet() : nullptr;
    // An unset handler makes its item do nothing; a set one runs inside dbctrl::runReported.
    auto call = [this](const std::function<void(TExDBGrid &)> &handler) {
        if (handler)
            dbctrl::runReported([&] { handler(*this); });
    };
    switch (item) {
    case PopupAdd: appendRecord(); break;
    case PopupInsert: insertRecord(); break;
    case PopupEdit:
        // An assigned OnEditRecord replaces the dataset's own edit. With neither a handler nor a
        // dataset, nothing happens; Post and Cancel below follow the same rule.
        if (OnEditRecord)
            call(OnEditRecord);
        else if (ds)
            dbctrl::runReported([&] { ds->edit(); });
        break;
    case PopupDelete: deleteRecords(); break;
    case PopupPrint: call(OnPrintData); break;
    case PopupExport: call(OnExportData); break;
    case PopupFilter: call(OnFilterData); break;
    case PopupSearch: call(OnSearchData); break;
    case PopupPost:
        if (OnPostData)
            call(OnPostData);
        else if (ds)
            dbctrl::runReported([&] { ds->post(); });
        break;
    case PopupCancel:
        if (OnCancelData)
            call(OnCancelData);
        else if (ds)
            dbctrl::runReported([&] { ds->cancel(); });
        break;
    case PopupRefresh:
        if (OnRefreshData)
            call(OnRefreshData);
        else
            dbctrl::runReported([&] { RefreshData(); });
        break;
    case PopupSelect: selectRecord(); break;
    case PopupSelectAll: dbctrl::runReported([&] { selectAllRecords(); }); break;
    case PopupDeselect: deselectRecord(); break;
    case PopupDeselectAll: deselectAllRecords(); break;
    case PopupSaveLayout: dbctrl::runReported([&] { SaveLayout(); }); break;
    case PopupRestoreLayout: dbctrl::runReported([&] { restoreLayout(); }); break;
    case PopupSetup: call(OnSetupGrid); break;
    default: break;
    }
}

// Saving and restoring use the same key and section, so restoreLayout reads what SaveLayout wrote.
void TExDBGrid::SaveLayout() { grid::SaveLayout(*this, m_registryKey, m_registrySection); }

void TExDBGrid::restoreLayout() { grid::LoadLayout(*this, m_registryKey, m_registrySection); }

// ---- filter bar ------------------------------------------------------------------------------------

void TExDBGrid::showFilterBox(int index)
{
    TExDBColumn *c = column(index);
    // An index with no column opens no box and leaves m_filterColumn unchanged.
    if (!c)
        return;
    m_filterColumn = index;
    QHeaderView *header = horizontalHeader();
    // The header's offset is added so the box sits over the column in grid coordinates, even when
    // the header is scrolled sideways.
    const int x = header->geometry().left() + header->sectionViewportPosition(index);
    // The 19-pixel box covers the bottom of the header; for example, a header at top 0 with height
    // 40 gives y = 21.
    const int y = header->geometry().top() + header->height() - 19;
    // Signals are blocked so that clearing and refilling the box fires none of its change signals.
    m_filterBox->blockSignals(true);
    m_filterBox->clear();
    const QStringList list = c->FilterList();
    int width = columnWidth(index);
    if (!list.isEmpty()) {
        QStringList sorted = list;
        sorted.sort();
        m_filterBox->addItems(sorted);
        // If the current value is not in the list, indexOf gives -1 and no item is chosen; the
        // edit text is set on the next step either way.
        m_filterBox->setCurrentIndex(int(sorted.indexOf(c->FilterValue())));
        // The box is made 3 pixels wider than the column whenever it has a drop-down list.
        width += 3;
    }
    m_filterBox->setEditText(c->FilterValue());
    m_filterBox->blockSignals(false);
    m_filterBox->setGeometry(x, y, width, 19);
    m_filterBox->show();
    m_filterBox->raise();
    m_filterBox->setFocus();
}

void TExDBGrid::takeFilterText()
{
    TExDBColumn *c = column(m_filterColumn);
    if (!c)
        return;
    const QString text = m_filterBox->currentText();
    // Text equal to the stored value neither changes the column nor filters again.
    if (text == c->FilterValue())
        return;
    c->setFilterValue(text);
    dbctrl::runReported([&] { applyFilter(); });
}

bool TExDBGrid::recordPassesFilter(db::DataSet &dataSet) const
{
    // A record passes only if every column with a non-empty filter accepts its display text.
    // Columns whose field is missing from the dataset are skipped.
    for (const auto &c : m_columns) {
        if (c->FilterValue().isEmpty())
            continue;
        const db::Field *f = dataSet.findField(c->FieldName());
        if (!f)
            continue;
        if (!filterAccepts(c->FilterValue(), dbctrl::displayText(f), db::isNumericType(f->type())))
            return false;
    }
    return true;
}

void TExDBGrid::applyFilter()
{
    db::DataSet *ds = activeDataSet();
    // Without auto-apply or an active dataset, only the header is repainted and OnFilterChanged is
    // called.
    if (hasExOption(eoFilterAutoApply) && ds) {
        // The scroll position is kept across refiltering and restored afterwards.
        const int top = verticalScrollBar()->value();
        if (m_filteredDataSet != ds) {
            dropFilterCallback();
            // This records whether the dataset was unfiltered before the grid took it over, so
            // dropFilterCallback turns filtering off only in that case.
            m_filterSwitchedOn = !ds->isFiltered();
        }
        m_filteredDataSet = ds;
        // The test stays harmless should the dataset outlive the grid or leave its source.
        QPointer<TExDBGrid> self(this);
        // Filtering is turned off and on again around installing the callback.
        ds->setFiltered(false);
        ds->setFilterCallback([self](db::DataSet &d) {
            // Once the grid is gone, or the dataset is no longer its source's, every record is
            // accepted.
            if (!self || !self->dataSource() || self->dataSource()->dataSet() != &d)
                return true;
            return self->recordPassesFilter(d);
        });
        ds->setFiltered(true);
        verticalScrollBar()->setValue(top);
    }
    horizontalHeader()->viewport()->update();
    if (OnFilterChanged)
        OnFilterChanged(*this);
}

void TExDBGrid::dropFilterCallback()
{
    db::DataSource *src = dataSource();
    db::DataSet *ds = src ? src->dataSet() : nullptr;
    // The dataset is changed only while it is still the source's dataset; the grid's state is
    // reset either way.
    if (m_filteredDataSet && ds == m_filteredDataSet) {
        // The dataset's own filter text stays; only what the grid added goes.
        if (m_filterSwitchedOn)
            ds->setFiltered(false);
        ds->setFilterCallback(nullptr);
    }
    m_filteredDataSet = nullptr;
    m_filterSwitchedOn = false;
}

// ---- BLOB editor ------------------------------------------------------------------------------------

bool TExDBGrid::editBlob()
{
    db::DataSet *ds = activeDataSet();
    const int index = currentIndex().column();
    db::Field *f = gridModel()->columnField(index);
    const TExDBColumn *c = column(index);
    // False means no editor was offered. True is returned even when the user cancels or changes
    // nothing.
    if (!ds || !offersBlobEditor(f))
        return false;
    // Writing needs the grid, the column and the field all writable, a Data-kind field and a
    // dataset that can be modified.
    const bool canWrite = !isReadOnly() && !(c && c->ReadOnly()) && !f->isReadOnly()
                          && f->kind() == db::FieldKind::Data && ds->canModify();
    // One shared editor instance serves every grid.
    TExBlobEditor &editor = TExBlobEditor::instance();
    // Only Blob fields open as pictures; memo and text fields open as text in the column's font,
    // or the grid's font when there is no column.
    const bool picture = f->type() == db::FieldType::Blob;
    if (picture)
        editor.editPicture(f->name(), f->asBytes(), canWrite);
    else
        editor.editText(f->name(), f->asString(), c ? c->Font().font : font(), canWrite);
    // A cancelled or read-only edit writes nothing.
    if (editor.exec() != QDialog::Accepted || !canWrite)
        return true;
    const bool changed = picture ? editor.pictureChanged() : editor.text() != f->asString();
    if (!changed)
        return true;
    dbctrl::runReported([&] {
        // An edit already in progress is kept; edit() is called only when the dataset is not yet
        // editing.
        if (!ds->isEditing())
            ds->edit();
        if (picture)
            f->setValue(editor.pictureBytes().isEmpty() ? QVariant() : QVariant(editor.pictureBytes()));
        else
            f->setValue(editor.text());
    });
    return true;
}

} // namespace tarix::grid
