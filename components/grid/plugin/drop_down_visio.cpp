// TDropDownVisio: the edit form's list of choices under the cell, narrowed and completed by
// what the clerk types.
#include "components/grid/plugin/custom_visio.h"

#include <QFontMetrics>
#include <QKeyEvent>

namespace tarix::grid {

// ---- TDropDownVisio --------------------------------------------------------------------------

TDropDownVisio::~TDropDownVisio()
{
    // The drop-down list is created lazily in prepareList and belongs to the visio, not to the
    // grid widget it is parented to.
    delete m_list.data();
}

int TDropDownVisio::SelectedItem() const
{
    if (!isEditing())
        RaiseGridPlugInError(QStringLiteral("Unable to read \"SelectedItem\" value. Visio not in edit mode"),
                             designerClassName(), QStringLiteral("GetSelectedItem"));
    return m_selectedItem;
}

void TDropDownVisio::setSelectedItem(int index)
{
    if (!isEditing())
        RaiseGridPlugInError(QStringLiteral("Unable to set \"SelectedItem\" value. Visio not in edit mode"),
                             designerClassName(), QStringLiteral("SetSelectedItem"));
    // The index is kept even when it is out of range; the list's selection follows only for a
    // valid row.
    m_selectedItem = index;
    if (m_list && index >= 0 && index < m_list->listBox().RowCount())
        m_list->listBox().selectRow(index);
}

bool TDropDownVisio::listShown() const
{
    return m_list && m_list->isVisible();
}

void TDropDownVisio::prepareForm()
{
    TEditFormSBVisio::prepareForm();
    // Each activation starts with no selection and no filter, so a previous edit does not narrow
    // the new list.
    m_selectedItem = -1;
    m_filterText.clear();
    prepareList();
    editForm()->maskEdit().OnAcceptValue = [this](TMaskEditPlus &, QString &text, const QString &prev,
                                                  int &selStart, int &selEnd, bool &accept) {
        acceptValue(text, prev, selStart, selEnd, accept);
    };
}

void TDropDownVisio::prepareList()
{
    // The list is built once and then reconfigured on every activation.
    if (!m_list)
        m_list = new TVTFDropDown(Grid()->widget(), *this);
    if (pickListValuesOnly())
        editForm()->maskEdit().setReadOnly(false);
    TListBoxPlus &list = m_list->listBox();
    list.setFont(SectionAttr().font());
    ListInfo info;
    GetListInfo(info);
    // Images show only when the item source asks for them and an image list is assigned.
    const bool images = info.images && Images;
    list.setImages(images ? *Images : QList<QPixmap>());
    const QFontMetrics fm(SectionAttr().font());
    int width = 0;
    if (images) {
        list.setColCount(2);
        // The image column is 16 pixels with an empty image list, otherwise the first image's
        // width plus 4. The text column has room for widthChars average characters: 20 characters
        // at 7 pixels give 144.
        const int iw = Images->isEmpty() ? 16 : Images->first().width() + 4;
        list.setColWidth(0, iw);
        list.setColWidth(1, fm.averageCharWidth() * info.widthChars + 4);
        width = iw + list.colWidth(1);
    } else {
        list.setColCount(1);
        list.setColWidth(0, fm.averageCharWidth() * info.widthChars + 4);
        width = list.colWidth(0);
    }
    // This invalidates the one-row cache below, so rows from a previous activation are not served
    // stale.
    m_lastAsked = -1;
    list.OnGetColumnType = [images](TListBoxPlus &, int col, ColumnType &type) {
        type = images && col == 0 ? ColumnType::Image : ColumnType::Text;
    };
    // The image and text callbacks ask for the same row in turn; caching the last row makes
    // GetItem run once per row, not twice.
    auto ask = [this](int row) {
        if (row != m_lastAsked) {
            m_lastAsked = row;
            GetItem(row, m_lastImage, m_lastText);
        }
    };
    list.OnGetImageIndex = [ask, this](TListBoxPlus &, int, int row, int &imageIndex) {
        ask(row);
        imageIndex = m_lastImage;
    };
    list.OnGetText = [ask, this](TListBoxPlus &, int, int row, QString &text, QFont &, Qt::Alignment &) {
        ask(row);
        text = m_lastText;
    };
    list.OnSelectRow = [this](TListBoxPlus &, int row) { m_selectedItem = row; };
    list.OnFilterRow = [ask, this](TListBoxPlus &, int row, bool &inList) {
        if (!dropDownParams().DropDownList.Filter || m_filterText.isEmpty())
            return;
        ask(row);
        // This is a case-insensitive prefix match: filter "ber" keeps "Berlin".
        inList = m_lastText.toUpper().startsWith(m_filterText.toUpper());
    };
    list.setRowCount(GetItemCount());
    const int rows = dropDownParams().DropDownList.VisibleRows;
    // The extra 20 pixels of width and 4 of height go around the columns and the VisibleRows rows.
    m_list->resize(width + 20, list.rowHeight() * rows + 4);
}

void TDropDownVisio::showList(bool show)
{
    if (!m_list)
        return;
    if (show) {
        m_list->placeUnderCell(dropDownParams().DropDownList.Placement);
        m_list->show();
    } else {
        m_list->hide();
    }
}

void TDropDownVisio::buttonAction()
{
    if (!isEditing() || !dropDownParams().EnableDropDown || !dropDownParams().DropDownList.Visible)
        return;
    showList(!listShown());
}

bool TDropDownVisio::editorKeyDown(QKeyEvent &event)
{
    if (listShown() && (event.modifiers() & Qt::ControlModifier)
        && (event.key() == Qt::Key_Home || event.key() == Qt::Key_End)) {
        TListBoxPlus &list = m_list->listBox();
        if (list.visibleRowCount() > 0)
            list.selectRow(list.listRow(event.key() == Qt::Key_Home ? 0 : list.visibleRowCount() - 1));
        return true;
    }
    if (TEditFormSBVisio::editorKeyDown(event))
        return true;
    // These flags tell the next acceptValue that a key caused the change and whether that key
    // added text.
    m_keyInput = true;
    m_typed = event.key() != Qt::Key_Backspace && event.key() != Qt::Key_Delete;
    return false;
}

void TDropDownVisio::formClosing()
{
    showList(false);
}

void TDropDownVisio::acceptValue(QString &text, const QString &prev, int &selStart, int &selEnd,
                                 bool &accept)
{
    // Only the clerk's keys narrow the list; a deletion does not look into it.
    const bool keyInput = m_keyInput;
    const bool typed = m_typed;
    // The flags are used up by every call, so a later text change that no key caused neither
    // completes nor filters.
    m_keyInput = m_typed = false;
    if (!peekValues() || !keyInput)
        return;
    int found = -1;
    if (typed) {
        // Only the part before the caret is searched. With "Ber" typed (selStart 3) and a match
        // "Berlin", the text becomes "Berlin" with 3..6 selected, so further typing overwrites the
        // completed tail.
        found = FindItem(text.left(selStart), false);
        if (found >= 0) {
            int image = -1;
            QString itemText;
            GetItem(found, image, itemText);
            const int typed = selStart;
            text = itemText;
            selStart = typed;
            selEnd = itemText.size();
        } else if (pickListValuesOnly()) {
            // When only list values are allowed, typing that matches no item is refused.
            accept = false;
            return;
        }
    }
    if (dropDownParams().EnableDropDown && dropDownParams().DropDownList.Filter && m_list) {
        // While a completed tail is selected, only the typed prefix filters; otherwise the whole
        // text does.
        const QString filter = selStart < selEnd ? text.left(selStart) : text;
        // Refiltering happens only when the filter text changes.
        if (filter != m_filterText) {
            m_filterText = filter;
            m_list->listBox().refilter();
        }
        if (found >= 0) {
            m_selectedItem = found;
            m_list->listBox().selectRow(found);
        }
    }
}

} // namespace tarix::grid
