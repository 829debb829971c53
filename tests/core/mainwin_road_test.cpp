// The main window as a new user meets it on the demo installation: the employee list and
// its filters, the card, a change posted and one cancelled, the refusal to leave with a
// pending edit.
#include "core/forms/my_menu.h"
#include "core/helpers/messages.h"
#include "mainwin_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>

using namespace tarix;
using mainwintest::MainWindowTest;

namespace {

using MainWindowRoad = MainWindowTest;
// The first road: from the program's start-up, login dialog included, on.
using MainWindowFromStartup = MainWindowTest;

} // namespace

// Runs the whole road in one fixture, so each step starts from what the step before left behind:
// the card open, the filters switched, one change posted, then a pending one that the guard must
// hold, then a cancel before the tabs can change again. Reordering the steps changes what each
// assertion sees.
TEST_F(MainWindowFromStartup, FilterOpenChangePostCancelAndTheLeaveGuard)
{
    // The window starts on the start page with the main menu enabled, which openCard's choose
    // needs, since choose asserts that a menu is usable before it triggers an item.
    EXPECT_EQ(page(), "EMPTY");
    EXPECT_TRUE(main->mainMenu()->isEnabled());

    // The card with the list of July's employees beside it; the main menus rest meanwhile.
    openCard();
    EXPECT_EQ(tab(), "PAGE_UDAJE");
    EXPECT_EQ(cardWindow().NY_ZAM()->currentPageName(), "PAGE_OSOBNE");
    EXPECT_TRUE(main->listPanel()->isVisibleTo(main));
    EXPECT_TRUE(main->employeeOperations()->menuAction()->isVisible());
    // While the card shows, the main and system menus are disabled; they are enabled again only
    // after the return to the start page at the end.
    EXPECT_FALSE(main->mainMenu()->isEnabled());
    EXPECT_FALSE(main->menuSystem()->isEnabled());
    dbctrl::DBGrid *list = main->employeeList();
    // Nine rows, not the ten the 'all' filter gives below: the default view shows only valid
    // employees, and Žiak, who left in April, is not among July's.
    EXPECT_EQ(list->gridModel()->rowCount(), 9); // Žiak left in April

    // The three filters of the employee menu.
    choose(main->employeeOperations(), "Zobrazovať len ukončených zamestnancov");
    ASSERT_EQ(list->gridModel()->rowCount(), 1);
    EXPECT_GE(rowWith(list, "Žiak"), 0);
    // The chosen filter is kept in the core's view mode, 'V' while only ended employees are
    // listed.
    EXPECT_EQ(core::employeeViewMode(), u'V');
    choose(main->employeeOperations(), "Zobrazovať všetkých zamestnancov");
    EXPECT_EQ(list->gridModel()->rowCount(), 10);
    choose(main->employeeOperations(), "Zobrazovať len platných zamestnancov");
    EXPECT_EQ(list->gridModel()->rowCount(), 9);
    // The last filter leaves mnu_zobr_s checked and the list back at nine rows, the count the
    // later steps rely on.
    EXPECT_TRUE(widget<QAction>("mnu_zobr_s")->isChecked());

    // Choose Šťastná; her card shows.
    chooseInList("Šťastná");
    EXPECT_EQ(cardWindow().employeeName()->text().trimmed(), "Šťastná Mária");
    EXPECT_EQ(widget<QLineEdit>("TZAM_Surname")->text(), "Šťastná");
    // The list's current row drives TZAM_, so moving to Šťastná makes code_emp 2 the current
    // record; the SQL checks below read that row.
    EXPECT_EQ(zam().value("Code_emp").toInt(), 2);

    // Change her telephone and post it.
    choose(main->employeeOperations(), "Oprava údajov zamestnanca");
    // Edit state switches the employee menu: the edit item is disabled, posting is enabled, and
    // Návrat is disabled, so the card cannot be left by its menu in the middle of an edit.
    EXPECT_EQ(zam().state(), db::DataSetState::Edit);
    EXPECT_FALSE(action(main->employeeOperations(), "Oprava údajov zamestnanca")->isEnabled());
    EXPECT_TRUE(action(main->employeeOperations(), "Zápis zmien")->isEnabled());
    EXPECT_FALSE(action(main->employeeOperations(), "Návrat")->isEnabled());
    type(widget("TZAM_Tel1"), "0911 222 333");
    choose(main->employeeOperations(), "Zápis zmien");
    EXPECT_EQ(zam().state(), db::DataSetState::Browse);
    // The value is read back through the session's SQL rather than from the widget, which proves
    // the posted row reached the database.
    EXPECT_EQ(one("select tel1 from \":tarix_data:zam\" where code_emp = 2").toString(), "0911 222 333");
    EXPECT_TRUE(action(main->employeeOperations(), "Oprava údajov zamestnanca")->isEnabled());
    EXPECT_FALSE(action(main->employeeOperations(), "Zápis zmien")->isEnabled());

    // A pending edit keeps the user on the card: a click on another tab is refused with an
    // information box, the returns with an error box.
    choose(main->employeeOperations(), "Oprava údajov zamestnanca");
    type(widget("TZAM_Surname"), "Veselá");
    clickTab("PAGE_DETI");
    EXPECT_EQ(tab(), "PAGE_UDAJE");
    // scripted collects message boxes by kind; the refused tab click adds exactly one information
    // box, message 65199.
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65199)});
    widget<QPushButton>("Butt_zam_navrat")->click();
    widget<QPushButton>("Butt_zam_pravy_navrat")->click();
    // Both return buttons are refused with the same message 65199, but as error boxes, one for
    // each click, which makes two entries.
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), (QStringList{Msg(65199), Msg(65199)}));
    EXPECT_EQ(page(), "ZAM1");
    EXPECT_TRUE(zam().isEditing());

    // Cancelling brings the old name back, in the field and in the table.
    choose(main->employeeOperations(), "Ignorovanie zmien");
    EXPECT_EQ(zam().state(), db::DataSetState::Browse);
    // After the cancel, both the field and the stored row show Šťastná again; the typed Veselá
    // never reached the table.
    EXPECT_EQ(widget<QLineEdit>("TZAM_Surname")->text(), "Šťastná");
    EXPECT_EQ(one("select surname from \":tarix_data:zam\" where code_emp = 2").toString(), "Šťastná");

    // Now the tab changes: her child, then Sýkorová's three.
    clickTab("PAGE_DETI");
    EXPECT_EQ(tab(), "PAGE_DETI");
    // On the children tab the employee operations menu is hidden, so only that tab's own menus
    // act.
    EXPECT_FALSE(main->employeeOperations()->menuAction()->isVisible());
    auto *deti = widget<dbctrl::DBGrid>("DBG_deti");
    // The children grid follows the list's choice: one row for Šťastná, then three once Sýkorová
    // is chosen.
    EXPECT_EQ(deti->gridModel()->rowCount(), 1);
    chooseInList("Sýkorová");
    EXPECT_EQ(deti->gridModel()->rowCount(), 3);
    EXPECT_TRUE(cardWindow().employeeName()->text().startsWith("Sýkorová"));

    // Back to the start page: the menus work again and the details follow nobody.
    widget<QPushButton>("Butt_zam_navrat")->click();
    EXPECT_EQ(page(), "EMPTY");
    EXPECT_TRUE(main->mainMenu()->isEnabled());
    // Leaving the card unlinks TDET_ and disables DS_ZAM1, and no tab menu stays shown, so no
    // detail follows an employee from the start page.
    EXPECT_EQ(core::DMZ().TDET_.masterSource(), nullptr);
    EXPECT_FALSE(core::DMZ().DS_ZAM1.isEnabled());
    for (core::TMyMenu *m : main->tabsMenu())
        EXPECT_FALSE(m->isShown());
    EXPECT_FALSE(main->employeeOperations()->menuAction()->isVisible());
}

TEST_F(MainWindowRoad, ANewEmployeePendingKeepsTheTabAndCancelsClean)
{
    openCard();
    // The count taken before the insert lets the cancel be proven to add no row.
    const qint64 before = one("select count(*) from \":tarix_data:zam\"").toLongLong();
    choose(main->employeeOperations(), "Nový zamestnanec");
    EXPECT_EQ(zam().state(), db::DataSetState::Insert);
    // The list's source is disabled during the insert, so moving in the list cannot change the
    // record being inserted.
    EXPECT_FALSE(main->employeeList()->dataSource()->isEnabled()); // the list stands still
    clickTab("PAGE_NEP");
    EXPECT_EQ(tab(), "PAGE_UDAJE");
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65199)});
    // The card's own menu item to a tab goes through the same guard.
    choose(main->employeeOperations(), "(3) Evidencia detí");
    EXPECT_EQ(tab(), "PAGE_UDAJE");
    choose(main->employeeOperations(), "Ignorovanie zmien");
    EXPECT_EQ(one("select count(*) from \":tarix_data:zam\"").toLongLong(), before);
    choose(main->employeeOperations(), "(3) Evidencia detí");
    EXPECT_EQ(tab(), "PAGE_DETI");
}

TEST_F(MainWindowRoad, ANewEmployeeIsPostedFromTheCard)
{
    openCard();
    choose(main->employeeOperations(), "Nový zamestnanec");
    // Code number 120 is typed so that the row can be found by SQL after the post.
    type(widget("TZAM_Code_numb"), "120");
    type(widget("TZAM_Surname"), "Nový");
    type(widget("TZAM_Name"), "Adam");
    type(widget("TZAM_Zamestnanie"), "údržbár");
    type(widget("TZAM_Nastup"), "1.7.2007");
    // The eleven listed fields are typed as 0; with them filled, the post is expected to raise no
    // error box.
    for (const char *field : {"Holiday", "Holiday_old", "Spor_plat", "U_zdrav", "U_nemoc", "U_dochod", "U_fondzam",
                              "U_invalid", "U_uraz", "U_rezerva", "U_garancne"})
        type(widget(QStringLiteral("TZAM_") + field), "0");
    choose(main->employeeOperations(), "Zápis zmien");
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{});
    ASSERT_EQ(zam().state(), db::DataSetState::Browse);
    EXPECT_EQ(one("select surname || ' ' || name from \":tarix_data:zam\" where code_numb = 120").toString(),
              "Nový Adam");
    // Ten rows after the post, one more than July's nine, and the card's name label shows the new
    // row.
    EXPECT_EQ(main->employeeList()->gridModel()->rowCount(), 10);
    EXPECT_TRUE(cardWindow().employeeName()->text().startsWith("Nový Adam"));
}

TEST_F(MainWindowRoad, ARefusedPostTurnsTheCardToTheFieldItNames)
{
    openCard();
    chooseInList("Hudák");
    choose(main->employeeOperations(), "Oprava údajov zamestnanca");
    // The values are set on the table, not in widgets: U_zdrav 1 with KZP empty.
    zam().setValue("U_zdrav", 1);
    zam().setValue("KZP", QVariant());
    choose(main->employeeOperations(), "Zápis zmien");
    // The refused post shows error 65031 and keeps the edit, then turns the card to PAGE_PRACOVNE
    // and focuses TZAM_KZP. The cancel at the end leaves the table in browse state.
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65031)});
    EXPECT_TRUE(zam().isEditing());
    EXPECT_EQ(cardWindow().NY_ZAM()->currentPageName(), "PAGE_PRACOVNE");
    EXPECT_EQ(main->focusWidget(), widget("TZAM_KZP"));
    choose(main->employeeOperations(), "Ignorovanie zmien");
}

TEST_F(MainWindowRoad, TabMenusActOnTheirTableAndFollowItsState)
{
    openCard();
    chooseInList("Čierny");
    clickTab("PAGE_NEP");
    ASSERT_EQ(tab(), "PAGE_NEP");
    QMenu *menu = topMenu("Operácie-neprítomnosť");
    ASSERT_NE(menu, nullptr);
    auto *grid = widget<dbctrl::DBGrid>("DBG_nep");
    const int rows = grid->gridModel()->rowCount();
    EXPECT_GE(rows, 1);

    choose(menu, "Nový záznam");
    db::Table &nep = core::DMZ().TNEP_;
    EXPECT_EQ(nep.state(), db::DataSetState::Insert);
    // The new absence row gets Code_emp 3, taken from Čierny, who is chosen in the list.
    EXPECT_EQ(nep.value("Code_emp").toInt(), 3);
    const QList<QAction *> items = menu->actions();
    // During the insert only the fourth and fifth of the menu's first five items are enabled;
    // after the cancel the first is enabled again and the fourth is disabled.
    EXPECT_EQ(QList<bool>({items[0]->isEnabled(), items[1]->isEnabled(), items[2]->isEnabled(),
                           items[3]->isEnabled(), items[4]->isEnabled()}),
              QList<bool>({false, false, false, true, true}));
    choose(menu, "Ignorovanie zmien");
    EXPECT_EQ(nep.state(), db::DataSetState::Browse);
    EXPECT_EQ(QList<bool>({items[0]->isEnabled(), items[3]->isEnabled()}), QList<bool>({true, false}));

    // The toggle shows the absence kinds and stays down while they show.
    QToolButton *toggle = cardWindow().absenceKindsButton();
    toggle->click();
    EXPECT_TRUE(cardWindow().absenceKindsGrid()->isVisibleTo(main));
    EXPECT_TRUE(toggle->isChecked());
    toggle->click();
    EXPECT_FALSE(cardWindow().absenceKindsGrid()->isVisibleTo(main));

    // An employee without pensions: "Oprava údajov" has nothing to edit.
    clickTab("PAGE_DOCH");
    QMenu *doch = topMenu("Operácie-ev.dôchodkov");
    ASSERT_NE(doch, nullptr);
    EXPECT_TRUE(core::DMZ().TDOCH_.isEmpty());
    // With TDOCH_ empty, choosing the edit item starts no edit, and the table stays in browse
    // state.
    choose(doch, "Oprava údajov");
    EXPECT_EQ(core::DMZ().TDOCH_.state(), db::DataSetState::Browse);
    EXPECT_EQ(topMenu("Operácie-neprítomnosť"), nullptr);
}

TEST_F(MainWindowRoad, ContractsOfTheCard)
{
    openCard();
    chooseInList("Šťastná"); // no documents
    clickTab("PAGE_PPV");
    ASSERT_EQ(tab(), "PAGE_PPV");
    // Šťastná has no contract documents, so the contracts control shows its empty page and editing
    // is refused with error 65198.
    EXPECT_EQ(cardWindow().PC_PPV()->currentPageName(), "PAGE_PPV_EMPTY");
    // Nothing to edit.
    choose(main->ppvOperations(), "Oprava údajov o prac. vzťahu");
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65198)});

    choose(main->ppvOperations(), "Dohoda o vykonaní práce");
    db::Table &ppv = core::DMP().TPPV_;
    ASSERT_EQ(ppv.state(), db::DataSetState::Insert);
    // The agreement item inserts a TPPV_ row with TYP 11 and shows the page for that kind.
    EXPECT_EQ(ppv.value("TYP").toInt(), 11);
    EXPECT_EQ(cardWindow().PC_PPV()->currentPageName(), "PAGE_PPV_DVP");
    EXPECT_FALSE(action(main->ppvOperations(), "Návrat")->isEnabled());
    // Calling returnFromPpv directly while the insert is pending still throws EMyError, so the
    // guard holds even when the disabled menu item is bypassed.
    EXPECT_THROW(main->returnFromPpv(), EMyError);
    type(widget("PPV_DVP_R1"), "Upratovanie skladu");
    type(widget("PPV_DVP_DATUM"), "2.7.2007");
    choose(main->ppvOperations(), "Zápis zmien");
    ASSERT_EQ(ppv.state(), db::DataSetState::Browse);
    EXPECT_EQ(one("select typ from \":tarix_data:ppv\" where code_emp = 2").toInt(), 11);

    // The contracts' return leads to the employee choice; its "Výber" back to the card.
    choose(main->ppvOperations(), "Návrat");
    // The contracts' Návrat leads to ZAMF, the employee choice page, with its own operations menu.
    EXPECT_EQ(page(), "ZAMF");
    EXPECT_EQ(widget<QLabel>("Panel_zamf")->text(), "  1.04  Zamestnanci - výber zamestnanca");
    EXPECT_TRUE(main->zamfOperations()->menuAction()->isVisible());
    choose(main->zamfOperations(), "Výber zamestnanca");
    EXPECT_EQ(page(), "ZAM1");
    // Coming back through Výber zamestnanca resets the card to its PAGE_UDAJE tab.
    EXPECT_EQ(tab(), "PAGE_UDAJE");
}

TEST_F(MainWindowRoad, TaxBandPage)
{
    // The caption keeps its trailing space, because action compares captions exactly apart from
    // '&'.
    choose(main->settingsMenu(), "Daň z príjmu - ročná tabuľka ");
    ASSERT_EQ(page(), "DZP");
    QMenu *menu = main->dzpOperations();
    EXPECT_TRUE(menu->menuAction()->isVisible());
    EXPECT_GT(widget<dbctrl::DBGrid>("DBG_dzp")->gridModel()->rowCount(), 0);
    choose(menu, "Oprava položky");
    EXPECT_TRUE(core::DM().TDZP_.isEditing());
    EXPECT_FALSE(widget<QPushButton>("Butt_dzp_navrat1")->isEnabled());
    // While TDZP_ is being edited, both the button and a direct call of returnFromDzp refuse to
    // leave.
    EXPECT_THROW(main->returnFromDzp(), EMyError);
    choose(menu, "Ignorovanie zmien");
    EXPECT_TRUE(widget<QPushButton>("Butt_dzp_navrat1")->isEnabled());
    widget<QPushButton>("Butt_dzp_navrat1")->click();
    EXPECT_EQ(page(), "EMPTY");
}

TEST_F(MainWindowRoad, OrderOfTheListIgnoredWhileEditing)
{
    openCard();
    choose(main->employeeOperations(), "Zoradenie podľa abecedy");
    // Sorting by the alphabet sets index ZAM1 and puts Cibula first; a click on the Code_numb
    // title clears the index name and Hudák comes first.
    EXPECT_EQ(zam().indexName(), "ZAM1");
    dbctrl::DBGrid *list = main->employeeList();
    EXPECT_TRUE(list->gridModel()->rowTexts(0).join(' ').contains("Cibula")) << list->gridModel()->rowTexts(0).join(' ').toStdString();
    emit list->titleClicked(1, "Code_numb");
    EXPECT_EQ(zam().indexName(), "");
    EXPECT_TRUE(list->gridModel()->rowTexts(0).join(' ').contains("Hudák"));
    choose(main->employeeOperations(), "Oprava údajov zamestnanca");
    // During an edit a title click leaves the order alone; after the cancel the same click on the
    // PMT title sets ZAM1 again.
    emit list->titleClicked(2, "PMT");
    EXPECT_EQ(zam().indexName(), "");
    choose(main->employeeOperations(), "Ignorovanie zmien");
    emit list->titleClicked(2, "PMT");
    EXPECT_EQ(zam().indexName(), "ZAM1");
}

TEST_F(MainWindowRoad, InsuranceFieldsExplainTheirValuesInTheStatusBar)
{
    openCard();
    auto *panel = main->statusBar()->findChild<QLabel *>("StatusPanel1");
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char *field;
        QString text;
    } cases[] = {{"TZAM_U_zdrav", Msg(65144)}, {"TZAM_U_uraz", Msg(65145)}, {"TZAM_Surname", ""}};
    for (const Case &c : cases) {
        QWidget *w = widget(c.field);
        // The focus events are sent directly, so no real window focus is needed. U_zdrav shows
        // message 65144 and U_uraz shows 65145, Surname shows nothing, and each focus-out clears
        // the panel.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
        EXPECT_EQ(panel->text(), c.text) << c.field;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
        EXPECT_EQ(panel->text(), "") << c.field;
    }
}

TEST_F(MainWindowRoad, PeriodChangeReappliesTheFilter)
{
    // In March 2007 Žiak still works; Horváthová and Zeman have started.
    firmtest::whileDialogs([&] { choose(main->mainMenu(), "Zmena výplatného obdobia"); },
                           [](QWidget *w) {
                               if (auto *m = w->findChild<QRadioButton *>("Mesiac3"))
                                   m->setChecked(true);
                               w->findChild<QPushButton *>("OKBtn")->click();
                           });
    ASSERT_EQ(core::DM().Aktualne_obdobie(), 200703);
    openCard();
    EXPECT_EQ(main->employeeList()->gridModel()->rowCount(), 10);
    // The filter holds the first day of the new period, '1.3.2007', so opening the card applies
    // the period chosen after the start.
    EXPECT_TRUE(zam().filter().contains("'1.3.2007'")) << zam().filter().toStdString();
}

TEST_F(MainWindowRoad, HealthInsuranceTabsFilterByTheirYears)
{
    openCard();
    chooseInList("Hudák");
    core::TPages *tabs = cardWindow().NX_ZAM();
    // The health tab shows for Hudák, and its document page is captioned with 2006, the year
    // before the open year 2007.
    ASSERT_TRUE(tabs->isTabVisible(tabs->pageIndex("PAGE_ZP"))); // shown from 2006 on
    EXPECT_EQ(cardWindow().NX_ZDR()->tabText(cardWindow().NX_ZDR()->pageIndex("PAGE_ZP_DOKLAD")),
              "Doklad o preddavkoch za rok 2006");
    clickTab("PAGE_ZP");
    ASSERT_EQ(tab(), "PAGE_ZP");
    core::TDMZ &dmz = core::DMZ();
    EXPECT_EQ(cardWindow().NX_ZDR()->currentPageName(), "PAGE_ZP_ZAMNEC");
    // The settlement of the open year, the monthly basis of the year before.
    EXPECT_EQ(dmz.TZP1_.filter(), "v_rok=2007");
    EXPECT_EQ(dmz.TZP3_.filter(), "v_rok=2007 and typ='VV'");
    EXPECT_EQ(dmz.TZP4_.filter(), "v_rok=2006 and typ=1");
    // All four tables are linked to DS_ZAM1; only TZP2_ is not required to be filtered.
    for (db::Table *t : {&dmz.TZP1_, &dmz.TZP2_, &dmz.TZP3_, &dmz.TZP4_}) {
        EXPECT_TRUE(t->isFiltered() || t == &dmz.TZP2_);
        EXPECT_EQ(t->masterSource(), &dmz.DS_ZAM1);
    }
    // The rebuild of the monthly basis asks first; "no" changes nothing.
    scripted.answerNo(Msg(65065));
    cardWindow().healthCalcButton()->click();
    EXPECT_EQ(one("select count(*) from \":tarix_data:zp_tab\"").toInt(), 0);

    // Change reports: a new one for Hudák in the open year.
    clickTab("PAGE_DAVKA601");
    ASSERT_EQ(tab(), "PAGE_DAVKA601");
    EXPECT_EQ(dmz.TZP5_.filter(), "v_rok=2007");
    QMenu *menu = topMenu("Operácie-údaje pre ZP (dávka 601)");
    ASSERT_NE(menu, nullptr);
    choose(menu, "Nový záznam");
    EXPECT_EQ(dmz.TZP5_.state(), db::DataSetState::Insert);
    // The new change report gets Code_emp 1 from Hudák, and TZP5_ stays filtered to the open year.
    EXPECT_EQ(dmz.TZP5_.value("Code_emp").toInt(), 1);
    choose(menu, "Ignorovanie zmien");
    EXPECT_EQ(dmz.TZP5_.state(), db::DataSetState::Browse);
}

TEST_F(MainWindowRoad, TheStartPageDetachesAndTheNextVisitLinksAgain)
{
    openCard();
    chooseInList("Sýkorová");
    clickTab("PAGE_DETI");
    EXPECT_EQ(widget<dbctrl::DBGrid>("DBG_deti")->gridModel()->rowCount(), 3);
    // A child being added when the choice page's button leaves without asking: dropped.
    choose(topMenu("Operácie-evidencia detí"), "Nový záznam");
    ASSERT_EQ(core::DMZ().TDET_.state(), db::DataSetState::Insert);
    // showPage is called directly here, so no question is asked: the pending child insert is
    // dropped, TDET_ is unlinked, and Sýkorová keeps her three children in the database.
    main->showPage("EMPTY");
    EXPECT_EQ(core::DMZ().TDET_.state(), db::DataSetState::Browse);
    EXPECT_EQ(core::DMZ().TDET_.masterSource(), nullptr);
    EXPECT_EQ(one("select count(*) from \":tarix_data:deti\" where code_emp = 9").toInt(), 3);

    openCard();
    // A new visit opens on PAGE_UDAJE and links TDET_ to DS_ZAM1 again, and the grid shows Hudák's
    // two children.
    EXPECT_EQ(tab(), "PAGE_UDAJE");
    chooseInList("Hudák");
    clickTab("PAGE_DETI");
    EXPECT_EQ(core::DMZ().TDET_.masterSource(), &core::DMZ().DS_ZAM1);
    EXPECT_EQ(widget<dbctrl::DBGrid>("DBG_deti")->gridModel()->rowCount(), 2);
}

TEST_F(MainWindowRoad, ClosingAsksAndDropsAPendingEdit)
{
    openCard();
    chooseInList("Kováč");
    choose(main->employeeOperations(), "Oprava údajov zamestnanca");
    type(widget("TZAM_Surname"), "Zmenený");
    // The pending change is asked about first; kept, the program stays.
    scripted.answerNo(Msg(65172));
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(zam().isEditing());
    scripted.answerYes(Msg(65172));
    scripted.answerYes(Msg(65173));
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(zam().isEditing());
    EXPECT_EQ(one("select surname from \":tarix_data:zam\" where code_emp = 8").toString(), "Kováč");
}
