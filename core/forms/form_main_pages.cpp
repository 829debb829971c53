// The main window's pages: building the notebook N with the start page, the employee card,
// the employee choice, the tax band page and the subsystems' pages; what each page and each
// of the card's tabs sets up when it is shown.
#include "core/forms/form_main.h"

#include "core/card_page_provider.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/dm_ppv.h"
#include "core/dm_zam.h"
#include "core/forms/card_fields.h"
#include "core/forms/employee_card.h"
#include "core/forms/main_window_pages.h"
#include "core/forms/my_menu.h"
#include "core/forms/page_builders.h"
#include "core/forms/page_ids.h"
#include "core/forms/page_rules.h"
#include "core/forms/window_caption.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/module_registry.h"
#include "platform/dbctrl/db_combo_box.h"
#include "platform/dbctrl/db_edit.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_memo.h"
#include "platform/dbctrl/db_navigator.h"
#include "platform/errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <type_traits>

namespace tarix::core {

using dbctrl::DBNavigator;
using dbctrl::NavigateButton;
using dbctrl::runReported;

namespace {

// The rows follow DS_ZAM1's current employee through the master field, Code_emp by default. The
// fields are set before the master source.
void attachPage(db::Table &t, const QString &fields = QStringLiteral("Code_emp"))
{
    t.setMasterFields(fields);
    t.setMasterSource(&DMZ().DS_ZAM1);
}

// A page of the employee's rows with a form and a grid: the rows follow the employee, the
// first one current, every row shown, both sources on.
void showEmployeeList(db::Table &t, db::DataSource &form, db::DataSource &grid)
{
    attachPage(t);
    t.first();
    t.setFiltered(false);
    form.setEnabled(true);
    grid.setEnabled(true);
}

// Filtering is turned off while the filter text changes and back on afterwards, so the table
// always ends up filtered by the new text.
void filterList(db::Table &t, const QString &filter)
{
    t.setFiltered(false);
    t.setFilter(filter);
    t.setFiltered(true);
}

} // namespace

// ---- building ------------------------------------------------------------------------------------

void TFormMain::buildPages()
{
    // The central widget holds the notebook N, which takes all spare width, and later the employee
    // list panel beside it.
    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_n = new QStackedWidget(central);
    m_n->setObjectName(QStringLiteral("N"));
    layout->addWidget(m_n, 1);

    // The start page. It shows no web link: the product has no web page yet.
    auto *empty = new QWidget(m_n);
    // Pages are told apart by object name; showPage and currentPageName look them up by it.
    empty->setObjectName(kPageStart);
    m_n->addWidget(empty);

    // The tax band page exists only with the main module. Its navigator's clicks refresh the
    // operation menus.
    if (hasDM()) {
        DzpPage dzp = buildDzpPage(m_n);
        m_DBN_dzp = dzp.navigator;
        m_Butt_dzp_navrat1 = dzp.returnButton;
        m_DBN_dzp->onClick = [this](NavigateButton) { refreshOperations(); };
        connect(m_Butt_dzp_navrat1, &QPushButton::clicked, this, [this] { runReported([this] { returnFromDzp(); }); });
        attachHints(dzp.pageNamed);
        m_n->addWidget(dzp.pageNamed);
    }

    // The card, the employee choice and the side list are built only with both employee modules.
    // Otherwise m_card stays null, which the other methods check for.
    if (hasDMZ() && hasDMP()) {
        auto *zam1 = new QWidget(m_n);
        zam1->setObjectName(kPageEmployeeCard);
        auto *zl = new QVBoxLayout(zam1);
        zl->setContentsMargins(0, 0, 0, 0);
        m_sbZam = new QScrollArea(zam1);
        m_sbZam->setObjectName(QStringLiteral("SB_ZAM"));
        m_sbZam->setWidgetResizable(true);
        m_card = new TEmployeeCard;
        m_sbZam->setWidget(m_card);
        zl->addWidget(m_sbZam);
        m_n->addWidget(zam1);

        EmployeeChoice vyber = buildEmployeeChoice(m_n);
        m_Panel_zamf = vyber.panel;
        m_Panel_hotova = vyber.doneLabel;
        m_DBG_zamf = vyber.grid;
        m_n->addWidget(vyber.pageNamed);
        connect(vyber.chooseButton, &QPushButton::clicked, this, [this] { runReported([this] { Akcia_zamf_vyber(); }); });
        connect(vyber.returnButton, &QPushButton::clicked, this, [this] { runReported([this] { returnFromZamf(); }); });
        connect(m_DBG_zamf, &dbctrl::DBGrid::rowActivated, this,
                [this] { runReported([this] { Akcia_zamf_vyber(); }); });
        // sortByColumn receives true for the choice grid and false for the side list.
        connect(m_DBG_zamf, &dbctrl::DBGrid::titleClicked, this, [this](int, const QString &field) {
            sortBy(int(sortByColumn(field, true)));
        });

        EmployeeList zoznam = buildEmployeeList(central);
        m_sbZamPravy = zoznam.panel;
        m_dbgZamPravy = zoznam.grid;
        // The side list stays hidden until the card or a selection page shows it.
        m_sbZamPravy->hide();
        layout->addWidget(m_sbZamPravy);
        connect(zoznam.returnButton, &QPushButton::clicked, this, [this] { runReported([this] { returnFromEmployee(); }); });
        connect(m_dbgZamPravy, &dbctrl::DBGrid::titleClicked, this, [this](int, const QString &field) {
            sortBy(int(sortByColumn(field, false)));
        });

        // The card's header and tabs.
        TEmployeeCard *cardWindow = m_card;
        connect(cardWindow->listButton(), &QToolButton::clicked, this, [this](bool on) {
            m_sbZamPravy->setVisible(on);
        });
        connect(cardWindow->returnButton(), &QPushButton::clicked, this,
                [this] { runReported([this] { returnFromEmployee(); }); });
        // The hook lets canChangeTab veto a tab switch while the guarded tables are editing.
        cardWindow->NX_ZAM()->mayChange = [this](int) { return canChangeTab(); };
        connect(cardWindow->NX_ZAM(), &QTabWidget::currentChanged, this, [this] { NX_ZAMChanged(); });
        // Every navigator on the card refreshes the operation menus after a click.
        for (DBNavigator *nav : cardWindow->findChildren<DBNavigator *>())
            nav->onClick = [this](NavigateButton) { refreshOperations(); };
        // On Post the hook posts TZAM_ itself so that an EItemError can be caught here. The card
        // then moves to the faulty field and the error is rethrown.
        if (const CardTab *z = cardWindow->tabNamed(kTabEmployee))
            z->detailNavigator->beforeAction = [this](NavigateButton b) {
                // A refused post turns the card to the field it names.
                db::Table &t = DMZ().TZAM_;
                if (b != NavigateButton::Post || !t.isEditing())
                    return;
                try {
                    t.post();
                } catch (const EItemError &e) {
                    if (m_card)
                        m_card->focusEmployeeField(e.faultyField());
                    throw;
                }
            };
        if (const CardTab *z = cardWindow->tabNamed(kTabContracts))
            z->detailNavigator->beforeAction = [](NavigateButton b) {
                // Edit on an empty contracts table raises EMyError instead.
                if (b == NavigateButton::Edit && DMP().TPPV_.isEmpty())
                    throw EMyError(Msg(65198));
            };
        attachHints(cardWindow);
    }

    // The subsystems' pages (annual settlement, bulk entry); a page whose module does not
    // exist is left out.
    for (const MainWindowPage &registered : mainWindowPages()) {
        // A page with no create function, or one that returns null, is left out.
        QWidget *page = registered.create ? registered.create(m_n) : nullptr;
        if (!page)
            continue;
        page->setObjectName(registered.name);
        m_n->addWidget(page);
        // A registered selection mode makes the page use the employee list beside it, through
        // showRegisteredPage and NPageChanged.
        if (!registered.selectionMode.isNull())
            m_pageSelectionModes.insert(registered.name, registered.selectionMode);
        if (QMenu *menu = registered.operations ? registered.operations(page) : nullptr)
            m_pageOperations.insert(registered.name, menu);
        attachHints(page);
    }

    auto *pom = new QWidget(m_n);
    pom->setObjectName(kPageAuxiliary);
    m_n->addWidget(pom);
    // The start page is made current before currentChanged is connected, so building does not run
    // NPageChanged.
    m_n->setCurrentWidget(empty);

    setCentralWidget(central);
    // Status panels 0 and 1 are created here; showHint writes to panel 1.
    statusPanel(statusBar(), 0);
    statusPanel(statusBar(), 1);
    connect(m_n, &QStackedWidget::currentChanged, this, [this] { NPageChanged(); });
}

// Entering one of these controls shows the widget's kHintPropertyName property in the status bar,
// and leaving it clears the hint. Only controls present under root at this call are connected.
void TFormMain::attachHints(QWidget *root)
{
    auto connectHint = [this](QWidget *w, auto *control) {
        connect(control, &std::remove_pointer_t<decltype(control)>::entered, this,
                [this, w] { showHint(w->property(kHintPropertyName).toString()); });
        connect(control, &std::remove_pointer_t<decltype(control)>::exited, this, [this] { showHint({}); });
    };
    for (auto *e : root->findChildren<dbctrl::DBEdit *>())
        connectHint(e, e);
    for (auto *c : root->findChildren<dbctrl::DBComboBox *>())
        connectHint(c, c);
    for (auto *c : root->findChildren<dbctrl::DBLookupComboBox *>())
        connectHint(c, c);
    for (auto *m : root->findChildren<dbctrl::DBMemo *>())
        connectHint(m, m);
}

// ---- pages -----------------------------------------------------------------------------------------

QString TFormMain::currentPageName() const
{
    // Without a notebook or a current page, the start page's name is returned.
    return m_n && m_n->currentWidget() ? m_n->currentWidget()->objectName() : kPageStart;
}

void TFormMain::showPage(const QString &page)
{
    // Only the notebook's direct children are searched; an unknown name leaves the page unchanged.
    QWidget *w = m_n->findChild<QWidget *>(page, Qt::FindDirectChildrenOnly);
    if (!w)
        return;
    // Re-showing the current page emits no currentChanged, so NPageChanged is called directly to
    // set the page up again.
    if (w == m_n->currentWidget())
        NPageChanged();
    else
        m_n->setCurrentWidget(w);
}

void TFormMain::hideOperations()
{
    for (QMenu *menu : {m_employeeOperations, m_dzpOperations, m_ppvOperations, m_zamfOperations})
        showMenu(menu, false);
    for (TMyMenu *menu : m_myMenus)
        menu->showMyMenu(false);
    for (QMenu *menu : std::as_const(m_pageOperations))
        showMenu(menu, false);
}

// Every page change resets the card's scroll, hides the side list and its first column, and hides
// all operation menus. The branches below then show what the new page needs.
void TFormMain::NPageChanged()
{
    if (m_sbZam) {
        m_sbZam->horizontalScrollBar()->setValue(0);
        m_sbZam->verticalScrollBar()->setValue(0);
    }
    if (m_sbZamPravy) {
        m_sbZamPravy->hide();
        m_dbgZamPravy->setColumnHidden(0, true);
    }
    hideOperations();
    Akcia_priprav_menu();

    const QString page = currentPageName();
    if (page == kPageStart) {
        // Going back to the start page gives up the pending edits of the guarded and dropped
        // tables.
        cancelPending();
        // Detail tables follow the employee only while the card shows them.
        for (db::Table *t : moduleRegistry().watchedTables().followingEmployee)
            t->setMasterSource(nullptr);
        // This clears the NEP1 index that showAbsences sets on TNEP_.
        if (hasDMZ())
            DMZ().TNEP_.setIndexName(QString());
        DMA().Vypni_zdroje_dat();
        // The tables write every change at once; there is no buffer to flush.
    } else if (page == kPageEmployeeChoice) {
        showMenu(m_zamfOperations, true);
        m_Panel_zamf->setText(selectionHeading(m_selectionMode));
        m_Panel_hotova->hide();
        m_DBG_zamf->setFocus(Qt::OtherFocusReason);
    } else if (page == kPageEmployeeCard) {
        // When the outer tab is already the employee tab, no currentChanged fires. The employee
        // menu is therefore shown and set here rather than left to NX_ZAMChanged.
        m_card->NY_ZAM()->setCurrentIndex(m_card->NY_ZAM()->pageIndex(kTabPersonal));
        const int udaje = m_card->NX_ZAM()->pageIndex(kTabEmployee);
        if (m_card->NX_ZAM()->currentIndex() != udaje)
            m_card->NX_ZAM()->setCurrentIndex(udaje);
        showMenu(m_employeeOperations, true);
        setOperations(m_employeeOperations, &DMZ().TZAM_);
        m_sbZamPravy->show();
        m_card->listButton()->setChecked(true);
    } else if (page == kPageTaxBands) {
        showMenu(m_dzpOperations, true);
        setOperations(m_dzpOperations, &DM().TDZP_);
    } else if (m_pageSelectionModes.contains(page) || m_pageOperations.contains(page)) {
        showMenu(m_pageOperations.value(page), true);
        // A page of a selection mode works on the employee chosen in the list beside it,
        // whose first column then shows, as wide as its title.
        if (m_pageSelectionModes.contains(page) && m_sbZamPravy) {
            m_sbZamPravy->show();
            m_dbgZamPravy->setColumnHidden(0, false);
        }
    }

    // A page that names its focus widget (the bulk entry's grid) gives it the focus.
    if (QWidget *current = m_n->currentWidget(); current && current->focusProxy())
        current->setFocus(Qt::OtherFocusReason);
    else if (page != kPageEmployeeChoice)
        if (QWidget *current = m_n->currentWidget())
            for (QLineEdit *e : current->findChildren<QLineEdit *>())
                if (e->isVisibleTo(current) && e->isEnabled() && (e->focusPolicy() & Qt::TabFocus)) {
                    // Pages without a focus proxy give focus to their first visible, enabled line
                    // edit that accepts tab focus. The choice page is skipped because its grid
                    // already has focus.
                    e->setFocus(Qt::OtherFocusReason);
                    break;
                }
}

// While the guarded tables are editing, a message is shown and the tab switch is refused.
bool TFormMain::canChangeTab()
{
    if (!Prebieha_editacia())
        return true;
    MyConsts::Sprava_informacia(Msg(65199));
    return false;
}

namespace {

// The card's pages that show one employee's records of a table, each made ready when shown.
void showPieceWork(db::Table *zuk, const CardTab *tab)
{
    // Piece-work rows follow both Code_numb and Code_emp, with the Code_numb field hidden.
    if (!zuk || !tab)
        return;
    attachPage(*zuk, QStringLiteral("Code_numb;Code_emp"));
    if (db::Field *f = zuk->findField(QStringLiteral("Code_numb")))
        f->setVisible(false);
    tab->detail->setEnabled(true);
}

void showAbsences(TDMZ &dmz)
{
    // Absences are ordered by NEP1, shown unfiltered, and the last row is made current.
    dmz.TNEP_.setIndexName(QStringLiteral("NEP1"));
    attachPage(dmz.TNEP_);
    dmz.TNEP_.setFiltered(false);
    dmz.TNEP_.last();
    dmz.DS_NEP.setEnabled(true);
    dmz.DS_NEPG.setEnabled(true);
}

// The pensions (`pensions`) or the pension-insurance record lines.
void showPensions(TDMZ &dmz, bool pensions)
{
    // Either table follows the employee, with its last row current.
    db::Table &t = pensions ? dmz.TDOCH_ : dmz.TELDP_;
    attachPage(t);
    t.last();
    (pensions ? dmz.DS_DOCH : dmz.DS_ELDP).setEnabled(true);
}

// For year Y, TZP1_ keeps v_rok=Y, TZP3_ keeps v_rok=Y with typ 'VV', and TZP4_ keeps v_rok=Y-1
// with typ=1. TZP2_ only follows the employee.
void showHealthLists(TDMZ &dmz, int year)
{
    attachPage(dmz.TZP1_);
    filterList(dmz.TZP1_, QStringLiteral("v_rok=%1").arg(year));
    attachPage(dmz.TZP2_);
    attachPage(dmz.TZP3_);
    filterList(dmz.TZP3_, QStringLiteral("v_rok=%1 and typ='VV'").arg(year));
    attachPage(dmz.TZP4_);
    filterList(dmz.TZP4_, QStringLiteral("v_rok=%1 and typ=1").arg(year - 1));
    for (db::DataSource *s : {&dmz.DS_ZP1, &dmz.DS_ZP2, &dmz.DS_ZP3, &dmz.DS_ZP4})
        s->setEnabled(true);
}

void showBatch601(TDMZ &dmz, int year)
{
    attachPage(dmz.TZP5_);
    filterList(dmz.TZP5_, QStringLiteral("v_rok=%1").arg(year));
    dmz.DS_ZP5.setEnabled(true);
    // The batch 601 table is opened if it is not already active.
    if (!dmz.TZP5_.isActive())
        dmz.TZP5_.open();
}

} // namespace

void TFormMain::NX_ZAMChanged()
{
    if (!m_card)
        return;
    if (m_sbZam) {
        m_sbZam->horizontalScrollBar()->setValue(0);
        m_sbZam->verticalScrollBar()->setValue(0);
    }
    hideOperations();
    Akcia_priprav_menu();

    const QString page = m_card->NX_ZAM()->currentPageName();
    // Tab menus whose "stranka" matches the new tab are shown.
    for (TMyMenu *menu : m_myMenus)
        if (menu->property("stranka").toString() == page)
            menu->showMyMenu(true);

    runReported([&] {
        TDMZ &dmz = DMZ();
        const int year = DM().Aktualny_rok();
        if (page == kTabEmployee) {
            showMenu(m_employeeOperations, true);
            setOperations(m_employeeOperations, &dmz.TZAM_);
        } else if (page == kTabChildren) {
            showEmployeeList(dmz.TDET_, dmz.DS_DETI, dmz.DS_DGRID);
        } else if (page == kTabDeductions) {
            showEmployeeList(dmz.TZRZ_, dmz.DS_ZRZ, dmz.DS_ZRZG);
        } else if (page == kTabPieceWork) {
            showPieceWork(pieceWorkPage() ? pieceWorkPage()->table() : nullptr, m_card->tabNamed(page));
        } else if (page == kTabAbsences) {
            showAbsences(dmz);
        } else if (page == kTabPensions || page == kTabPensionRecord) {
            showPensions(dmz, page == kTabPensions);
        } else if (page == kTabContracts) {
            showMenu(m_ppvOperations, true);
            TDMP &dmp = DMP();
            showEmployeeList(dmp.TPPV_, dmp.documentSource, dmp.DS_PGRID);
            // An empty contracts table passes an empty QVariant to documentPage instead of reading
            // TYP.
            m_card->PC_PPV()->setCurrentIndex(m_card->PC_PPV()->pageIndex(TDMP::documentPage(
                dmp.TPPV_.isEmpty() ? QVariant() : dmp.TPPV_.value(QStringLiteral("TYP")))));
            setOperations(m_ppvOperations, &dmp.TPPV_);
        } else if (page == kTabHealth) {
            // The health tab opens on its employee page before its four lists are filtered.
            m_card->NX_ZDR()->setCurrentIndex(m_card->NX_ZDR()->pageIndex(kTabHealthEmployee));
            showHealthLists(dmz, year);
        } else if (page == kTabBatch601) {
            showBatch601(dmz, year);
        }
    });
    // The menus are refreshed even if the tab setup above reported an error.
    refreshOperations();
}

} // namespace tarix::core
