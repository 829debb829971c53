// The payroll screen's actions: its pages, the payroll operations and those of the
// deductions and piece-work, and what follows a field's entry and exit.
#include "payroll/forms/form_main_vyp.h"

#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/forms/window_caption.h"
#include "core/helpers/messages.h"
#include "core/forms/page_rules.h"
#include "payroll/dm_v.h"
#include "payroll/forms/form_main_vyp_internal.h"
#include "payroll/forms/overwritten_fields.h"
#include "platform/dbctrl/db_edit.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/field_link.h"
#include "platform/errors.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace tarix::payroll {

using dbctrl::NavigateButton;
using namespace detail;

// ---- pages -----------------------------------------------------------------------------------

void TFormMainVyp::NPageChanged()
{
    // Runs after N shows another page, and each page change in this file calls it directly. All
    // four menus are hidden first. On the payroll page, an edited payroll is only recomputed,
    // while a browsed one has its contracts and payrolls narrowed to the chosen employee. The
    // menus, read-only fields and focus follow either way. The employee page gets only its own
    // menu.
    TDMV &m = dmv();
    // A page entered again starts at the top of its fields, not where it was left.
    for (auto *area : findChildren<QScrollArea *>())
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setValue(0);
    // Disabling alone would leave the menu titles in the bar; hiding the menu action removes them,
    // so only the shown page's menus remain.
    for (QMenu *menu : {employeeMenu, payrollMenu, deductionsMenu, pieceWorkMenu}) {
        menu->setEnabled(false);
        menu->menuAction()->setVisible(false);
    }
    if (N->currentWidget() == payrollPage) {
        chooseTab(0);
        payrollMenu->setEnabled(true);
        payrollMenu->menuAction()->setVisible(true);
        // A payroll still in editing keeps its record and ranges as they are; only its computed
        // values are brought up to date.
        if (isEditingPayroll(m.TVYP_)) {
            dbctrl::runReported([&m] { m.Vypocet_vyplaty(); });
        } else {
            const EmployeeKey e = m.currentEmployee();
            const int year = core::DM().Aktualny_rok();
            const int period = core::DM().Aktualne_obdobie();
            dbctrl::runReported([&] {
                // The employee's contracts that have not ended.
                if (db::Table *ppv = contractsTable(); ppv && !ppv->isEditing() && !ppv->masterSource()) {
                    // The contracts table's own filter is saved only on the first narrowing, so a
                    // later visit cannot save this employee filter over it.
                    if (!m_ppvChanged) {
                        m_ppvFilter = ppv->filter();
                        m_ppvFiltered = ppv->isFiltered();
                        m_ppvChanged = true;
                    }
                    // First only the employee's contracts, then only those with an empty Vystup.
                    // The table is left alone while edited or driven by a master source.
                    ppv->setRangeEquals({e.Code_emp});
                    ppv->first();
                    ppv->setFilter(QStringLiteral("Vystup=null"));
                    ppv->setFiltered(true);
                }
                // The employee's payrolls of the open year, on the open period's (or the last).
                db::Table &vyp = m.TVYP_;
                if (vyp.isActive()) {
                    // Keys pair the employee with year*100 plus a period, so for a year Y the
                    // range runs from Y*100+1 to Y*100+12.
                    vyp.setRange({e.Code_emp, year * 100 + 1}, {e.Code_emp, year * 100 + 12});
                    // When the open period has no payroll in that range, the year's last payroll
                    // becomes current instead.
                    if (!vyp.findKey({e.Code_emp, period}))
                        vyp.last();
                }
            });
            // The deductions and piece-work items of that payroll.
            limitDetails(true);
        }
        deductionsMenu->setEnabled(true);
        deductionsMenu->menuAction()->setVisible(true);
        pieceWorkMenu->setEnabled(true);
        pieceWorkMenu->menuAction()->setVisible(true);
        // Called once the tables are positioned, so the menu and the read-only state reflect the
        // payroll now current.
        Akcia_priprav_vypl1();
        refreshReadOnlyFields();
        focusFirstField();
    } else {
        employeeMenu->setEnabled(true);
        employeeMenu->menuAction()->setVisible(true);
        Panel_zamf->setText(QStringLiteral("  1.04  Výplaty - výber zamestnanca"));
        DBG_zamf->setFocus();
    }
}

// Gives focus to the first enabled, writable DBEdit of the shown tab, in the order findChildren
// yields them. With no tab or no such edit, focus stays where it is.
void TFormMainVyp::focusFirstField()
{
    QWidget *page = N_VYPL->currentWidget();
    if (!page)
        return;
    for (auto *e : page->findChildren<dbctrl::DBEdit *>())
        if (e->isEnabled() && !e->isReadOnly()) {
            e->setFocus();
            return;
        }
}

// Narrows the deduction and piece-work tables to the current payroll through the data module, but
// only while the payroll page is shown. On the employee page, or before N exists, it does nothing.
// vzdy is passed on unchanged, and an error is reported, not thrown.
void TFormMainVyp::limitDetails(bool vzdy)
{
    TDMV &m = dmv();
    if (!N || N->currentWidget() != payrollPage)
        return;
    dbctrl::runReported([&] { m.limitDetails(vzdy); });
}

// Opens the payroll page for the employee current in the employee table, and throws EMyError when
// that table is closed or empty. The employee is set by both Code_numb and Code_emp before the
// payroll sources are enabled and the page is switched. NPageChanged then sets the menus and
// ranges for it.
void TFormMainVyp::Akcia_zamf_vyber()
{
    db::Table &zam = core::DMZ().TZAM_;
    if (!zam.isActive() || zam.isEmpty())
        throw EMyError(Msg(65050));
    TDMV &m = dmv();
    m.setEmployee(zam.fieldByName(QStringLiteral("Code_numb")).asInt(),
                         zam.fieldByName(QStringLiteral("Code_emp")).asInt());
    m.DS_VYPL.setEnabled(true);
    m.DS_VGRID.setEnabled(true);
    core::DMZ().DS_ZAMF.setEnabled(true);
    N->setCurrentWidget(payrollPage);
    NPageChanged();
}

// Sorts the employee grid by the clicked column: CODE_NUMB sets an empty index name, PMT uses
// index ZAM1, and any other column changes nothing. Nothing happens while the table is closed or
// being edited.
void TFormMainVyp::DBG_zamfTitleClick(const QString &fieldName)
{
    db::Table &zam = core::DMZ().TZAM_;
    if (!zam.isActive() || zam.isEditing())
        return;
    if (fieldName.compare(QStringLiteral("CODE_NUMB"), Qt::CaseInsensitive) == 0)
        zam.setIndexName(QString());
    else if (fieldName.compare(QStringLiteral("PMT"), Qt::CaseInsensitive) == 0)
        zam.setIndexName(QStringLiteral("ZAM1"));
}

// Returns to the employee list. Unfinished deduction and piece-work changes go through
// Zrus_neukoncene_zmeny first, each with its own message number. If the payroll itself is still in
// editing after that, EMyError stops the return and the page stays.
void TFormMainVyp::Akcia_vypl_navrat()
{
    TDMV &m = dmv();
    m.Zrus_neukoncene_zmeny(m.TZRV_, 65168, true);
    m.Zrus_neukoncene_zmeny(m.THSU_, 65169, true);
    if (isEditingPayroll(m.TVYP_))
        throw EMyError(Msg(65199));
    N->setCurrentWidget(employeePage);
    NPageChanged();
}

// ---- the payroll operations ------------------------------------------------------------------

bool TFormMainVyp::Akcia_vypl_insert() { return DBN_vypl1->btnClick(NavigateButton::Insert); }
// Insert and Delete go through DBN_vypl1, which works on the month list DS_VGRID. Edit, Post and
// Cancel go through DBN_vypl2 on the record DS_VYPL.
bool TFormMainVyp::Akcia_vypl_delete() { return DBN_vypl1->btnClick(NavigateButton::Delete); }
bool TFormMainVyp::Akcia_vypl_edit() { return DBN_vypl2->btnClick(NavigateButton::Edit); }
bool TFormMainVyp::Akcia_vypl_post() { return DBN_vypl2->btnClick(NavigateButton::Post); }
bool TFormMainVyp::Akcia_vypl_cancel() { return DBN_vypl2->btnClick(NavigateButton::Cancel); }

// While browsing, the print, new, edit, delete and return items are on and post/cancel are off;
// while editing, the reverse holds. Each item is looked up by its text with makeAction, and an
// item not returned is skipped.
void TFormMainVyp::Akcia_priprav_vypl1()
{
    TDMV &m = dmv();
    const bool browsing = !isEditingPayroll(m.TVYP_);
    for (const QString &text : {kPrintPayslipText, kNewPayrollText, kEditPayrollText, kDeletePayrollText, kReturnText})
        if (QAction *a = makeAction(text, payrollMenu))
            a->setEnabled(browsing);
    for (const QString &text : {kPostChangesText, kCancelChangesText})
        if (QAction *a = makeAction(text, payrollMenu))
            a->setEnabled(!browsing);
    Butt_vypl_tlac->setEnabled(browsing);
    Butt_vypl_navrat->setEnabled(browsing);
    // Piece-work items and deductions are typed into only while their payroll is edited.
    m.DS_HSU.autoEdit = !browsing;
    m.DS_ZRV.autoEdit = !browsing;
    // Outside editing nothing is overwritten by calculation, so the saved set is emptied.
    if (browsing)
        m_overwrittenFields.clear();
    akcia_priprav_zrv();
    akcia_priprav_vykon();
}

// With the payroll edited and no deduction edited, New and Delete are on. With both edited, every
// other item is on. Without payroll editing, the whole menu and both navigators are off.
void TFormMainVyp::akcia_priprav_zrv()
{
    TDMV &m = dmv();
    const bool vyplata = isEditingPayroll(m.TVYP_);
    const bool detail = isEditingPayroll(m.TZRV_);
    for (QAction *a : deductionsMenu->actions()) {
        const QString t = a->text();
        if (t == kNewRecordText || t == kDeleteRecordText)
            a->setEnabled(vyplata && !detail);
        else
            a->setEnabled(vyplata && detail);
    }
    DBN_zrv1->setEnabled(vyplata);
    DBN_zrv2->setEnabled(vyplata);
}

// Works like akcia_priprav_zrv for the piece-work menu, except that Edit also counts among the
// items that need no piece-work row in editing.
void TFormMainVyp::akcia_priprav_vykon()
{
    TDMV &m = dmv();
    const bool vyplata = isEditingPayroll(m.TVYP_);
    const bool detail = isEditingPayroll(m.THSU_);
    for (QAction *a : pieceWorkMenu->actions()) {
        const QString t = a->text();
        if (t == kNewRecordText || t == kDeleteRecordText || t == kEditRecordText)
            a->setEnabled(vyplata && !detail);
        else
            a->setEnabled(vyplata && detail);
    }
    DBN_hsu1->setEnabled(vyplata);
    DBN_hsu2->setEnabled(vyplata);
}

// Runs a deduction operation by its navigator button and then refreshes the deduction menu. If the
// deductions tab is not shown and showTab cannot show it, nothing is clicked and false is
// returned.
bool TFormMainVyp::akcia_zrv(NavigateButton b)
{
    // The rows being changed are in sight.
    if (N_VYPL->currentWidget() != tabNamed(QStringLiteral("PAGE_ZRAZKY"))
        && !showTab(QStringLiteral("PAGE_ZRAZKY")))
        return false;
    // Insert and Delete belong to DBN_zrv1 and the rest to DBN_zrv2, matching the buttons each
    // navigator shows.
    const bool done = (b == NavigateButton::Insert || b == NavigateButton::Delete) ? DBN_zrv1->btnClick(b)
                                                                                    : DBN_zrv2->btnClick(b);
    akcia_priprav_zrv();
    return done;
}

// The piece-work counterpart of akcia_zrv, working on the PAGE_VYKON tab with DBN_hsu1 and
// DBN_hsu2.
bool TFormMainVyp::akcia_hsu(NavigateButton b)
{
    if (N_VYPL->currentWidget() != tabNamed(QStringLiteral("PAGE_VYKON"))
        && !showTab(QStringLiteral("PAGE_VYKON")))
        return false;
    const bool done = (b == NavigateButton::Insert || b == NavigateButton::Delete) ? DBN_hsu1->btnClick(b)
                                                                                    : DBN_hsu2->btnClick(b);
    akcia_priprav_vykon();
    return done;
}

// Decides whether a tab change may stand. Unfinished deduction changes are dealt with first; if
// Zrusit_zmeny_detailu is then false, the piece-work ones are not asked about and the change is
// refused. Once both are settled, the payroll is recomputed and the read-only fields refreshed
// before true is returned.
bool TFormMainVyp::N_VYPLChanging()
{
    TDMV &m = dmv();
    bool allowed = true;
    dbctrl::runReported([&] {
        m.Zrus_neukoncene_zmeny(m.TZRV_, 65168, false);
        if (!m.Zrusit_zmeny_detailu) {
            allowed = false;
            return;
        }
        m.Zrus_neukoncene_zmeny(m.THSU_, 65169, false);
        allowed = m.Zrusit_zmeny_detailu;
    });
    if (allowed) {
        dbctrl::runReported([&m] { m.Vypocet_vyplaty(); });
        refreshReadOnlyFields();
    }
    return allowed;
}

// After an accepted tab change, a shown detail tab gets its data source enabled and its menu set.
// The field tabs need neither.
void TFormMainVyp::N_VYPLChange()
{
    TDMV &m = dmv();
    QWidget *page = N_VYPL->currentWidget();
    if (page == tabNamed(QStringLiteral("PAGE_ZRAZKY"))) {
        m.DS_ZRV.setEnabled(true);
        akcia_priprav_zrv();
    } else if (page == tabNamed(QStringLiteral("PAGE_VYKON"))) {
        m.DS_HSU.setEnabled(true);
        akcia_priprav_vykon();
    }
}

// ---- field exits and entries -----------------------------------------------------------------

void TFormMainVyp::SET_ALL()
{
    // Runs after a field's exit or a stored detail. The whole payroll is recomputed, the hint is
    // cleared, and fields that the new values overwrite become read-only.
    dbctrl::runReported([this] { dmv().Vypocet_vyplaty(); });
    Hint_zmaz();
    refreshReadOnlyFields();
}

// During editing, PRHRMEZA is set to 0 before Dopln_pravdepodobny_zarobok runs, and only then is
// the payroll recomputed. Outside editing, only the hint is cleared.
void TFormMainVyp::SET_ALL_MV_PLAT()
{
    TDMV &m = dmv();
    if (isEditingPayroll(m.TVYP_)) {
        dbctrl::runReported([&m] {
            m.TVYP_.fieldByName(QStringLiteral("PRHRMEZA")).setValue(0);
            m.Dopln_pravdepodobny_zarobok();
            m.Vypocet_vyplaty();
        });
        refreshReadOnlyFields();
    }
    Hint_zmaz();
}

void TFormMainVyp::Hint_zobraz(const QString &hint)
{
    // The hint goes to the status bar's panel 1, the same panel Hint_zmaz clears.
    core::statusPanel(statusBar, 1)->setText(core::hintText(hint));
}

void TFormMainVyp::Hint_zmaz() { core::statusPanel(statusBar, 1)->clear(); }

// Makes each writable control of a field the calculation overwrites read-only, and every other one
// writable. The set is built only while the payroll is edited; otherwise it is empty and all input
// controls open. Names are uppercased to match the keys attachField gives m_inputControls.
void TFormMainVyp::refreshReadOnlyFields()
{
    TDMV &m = dmv();
    QSet<QString> overwritten;
    if (isEditingPayroll(m.TVYP_)) {
        try {
            const PayRecord record = m.currentPayroll();
            const CalcContext context = m.payrollContext(record);
            for (const QString &f : fieldsOverwrittenByCalculation(record, context, m_inputFields))
                overwritten.insert(f.toUpper());
        } catch (const std::exception &) {
            // Without a context (an employee not found) nothing is computed either: every
            // field keeps its own value and stays open.
        }
    }
    m_overwrittenFields = overwritten;
    for (auto it = m_inputControls.cbegin(); it != m_inputControls.cend(); ++it)
        for (dbctrl::DataControl *c : it.value())
            c->setDataReadOnly(overwritten.contains(it.key()));
}

} // namespace tarix::payroll
