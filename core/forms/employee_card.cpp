/*
 * Builds the employee card, a top-level TPages of record tabs, each made of navigators, a list
 * grid and a detail form bound to the data modules' sources, and registers every tab it adds in
 * m_tabs under its page name with its detail and list sources and navigators. TPages is a tab
 * widget whose page changes from clicks, arrow keys and Ctrl+Tab go through changePage, where the
 * optional mayChange callback may refuse them; TPagesBar routes the tab bar's own input there. The
 * constructor adds the tabs in a fixed order, and lookups go by page name, because leaving out the
 * piece-work tab shifts the later indexes. Print buttons run the command that cardPrintCommands
 * registers under their id.
 */
#include "core/forms/employee_card.h"

#include "core/card_page_provider.h"
#include "core/dm_main.h"
#include "core/dm_ppv.h"
#include "core/dm_zam.h"
#include "core/forms/card_fields.h"
#include "core/forms/form_main.h"
#include "core/forms/page_ids.h"
#include "core/helpers/messages.h"
#include "core/forms/page_rules.h"
#include "platform/dbctrl/db_edit.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_navigator.h"
#include "platform/dbctrl/screen_builder.h"
#include "platform/errors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tarix::core {

using namespace dbctrl;

// ---- a tab widget whose changes may be refused ----------------------------------------------

namespace {

// Tab bar of a TPages that sends its owner every page change the user asks for, instead of
// switching the current tab itself, so that mayChange can refuse it.
class TPagesBar : public QTabBar {
public:
    explicit TPagesBar(TPages *owner) : QTabBar(owner), m_owner(owner) {}

protected:
    // Only a left click on a tab other than the current one is taken over. The event is accepted
    // even when changePage refuses, so the base class does not switch the tab anyway. Any other
    // press, or a press outside the tabs (index -1), keeps the base behaviour.
    void mousePressEvent(QMouseEvent *event) override
    {
        const int index = tabAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
            m_owner->changePage(index);
            event->accept();
            return;
        }
        QTabBar::mousePressEvent(event);
    }
    // Arrow keys move to the nearest tab in that direction that is both enabled and visible,
    // without wrapping. Other keys keep the base behaviour.
    void keyPressEvent(QKeyEvent *event) override
    {
        int step = 0;
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up)
            step = -1;
        else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down)
            step = 1;
        if (step == 0) {
            QTabBar::keyPressEvent(event);
            return;
        }
        // From tab 2 going left, with tab 1 disabled and tab 0 enabled, i goes 1 then 0, and
        // changePage(0) is asked. At either end no tab is found and nothing changes, but the event
        // is still accepted, so the base class cannot move the tab itself.
        for (int i = currentIndex() + step; i >= 0 && i < count(); i += step)
            if (isTabEnabled(i) && isTabVisible(i)) {
                m_owner->changePage(i);
                break;
            }
        event->accept();
    }
    // The base class would switch tabs on the wheel without asking mayChange; the ignored event
    // goes on to the parent.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

private:
    TPages *m_owner;
};

} // namespace

// The refusing bar is installed in the constructor, before any tab is added.
TPages::TPages(QWidget *parent) : QTabWidget(parent) { setTabBar(new TPagesBar(this)); }

// The single path for a page change: true when the page is, or has become, the current one; false
// for an index out of range or a change that mayChange refuses.
bool TPages::changePage(int index)
{
    // Returning early means that re-selecting the current page never asks mayChange.
    if (index == currentIndex())
        return true;
    if (index < 0 || index >= count())
        return false;
    // An unset mayChange allows every change.
    if (mayChange && !mayChange(index))
        return false;
    setCurrentIndex(index);
    return true;
}

bool TPages::changePage(const QString &pageName) { return changePage(pageIndex(pageName)); }

// The first page whose widget's objectName equals pageName, -1 when there is none, so
// changePage(name) with an unknown name fails at the range check.
int TPages::pageIndex(const QString &pageName) const
{
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName() == pageName)
            return i;
    return -1;
}

// Empty while the widget has no pages.
QString TPages::currentPageName() const { return currentWidget() ? currentWidget()->objectName() : QString(); }

// Unlike the bar's arrows, Ctrl+Tab and Ctrl+PgUp/PgDown wrap around and skip disabled and hidden
// tabs.
void TPages::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab and Ctrl+PgUp/PgDown go through the same refusal as clicks.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown))
        step = 1;
    else if (ctrl && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp))
        step = -1;
    if (step == 0) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    const int n = count();
    for (int k = 1; k < n; ++k) {
        // The double modulo keeps the index non-negative, since C++'s % keeps the sign of a
        // negative left operand: with n = 5, stepping back from 0 gives ((0 - 1) % 5 + 5) % 5 = 4,
        // and stepping forward from 4 gives 0. Because k stops at n - 1, the current tab itself is
        // never tried, and when no other tab qualifies nothing changes.
        const int i = ((currentIndex() + step * k) % n + n) % n;
        if (isTabEnabled(i) && isTabVisible(i)) {
            changePage(i);
            break;
        }
    }
    event->accept();
}

// ---- the card ----------------------------------------------------------------------------------

namespace {

// The kinds in the card's field tables.
constexpr dbctrl::ControlKind kText = dbctrl::ControlKind::Edit;
constexpr dbctrl::ControlKind kDate = dbctrl::ControlKind::DateEdit;
constexpr dbctrl::ControlKind kCheck = dbctrl::ControlKind::CheckBox;
constexpr dbctrl::ControlKind kLookup = dbctrl::ControlKind::LookupCombo; // over the lookup field in `items`
constexpr dbctrl::ControlKind kChoice = dbctrl::ControlKind::Combo;       // the fixed texts of `items` ("M;Z")
constexpr dbctrl::ControlKind kShown = dbctrl::ControlKind::Label;       // only shown (calculated, lookup)

// A raised, bold panel at least 22 pixels high, used as the title of a card page and of each
// contract subpage.
QLabel *cardTitle(const QString &text, QWidget *parent, const QString &name)
{
    auto *panel = new QLabel(text, parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    QFont f = panel->font();
    f.setBold(true);
    panel->setFont(f);
    panel->setMinimumHeight(22);
    return panel;
}

// A row with a list navigator and a detail navigator, either of which may be null (the batch 601
// tab passes no detail). The 16-pixel gap is added in every case, and the stretch keeps the
// buttons at the left. The caller takes the row by adding it to a layout.
QHBoxLayout *navigatorRow(DBNavigator *list, DBNavigator *detail)
{
    auto *row = new QHBoxLayout;
    if (list)
        row->addWidget(list);
    row->addSpacing(16);
    if (detail)
        row->addWidget(detail);
    row->addStretch();
    return row;
}

} // namespace

// Builds the header, the outer TPages and then the tabs. m_nxZam must exist before the build
// calls, since addCardTab adds their pages to it.
TEmployeeCard::TEmployeeCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KartaZam"));
    TDMZ &dmz = DMZ();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Header: the employee's name, the list toggle and the return.
    auto *header = new QHBoxLayout;
    // The employee's name is shown read-only from the PMT field of the employee record, and it
    // takes no focus, so tabbing through the card never stops on it.
    m_name = new DBEdit(this);
    m_name->setObjectName(QStringLiteral("DBE_meno"));
    m_name->setDataSource(&dmz.DS_ZAM1);
    m_name->setDataField(QStringLiteral("PMT"));
    m_name->setDataReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    m_listToggle = new QToolButton(this);
    m_listToggle->setObjectName(QStringLiteral("SB_zoznam"));
    m_listToggle->setText(QStringLiteral("Zoznam"));
    m_listToggle->setCheckable(true);
    // The list toggle starts checked.
    m_listToggle->setChecked(true);
    m_listToggle->setFocusPolicy(Qt::NoFocus);
    m_returnButton = new QPushButton(QStringLiteral("&Návrat"), this);
    m_returnButton->setObjectName(QStringLiteral("Butt_zam_navrat"));
    m_returnButton->setFocusPolicy(Qt::NoFocus);
    header->addWidget(new QLabel(QStringLiteral("Zamestnanec:"), this));
    header->addWidget(m_name, 1);
    header->addWidget(m_listToggle);
    header->addWidget(m_returnButton);
    layout->addLayout(header);

    m_nxZam = new TPages(this);
    m_nxZam->setObjectName(QStringLiteral("NX_ZAM"));
    layout->addWidget(m_nxZam, 1);

    // The order of these calls is the order of the tabs and of m_tabs. buildWork may add no tab at
    // all, which moves every later tab one index down.
    buildDetails();
    buildDeductions();
    buildChildren();
    buildWork();
    buildAbsence();
    buildPensions();
    buildPpv();
    buildEldp();
    buildHealth();
    buildBatch601();
    // setCurrentIndex goes straight to the first tab without asking mayChange, which only
    // changePage does.
    m_nxZam->setCurrentIndex(0);
}

TEmployeeCard::~TEmployeeCard() = default;

// The page is created without a parent; addTab in addCardTab or in buildHealth gives it one. Its
// name is what pageIndex and tabNamed look for. The title panel, named "Panel_" plus the page
// name, is added only for a non-empty title; the health and batch 601 tabs have none. The page's
// layout is always a QVBoxLayout, which the builders rely on when they cast it.
QWidget *TEmployeeCard::pageNamed(const QString &name, const QString &title)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    if (!title.isEmpty())
        layout->addWidget(cardTitle(title, page, QStringLiteral("Panel_") + name));
    return page;
}

// Adds the page as a tab of the outer TPages and records it by name with its detail source, its
// list source and its two navigators. Any of these may be null, as they all are for the health
// tab.
void TEmployeeCard::addCardTab(QWidget *page, const QString &caption, db::DataSource *detail,
                              db::DataSource *list, DBNavigator *navList, DBNavigator *navDetail)
{
    m_nxZam->addTab(page, caption);
    m_tabs.append({page->objectName(), detail, list, navList, navDetail});
}

// The entry for a page name, or null when no such tab was added (the piece-work tab, for instance,
// when it is missing). The pointer points into m_tabs, so it holds only as long as no tab is
// appended after it.
const CardTab *TEmployeeCard::tabNamed(const QString &pageName) const
{
    for (const CardTab &z : m_tabs)
        if (z.name == pageName)
            return &z;
    return nullptr;
}

// The employee tab. The list navigator moves through DS_ZGRID while the detail navigator edits
// DS_ZAM1, the source that the header's name and every control of the inner pages are bound to.
QWidget *TEmployeeCard::buildDetails()
{
    TDMZ &dmz = DMZ();
    db::DataSource *src = &dmz.DS_ZAM1;
    QWidget *page = pageNamed(kTabEmployee, QStringLiteral("  1.11 Zamestnanci"));
    auto *navList = buildNavigator(page, &dmz.DS_ZGRID, QStringLiteral("DBN_zam1"), true);
    auto *navDetail = buildNavigator(page, src, QStringLiteral("DBN_zam2"), false);
    page->layout()->addItem(navigatorRow(navList, navDetail));

    // Inner pages for personal, contact and work data. focusEmployeeField switches among them to
    // reach a field.
    m_nyZam = new TPages(page);
    m_nyZam->setObjectName(QStringLiteral("NY_ZAM"));
    page->layout()->addWidget(m_nyZam);

    // Each control entry is given as field, label, kind, items and hint, in that order. An empty
    // label and no kind leave the builder's defaults; a lookup entry names the lookup field in its
    // items, and a choice entry lists its fixed texts separated by ';'.
    const dbctrl::ScreenGroup osobne{
        .columns = 2,
        .controls = {{"Code_numb"},
                      {"SID"},
                      {"CALC_STREDISKO", {}, kShown},
                      {"Title"},
                      {"Name"},
                      {"Surname"},
                      {"Prev_name"},
                      {"Pohlavie", {}, kChoice, "M;Z"},
                      {"Born_date", {}, kDate},
                      {"Born_numb"},
                      {"Born_city"},
                      {"Rod_stav", {}, kLookup, "L_ROD_STAV"},
                      {"Narodnost"},
                      {"Stat_obcan", {}, kLookup, "L_STAT_OBCAN"},
                      {"C_op"},
                      {"C_pasu"},
                      {"C_vodicaku"},
                      {"SSN"},
                      {"SSN_STATP"},
                      {"CPP"},
                      {"Education"}}};

    const dbctrl::ScreenGroup kontakty{
        .columns = 2,
        .controls = {{"Tp_street"},
                      {"Tp_city"},
                      {"Tp_zip"},
                      {"Tp_zip2"},
                      {"Stat_tp", {}, kLookup, "L_STAT_TP"},
                      {"Pp_street"},
                      {"Pp_city"},
                      {"Pp_zip"},
                      {"Pp_zip2"},
                      {"Stat_pp", {}, kLookup, "L_STAT_PP"},
                      {"Tel1"},
                      {"Tel2"},
                      {"Fax"},
                      {"Mail"},
                      {"Predcislo_u"},
                      {"Cislo_u"},
                      {"Banka_u"},
                      {"Banka2_u"},
                      {"SSym_u"},
                      {"Vsym_u"},
                      {"Ksym_u"}}};

    // Laid out three label/control pairs per row, against two for the other groups.
    const dbctrl::ScreenGroup pracovne{
        .columns = 3,
        .controls = {{"Zamestnanie"},
                      {"Nastup", {}, kDate},
                      {"Vystup", {}, kDate},
                      {"TYPZEC", {}, kLookup, "L_TYPZEC"},
                      {"Fz_uvazok", {}, kChoice, ";0;1;2;3"},
                      {"CALC_FZ_UVAZOK", {}, kShown},
                      {"Fz_typzam", {}, kChoice, ";O;Z;D"},
                      {"CALC_FZ_TYPZAM", {}, kShown},
                      {"Fz_hlavne", {}, kCheck},
                      {"F_doba"},
                      {"ZPS", {}, kCheck},
                      {"ZTP", {}, kCheck},
                      {"Miera_poklesu"},
                      {"VYHL", {}, kCheck},
                      {"RZP", {}, kCheck},
                      {"Dan_zrazkou", {}, kCheck},
                      {"Dan_nerezident", {}, kCheck},
                      {"U_sviatky", {}, kCheck},
                      {"MV_plat"},
                      {"V_sadzba"},
                      {"Fixny_mv_plat", {}, kCheck},
                      {"F_sadzba_premii"},
                      {"Pouz_auto"},
                      {"Zvys_ostatne"},
                      {"Holiday"},
                      {"Holiday_old"},
                      {"W_holiday"},
                      {"PN_DENNE"},
                      {"Nc_minimum"},
                      {"Ne_zaloha"},
                      {"Ne_pozicky"},
                      {"Ne_odborar"},
                      {"Ne_poistovna"},
                      {"Ne_exekucia"},
                      {"Spor_plat"},
                      {"Sporenie"},
                      {"N_ddp"},
                      {"N_sadzba_ddp"},
                      {"Nz_ddp"},
                      {"Nz_sadzba_ddp"},
                      {"KDP"},
                      {"L_KDP", {}, kShown},
                      {"KZP", {}, kLookup, "L_KZP"},
                      {"U_zdrav", {}, kText, {}, kHintInsurance},
                      {"U_nemoc", {}, kText, {}, kHintInsurance},
                      {"U_dochod", {}, kText, {}, kHintInsurance},
                      {"U_fondzam", {}, kText, {}, kHintInsurance},
                      {"U_invalid", {}, kText, {}, kHintInsurance},
                      {"U_uraz", {}, kText, {}, kHintInsurance2},
                      {"U_rezerva", {}, kText, {}, kHintInsurance2},
                      {"U_garancne", {}, kText, {}, kHintInsurance2},
                      {"U_sds"},
                      {"VYNIMKA_VZ", {}, kLookup, "L_VVZ"}}};
    // Controls are named "TZAM_" plus the field, the same prefix that buildForm gives its
    // controls.
    dbctrl::ScreenBuilder card(src, QStringLiteral("TZAM_"));
    card.colorRolesByKind = true;
    card.addPages(m_nyZam, {{kTabPersonal, QStringLiteral("Osobné údaje"), {osobne}},
                            {kTabContacts, QStringLiteral("Kontaktné údaje"), {kontakty}},
                            {kTabWork, QStringLiteral("Pracovné údaje"), {pracovne}}});

    // The list source here differs from the detail source, so tabNamed tells them apart for this
    // tab.
    addCardTab(page, QStringLiteral("Zamestnanci"), src, &dmz.DS_ZGRID, navList, navDetail);
    return page;
}

// The deductions tab: the grid and the list navigator move over DS_ZRZG, and the form and the
// detail navigator edit DS_ZRZ.
QWidget *TEmployeeCard::buildDeductions()
{
    TDMZ &dmz = DMZ();
    QWidget *page = pageNamed(kTabDeductions, QStringLiteral("  1.12 Zrážky zo mzdy"));
    auto *navList = buildNavigator(page, &dmz.DS_ZRZG, QStringLiteral("DBN_zrz1"), true);
    auto *navDetail = buildNavigator(page, &dmz.DS_ZRZ, QStringLiteral("DBN_zrz2"), false);
    page->layout()->addItem(navigatorRow(navList, navDetail));
    // Each grid column is given as field, title and width in pixels; an empty title keeps the
    // field's own.
    page->layout()->addWidget(buildGrid(page, &dmz.DS_ZRZG, QStringLiteral("DBG_zrz"),
                                             {{"Typ", "Typ", 40},
                                              {"Datum_od", {}, 80},
                                              {"Datum_do", {}, 80},
                                              {"Suma", {}, 80},
                                              {"Prijemca", "Príjemca", 160}}));
    // With the prefix, a field such as Typ gives a control named TZRZ_Typ.
    page->layout()->addWidget(buildForm(page, &dmz.DS_ZRZ, QStringLiteral("TZRZ_"),
                                              {{"Typ", {}, kChoice, "P;O;Y;S;X"},
                                               {"Datum_od", {}, kDate},
                                               {"Datum_do", {}, kDate},
                                               {"Suma"},
                                               {"Typ_sumy"},
                                               {"Prijemca"},
                                               {"Predcislo_u"},
                                               {"Cislo_u"},
                                               {"Banka_u"},
                                               {"Ssym_u"},
                                               {"Vsym"},
                                               {"Ksym"},
                                               {"Spp"},
                                               {"Poznamka"}}));
    addCardTab(page, QStringLiteral("Zrážky"), &dmz.DS_ZRZ, &dmz.DS_ZRZG, navList, navDetail);
    return page;
}

// The children tab: the grid is on DS_DGRID, and the form on DS_DETI, whose calculated fields are
// only shown.
QWidget *TEmployeeCard::buildChildren()
{
    TDMZ &dmz = DMZ();
    QWidget *page = pageNamed(kTabChildren, QStringLiteral("  1.13 Evidencia detí"));
    auto *navList = buildNavigator(page, &dmz.DS_DGRID, QStringLiteral("DBN_deti1"), true);
    auto *navDetail = buildNavigator(page, &dmz.DS_DETI, QStringLiteral("DBN_deti2"), false);
    page->layout()->addItem(navigatorRow(navList, navDetail));
    page->layout()->addWidget(buildGrid(page, &dmz.DS_DGRID, QStringLiteral("DBG_deti"),
                                             {{"Priezvisko", {}, 120},
                                              {"Meno", {}, 90},
                                              {"RC", {}, 90},
                                              {"DAT_NAR", "Dátum nar.", 80},
                                              {"CALC_VEK", {}, 40}}));
    page->layout()->addWidget(buildForm(page, &dmz.DS_DETI, QStringLiteral("TDET_"),
                                              {{"Priezvisko"},
                                               {"Meno"},
                                               {"RC"},
                                               {"DAT_NAR", {}, kDate},
                                               {"PD", {}, kCheck},
                                               {"ZTP", {}, kCheck},
                                               {"NC", {}, kCheck},
                                               {"DAN_BONUS", {}, kCheck},
                                               {"ZNIZ_POISTNE", {}, kCheck},
                                               {"MES_OD"},
                                               {"MES_DO"},
                                               {"CALC_VEK", {}, kShown},
                                               {"CALC_POTREBA", {}, kShown},
                                               {"CALC_PRIDAVKY1", {}, kShown},
                                               {"CALC_PRIDAVKY2", {}, kShown}}));
    addCardTab(page, QStringLiteral("Deti"), &dmz.DS_DETI, &dmz.DS_DGRID, navList, navDetail);
    return page;
}

// Piece-work items belong to the payroll subsystem; the tab is there when it registered
// the page and its module exists.
QWidget *TEmployeeCard::buildWork()
{
    // pieceWorkPage() is asked twice. No tab is added, and null is returned, when it gives no page
    // or its page has no data source.
    db::DataSource *zuk = pieceWorkPage() ? pieceWorkPage()->dataSource() : nullptr;
    if (!zuk)
        return nullptr;
    QWidget *page = pageNamed(kTabPieceWork, QStringLiteral("  1.14 Evidencia výkonov"));
    auto *navList = buildNavigator(page, zuk, QStringLiteral("DBN_zuk1"), true);
    // Both navigators and the grid work on the one source, so they move and edit the same record.
    auto *navDetail = buildNavigator(page, zuk, QStringLiteral("DBN_zuk2"), false);
    page->layout()->addItem(navigatorRow(navList, navDetail));
    page->layout()->addWidget(buildGrid(page, zuk, QStringLiteral("DBG_zuk"),
                                             {{"UKID", {}, 80},
                                              {"CALC_POPIS", {}, 260},
                                              {"HODNOTA", {}, 90}}));
    page->layout()->addWidget(buildForm(page, zuk, QStringLiteral("TZUK_"),
                                              {{"UKID"},
                                               {"CALC_POPIS", {}, kShown},
                                               {"HODNOTA"}}));
    addCardTab(page, QStringLiteral("Výkony"), zuk, zuk, navList, navDetail);
    return page;
}

// The absence tab: records on the left, and beside them a grid of absence kinds, hidden until the
// toggle in the navigator row is checked.
QWidget *TEmployeeCard::buildAbsence()
{
    TDMZ &dmz = DMZ();
    QWidget *page = pageNamed(kTabAbsences, QStringLiteral("  1.15 Evidencia neprítomnosti"));
    auto *navList = buildNavigator(page, &dmz.DS_NEPG, QStringLiteral("DBN_nep1"), true);
    auto *navDetail = buildNavigator(page, &dmz.DS_NEP, QStringLiteral("DBN_nep2"), false);
    auto *row = navigatorRow(navList, navDetail);
    m_absenceKindsToggle = new QToolButton(page);
    m_absenceKindsToggle->setObjectName(QStringLiteral("SB_typ_nep"));
    m_absenceKindsToggle->setText(QStringLiteral("Druhy neprítomnosti"));
    m_absenceKindsToggle->setCheckable(true);
    m_absenceKindsToggle->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_absenceKindsToggle);
    page->layout()->addItem(row);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildGrid(page, &dmz.DS_NEPG, QStringLiteral("DBG_nep"),
                                   {{"Datum_od", {}, 80},
                                    {"Datum_do", {}, 80},
                                    {"TypRL", {}, 40},
                                    {"Calc_typ_nep", "Druh neprítomnosti", 160},
                                    {"Calc_kal_dni", "Kal.dni", 50}}));
    left->addWidget(buildForm(page, &dmz.DS_NEP, QStringLiteral("TNEP_"),
                                    {{"TypRL", {}, kLookup, "L_TYPRL"},
                                     {"Datum_od", {}, kDate},
                                     {"Datum_do", {}, kDate},
                                     {"Typ"},
                                     {"Calc_typ_nep", {}, kShown},
                                     {"TypRL2", {}, kLookup, "L_TYPRL2"},
                                     {"Prerusenie", {}, kLookup, "L_PRERUS1"},
                                     {"V_obdobie"},
                                     {"Prac_dni"},
                                     {"Calc_kal_dni", {}, kShown},
                                     {"Dovod"}}));
    body->addLayout(left, 1);
    // The kinds grid reads CIS8_ through a DataSource that the card owns, so the source lives as
    // long as the card.
    m_absenceKindsSource = std::make_unique<db::DataSource>(&DM().CIS8_);
    m_absenceKindsGrid = buildGrid(page, m_absenceKindsSource.get(), QStringLiteral("DBG_cis_nep"),
                                 {{"Typ", {}, 40}, {"Popis", {}, 200}});
    m_absenceKindsGrid->setVisible(false);
    body->addWidget(m_absenceKindsGrid);
    // The cast holds because pageNamed always gives the page a QVBoxLayout, and it is needed
    // because a stretch factor can only be passed to a box layout's addLayout.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(body, 1);
    // A click passes the toggle's new state, so one click both shows the grid and keeps the button
    // checked.
    connect(m_absenceKindsToggle, &QToolButton::clicked, this, [this](bool on) { showAbsenceKinds(on); });

    addCardTab(page, QStringLiteral("Neprítomnosť"), &dmz.DS_NEP, &dmz.DS_NEPG, navList, navDetail);
    return page;
}

// Callable from code as well: setting the checked state keeps the toggle in step with the grid,
// and because setChecked does not emit clicked it does not call back into this method.
void TEmployeeCard::showAbsenceKinds(bool visible)
{
    m_absenceKindsGrid->setVisible(visible);
    m_absenceKindsToggle->setChecked(visible);
}

// The pensions tab: one source, DS_DOCH, for the grid, the form and both navigators, with the
// pension kinds from CIS13_ always shown beside them.
QWidget *TEmployeeCard::buildPensions()
{
    TDMZ &dmz = DMZ();
    QWidget *page = pageNamed(kTabPensions, QStringLiteral("  1.16 Evidencia dôchodkov"));
    auto *navList = buildNavigator(page, &dmz.DS_DOCH, QStringLiteral("DBN_doch1"), true);
    auto *navDetail = buildNavigator(page, &dmz.DS_DOCH, QStringLiteral("DBN_doch2"), false);
    page->layout()->addItem(navigatorRow(navList, navDetail));
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildGrid(page, &dmz.DS_DOCH, QStringLiteral("DBG_doch"),
                                   {{"Typ", "Typ", 40},
                                    {"L_DOCH", {}, 200},
                                    {"Datum_od", "Nárok od", 80},
                                    {"Datum_do", "Nárok do", 80}}));
    left->addWidget(buildForm(page, &dmz.DS_DOCH, QStringLiteral("TDOCH_"),
                                    {{"Typ", {}, kLookup, "L_DOCH"},
                                     {"Datum_od", {}, kDate},
                                     {"Datum_do", {}, kDate}}));
    body->addLayout(left, 1);
    m_pensionKindsSource = std::make_unique<db::DataSource>(&DM().CIS13_);
    body->addWidget(buildGrid(page, m_pensionKindsSource.get(), QStringLiteral("DBG_cis_doch"),
                                   {{"TYP", {}, 40}, {"POPIS", {}, 220}}));
    static_cast<QVBoxLayout *>(page->layout())->addLayout(body, 1);
    addCardTab(page, QStringLiteral("Dôchodok"), &dmz.DS_DOCH, &dmz.DS_DOCH, navList, navDetail);
    return page;
}

// The labour-relation documents tab. The grid and the list navigator go through DS_PGRID, while
// the detail navigator and every document form edit documentSource.
QWidget *TEmployeeCard::buildPpv()
{
    TDMP &dmp = DMP();
    QWidget *page = pageNamed(kTabContracts, QStringLiteral("  1.17  Pracovnoprávne vzťahy"));
    auto *navList = buildNavigator(page, &dmp.DS_PGRID, QStringLiteral("DBN_ppv1"), true);
    auto *navDetail = buildNavigator(page, &dmp.documentSource, QStringLiteral("DBN_ppv2"), false);
    page->layout()->addItem(navigatorRow(navList, navDetail));
    page->layout()->addWidget(buildGrid(page, &dmp.DS_PGRID, QStringLiteral("DBG_ppv"),
                                             {{"TYP", "Druh", 40},
                                              {"NASTUP", {}, 80},
                                              {"VYSTUP", {}, 80},
                                              {"DATUM", {}, 80},
                                              {"R1", {}, 240}}));
    // One subpage for each kind of document.
    m_pcPpv = new TPages(page);
    m_pcPpv->setObjectName(QStringLiteral("PC_PPV"));
    // With the bar hidden, the user cannot pick a subpage: the code chooses it, by page name
    // through pageIndex.
    m_pcPpv->tabBar()->hide();
    const std::pair<QLatin1String, const char *> kinds[] = {
        {TDMP::kPageContract, "Pracovná zmluva"},
        {TDMP::kPageWorkAgreement, "Dohoda o vykonaní práce"},
        {TDMP::kPageActivityAgreement, "Dohoda o pracovnej činnosti"},
        {TDMP::kPageStudentAgreement, "Dohoda o brigádnickej práci študentov"},
        {TDMP::kPageNoDocument, "Prázdna"},
        {TDMP::kPageContractAmendment, "Dodatok k pracovnej zmluve"},
    };
    for (const auto &[name, caption] : kinds) {
        const QString pageName = name;
        QWidget *sub = nullptr;
        // The page for "no document" stays empty. Every other kind gets a title and a form laid
        // out one pair per row.
        if (pageName == TDMP::kPageNoDocument) {
            sub = new QWidget;
        } else {
            sub = new QWidget;
            auto *l = new QVBoxLayout(sub);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(cardTitle(QString::fromUtf8(caption), sub, QStringLiteral("Panel_") + pageName));
            // The control prefix is the page name without its first five characters, plus '_', so
            // that the five forms, all bound to the same source, still give their controls
            // different names.
            l->addWidget(buildForm(sub, &dmp.documentSource, pageName.mid(5) + u'_',
                                         {{"NASTUP", {}, kDate},
                                          {"VYSTUP", {}, kDate},
                                          {"R1"},
                                          {"R2"},
                                          {"R3"},
                                          {"R4"},
                                          {"R5"},
                                          {"R6"},
                                          {"R7"},
                                          {"R8"},
                                          {"R9"},
                                          {"R10"},
                                          {"R11"},
                                          {"R12"},
                                          {"MIESTO"},
                                          {"DATUM", {}, kDate}},
                                         1));
        }
        sub->setObjectName(pageName);
        m_pcPpv->addTab(sub, QString::fromUtf8(caption));
    }
    // The card opens with no document page shown.
    m_pcPpv->setCurrentIndex(m_pcPpv->pageIndex(TDMP::kPageNoDocument));
    page->layout()->addWidget(m_pcPpv);
    // The button's id is ppv_tlac; printButton names the button itself Butt_ppv_tlac.
    page->layout()->addWidget(printButton(QStringLiteral("ppv_tlac"), QStringLiteral("&Tlač"), page, false));
    addCardTab(page, QStringLiteral("Pracovnoprávne vzťahy"), &dmp.documentSource, &dmp.DS_PGRID, navList, navDetail);
    return page;
}

// The print commands the card's buttons look up by their id, one registry shared by all cards and
// created on the first call.
CommandRegistry &cardPrintCommands()
{
    static CommandRegistry commands(
        {QStringLiteral("ppv_tlac"), QStringLiteral("Butt_tlac_doklad"), QStringLiteral("Butt_tlac_oznam"),
         QStringLiteral("Butt_tlac_eldp")});
    return commands;
}

// A button that, when clicked, runs the command registered under `id` inside runReported. With
// strazEditacie set, the click is refused with message 65199 while the main window reports an edit
// in progress; when the card's window is not a TFormMain, no check is made.
QPushButton *TEmployeeCard::printButton(const QString &id, const QString &caption, QWidget *parent, bool strazEditacie)
{
    auto *b = new QPushButton(caption, parent);
    // The only id that is not also the button's object name is ppv_tlac.
    b->setObjectName(id == u"ppv_tlac" ? QStringLiteral("Butt_ppv_tlac") : id);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The button is kept under its id; a second button with the same id would replace the first in
    // m_printButtons.
    m_printButtons.insert(id, b);
    // id is captured by value, since the lambda outlives this call.
    connect(b, &QPushButton::clicked, this, [this, id, strazEditacie] {
        runReported([&] {
            // The health-insurance prints wait until no record of the window is being edited.
            if (strazEditacie)
                if (const auto *hlavne = qobject_cast<const TFormMain *>(window()); hlavne && hlavne->Prebieha_editacia())
                    throw EMyError(Msg(65199));
            // An id with no registered command makes the click do nothing.
            const Command *command = cardPrintCommands().find(id);
            if (!command)
                return;
            // The handler is copied out of the registry entry before it is called.
            const CommandHandler run = command->run;
            run(CommandContext{this});
        });
    });
    return b;
}

// The pension insurance record tab: one source, DS_ELDP, for all its controls, and a PDF print
// button that is not held back during edits.
QWidget *TEmployeeCard::buildEldp()
{
    TDMZ &dmz = DMZ();
    QWidget *page = pageNamed(kTabPensionRecord, QStringLiteral("  1.18 Evid.list dôch.poistenia"));
    auto *navList = buildNavigator(page, &dmz.DS_ELDP, QStringLiteral("DBN_eldp1"), true);
    auto *navDetail = buildNavigator(page, &dmz.DS_ELDP, QStringLiteral("DBN_eldp2"), false);
    page->layout()->addItem(navigatorRow(navList, navDetail));
    page->layout()->addWidget(buildGrid(page, &dmz.DS_ELDP, QStringLiteral("DBG_eldp"),
                                             {{"Datum_od", {}, 80},
                                              {"Datum_do", {}, 80},
                                              {"Znak", "Znak", 40},
                                              {"VZ", {}, 100},
                                              {"Vyluka_VZ", "VZ vylúč.dôb", 90},
                                              {"Vyluka_dni", "Dni vylúč.dôb", 80}}));
    page->layout()->addWidget(buildForm(page, &dmz.DS_ELDP, QStringLiteral("TELDP_"),
                                              {{"Datum_od", {}, kDate},
                                               {"Datum_do", {}, kDate},
                                               {"Znak", {}, kLookup, "L_ZNAK"},
                                               {"VZ"},
                                               {"Vyluka_VZ"},
                                               {"Vyluka_dni"}}));
    // No edit guard, unlike the two health-insurance prints.
    page->layout()->addWidget(printButton(QStringLiteral("Butt_tlac_eldp"),
                                            QStringLiteral("Tlač evidenčného listu (PDF)"), page, false));
    addCardTab(page, QStringLiteral("Evid.list dôch.poistenia"), &dmz.DS_ELDP, &dmz.DS_ELDP, navList,
                  navDetail);
    return page;
}

// The health insurance tab has no title and no controls of its own. It holds a second TPages with
// two subpages: the annual settlement (DS_ZP1 and DS_ZP3) and the advance-payment document (DS_ZP2
// and DS_ZP4).
QWidget *TEmployeeCard::buildHealth()
{
    TDMZ &dmz = DMZ();
    QWidget *page = pageNamed(kTabHealth, QString());
    // The subpages are added to this TPages, not to m_nxZam, so they have no entry in m_tabs.
    m_nxZdr = new TPages(page);
    m_nxZdr->setObjectName(QStringLiteral("NX_ZDR"));
    page->layout()->addWidget(m_nxZdr);

    auto *zamnec = new QWidget;
    zamnec->setObjectName(kTabHealthEmployee);
    auto *zl = new QVBoxLayout(zamnec);
    // These navigators are not recorded anywhere; only the card tab's own navigators go into
    // m_tabs.
    zl->addItem(navigatorRow(buildNavigator(zamnec, &dmz.DS_ZP1, QStringLiteral("DBN_zp1a"), true),
                                  buildNavigator(zamnec, &dmz.DS_ZP1, QStringLiteral("DBN_zp1b"), false)));
    zl->addWidget(buildForm(zamnec, &dmz.DS_ZP1, QStringLiteral("TZP1_"),
                                  {{"V_rok", {}, kShown},
                                   {"ROK", {}, kShown},
                                   {"KZP", {}, kLookup, "L_KZP"},
                                   {"Typ_zuctovania", {}, kLookup, "L_TYP_ZUCT"},
                                   {"Datum_ziadosti", {}, kDate},
                                   {"Datum_vykonania", {}, kDate},
                                   {"Datum_doklad", {}, kDate},
                                   {"Pocet_zamtelov"},
                                   {"Zamnec_od", {}, kDate},
                                   {"Zamnec_do", {}, kDate},
                                   {"Uhrn_prijmov"},
                                   {"Uhrn_preddav_zamnec"},
                                   {"Uhrn_preddav_zamtel"},
                                   {"Uhrn_minim_zakladov"},
                                   {"Preddavky_dan_uzn"}}));
    zl->addItem(navigatorRow(buildNavigator(zamnec, &dmz.DS_ZP3, QStringLiteral("DBN_zp3a"), true),
                                  buildNavigator(zamnec, &dmz.DS_ZP3, QStringLiteral("DBN_zp3b"), false)));
    auto *vysledok = buildGrid(zamnec, &dmz.DS_ZP3, QStringLiteral("DBG_zp3"),
                                    {{"Typ", {}, 40},
                                     {"Rok", {}, 50},
                                     {"A1", {}, 60},
                                     {"A2", {}, 60},
                                     {"X1", {}, 80},
                                     {"X2", {}, 80},
                                     {"X3", {}, 80},
                                     {"X4", {}, 80}});
    // The results have no fields of their own: their cells are typed into.
    vysledok->setReadOnly(false);
    zl->addWidget(vysledok);
    zl->addWidget(printButton(QStringLiteral("Butt_tlac_oznam"), QStringLiteral("Tlač oznámenia"), zamnec, true));
    m_nxZdr->addTab(zamnec, QStringLiteral("Ročné zúčtovanie "));

    auto *doklad = new QWidget;
    doklad->setObjectName(kTabHealthDocument);
    auto *dl = new QVBoxLayout(doklad);
    dl->addItem(navigatorRow(buildNavigator(doklad, &dmz.DS_ZP2, QStringLiteral("DBN_zp2a"), true),
                                  buildNavigator(doklad, &dmz.DS_ZP2, QStringLiteral("DBN_zp2b"), false)));
    dl->addWidget(buildGrid(doklad, &dmz.DS_ZP2, QStringLiteral("DBG_zp2"),
                                 {{"Datum_od", {}, 80}, {"Datum_do", {}, 80}, {"Dovod", {}, 220}}));
    dl->addWidget(buildForm(doklad, &dmz.DS_ZP2, QStringLiteral("TZP2_"),
                                  {{"Datum_od", {}, kDate}, {"Datum_do", {}, kDate}, {"Dovod"}}));
    // The computation runs over the data module for the current employee, and its errors go
    // through runReported.
    m_healthBasisButton = new QPushButton(QStringLiteral("Výpočet podkladov pre doklad"), doklad);
    m_healthBasisButton->setObjectName(QStringLiteral("Butt_vypocet_zp"));
    dl->addWidget(m_healthBasisButton, 0, Qt::AlignLeft);
    dl->addItem(navigatorRow(buildNavigator(doklad, &dmz.DS_ZP4, QStringLiteral("DBN_zp4a"), true),
                                  buildNavigator(doklad, &dmz.DS_ZP4, QStringLiteral("DBN_zp4b"), false)));
    auto *mesiace = buildGrid(doklad, &dmz.DS_ZP4, QStringLiteral("DBG_zp4"),
                                   {{"V_mesiac", {}, 50},
                                    {"X1", {}, 90},
                                    {"X2", {}, 90},
                                    {"X3", {}, 90},
                                    {"X4", {}, 90},
                                    {"X5", {}, 90}});
    // The monthly basis is corrected in its cells too.
    mesiace->setReadOnly(false);
    dl->addWidget(mesiace);
    dl->addWidget(printButton(QStringLiteral("Butt_tlac_doklad"), QStringLiteral("Tlač dokladu"), doklad, true));
    m_nxZdr->addTab(doklad, QStringLiteral("Doklad o preddavkoch"));
    connect(m_healthBasisButton, &QPushButton::clicked, this, [] { runReported([] { DMZ().Vypocet_podkladov_zp(); }); });

    // Every pointer is null, because the records of this tab lie on its subpages, which use four
    // different sources.
    addCardTab(page, QStringLiteral("Zdravotné poistenie"), nullptr, nullptr, nullptr, nullptr);
    return page;
}

// The tab for batch 601 change reports: an editable grid on DS_ZP5, with a read-only memo beside
// it that explains the codes.
QWidget *TEmployeeCard::buildBatch601()
{
    TDMZ &dmz = DMZ();
    QWidget *page = pageNamed(kTabBatch601, QString());
    // A single navigator serves both as list and detail navigator.
    auto *nav = buildNavigator(page, &dmz.DS_ZP5, QStringLiteral("DBN_zp5"), true);
    // The visible buttons are chosen explicitly, covering both moving and editing, because this
    // navigator alone must do the work of a list and a detail pair.
    nav->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next, NavigateButton::Last,
                            NavigateButton::Insert, NavigateButton::Delete, NavigateButton::Edit,
                            NavigateButton::Post, NavigateButton::Cancel, NavigateButton::Refresh});
    // With no detail navigator, the row holds just this one, followed by the usual gap.
    page->layout()->addItem(navigatorRow(nav, nullptr));
    auto *body = new QHBoxLayout;
    auto *grid = buildGrid(page, &dmz.DS_ZP5, QStringLiteral("DBG_zp5"),
                                {{"Kod_zmeny", {}, 110},
                                 {"Platnost_zmeny", {}, 130},
                                 {"Datum_zmeny", {}, 90},
                                 {"Id_cislo", {}, 110},
                                 {"KZP", {}, 90}});
    // A change report is typed into its row: the tab has no fields beside the grid.
    grid->setReadOnly(false);
    body->addWidget(grid, 1);
    // The help text takes no focus, so tabbing moves from the grid straight past it.
    auto *help = new QPlainTextEdit(page);
    help->setObjectName(QStringLiteral("Memo_davka601"));
    help->setReadOnly(true);
    help->setFocusPolicy(Qt::NoFocus);
    help->setPlainText(QStringLiteral(
        "Platnosť zmeny:\n"
        "  Z - začiatok kategórie poistenca,\n"
        "  K - koniec kategórie poistenca,\n"
        "  X - zrušenie celého riadku.\n\n"
        "Kód zmeny:\n"
        "  2 - platiteľom poistného je zamestnanec,\n"
        "  1 a písmeno A až U - platiteľom poistného je štát; písmeno určuje titul, "
        "z ktorého štát platí (napr. 1M)."));
    help->setMaximumWidth(260);
    body->addWidget(help);
    static_cast<QVBoxLayout *>(page->layout())->addLayout(body, 1);
    // The same navigator is recorded as both the list and the detail navigator.
    addCardTab(page, QStringLiteral("Zdr.poist.-typ dávky 601"), &dmz.DS_ZP5, &dmz.DS_ZP5, nav, nav);
    return page;
}

// Shows the control bound to `field` of DS_ZAM1 and gives it the focus: false when no such control
// exists, true otherwise.
bool TEmployeeCard::focusEmployeeField(const QString &field)
{
    QWidget *control = findDataControl(this, &DMZ().DS_ZAM1, field);
    if (!control)
        return false;
    // This switch goes around changePage, so mayChange is not asked.
    m_nxZam->setCurrentIndex(m_nxZam->pageIndex(kTabEmployee));
    // Walks up from the control to the inner page that holds it, an ancestor whose name starts
    // with "PAGE_" and that is a page of m_nyZam. When no ancestor matches, the inner page is left
    // as it is.
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("PAGE_")) && m_nyZam->indexOf(w) >= 0) {
            m_nyZam->setCurrentWidget(w);
            break;
        }
    }
    // The focus is set after both pages have been switched, so the control is on the page being
    // shown when it gets the focus.
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace tarix::core
