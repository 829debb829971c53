// The main window's pending-edit guard, the commands that show its pages and the returns
// from them, and the employee list's filters and orders.
#include "core/forms/form_main.h"

#include "core/dm_main.h"
#include "core/dm_ppv.h"
#include "core/dm_zam.h"
#include "core/forms/main_window_pages.h"
#include "core/forms/page_ids.h"
#include "core/forms/page_rules.h"
#include "core/forms/window_caption.h"
#include "core/helpers/messages.h"
#include "core/module_registry.h"
#include "platform/dbctrl/field_link.h"
#include "platform/errors.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QStatusBar>

namespace tarix::core {

using dbctrl::runReported;

namespace {

// True only while the main data module exists and its TINF_ table is active; showFilter applies a
// filter only in that case.
bool firmOpen() { return hasDM() && DM().TINF_.isActive(); }

// The tables whose pending edits leaving the card or ending the program gives up: the guarded
// ones and those the start page drops.
std::vector<db::Table *> pendingCandidates()
{
    // The dropped-on-start-page tables come first and the guarded ones after them, so the list
    // holds both sets as the registry reports them.
    const WatchedTables watched = moduleRegistry().watchedTables();
    std::vector<db::Table *> tables = watched.droppedOnStartPage;
    tables.insert(tables.end(), watched.guarded.begin(), watched.guarded.end());
    return tables;
}

} // namespace

// ---- guard, commands, returns --------------------------------------------------------------------

bool TFormMain::Prebieha_editacia() const
{
    // Only the guarded tables count here, unlike editsPending, which also looks at the tables the
    // start page drops. The vector is handed over as a QList of const DataSet pointers.
    const std::vector<db::Table *> guarded = moduleRegistry().watchedTables().guarded;
    return core::Prebieha_editacia(QList<const db::DataSet *>(guarded.begin(), guarded.end()));
}

// Returns true at the first candidate table that is editing. An empty candidate list gives false.
bool TFormMain::editsPending() const
{
    for (const db::Table *t : pendingCandidates())
        if (t->isEditing())
            return true;
    return false;
}

// Each candidate that is editing gets its own cancel. A std::exception thrown by one cancel is
// swallowed there, so the loop still reaches the remaining tables.
void TFormMain::cancelPending()
{
    for (db::Table *t : pendingCandidates())
        if (t->isEditing()) {
            try {
                t->cancel();
            } catch (const std::exception &) {
                // A refused cancel leaves nothing more to do on the way out.
            }
        }
}

void TFormMain::Zmena_udajov_zamestnanca() {}

void TFormMain::employeesAction()
{
    // m_card exists only when buildPages found both employee modules. Without it the card page was
    // never built.
    if (!m_card)
        return;
    TDMZ &dmz = DMZ();
    // The card's form, grid and absence sources are switched on before the card page is shown.
    for (db::DataSource *s : {&dmz.DS_ZAM1, &dmz.DS_ZGRID, &dmz.DS_NEP})
        s->setEnabled(true);
    // Akcia_zamf_vyber checks this mode: only 'R' leads to a registered settlement page, while 'Z'
    // leads to the card.
    m_selectionMode = u'Z';
    showPage(kPageEmployeeCard);
}

void TFormMain::showRegisteredPage(const QString &page)
{
    // A page without a registered selection mode gets a null QChar from value(), so it skips the
    // grid and filter setup and is simply shown. A page with a mode stores that mode, enables the
    // grid and re-applies the employee filter first.
    if (const QChar mode = m_pageSelectionModes.value(page); !mode.isNull() && hasDMZ()) {
        DMZ().DS_ZGRID.setEnabled(true);
        m_selectionMode = mode;
        Akcia_zam_obnov_filter();
    }
    showPage(page);
}

void TFormMain::dzpAction()
{
    DM().DS_DZP.setEnabled(true);
    // The tax band grid is enabled only while TDZP_ is not being edited.
    DM().DS_DZPG.setEnabled(!DM().TDZP_.isEditing());
    showPage(kPageTaxBands);
}

void TFormMain::returnFromEmployee()
{
    // The pending-edit state of the guarded tables is handed to checkChangesFinished before the
    // page switch.
    checkChangesFinished(Prebieha_editacia());
    showPage(kPageStart);
}

void TFormMain::returnFromDzp()
{
    checkChangesFinished(DM().TDZP_.isEditing());
    showPage(kPageStart);
}

void TFormMain::returnFromPpv()
{
    checkChangesFinished(DMP().TPPV_.isEditing());
    // Leaving the contracts returns to the employee choice, not to the start page.
    showPage(kPageEmployeeChoice);
}

void TFormMain::returnFromZamf() { showPage(kPageStart); }

void TFormMain::Akcia_zamf_vyber()
{
    if (!m_card)
        return;
    // In mode 'R' an empty TZAM_ raises EMyError. Otherwise the page registered for the mode is
    // shown. If no page is registered for it, nothing changes.
    if (m_selectionMode == u'R') {
        if (DMZ().TZAM_.isEmpty())
            throw EMyError(Msg(65050));
        // The annual settlement pages come with the payroll module.
        if (const MainWindowPage *page = mainWindowPageForMode(m_selectionMode))
            showPage(page->name);
        return;
    }
    showPage(kPageEmployeeCard);
}

// ---- employee filters and orders -------------------------------------------------------------------

void TFormMain::showFilter(QChar mode)
{
    if (!hasDMZ())
        return;
    TDMZ &dmz = DMZ();
    // Re-filtering would post or drop the employee being edited behind the user's back.
    checkChangesFinished(dmz.TZAM_.isEditing());
    // The new mode is stored even when no firm is open and no filter is applied.
    setEmployeeViewMode(mode);
    // The display items of every group, on the menu bar and in the operation menu, are checked
    // where their "rezim" property equals the mode. This keeps both menus in step.
    for (QActionGroup *group : m_viewModeGroups)
        for (QAction *a : group->actions())
            a->setChecked(a->property("rezim").toString() == QString(mode));
    if (firmOpen())
        dmz.Nastav_filter_zamestnancov(employeeFilter(mode, DM().Aktualne_obdobie(), DM().Filter_stredisk()));
}

void TFormMain::Akcia_zam_sucasny() { showFilter(kShowCurrent); }
void TFormMain::Akcia_zam_vyradeny() { showFilter(kShowFormer); }
void TFormMain::Akcia_zam_vsetci() { showFilter(kShowAll); }

void TFormMain::Akcia_zam_obnov_filter()
{
    const QChar mode = employeeViewMode();
    // Any other stored mode, including a null one, falls back to kShowCurrent.
    showFilter(mode == kShowAll || mode == kShowFormer ? mode : kShowCurrent);
}

void TFormMain::sortBy(int order)
{
    // The index is left alone for SortOrder::None, when the employee module is missing, and while
    // TZAM_ is being edited.
    if (!hasDMZ() || SortOrder(order) == SortOrder::None)
        return;
    db::Table &t = DMZ().TZAM_;
    if (t.isEditing())
        return;
    runReported([&] { t.setIndexName(sortIndex(SortOrder(order))); });
}

void TFormMain::Akcia_zam_zoradit1() { sortBy(int(SortOrder::ByName)); }
void TFormMain::Akcia_zam_zoradit2() { sortBy(int(SortOrder::ByNumber)); }

// Panel 1 of the status bar, created in buildPages, holds the hint text.
void TFormMain::showHint(const QString &hint) { statusPanel(statusBar(), 1)->setText(hintText(hint)); }

} // namespace tarix::core
