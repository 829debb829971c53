// The decisions of the main window's pages: menu states, list filters and orders, the
// pending-edit guard and the hint texts.
#include "core/forms/my_menu.h"
#include "core/forms/page_rules.h"
#include "core/helpers/messages.h"
#include "platform/db/table.h"
#include "platform/errors.h"

#include <QMenuBar>
#include <gtest/gtest.h>

using namespace tarix;
using namespace tarix::core;
using dbctrl::NavigateButton;

TEST(MainWindowRules, OperationMenuItemsFollowTheTableState)
{
    // tag: 1 new, 2 edit, 3 delete, 4 post, 5 cancel; the return goes with the first three.
    struct Case {
        bool editing;
        bool enabled[5];
        // The expected value of operationState(...).leave, true here only while the table is not
        // being edited.
        bool navrat;
    } cases[] = {
        {false, {true, true, true, false, false}, true},
        {true, {false, false, false, true, true}, false},
    };
    for (const Case &c : cases) {
        for (int tag = 1; tag <= 5; ++tag)
            EXPECT_EQ(itemAllowed(tag, c.editing), c.enabled[tag - 1]) << "tag " << tag << " editing " << c.editing;
        EXPECT_EQ(operationState(c.editing).leave, c.navrat);
        // Tags outside 1 to 5 are refused whether or not the table is being edited.
        EXPECT_FALSE(itemAllowed(0, c.editing));
        EXPECT_FALSE(itemAllowed(6, c.editing));
    }
}

TEST(MainWindowRules, FixedMenusPressTheListOrTheDetailNavigator)
{
    struct Case {
        int tag;
        bool list;
        NavigateButton button;
    } cases[] = {
        {1, true, NavigateButton::Insert}, {2, false, NavigateButton::Edit}, {3, true, NavigateButton::Delete},
        {4, false, NavigateButton::Post},  {5, false, NavigateButton::Cancel},
    };
    for (const Case &c : cases) {
        // Tags 1 and 3 press the list's navigator and tags 2, 4 and 5 the detail's, each with the
        // button of the same operation.
        const OperationButton t = operationButton(c.tag);
        EXPECT_EQ(t.onList, c.list) << c.tag;
        EXPECT_EQ(t.button, c.button) << c.tag;
    }
}

TEST(MainWindowRules, MainMenusOnlyOnTheStartPage)
{
    struct Case {
        bool startPage, firmOpen;
        bool system, others;
    } cases[] = {
        {true, false, true, false},
        {true, true, true, true},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const Case &c : cases) {
        // The system menu needs only the start page, while the main, overviews and settings menus
        // need the start page and an open firm; away from the start page all four are false even
        // with a firm open.
        const MainMenuState s = mainMenuState(c.startPage, c.firmOpen);
        EXPECT_EQ(s.system, c.system);
        EXPECT_EQ(s.main, c.others);
        EXPECT_EQ(s.overviews, c.others);
        EXPECT_EQ(s.settings, c.others);
    }
}

TEST(MainWindowRules, EmployeeFiltersOfTheOpenMonth)
{
    const QString c = "1<=sid and sid<=1";
    // The month comes as yyyymm: 200707 gives the first day 1.7.2007 and the last day 31.7.2007,
    // written day.month.year without leading zeros. 'S' keeps those who had not left before the
    // first day and had started by the last, then appends the caller's condition after " and ".
    EXPECT_EQ(employeeFilter(u'S', 200707, c),
              "(Vystup=null or Vystup>='1.7.2007') and Nastup<='31.7.2007' and 1<=sid and sid<=1");
    // 'V' instead keeps those who left before the first day of the month; 200702 ends on 28.2, and
    // 'A' returns the caller's condition alone with no date part.
    EXPECT_EQ(employeeFilter(u'V', 200702, c),
              "(Vystup<>null and Vystup<'1.2.2007') and Nastup<='28.2.2007' and 1<=sid and sid<=1");
    EXPECT_EQ(employeeFilter(u'A', 200712, c), c);
    // Any other mode shows the current employees; a leap February ends on the 29th.
    EXPECT_EQ(employeeFilter(u'X', 200402, c),
              "(Vystup=null or Vystup>='1.2.2004') and Nastup<='29.2.2004' and 1<=sid and sid<=1");
}

TEST(MainWindowRules, ColumnTitlesChooseTheOrder)
{
    struct Case {
        const char *field;
        bool choiceGrid;
        SortOrder order;
    } cases[] = {
        {"Code_numb", false, SortOrder::ByNumber}, {"CODE_NUMB", true, SortOrder::ByNumber},
        {"PMT", false, SortOrder::ByName},        {"RZP", false, SortOrder::ByName},
        {"pmt", true, SortOrder::ByName},         {"Nastup", true, SortOrder::None},
    };
    // Field names match without regard to case, and the cases give the same order with or without
    // the choice grid; a column with no order of its own, such as Nastup, gives None.
    for (const Case &c : cases)
        EXPECT_EQ(sortByColumn(c.field, c.choiceGrid), c.order) << c.field << " " << c.choiceGrid;
    // Each order maps to an index name; the order by number uses the empty name.
    EXPECT_EQ(sortIndex(SortOrder::ByName), "ZAM1");
    EXPECT_EQ(sortIndex(SortOrder::ByNumber), "");
}

TEST(MainWindowRules, HintsNameTheAllowedValues)
{
    // A text starting with %S is a key that is replaced by its message; any other text, the empty
    // one included, comes back unchanged.
    EXPECT_EQ(hintText("%SMyAppHintPoistenie"), Msg(65144));
    EXPECT_EQ(hintText("%SMyAppHintPoistenie2"), Msg(65145));
    EXPECT_EQ(hintText("Rodné číslo bez lomky"), "Rodné číslo bez lomky");
    EXPECT_EQ(hintText(""), "");
}

TEST(MainWindowRules, TextsOfTheChoicePageAndNewContracts)
{
    // The letter picks which heading the choice page shows.
    EXPECT_EQ(selectionHeading(u'Z'), "  1.04  Zamestnanci - výber zamestnanca");
    EXPECT_EQ(selectionHeading(u'R'), "  1.04  Ročné zúčtovanie preddavkov - výber zamestnanca");
    // Each tag maps to the document type ten above it, so 0 to 4 give 10 to 14.
    for (int tag : {0, 1, 2, 3, 4})
        EXPECT_EQ(newDocumentType(tag), tag + 10);
}

TEST(MainWindowRules, PendingEditGuard)
{
    // An empty list, a null entry and a table that was never opened all count as no edit in
    // progress.
    EXPECT_FALSE(Prebieha_editacia({}));
    EXPECT_FALSE(Prebieha_editacia({nullptr}));
    db::Table closed;
    EXPECT_FALSE(Prebieha_editacia({&closed, nullptr}));
    EXPECT_NO_THROW(checkChangesFinished(false));
    // The call must throw. ADD_FAILURE reports it if it returns, and the catch checks that the
    // refusal carries message 65199.
    try {
        checkChangesFinished(true);
        ADD_FAILURE() << "no refusal";
    } catch (const EMyError &e) {
        EXPECT_EQ(e.text(), Msg(65199));
    }
}

TEST(MainWindowRules, TabMenusHaveFiveHiddenItems)
{
    QMenuBar bar;
    TMyMenu menu(&bar, "Operácie-zrážky", nullptr);
    // A new tab menu starts hidden and holds the five operation items, each pointing back to it.
    EXPECT_FALSE(menu.isShown());
    ASSERT_EQ(menu.items().size(), 5);
    QStringList captions;
    for (TMyMenuItem *item : menu.items()) {
        captions << item->text();
        EXPECT_EQ(item->menu(), &menu);
    }
    EXPECT_EQ(captions, operationItems());
    EXPECT_EQ(captions, (QStringList{"Nový záznam", "Oprava údajov", "Vymazanie záznamu", "Zápis zmien",
                                     "Ignorovanie zmien"}));
    // Without a table nothing is being edited.
    menu.showMyMenu(true);
    EXPECT_TRUE(menu.isShown());
    // Item 0 is the new-record item and item 3 the post item, so this matches itemAllowed with no
    // edit: new is allowed and post is refused.
    EXPECT_TRUE(menu.items()[0]->isEnabled());
    EXPECT_FALSE(menu.items()[3]->isEnabled());
}
