// The payroll screen's building: the employee choice, the payroll page with its tabs of
// fields, the piece-work and deductions tabs, and the menus.
#include "payroll/forms/form_main_vyp.h"

#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/forms/page_rules.h"
#include "payroll/dm_v.h"
#include "payroll/forms/form_main_vyp_internal.h"
#include "payroll/forms/vyp_layout.h"
#include "platform/dbctrl/db_check_box.h"
#include "platform/dbctrl/db_combo_box.h"
#include "platform/dbctrl/db_edit.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/field_link.h"
#include "platform/dbctrl/screen_builder.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace tarix::payroll {

using dbctrl::NavigateButton;
using namespace detail;

namespace {

// Object names of N's two pages.
const QString kEmployeePageName = QStringLiteral("ZAMF");
const QString kPayrollPageName = QStringLiteral("VYPL1");

} // namespace

// ---- building ------------------------------------------------------------------------------

void TFormMainVyp::buildEmployeePage()
{
    // Builds the employee page: a read-only grid of DS_ZAMF, a choose button and a return button.
    // Choosing runs Akcia_zamf_vyber inside runReported, so its EMyError is reported rather than
    // thrown out of the slot. Return closes the whole form.
    employeePage = new QWidget(N);
    employeePage->setObjectName(kEmployeePageName);
    auto *v = new QVBoxLayout(employeePage);
    Panel_zamf = new QLabel(QStringLiteral("  1.04  Výber zamestnanca"), employeePage);
    Panel_zamf->setObjectName(QStringLiteral("Panel_zamf"));
    Panel_zamf->setFrameShape(QFrame::Panel);
    v->addWidget(Panel_zamf);

    // Each column gives a field, its caption and its width. The grid only shows rows; the button,
    // a row's activation and the menu choose the employee.
    DBG_zamf = dbctrl::ScreenBuilder(&core::DMZ().DS_ZAMF)
                   .grid({.kind = dbctrl::ControlKind::Grid,
                          .readOnly = true,
                          .name = QStringLiteral("DBG_zamf"),
                          .columns = {{"CODE_NUMB", "Osobné číslo", 90},
                                      {"PMT", "Priezvisko, Meno, Titul", 320},
                                      {"NASTUP", "Nástup", 90},
                                      {"VYSTUP", "Výstup", 90}}},
                         employeePage);
    DBG_zamf->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(DBG_zamf, &dbctrl::DBGrid::rowActivated, this,
            [this] { dbctrl::runReported([this] { Akcia_zamf_vyber(); }); });
    // Only the clicked column's field name is passed on; DBG_zamfTitleClick ignores fields it does
    // not sort by.
    connect(DBG_zamf, &dbctrl::DBGrid::titleClicked, this,
            [this](int, const QString &field) { DBG_zamfTitleClick(field); });
    v->addWidget(DBG_zamf, 1);

    auto *buttons = new QHBoxLayout;
    chooseEmployeeButton = new QPushButton(QStringLiteral("&Výber"), employeePage);
    chooseEmployeeButton->setObjectName(QStringLiteral("Butt_zamf_vyber"));
    employeeReturnButton = new QPushButton(kReturnText, employeePage);
    employeeReturnButton->setObjectName(QStringLiteral("Butt_zamf_navrat"));
    connect(chooseEmployeeButton, &QPushButton::clicked, this,
            [this] { dbctrl::runReported([this] { Akcia_zamf_vyber(); }); });
    connect(employeeReturnButton, &QPushButton::clicked, this, [this] { close(); });
    buttons->addStretch(1);
    buttons->addWidget(chooseEmployeeButton);
    buttons->addWidget(employeeReturnButton);
    v->addLayout(buttons);
    N->addWidget(employeePage);
}

// Builds the payroll page. At the top sit print, the two payroll navigators and return; the month
// list DBGrid2 sits at the left; and the N_VYPL tabs hold the record's fields and the details.
// Each field control created goes through attachField. At the end, m_inputFields keeps only the
// input fields that got a writable control.
void TFormMainVyp::buildPayrollPage()
{
    TDMV &m = dmv();
    payrollPage = new QWidget(N);
    payrollPage->setObjectName(kPayrollPageName);
    auto *v = new QVBoxLayout(payrollPage);

    auto *top = new QHBoxLayout;
    auto *panel = new QLabel(QStringLiteral("  2.01  Výplaty"), payrollPage);
    panel->setObjectName(QStringLiteral("Panel_vypl"));
    top->addWidget(panel);
    Butt_vypl_tlac = new QToolButton(payrollPage);
    Butt_vypl_tlac->setObjectName(QStringLiteral("Butt_vypl_tlac"));
    Butt_vypl_tlac->setText(QStringLiteral("Tlač"));
    Butt_vypl_tlac->setToolTip(QStringLiteral("Tlač výplatnej pásky"));
    connect(Butt_vypl_tlac, &QToolButton::clicked, this, [this] { dbctrl::runReported([this] { ShowReportVP1(); }); });
    top->addWidget(Butt_vypl_tlac);

    // The record itself (DS_VYPL) is edited, posted and cancelled through DBN_vypl2. Records are
    // added and removed by DBN_vypl1 through the month list's source DS_VGRID.
    DBN_vypl2 = new dbctrl::DBNavigator(payrollPage);
    DBN_vypl2->setObjectName(QStringLiteral("DBN_vypl2"));
    DBN_vypl2->setVisibleButtons({NavigateButton::Edit, NavigateButton::Post, NavigateButton::Cancel});
    DBN_vypl2->setDataSource(&m.DS_VYPL);
    DBN_vypl1 = new dbctrl::DBNavigator(payrollPage);
    DBN_vypl1->setObjectName(QStringLiteral("DBN_vypl1"));
    DBN_vypl1->setVisibleButtons({NavigateButton::Insert, NavigateButton::Delete});
    DBN_vypl1->setDataSource(&m.DS_VGRID);
    for (dbctrl::DBNavigator *nav : {DBN_vypl1, DBN_vypl2}) {
        // After every payroll button click, the details are narrowed to the now current payroll,
        // the payroll menu is reset for the new state, and the read-only fields are refreshed.
        nav->onClick = [this](NavigateButton) {
            // A new record's copied details, or the details of the record current again.
            limitDetails(true);
            Akcia_priprav_vypl1();
            refreshReadOnlyFields();
        };
    }
    top->addWidget(DBN_vypl1);
    top->addWidget(DBN_vypl2);
    top->addStretch(1);
    Butt_vypl_navrat = new QPushButton(kReturnText, payrollPage);
    Butt_vypl_navrat->setObjectName(QStringLiteral("Butt_vypl_navrat"));
    connect(Butt_vypl_navrat, &QPushButton::clicked, this,
            [this] { dbctrl::runReported([this] { Akcia_vypl_navrat(); }); });
    top->addWidget(Butt_vypl_navrat);
    v->addLayout(top);

    auto *split = new QHBoxLayout;
    DBGrid2 = dbctrl::ScreenBuilder(&m.DS_VGRID)
                  .grid({.kind = dbctrl::ControlKind::Grid,
                         .readOnly = true,
                         .name = QStringLiteral("DBGrid2"),
                         .columns = {{"MES", "Mesiac", 80}, {"V_rok", "Rok", 50}}},
                        payrollPage);
    DBGrid2->setFixedWidth(160);

    N_VYPL = new QTabWidget(payrollPage);
    N_VYPL->setObjectName(QStringLiteral("N_VYPL"));
    // The tabs of the record's fields; a field standing on several tabs has a control on each.
    const QVector<dbctrl::ScreenPage> &zalozky = MainVyp::payrollTabs();
    // Field controls are named with the prefix DB_. Fields of the firm header are bound to
    // firmHeaderSource, and attachField leaves them out.
    dbctrl::ScreenBuilder polia(&m.DS_VYPL, QStringLiteral("DB_"));
    polia.colorRolesByKind = true;
    polia.addSource(MainVyp::kFirmHeaderSource, &core::DM().firmHeaderSource);
    polia.onControl = [this](const dbctrl::ScreenControl &c, QWidget *w) { attachField(c, w); };
    auto pridaj = [this](QWidget *page, const QString &name, const QString &caption) {
        page->setObjectName(name);
        N_VYPL->addTab(page, caption);
    };
    // Tabs are added in this order: field tabs 0 to 2, piece-work, deductions, the absence notice,
    // then field tabs 3 and 4. Index 0 is therefore the first field tab.
    auto pridajPolia = [&](int index) { N_VYPL->addTab(polia.page(zalozky[index]), zalozky[index].caption); };
    pridajPolia(0);
    pridajPolia(1);
    pridajPolia(2);
    pridaj(buildWorkTab(), QStringLiteral("PAGE_VYKON"), QStringLiteral("Výkonová mzda"));
    pridaj(buildDeductionsTab(), QStringLiteral("PAGE_ZRAZKY"), QStringLiteral("Zrážky"));
    // The absence tab holds only a notice label and no data controls.
    auto *nep = new QLabel(QStringLiteral("Evidencia neprítomnosti bola presunutá do karty zamestnanca."));
    nep->setAlignment(Qt::AlignCenter);
    pridaj(nep, QStringLiteral("PAGE_NEP"), QStringLiteral("Neprítomnosť"));
    pridajPolia(3);
    pridajPolia(4);
    // When the user switches, QTabWidget has already moved. N_VYPLChanging then decides, and on
    // refusal the last accepted tab is chosen again. m_lastTab changes only on an accepted switch,
    // and while m_changingTab is set, switches pass with no check.
    connect(N_VYPL, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_changingTab)
            return;
        if (!N_VYPLChanging()) {
            chooseTab(m_lastTab);
            return;
        }
        m_lastTab = index;
        N_VYPLChange();
    });
    split->addWidget(DBGrid2);
    split->addWidget(N_VYPL, 1);
    v->addLayout(split, 1);
    N->addWidget(payrollPage);

    // Fields are kept in inputFields order. A field with no writable control on any tab is
    // dropped, since only fields in m_inputControls can be made read-only; for example, a field
    // shown only read-only is left out.
    for (const QString &f : MainVyp::inputFields())
        if (m_inputControls.contains(f.toUpper()))
            m_inputFields << f;
}

// Registers each data control bound to the record and wires its recomputation. Controls of another
// source and widgets that are not DataControls get nothing. m_fieldControls lists every such
// control by uppercased field, and m_inputControls only the writable ones. A check box recomputes
// on click, a combo box or edit on exit, and MV_PLAT uses SET_ALL_MV_PLAT.
void TFormMainVyp::attachField(const dbctrl::ScreenControl &c, QWidget *w)
{
    // The firm's rates and the captions are only shown; the rest are fields of the record.
    auto *control = dynamic_cast<dbctrl::DataControl *>(w);
    if (!control || !c.source.isEmpty())
        return;
    const QString key = c.field.toUpper();
    m_fieldControls[key] << w;
    if (!c.readOnly)
        m_inputControls[key] << control;
    if (auto *box = qobject_cast<dbctrl::DBCheckBox *>(w)) {
        connect(box, &QCheckBox::clicked, this, [this] { SET_ALL(); });
    } else if (auto *combo = qobject_cast<dbctrl::DBComboBox *>(w)) {
        connect(combo, &dbctrl::DBComboBox::exited, this, [this] { SET_ALL(); });
    } else if (auto *e = qobject_cast<dbctrl::DBEdit *>(w)) {
        if (key == QStringLiteral("MV_PLAT"))
            connect(e, &dbctrl::DBEdit::exited, this, [this] { SET_ALL_MV_PLAT(); });
        else
            connect(e, &dbctrl::DBEdit::exited, this, [this] { SET_ALL(); });
        if (!c.hint.isEmpty()) {
            // The lambda captures its own copy of the hint, since c is only a reference valid
            // during this call.
            const QString hint = c.hint;
            e->setToolTip(core::hintText(hint));
            connect(e, &dbctrl::DBEdit::entered, this, [this, hint] { Hint_zobraz(hint); });
        }
    }
}

// Builds the piece-work tab on DS_HSU: an insert/delete navigator, an edit/post/cancel navigator,
// a report button and a grid. Every navigator click refreshes the piece-work menu.
QWidget *TFormMainVyp::buildWorkTab()
{
    TDMV &m = dmv();
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    DBN_hsu2 = new dbctrl::DBNavigator(page);
    DBN_hsu2->setObjectName(QStringLiteral("DBN_hsu2"));
    DBN_hsu2->setVisibleButtons({NavigateButton::Edit, NavigateButton::Post, NavigateButton::Cancel});
    DBN_hsu2->setDataSource(&m.DS_HSU);
    DBN_hsu1 = new dbctrl::DBNavigator(page);
    DBN_hsu1->setObjectName(QStringLiteral("DBN_hsu1"));
    DBN_hsu1->setVisibleButtons({NavigateButton::Insert, NavigateButton::Delete});
    DBN_hsu1->setDataSource(&m.DS_HSU);
    for (dbctrl::DBNavigator *nav : {DBN_hsu1, DBN_hsu2})
        nav->onClick = [this](NavigateButton b) {
            akcia_priprav_vykon();
            // A stored item changes the month's piece-work wage: the record follows.
            if (b == NavigateButton::Post || b == NavigateButton::Delete)
                SET_ALL();
        };
    pieceWorkPrintButton = new QPushButton(QStringLiteral("výkonová mzda"), page);
    pieceWorkPrintButton->setObjectName(QStringLiteral("Butt_vykon_tlac"));
    connect(pieceWorkPrintButton, &QPushButton::clicked, this, [this] { dbctrl::runReported([this] { ShowReportVYK(); }); });
    top->addWidget(DBN_hsu1);
    top->addWidget(DBN_hsu2);
    top->addStretch(1);
    top->addWidget(pieceWorkPrintButton);
    v->addLayout(top);
    // Unlike the deductions grid, this grid is not read-only, so piece-work items can be typed
    // straight into it.
    pieceWorkGrid = dbctrl::ScreenBuilder(&m.DS_HSU)
                  .grid({.kind = dbctrl::ControlKind::Grid,
                         .name = QStringLiteral("DBG_hsu"),
                         .columns = {{"UKID", {}, 80},
                                     {"LKP_POPIS_UKONU", {}, 300},
                                     {"Pocet", {}, 80},
                                     {"Suma1", {}, 90},
                                     {"Suma", {}, 100}}},
                        page);
    v->addWidget(pieceWorkGrid, 1);
    return page;
}

// Builds the deductions tab. It has the navigators on DS_ZRV, a read-only grid on DS_ZRVG, and a
// group of DBZ_ edits for the current deduction below. DBN_zrv2 has no Edit button; a deduction
// enters editing through DS_ZRV.autoEdit, which Akcia_priprav_vypl1 turns on while the payroll is
// edited.
QWidget *TFormMainVyp::buildDeductionsTab()
{
    TDMV &m = dmv();
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    DBN_zrv1 = new dbctrl::DBNavigator(page);
    DBN_zrv1->setObjectName(QStringLiteral("DBN_zrv1"));
    DBN_zrv1->setVisibleButtons({NavigateButton::Insert, NavigateButton::Delete});
    DBN_zrv1->setDataSource(&m.DS_ZRV);
    DBN_zrv2 = new dbctrl::DBNavigator(page);
    DBN_zrv2->setObjectName(QStringLiteral("DBN_zrv2"));
    DBN_zrv2->setVisibleButtons({NavigateButton::Post, NavigateButton::Cancel});
    DBN_zrv2->setDataSource(&m.DS_ZRV);
    for (dbctrl::DBNavigator *nav : {DBN_zrv1, DBN_zrv2})
        nav->onClick = [this](NavigateButton b) {
            akcia_priprav_zrv();
            // A stored or deleted deduction changes the record's deduction totals.
            if (b == NavigateButton::Post || b == NavigateButton::Delete)
                SET_ALL();
        };
    top->addWidget(DBN_zrv1);
    top->addWidget(DBN_zrv2);
    top->addStretch(1);
    v->addLayout(top);

    // The grid reads DS_ZRVG, a source other than the edited DS_ZRV, and only shows rows.
    deductionsGrid = dbctrl::ScreenBuilder(&m.DS_ZRVG)
                  .grid({.kind = dbctrl::ControlKind::Grid,
                         .readOnly = true,
                         .name = QStringLiteral("DBG_zrv"),
                         .columns = {{"Typ", "Typ", 40},
                                     {"CALC_TEXT_ZARAZKY", "Druh zrážky", 120},
                                     {"Prijemca", {}, 180},
                                     {"Suma", "Suma", 80},
                                     {"Typ_sumy", "Typ sumy", 60},
                                     {"CALC_VYP_SUMA", "Vypočítaná suma", 100}}},
                        page);
    v->addWidget(deductionsGrid, 1);

    dbctrl::ScreenBuilder zrazka(&m.DS_ZRV, QStringLiteral("DBZ_"));
    zrazka.colorRolesByKind = true;
    // Only the group's edits are kept, in m_deductionControls by uppercased field. Their hint is
    // the plain text in the tooltip, and it shows in the status bar while the edit has focus until
    // it is cleared on exit.
    zrazka.onControl = [this](const dbctrl::ScreenControl &c, QWidget *w) {
        auto *e = qobject_cast<dbctrl::DBEdit *>(w);
        if (!e)
            return;
        m_deductionControls.insert(c.field.toUpper(), e);
        if (!c.hint.isEmpty()) {
            const QString hint = c.hint;
            e->setToolTip(hint);
            connect(e, &dbctrl::DBEdit::entered, this, [this, hint] { Hint_zobraz(hint); });
            connect(e, &dbctrl::DBEdit::exited, this, [this] { Hint_zmaz(); });
        }
    };
    v->addWidget(zrazka.group(MainVyp::deductionFields(), page));
    return page;
}

// Builds the menus. Their items are later found by text, so each text must stay one of the detail
// constants; a changed text would leave its item's state unset.
void TFormMainVyp::buildMenu()
{
    // runner copies fn into a lambda that outlives buildMenu and runs it inside runReported, so
    // errors are reported, not thrown from the slot.
    auto runner = [](std::function<void()> fn) { return [fn] { dbctrl::runReported(fn); }; };

    employeeMenu = menuBar->addMenu(QStringLiteral("&Operácie-výber zamestnanca"));
    employeeMenu->setObjectName(QStringLiteral("Menu_zamf"));
    connect(employeeMenu->addAction(QStringLiteral("Zoradenie podľa abecedy")), &QAction::triggered, this,
            [this] { DBG_zamfTitleClick(QStringLiteral("PMT")); });
    connect(employeeMenu->addAction(QStringLiteral("Zoradenie podľa osobného čísla")), &QAction::triggered, this,
            [this] { DBG_zamfTitleClick(QStringLiteral("CODE_NUMB")); });
    connect(employeeMenu->addAction(QStringLiteral("Výber zamestnanca")), &QAction::triggered, this,
            runner([this] { Akcia_zamf_vyber(); }));
    employeeMenu->addSeparator();
    connect(employeeMenu->addAction(kReturnText), &QAction::triggered, this, [this] { close(); });

    payrollMenu = menuBar->addMenu(QStringLiteral("&Operácie-výplaty"));
    payrollMenu->setObjectName(QStringLiteral("Menu_vypl"));
    // The payroll menu's items are set for the current state just before it opens, as the
    // submenus' are below.
    connect(payrollMenu, &QMenu::aboutToShow, this, [this] { Akcia_priprav_vypl1(); });
    connect(payrollMenu->addAction(kNewPayrollText), &QAction::triggered, this, [this] { Akcia_vypl_insert(); });
    connect(payrollMenu->addAction(kEditPayrollText), &QAction::triggered, this, [this] { Akcia_vypl_edit(); });
    connect(payrollMenu->addAction(kDeletePayrollText), &QAction::triggered, this, [this] { Akcia_vypl_delete(); });
    connect(payrollMenu->addAction(kPostChangesText), &QAction::triggered, this, [this] { Akcia_vypl_post(); });
    connect(payrollMenu->addAction(kCancelChangesText), &QAction::triggered, this, [this] { Akcia_vypl_cancel(); });
    payrollMenu->addSeparator();

    pieceWorkMenu = payrollMenu->addMenu(QStringLiteral("Operácie - výkonová mzda"));
    pieceWorkMenu->setObjectName(QStringLiteral("Menu_vykon"));
    connect(pieceWorkMenu, &QMenu::aboutToShow, this, [this] { akcia_priprav_vykon(); });
    // Piece-work items include Edit; the deductions menu below has none, matching DBN_zrv2's
    // buttons.
    const std::pair<QString, NavigateButton> vykon[] = {
        {kNewRecordText, NavigateButton::Insert}, {kEditRecordText, NavigateButton::Edit},
        {kDeleteRecordText, NavigateButton::Delete}, {kPostChangesText, NavigateButton::Post},
        {kCancelChangesText, NavigateButton::Cancel}};
    for (const auto &[text, button] : vykon) {
        const NavigateButton b = button;
        connect(pieceWorkMenu->addAction(text), &QAction::triggered, this, [this, b] { akcia_hsu(b); });
    }
    deductionsMenu = payrollMenu->addMenu(QStringLiteral("&Operácie - evidencia zrážok"));
    deductionsMenu->setObjectName(QStringLiteral("Menu_zrv"));
    connect(deductionsMenu, &QMenu::aboutToShow, this, [this] { akcia_priprav_zrv(); });
    const std::pair<QString, NavigateButton> zrv[] = {
        {kNewRecordText, NavigateButton::Insert}, {kDeleteRecordText, NavigateButton::Delete},
        {kPostChangesText, NavigateButton::Post}, {kCancelChangesText, NavigateButton::Cancel}};
    for (const auto &[text, button] : zrv) {
        const NavigateButton b = button;
        connect(deductionsMenu->addAction(text), &QAction::triggered, this, [this, b] { akcia_zrv(b); });
    }
    payrollMenu->addSeparator();
    // Each of these items shows a tab by its object name, and the action is kept in m_tabActions
    // under that name.
    const std::pair<const char *, const char *> tabs[] = {
        {"Základné údaje", "PAGE_ZAKLAD"}, {"Poistné a daň", "PAGE_POISTNE"}, {"Príplatky", "PAGE_PRIPL"},
        {"Zrážky zo mzdy", "PAGE_ZRAZKY"}, {"Neprítomnosť", "PAGE_NEP"},     {"Nepoužívané", "PAGE_USE"},
        {"Nemocenské dávky", "PAGE_ND"}};
    for (const auto &[text, page] : tabs) {
        const QString name = QString::fromLatin1(page);
        QAction *a = payrollMenu->addAction(QString::fromUtf8(text));
        m_tabActions.insert(name, a);
        connect(a, &QAction::triggered, this, [this, name] { showTab(name); });
    }
    connect(payrollMenu->addAction(QStringLiteral("Výkonová mzda")), &QAction::triggered, this,
            [this] { akcia_priprav_vykon(); });
    payrollMenu->addSeparator();
    connect(payrollMenu->addAction(kPrintPayslipText), &QAction::triggered, this,
            runner([this] { ShowReportVP1(); }));
    connect(payrollMenu->addAction(kReturnText), &QAction::triggered, this, runner([this] { Akcia_vypl_navrat(); }));
}

} // namespace tarix::payroll
