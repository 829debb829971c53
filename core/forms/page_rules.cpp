/*
 * Pure decision functions for the main window: enabled states for operation menus and main menus,
 * the filter text and sort order of the employee list, the pending-edit guard, and a few texts.
 * Nothing here touches widgets; callers pass the state in and apply the result.
 */
#include "core/forms/page_rules.h"

#include "core/helpers/employment_period.h"
#include "core/helpers/messages.h"
#include "platform/db/dataset.h"
#include "platform/errors.h"
#include "platform/format/dates.h"

namespace tarix::core {

using dbctrl::NavigateButton;

OperationState operationState(bool editing)
{
    OperationState s;
    // Editing flips every flag: idle enables create, edit, remove and leave, while editing enables
    // only post and cancel.
    s.create = s.edit = s.remove = s.leave = !editing;
    s.post = s.cancel = editing;
    return s;
}

bool itemAllowed(int tag, bool editing)
{
    const OperationState s = operationState(editing);
    switch (tag) {
    case 1: return s.create;
    case 2: return s.edit;
    case 3: return s.remove;
    case 4: return s.post;
    case 5: return s.cancel;
    // Tags outside 1 to 5 are never enabled.
    default: return false;
    }
}

OperationButton operationButton(int tag)
{
    switch (tag) {
    case 1: return {true, NavigateButton::Insert};
    case 2: return {false, NavigateButton::Edit};
    case 3: return {true, NavigateButton::Delete};
    case 4: return {false, NavigateButton::Post};
    case 5: return {false, NavigateButton::Cancel};
    // An unknown tag maps to Refresh on the detail navigator.
    default: return {false, NavigateButton::Refresh};
    }
}

MainMenuState mainMenuState(bool startPage, bool firmOpen)
{
    MainMenuState s;
    // Off the start page all four flags stay false.
    if (!startPage)
        return s;
    s.system = true;
    s.main = s.overviews = s.settings = firmOpen;
    return s;
}

QString employeeFilter(QChar mode, const QDate &firstDay, const QDate &lastDay,
                            const QString &centerFilter)
{
    const QString d1 = fmt::shortDate(firstDay);
    const QString d2 = fmt::shortDate(lastDay);
    // The all mode returns centerFilter unchanged, with no date condition.
    if (mode == kShowAll)
        return centerFilter;
    // Former employees: Vystup is set and before the month's first day, and Nastup is on or before
    // its last day, with both dates formatted by fmt::shortDate.
    if (mode == kShowFormer)
        return QStringLiteral("(Vystup<>null and Vystup<'") + d1 + QStringLiteral("') and Nastup<='") + d2
               + QStringLiteral("' and ") + centerFilter;
    return MyConsts::employedInPeriodFilter({firstDay, lastDay}) + QStringLiteral(" and ") + centerFilter;
}

QString employeeFilter(QChar mode, int period, const QString &centerFilter)
{
    const MyConsts::PeriodDays days = MyConsts::monthDays(period);
    return employeeFilter(mode, days.firstDay, days.lastDay, centerFilter);
}

SortOrder sortByColumn(const QString &fieldName, bool choiceGrid)
{
    // Upper-casing makes the match case-insensitive, e.g. code_numb and Pmt both match.
    const QString f = fieldName.toUpper();
    if (f == QLatin1String("CODE_NUMB"))
        return SortOrder::ByNumber;
    if (!choiceGrid || f == QLatin1String("PMT"))
        return SortOrder::ByName;
    return SortOrder::None;
}

QString sortIndex(SortOrder order)
{
    // ByNumber and None both return an empty index name.
    return order == SortOrder::ByName ? QStringLiteral("ZAM1") : QString();
}

bool Prebieha_editacia(const QList<const db::DataSet *> &tables)
{
    // An empty list, or one holding only null entries, gives false.
    for (const db::DataSet *t : tables)
        if (t && t->isEditing())
            return true;
    return false;
}

void checkChangesFinished(bool editing)
{
    if (editing)
        throw EMyError(Msg(65199));
}

QString hintText(const QString &hint)
{
    if (hint == QLatin1String(kHintInsurance))
        return Msg(65144);
    if (hint == QLatin1String(kHintInsurance2))
        return Msg(65145);
    return hint;
}

QString selectionHeading(QChar selectionMode)
{
    if (selectionMode == u'R')
        return QStringLiteral("  1.04  Ročné zúčtovanie preddavkov - výber zamestnanca");
    return QStringLiteral("  1.04  Zamestnanci - výber zamestnanca");
}

// Tag 1 gives kind 11, and tag 3 gives kind 13.
int newDocumentType(int tag) { return tag + 10; }

} // namespace tarix::core
