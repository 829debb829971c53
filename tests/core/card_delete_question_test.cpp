// Deleting a record on the employee card asks first: the program started by its own wiring
// on the demo installation, firm 01 opened from the firm menu, the card opened from
// "Zamestnanci", an employee chosen in the list beside it, his page clicked and the list
// navigator's delete button pressed (and the page's own "Vymazanie záznamu" where the page
// has an operation menu). "Nie" keeps the row, "Áno" removes it, read from the firm's
// database, on both backends. A walk over every delete button of the card holds the same for
// each navigator, and catches one planted without the question.
#include "core/dm_zam.h"
#include "core/forms/employee_card.h"
#include "core/forms/form_main.h"
#include "core/forms/page_ids.h"
#include "core/helpers/messages.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_navigator.h"
#include "support/both_backends.h"
#include "support/widgets/program_on_backend.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace tarix;
using dbctrl::DBNavigator;
using dbctrl::NavigateButton;

namespace {

// A clerk who answers every question alike and remembers what was asked.
class Clerk : public ui::ScriptedUserInterface {
public:
    bool askYesNo(const QString &question) override
    {
        asked << question;
        return yes;
    }
    bool yes = false;
    QStringList asked;
};

// Rows the demo firm lacks, given to Zeman (10) and to one more employee each, so that every
// page of the card has a row to delete.
const char *const kPlantedRows = R"(
insert into zam_uk (code_numb, code_emp, ukid, hodnota) values (101, 1, 1, 10);
insert into zam_uk (code_numb, code_emp, ukid, hodnota) values (110, 10, 1, 10);
insert into eldp (code_emp, datum_od, datum_do) values (10, '2006-01-01', '2006-12-31');
insert into doch (code_emp, typ, datum_od) values (10, 1, '2007-01-01');
insert into zp_znec (code_emp, v_rok, kzp, typ_zuctovania, datum_ziadosti) values (2, 2007, 24, 1, '2007-02-01');
insert into zp_znec (code_emp, v_rok, kzp, typ_zuctovania, datum_ziadosti) values (10, 2007, 24, 1, '2007-02-01');
insert into zp_univ (code_emp, v_rok, typ, rok) values (2, 2007, 'VV', 2006);
insert into zp_univ (code_emp, v_rok, typ, rok) values (10, 2007, 'VV', 2006);
insert into zp_pstat (code_emp, datum_od, datum_do, dovod) values (4, '2006-03-01', '2006-03-31', 'rodičovská');
insert into zp_pstat (code_emp, datum_od, datum_do, dovod) values (10, '2006-03-01', '2006-03-31', 'rodičovská');
insert into zp_tab (code_emp, v_rok, v_mesiac, typ) values (4, 2006, 5, 1);
insert into zp_tab (code_emp, v_rok, v_mesiac, typ) values (10, 2006, 5, 1);
insert into davka601 (code_emp, kod_zmeny, platnost_zmeny, datum_zmeny, v_rok) values (5, '2', 'Z', '2007-01-15', 2007);
insert into davka601 (code_emp, kod_zmeny, platnost_zmeny, datum_zmeny, v_rok) values (10, '2', 'Z', '2007-01-15', 2007);
)";

QString generic() { return dbctrl::defaultDeleteQuestion(); }

struct Case {
    const char *page;      // the card's tab
    const char *subPage;   // the tab within it, or null
    const char *navigator; // the list navigator of the rows
    const char *table;     // the rows' table in the firm's data
    int employee;          // whose row goes
    const char *surname;   // as the list beside the card shows him
    const char *menu;      // the page's operation menu, or null
    QStringList questions; // asked before the row goes
    QStringList refusal;   // shown after a no
};

QList<Case> cases()
{
    const QStringList none;
    return {
        {"PAGE_ZRAZKY", nullptr, "DBN_zrz1", "zrz", 8, "Kováč", "Operácie-zrážky", {"Vymazať trvalú zrážku?"}, none},
        {"PAGE_DETI", nullptr, "DBN_deti1", "deti", 9, "Sýkorová", "Operácie-evidencia detí", {"Vymazať dieťa?"}, none},
        {"PAGE_VYKONY", nullptr, "DBN_zuk1", "zam_uk", 1, "Hudák", "Operácie-výkony", {Msg(65068), Msg(65069)},
         {Msg(65070)}},
        {"PAGE_NEP", nullptr, "DBN_nep1", "nep", 3, "Čierny", "Operácie-neprítomnosť", {"Vymazať neprítomnosť?"},
         none},
        {"PAGE_DOCH", nullptr, "DBN_doch1", "doch", 7, "Horváthová", "Operácie-ev.dôchodkov",
         {"Vymazať nárok na dôchodok?"}, none},
        {"PAGE_PPV", nullptr, "DBN_ppv1", "ppv", 1, "Hudák", nullptr, {Msg(65073)}, {Msg(65074)}},
        {"PAGE_ELDP", nullptr, "DBN_eldp1", "eldp", 10, "Zeman", "Operácie-ev.list dôch.poist.",
         {"Vymazať riadok evidenčného listu?"}, none},
        {"PAGE_ZP", "PAGE_ZP_ZAMNEC", "DBN_zp1a", "zp_znec", 2, "Šťastná", nullptr, {Msg(65073)}, {Msg(65074)}},
        {"PAGE_ZP", "PAGE_ZP_ZAMNEC", "DBN_zp3a", "zp_univ", 2, "Šťastná", nullptr, {generic()}, none},
        {"PAGE_ZP", "PAGE_ZP_DOKLAD", "DBN_zp2a", "zp_pstat", 4, "Chudý", nullptr, {Msg(65073)}, {Msg(65074)}},
        {"PAGE_ZP", "PAGE_ZP_DOKLAD", "DBN_zp4a", "zp_tab", 4, "Chudý", nullptr, {generic()}, none},
        {"PAGE_DAVKA601", nullptr, "DBN_zp5", "davka601", 5, "Cibula", "Operácie-údaje pre ZP (dávka 601)",
         {generic()}, none},
    };
}

class CardDeleteQuestion : public test::ProgramOnBackend<Clerk> {
protected:
    bool startsInSetUp() const override { return false; }

    void SetUp() override
    {
        ProgramOnBackend::SetUp();
        test::Installation &dir = installation();
        if (backend() == test::Backend::Server && !dir.onServer())
            GTEST_SKIP() << test::kNoPgServer;
        dir.install(options());
        dir.sql(dir.firmFolder(), QString::fromUtf8(kPlantedRows));
        start();
        if (HasFatalFailure())
            return;
        emit main->mainMenu()->aboutToShow();
        for (QAction *a : main->mainMenu()->actions())
            if (a->text().remove(u'&') == u"Zamestnanci")
                a->trigger();
        ASSERT_EQ(main->currentPageName(), "ZAM1");
    }

    core::TEmployeeCard &card() { return *main->cardWindow(); }

    qint64 rows(const char *table, int employee)
    {
        return countOf(QStringLiteral("select count(*) from \":tarix_data:%1\" where code_emp = %2")
                           .arg(QLatin1String(table))
                           .arg(employee));
    }

    // The employee chosen in the list beside the card, then his page (and tab within it).
    void showPage(const char *surname, const char *page, const char *subPage)
    {
        dbctrl::DBGrid *list = main->employeeList();
        int row = 0;
        while (row < list->gridModel()->rowCount()
               && !list->gridModel()->rowTexts(row).join(u' ').contains(QString::fromUtf8(surname)))
            ++row;
        ASSERT_TRUE(list->moveToRow(row)) << surname;
        ASSERT_TRUE(card().NX_ZAM()->changePage(QLatin1String(page))) << page;
        if (subPage)
            ASSERT_TRUE(card().NX_ZDR()->changePage(QLatin1String(subPage))) << subPage;
    }

    // The delete button of a navigator, when the clerk sees it on the card's page shown.
    QToolButton *deleteButton(const char *navigator)
    {
        auto *nav = card().findChild<DBNavigator *>(QLatin1String(navigator));
        if (!nav)
            return nullptr;
        QToolButton *b = nav->button(NavigateButton::Delete);
        return b->isVisibleTo(&card()) && b->isEnabled() ? b : nullptr;
    }

    // "Vymazanie záznamu" of the page's operation menu, opened as the clerk opens it.
    QAction *menuDelete(const char *menu)
    {
        for (QMenu *m : main->findChildren<QMenu *>())
            if (m->menuAction()->isVisible() && m->title() == QString::fromUtf8(menu)) {
                emit m->aboutToShow();
                for (QAction *a : m->actions())
                    if (a->text() == u"Vymazanie záznamu" && a->isEnabled())
                        return a;
            }
        return nullptr;
    }

    // Presses `press` with the clerk answering `yes`; what he was asked and shown.
    template <class Press>
    std::pair<QStringList, QStringList> answered(bool yes, Press press)
    {
        scripted.yes = yes;
        scripted.asked.clear();
        scripted.clearEvents();
        press();
        return {scripted.asked, scripted.messages(ui::MessageKind::Error)};
    }
};

TARIX_INSTALLATION_ON_BOTH_BACKENDS(CardDeleteQuestion);

TEST_P(CardDeleteQuestion, EveryDetailPageAsksAndANoKeepsTheRow)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(std::string(c.navigator) + " " + c.table);
        showPage(c.surname, c.page, c.subPage);
        const qint64 before = rows(c.table, c.employee);
        ASSERT_GT(before, 0);
        QToolButton *button = deleteButton(c.navigator);
        ASSERT_NE(button, nullptr) << "no delete button to press";

        const auto [asked, shown] = answered(false, [&] { button->click(); });
        EXPECT_EQ(asked, QStringList{c.questions.first()});
        EXPECT_EQ(shown, c.refusal);
        EXPECT_EQ(rows(c.table, c.employee), before) << "a no kept the row";

        if (c.menu) {
            QAction *item = menuDelete(c.menu);
            ASSERT_NE(item, nullptr) << c.menu;
            const auto [menuAsked, menuShown] = answered(false, [&] { item->trigger(); });
            EXPECT_EQ(menuAsked, QStringList{c.questions.first()}) << c.menu;
            EXPECT_EQ(rows(c.table, c.employee), before) << c.menu;
        }

        button = deleteButton(c.navigator);
        ASSERT_NE(button, nullptr);
        const auto [yesAsked, yesShown] = answered(true, [&] { button->click(); });
        EXPECT_EQ(yesAsked, c.questions) << "each question once, none added";
        EXPECT_TRUE(yesShown.isEmpty()) << yesShown.join(u'\n').toStdString();
        EXPECT_EQ(rows(c.table, c.employee), before - 1) << "a yes removed the row";
    }
    EXPECT_TRUE(scripted.failures().isEmpty()) << scripted.failures().join(u'\n').toStdString();
}

// Every navigator of the card whose delete button the clerk can press on some page, for
// Zeman, who has rows on each: the navigators that removed a row though the clerk said no,
// or neither asked nor refused with a message.
QStringList deletesWithoutAsking(core::TEmployeeCard &card, Clerk &clerk, QStringList &pressed)
{
    QStringList faults;
    const auto walkShown = [&] {
        for (DBNavigator *nav : card.findChildren<DBNavigator *>()) {
            QToolButton *b = nav->button(NavigateButton::Delete);
            if (!b->isVisibleTo(&card) || !b->isEnabled() || pressed.contains(nav->objectName()))
                continue;
            pressed << nav->objectName();
            db::DataSet &ds = *nav->dataSource()->dataSet();
            const int before = ds.recordCount();
            clerk.asked.clear();
            clerk.clearEvents();
            b->click();
            ds.refresh();
            if (ds.recordCount() != before)
                faults << nav->objectName() + QStringLiteral(": row removed");
            else if (clerk.asked.isEmpty() && clerk.messages(ui::MessageKind::Error).isEmpty())
                faults << nav->objectName() + QStringLiteral(": nothing asked");
        }
    };
    for (int i = 0; i < card.NX_ZAM()->count(); ++i) {
        if (!card.NX_ZAM()->changePage(i))
            continue;
        walkShown();
        if (card.NX_ZAM()->currentPageName() == core::kTabHealth)
            for (int j = 0; j < card.NX_ZDR()->count(); ++j)
                if (card.NX_ZDR()->changePage(j))
                    walkShown();
    }
    return faults;
}

TEST_P(CardDeleteQuestion, NoDeleteButtonOfTheCardGoesWithoutAsking)
{
    showPage("Zeman", "PAGE_UDAJE", nullptr);
    scripted.yes = false;
    QStringList pressed;
    EXPECT_EQ(deletesWithoutAsking(card(), scripted, pressed), QStringList{});
    // The list navigators of every page with rows (the employee's own among them).
    for (const char *nav : {"DBN_zam1", "DBN_zrz1", "DBN_deti1", "DBN_zuk1", "DBN_nep1", "DBN_doch1", "DBN_ppv1",
                            "DBN_eldp1", "DBN_zp1a", "DBN_zp3a", "DBN_zp2a", "DBN_zp4a", "DBN_zp5"})
        EXPECT_TRUE(pressed.contains(QLatin1String(nav))) << nav;

    // A navigator put on a page without the question is caught.
    ASSERT_TRUE(card().NX_ZAM()->changePage(core::kTabHealth));
    ASSERT_TRUE(card().NX_ZDR()->changePage(core::kTabHealthEmployee));
    QWidget *page = card().NX_ZDR()->currentWidget();
    auto *planted = new DBNavigator(page);
    planted->setObjectName(QStringLiteral("DBN_planted"));
    planted->setDataSource(&core::DMZ().DS_ZP3);
    planted->confirmDelete = false;
    planted->show();
    QStringList again;
    const QStringList caught = deletesWithoutAsking(card(), scripted, again);
    delete planted;
    EXPECT_EQ(caught, QStringList{QStringLiteral("DBN_planted: row removed")});
}

} // namespace
