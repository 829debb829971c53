/*
 * Holds the pure rules behind the grid's pop-up menu, delete prompt, filter bar and BLOB editor,
 * with no widgets involved. popupMenuState turns a PopupMenuInput snapshot into one
 * visible/enabled pair per PopupItem, and popupCaption gives each item's text by the same index.
 * filterAccepts folds both sides through foldForFilter before matching, and offersBlobEditor
 * decides the double-click case from the field's type and size.
 */
#include "components/grid/grid_menu.h"

#include "platform/db/field.h"

namespace tarix::grid {

QString popupCaption(PopupItem item)
{
    // The entries follow the PopupItem order one for one, with "-" at each separator's index, so
    // the enum and this table must change together.
    static const char *const captions[kPopupItemCount] = {
        "Add record",          "Insert record",      "Edit record",      "Delete record",
        "-",                   "Print ...",          "Export ...",       "Filter ...",
        "Search ...",          "-",                  "Save changes",     "Discard changes",
        "Refresh",             "-",                  "Select/Unselect records", "Select record",
        "Select All records",  "-",                  "UnSelect record",  "UnSelect All records",
        "-",                   "Save column layout", "Restore column layout", "-",
        "Setup...",
    };
    return QString::fromLatin1(captions[item]);
}

std::array<PopupItemState, kPopupItemCount> popupMenuState(const PopupMenuInput &in)
{
    // Each entry starts visible and enabled from PopupItemState's defaults. Items not set below,
    // such as the separators 1, 3 and 4 and the four select/unselect items, keep that state.
    std::array<PopupItemState, kPopupItemCount> s{};
    const bool ds = in.hasDataSet;
    const bool editing = ds && in.active && !in.browsing;
    const bool browse = ds && in.browsing;
    const bool modify = ds && !in.readOnly && in.canModify;

    s[PopupAdd].enabled = modify && browse && !in.exOptions.testFlag(eoDisableInsert);
    s[PopupInsert].enabled = s[PopupAdd].enabled;
    s[PopupEdit].enabled = modify && browse;
    s[PopupDelete].enabled = s[PopupEdit].enabled && !in.exOptions.testFlag(eoDisableDelete);

    // This loop relies on Print, Export, Filter and Search being consecutive enum values starting
    // at PopupPrint. Their separator is shown as soon as any one of the four handlers is set.
    const bool events[4] = {in.onPrint, in.onExport, in.onFilter, in.onSearch};
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        s[PopupPrint + i].visible = events[i];
        s[PopupPrint + i].enabled = events[i] && browse;
        any = any || events[i];
    }
    s[PopupSeparator2].visible = any;

    s[PopupPost].enabled = modify && editing;
    // Cancel does not need canModify, unlike Post, so an edit can still be discarded on a dataset
    // that refuses changes.
    s[PopupCancel].enabled = ds && !in.readOnly && editing;
    s[PopupRefresh].enabled = browse;
    s[PopupSelection].enabled = ds && in.active && in.multiSelect;

    const bool layout = in.exOptions.testFlag(eoLayout);
    s[PopupSeparator5].visible = layout;
    s[PopupSaveLayout].visible = s[PopupSaveLayout].enabled = layout;
    s[PopupRestoreLayout].visible = s[PopupRestoreLayout].enabled = layout;

    s[PopupSeparator6].visible = in.onSetup;
    s[PopupSetup].visible = in.onSetup;
    s[PopupSetup].enabled = in.onSetup && ds;
    return s;
}

QString deleteQuestion(int selectedCount)
{
    // A count of 0 or 1 gets the single-record question.
    return selectedCount < 2 ? QStringLiteral("Delete a record?")
                             : QStringLiteral("Do you really want to delete a selected records?");
}

QString foldForFilter(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case 0x00C1: case 0x00E1: folded += u'A'; break; // Á á
        case 0x00C9: case 0x00E9: folded += u'E'; break; // É é
        case 0x00CD: case 0x00ED: folded += u'I'; break; // Í í
        case 0x00D3: case 0x00F3: folded += u'O'; break; // Ó ó
        case 0x00DA: case 0x00FA: folded += u'U'; break; // Ú ú
        default: folded += ch.toUpper(); break;
        }
    }
    return folded;
}

bool filterAccepts(const QString &filterValue, const QString &fieldText, bool numericField)
{
    // A value like "12*" on a number field becomes "12" and is then matched by containment, so
    // "3125" passes. A plain "12" there accepts only the text "12".
    const bool pattern = filterValue.contains(u'*');
    QString value = filterValue;
    value.remove(u'*');
    if (!pattern && numericField)
        return fieldText == value;
    return foldForFilter(fieldText).contains(foldForFilter(value));
}

bool offersBlobEditor(const db::Field *field)
{
    if (!field)
        return false;
    // The size test is strict: a text of size 256 gets no editor, 257 does.
    return field->type() == db::FieldType::Blob || field->type() == db::FieldType::Memo || field->size() > 256;
}

} // namespace tarix::grid
