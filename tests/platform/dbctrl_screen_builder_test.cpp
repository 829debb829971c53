// The screen builder: a small description of every control kind on a real table, built into
// widgets that show the record, post what is entered, honour read-only, and stand in their
// groups, tables and tab pages in the order described.
#include "dbctrl_fixture.h"

#include "platform/dbctrl/db_check_box.h"
#include "platform/dbctrl/db_combo_box.h"
#include "platform/dbctrl/db_edit.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_memo.h"
#include "platform/dbctrl/db_navigator.h"
#include "platform/dbctrl/db_radio_group.h"
#include "platform/dbctrl/screen_builder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <functional>

using namespace tarix;
using namespace tarix::dbctrl;
using namespace tarix::dbctrl::testing;

namespace {

// Fixture that adds a second table, Stat, with its own data source, and gives zam a lookup field
// into it. zam, src and the typing and storage helpers come from CtlFixture.
class ScreenBuilderTest : public CtlFixture {
protected:
    // stat is declared before statSrc, so it is built first and stat.get() already points at a
    // live table when statSrc is initialised.
    std::unique_ptr<db::Table> stat = table(QStringLiteral("Stat"));
    db::DataSource statSrc{stat.get()};
    // Runs before every test. The lookup field L_Stat is added while zam is still closed, and stat
    // is opened ahead of zam. The LookupCombo in form() is bound to L_Stat, and the tests check
    // that it stands for the key field Stat.
    void SetUp() override
    {
        zam.addLookupField(QStringLiteral("L_Stat"), db::FieldType::String, 30, stat.get(), QStringLiteral("Stat"),
                           QStringLiteral("Kod"), QStringLiteral("Nazov"));
        stat->open();
        zam.open();
    }

    // Every field kind, two pairs to a row.
    static ScreenGroup form()
    {
        // With columns = 2, caption/control pairs fill two to a row, so the control with index i
        // lands in row i/2. For example, ZPS (index 4) goes to row 2, column 1. Items and values
        // are semicolon lists read by position: for Poistenie, item 2, "plné", stores 5. Code_emp
        // as a Label is shown but takes no input.
        return {.columns = 2,
                .controls = {{"Surname", "Priezvisko"},
                             {"Nastup", "Nástup", ControlKind::DateEdit},
                             {"Druh", "Druh", ControlKind::Combo, "HPP;DVP;INÉ"},
                             {"Stat", "Štát", ControlKind::LookupCombo, "L_Stat"},
                             {"ZPS", "ZPS", ControlKind::CheckBox},
                             {.field = "Poistenie",
                              .label = "Poistenie",
                              .kind = ControlKind::RadioGroup,
                              .items = "bez;čiastočne;plné",
                              .values = "0;2;5"},
                             {"Poznamka", "Poznámka", ControlKind::Memo},
                             {"Code_emp", "Os.číslo", ControlKind::Label}}};
    }

    // Searches all descendants of root by object name. A missing widget is a non-fatal failure and
    // comes back as null, so a caller can check several lookups with one ASSERT before using them.
    template <class W = QWidget>
    static W *child(QWidget *root, const QString &name)
    {
        W *w = root->findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Where a widget stands in the grid layout of its parent.
    static std::array<int, 4> cell(QWidget *w)
    {
        // Returns row, column, rowSpan and columnSpan in its parent's layout. All four stay -1
        // when that layout is not a QGridLayout.
        auto *grid = qobject_cast<QGridLayout *>(w->parentWidget()->layout());
        std::array<int, 4> at{-1, -1, -1, -1};
        if (grid)
            grid->getItemPosition(grid->indexOf(w), &at[0], &at[1], &at[2], &at[3]);
        return at;
    }

    // The data controls the Tab key visits under root, in order (a radio group by its
    // buttons).
    static QStringList tabOrder(QWidget *root)
    {
        // Walks the focus chain from root until it comes back to root. Each widget under root that
        // takes Tab focus is traced up to the nearest DataControl (itself or an ancestor below
        // root). Widgets with no such ancestor add nothing.
        QStringList names;
        QWidget *w = root;
        do {
            // The isAncestorOf check skips root itself and any chain members outside it.
            if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
                for (QWidget *c = w; c && c != root; c = c->parentWidget())
                    if (dynamic_cast<DataControl *>(c)) {
                        // Only a repeat of the last name is dropped. This collapses the several
                        // buttons of one radio group into a single entry.
                        if (names.isEmpty() || names.last() != c->objectName())
                            names << c->objectName();
                        break;
                    }
            w = w->nextInFocusChain();
        } while (w != root);
        return names;
    }
};

// The builder is given the prefix TZAM_, so each control's object name is the prefix plus its
// field name. The group is built without a parent, so the unique_ptr owns it.
TEST_F(ScreenBuilderTest, EachKindShowsItsFieldAndPostsWhatIsEntered)
{
    std::unique_ptr<QWidget> w(ScreenBuilder(&src, QStringLiteral("TZAM_")).group(form(), nullptr));

    auto *surname = child<DBEdit>(w.get(), "TZAM_Surname");
    auto *nastup = child<DBDateEdit>(w.get(), "TZAM_Nastup");
    auto *employmentKind = child<DBComboBox>(w.get(), "TZAM_Druh");
    auto *stat = child<DBLookupComboBox>(w.get(), "TZAM_Stat");
    auto *zps = child<DBCheckBox>(w.get(), "TZAM_ZPS");
    auto *poistenie = child<DBRadioGroup>(w.get(), "TZAM_Poistenie");
    auto *poznamka = child<DBMemo>(w.get(), "TZAM_Poznamka");
    auto *code = child<DBEdit>(w.get(), "TZAM_Code_emp");
    // One assertion over all lookups, so no later line dereferences a null control.
    ASSERT_TRUE(surname && nastup && employmentKind && stat && zps && poistenie && poznamka && code);

    // Cibula's record as it stands.
    EXPECT_EQ(surname->text(), u"Cibula");
    // The date is shown as day.month.year without leading zeros: 1 February 2005 reads 1.2.2005.
    EXPECT_EQ(nastup->text(), u"1.2.2005");
    EXPECT_EQ(employmentKind->currentText(), u"HPP");
    // The combo's item list is the semicolon string split in order.
    EXPECT_EQ(employmentKind->items(), (QStringList{"HPP", "DVP", "INÉ"}));
    EXPECT_EQ(stat->displayText(), u"Slovenská republika");
    EXPECT_TRUE(zps->isChecked());
    EXPECT_EQ(poistenie->items(), (QStringList{"bez", "čiastočne", "plné"}));
    // Through values 0;2;5, index 0 stands for a stored 0, and Adam's index 1 below for a stored
    // 2. This is the same mapping that posts 5 for index 2 further down.
    EXPECT_EQ(poistenie->itemIndex(), 0);
    EXPECT_EQ(poznamka->toPlainText(), u"prvý riadok");
    EXPECT_EQ(code->text(), u"1");
    // Moving the record updates every control in place; nothing is rebuilt.
    zam.next(); // Adam follows
    EXPECT_EQ(surname->text(), u"Adam");
    EXPECT_EQ(stat->displayText(), u"Česká republika");
    EXPECT_EQ(poistenie->itemIndex(), 1);
    // Back to Cibula, whose stored row is read as stored(1, …) after the post.
    zam.first();

    // Each kind entered as the user does, then posted.
    zam.edit();
    // selectAll makes the typed text replace the old value rather than add to it. The control is
    // then left before the next one is touched.
    surname->selectAll();
    typeText(surname, QStringLiteral("Cibulová"));
    leave(surname);
    EXPECT_TRUE(nastup->chooseDate(QDate(2006, 3, 15)));
    EXPECT_TRUE(employmentKind->chooseItem(2));
    // The row is found by its key, and what posts is the key 203, not the country name the combo
    // shows.
    EXPECT_TRUE(stat->chooseRow(stat->rowOfKey(QStringLiteral("203"))));
    // ZPS starts checked, so one click stores false.
    zps->click();
    // Item 2 is "plné", which posts the value 5 from the values list.
    EXPECT_TRUE(poistenie->chooseItem(2));
    poznamka->selectAll();
    typeText(poznamka, QStringLiteral("druhý"));
    leave(poznamka);
    zam.post();

    EXPECT_EQ(stored(1, "Surname").toString(), u"Cibulová");
    EXPECT_EQ(stored(1, "Nastup").toDate(), QDate(2006, 3, 15));
    EXPECT_EQ(stored(1, "Druh").toString(), u"INÉ");
    EXPECT_EQ(stored(1, "Stat").toString(), u"203");
    EXPECT_FALSE(stored(1, "ZPS").toBool());
    EXPECT_EQ(stored(1, "Poistenie").toInt(), 5);
    EXPECT_EQ(stored(1, "Poznamka").toString(), u"druhý");
    // Nothing may have been reported while building, showing or posting.
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

// Checks each control's caption, its grid cell and the Tab order of the same form.
TEST_F(ScreenBuilderTest, CaptionsNamesAndTheFormsCells)
{
    std::unique_ptr<QWidget> w(ScreenBuilder(&src, QStringLiteral("TZAM_")).group(form(), nullptr));
    // Caption beside each control, two pairs to a row, in the order described; a lookup combo
    // bound to the lookup field stands for its key field.
    const struct {
        const char *name;
        const char *caption;
        std::array<int, 4> at;
    } cases[] = {
        {"TZAM_Surname", "Priezvisko", {0, 1, 1, 1}}, {"TZAM_Nastup", "Nástup", {0, 3, 1, 1}},
        {"TZAM_Druh", "Druh", {1, 1, 1, 1}},          {"TZAM_Stat", "Štát", {1, 3, 1, 1}},
        {"TZAM_ZPS", "ZPS", {2, 1, 1, 1}},            {"TZAM_Poistenie", "Poistenie", {2, 3, 1, 1}},
        {"TZAM_Poznamka", "Poznámka", {3, 1, 1, 1}},  {"TZAM_Code_emp", "Os.číslo", {3, 3, 1, 1}},
    };
    for (const auto &c : cases) {
        QWidget *control = child(w.get(), c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(cell(control), c.at) << c.name;
        // A caption is found as a label whose buddy is the control; if several match, the last one
        // is kept.
        QLabel *caption = nullptr;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->buddy() == control)
                caption = l;
        ASSERT_NE(caption, nullptr) << c.name;
        EXPECT_EQ(caption->text(), QString::fromUtf8(c.caption));
        // The caption stands in the same row, one column to the left of its control.
        EXPECT_EQ(cell(caption), (std::array<int, 4>{c.at[0], c.at[1] - 1, 1, 1})) << c.name;
    }
    // kFieldProperty holds the key field Stat, while dataField() keeps the lookup field L_Stat.
    EXPECT_EQ(child(w.get(), "TZAM_Stat")->property(kFieldProperty).toString(), u"Stat");
    EXPECT_EQ(child<DBLookupComboBox>(w.get(), "TZAM_Stat")->dataField(), u"L_Stat");
    // The Tab key follows the description (the shown-only field is skipped).
    EXPECT_EQ(tabOrder(w.get()), (QStringList{"TZAM_Surname", "TZAM_Nastup", "TZAM_Druh", "TZAM_Stat", "TZAM_ZPS",
                                              "TZAM_Poistenie", "TZAM_Poznamka"}));
}

// Read-only must hold even while the record is in edit state, which is when the other controls
// accept input.
TEST_F(ScreenBuilderTest, ReadOnlyIsHonouredWhileTheRecordIsEdited)
{
    // No prefix is given, so object names are the bare field names. Surname has no kind and is
    // built as a DBEdit. The Label kind (Druh) is also a DBEdit, made read-only and taken out of
    // focus.
    ScreenGroup g{.controls = {{.field = "Surname", .readOnly = true},
                               {.field = "ZPS", .kind = ControlKind::CheckBox, .readOnly = true},
                               {.field = "Druh", .kind = ControlKind::Label},
                               {.field = "Poznamka", .kind = ControlKind::Memo, .readOnly = true},
                               {.field = "Plat"}}};
    std::unique_ptr<QWidget> w(ScreenBuilder(&src).group(g, nullptr));
    auto *surname = child<DBEdit>(w.get(), "Surname");
    auto *zps = child<DBCheckBox>(w.get(), "ZPS");
    auto *employmentKind = child<DBEdit>(w.get(), "Druh");
    auto *memo = child<DBMemo>(w.get(), "Poznamka");
    auto *plat = child<DBEdit>(w.get(), "Plat");
    ASSERT_TRUE(surname && zps && employmentKind && memo && plat);
    zam.edit();
    EXPECT_TRUE(surname->isReadOnly());
    EXPECT_TRUE(employmentKind->isReadOnly());
    EXPECT_EQ(employmentKind->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_FALSE(plat->isReadOnly()) << "the control beside them takes input";

    // Typing and clicking are tried on the read-only controls. The record must keep Cibula's
    // values, checked directly on zam before cancel.
    surname->selectAll();
    typeText(surname, QStringLiteral("Iný"));
    leave(surname);
    zps->click();
    employmentKind->selectAll();
    typeText(employmentKind, QStringLiteral("DVP"));
    leave(employmentKind);
    EXPECT_EQ(zam.value(QStringLiteral("Surname")).toString(), u"Cibula");
    EXPECT_TRUE(zam.value(QStringLiteral("ZPS")).toBool());
    EXPECT_EQ(zam.value(QStringLiteral("Druh")).toString(), u"HPP");
    // Cancel leaves the record as it was for later tests.
    zam.cancel();
}

// Builds two grids and a navigator directly with the builder instead of through a group.
TEST_F(ScreenBuilderTest, GridsWithTheirColumnsAndNavigators)
{
    QWidget parent;
    ScreenBuilder builder(&src);
    // Registers statSrc under the name STAT, so a grid whose source is "STAT" binds to it. A grid
    // with no source binds to the builder's own src, as the checks below show.
    builder.addSource(QStringLiteral("STAT"), &statSrc);
    DBGrid *list = builder.grid({.kind = ControlKind::Grid,
                                 .readOnly = true,
                                 .name = "DBG_zam",
                                 .columns = {{"Code_emp", "Os.číslo", 60}, {"Surname", "Priezvisko", 150}}},
                                &parent);
    DBGrid *codes = builder.grid(
        {.kind = ControlKind::Grid, .name = "DBG_stat", .source = "STAT", .columns = {{"Kod", "Kód", 40}, {"Nazov"}}},
        &parent);
    DBNavigator *nav = builder.navigator({.kind = ControlKind::Navigator,
                                          .name = "DBN_zam",
                                          .buttons = {NavigateButton::Insert, NavigateButton::Post},
                                          .hints = {"Prvý", "Predchádzajúci", "Nasledujúci", "Posledný", "Nový"}},
                                         &parent);

    EXPECT_EQ(list->objectName(), u"DBG_zam");
    EXPECT_EQ(list->dataSource(), &src);
    EXPECT_EQ(list->gridModel()->rowCount(), 3);
    EXPECT_EQ(list->gridModel()->headerData(1, Qt::Horizontal).toString(), u"Priezvisko");
    EXPECT_EQ(list->columnWidth(0), 60);
    // Row 1 is Adam, code 2. The grid shows the three rows of zam.
    EXPECT_EQ(list->gridModel()->rowTexts(1), (QStringList{"2", "Adam"}));
    EXPECT_EQ(codes->dataSource(), &statSrc);
    EXPECT_EQ(codes->gridModel()->rowTexts(1), (QStringList{"703", "Slovenská republika"}));

    // A read-only grid edits no cell; the other edits the cells of the record being edited.
    zam.edit();
    // Both tables are in edit state, yet the read-only grid still refuses every cell.
    stat->edit();
    EXPECT_FALSE(list->gridModel()->canEditCell(0, 1));
    EXPECT_TRUE(codes->gridModel()->canEditCell(0, 1));
    // Row 0 of the Stat grid is the record with key 203. Setting its Nazov and posting stat is
    // what the lookup by Kod 203 then reads back.
    EXPECT_TRUE(codes->gridModel()->setData(codes->gridModel()->index(0, 1), QStringLiteral("Česko")));
    stat->post();
    zam.cancel();
    EXPECT_EQ(stat->lookup(QStringLiteral("Kod"), {QStringLiteral("203")}, QStringLiteral("Nazov")).toString(),
              u"Česko");

    EXPECT_EQ(nav->objectName(), u"DBN_zam");
    EXPECT_EQ(nav->dataSource(), &src);
    // Only the listed buttons are visible.
    EXPECT_EQ(nav->visibleButtons(), (QList<NavigateButton>{NavigateButton::Insert, NavigateButton::Post}));
    // Insert takes the fifth hint, Nový.
    EXPECT_EQ(nav->button(NavigateButton::Insert)->toolTip(), u"Nový");
    // Clicking Insert puts zam into insert state; cancel then drops the new record.
    EXPECT_TRUE(nav->btnClick(NavigateButton::Insert));
    EXPECT_EQ(zam.state(), db::DataSetState::Insert);
    zam.cancel();
}

TEST_F(ScreenBuilderTest, TabPagesGroupBoxesAndTables)
{
    // The trailing 2 and true give page B two groups to a row inside a scroll area. The table
    // group's row 1 and columnSpan 2 place it under both boxes.
    const QVector<ScreenPage> pages = {
        // One group without a box: the page is the form.
        {"PAGE_A", "Osobné", {{.controls = {{"Surname", "Priezvisko"}, {"Nastup", "Nástup", ControlKind::DateEdit}}}}},
        // Boxes two to a row in a scroll area, a table spanning a row under them.
        {"PAGE_B",
         "Ostatné",
         {{.title = "Plat", .box = true, .controls = {{"Plat", "Plat"}}},
          {.title = "Poistenie",
           .box = true,
           .controls = {{"Poistenie", "Poistenie"}, {"ZPS", "ZPS", ControlKind::CheckBox}}},
          {.title = "Tabuľka",
           .box = true,
           .headings = {"", "Druh", "Štát"},
           .controls = {{.label = "Zamestnanec",
                         .kind = ControlKind::Label,
                         .row = 1,
                         .column = 0,
                         .name = "Label_riadok"},
                        {.field = "Druh", .row = 1, .column = 1},
                        {.field = "Stat", .row = 1, .column = 2}},
           .row = 1,
           .column = 0,
           .columnSpan = 2}},
         2,
         true},
    };
    QTabWidget tabs;
    ScreenBuilder builder(&src, QStringLiteral("T_"));
    builder.addPages(&tabs, pages);

    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.widget(0)->objectName(), u"PAGE_A");
    EXPECT_EQ(tabs.tabText(0), u"Osobné");
    EXPECT_EQ(tabs.tabText(1), u"Ostatné");
    QWidget *a = tabs.widget(0);
    // A page with one group and no box holds its controls directly.
    EXPECT_EQ(child(a, "T_Surname")->parentWidget(), a);
    EXPECT_EQ(child<DBEdit>(a, "T_Surname")->text(), u"Cibula");

    // The scrollable page is the QScrollArea itself, carrying the page name; its groups sit on
    // area->widget().
    auto *area = qobject_cast<QScrollArea *>(tabs.widget(1));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->objectName(), u"PAGE_B");
    QWidget *content = area->widget();
    // Only direct children are counted, so nested widgets do not add to the three boxes.
    QList<QGroupBox *> boxes = content->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0]->title(), u"Plat");
    EXPECT_EQ(cell(boxes[0]), (std::array<int, 4>{0, 0, 1, 1}));
    EXPECT_EQ(cell(boxes[1]), (std::array<int, 4>{0, 1, 1, 1}));
    EXPECT_EQ(cell(boxes[2]), (std::array<int, 4>{1, 0, 1, 2}));
    EXPECT_EQ(child(boxes[1], "T_ZPS")->parentWidget(), boxes[1]);

    // The table: headings in row 0, the row's caption and its fields at their cells.
    QGroupBox *table = boxes[2];
    QStringList headings;
    // Headings are the labels in grid row 0, including the empty one over the caption column.
    for (QLabel *l : table->findChildren<QLabel *>())
        if (cell(l)[0] == 0)
            headings << l->text();
    EXPECT_EQ(headings, (QStringList{"", "Druh", "Štát"}));
    EXPECT_EQ(cell(child(table, "Label_riadok")), (std::array<int, 4>{1, 0, 1, 1}));
    EXPECT_EQ(child<QLabel>(table, "Label_riadok")->text(), u"Zamestnanec");
    EXPECT_EQ(cell(child(table, "T_Druh")), (std::array<int, 4>{1, 1, 1, 1}));
    // Stat has no lookup kind here, so a plain edit shows the key 703.
    EXPECT_EQ(child<DBEdit>(table, "T_Stat")->text(), u"703");

    // Tab runs across pages, boxes and table cells in the order described. The caption label
    // Label_riadok is not part of it.
    EXPECT_EQ(tabOrder(&tabs),
              (QStringList{"T_Surname", "T_Nastup", "T_Plat", "T_Poistenie", "T_ZPS", "T_Druh", "T_Stat"}));
}

// The builder names controls across every group it builds, not per group.
TEST_F(ScreenBuilderTest, AFieldShownTwiceGetsNumberedNamesAndEveryControlGoesToTheWindow)
{
    QStringList seen;
    ScreenBuilder builder(&src, QStringLiteral("DB_"));
    // onControl is called once for each data control built, with its description and widget, in
    // building order.
    builder.onControl = [&seen](const ScreenControl &c, QWidget *w) {
        seen << c.field + u'=' + w->objectName() + u'=' + w->metaObject()->className();
    };
    QWidget parent;
    // The second Plat becomes DB_Plat_2. labelName names its caption label, which stays its buddy.
    builder.group({.controls = {{"Surname"}, {"Plat"}, {.field = "Plat", .labelName = "Label_plat"}}}, &parent);
    // "surname" clashes with the earlier "Surname" despite the case, and becomes DB_surname_2. An
    // explicit name is used as given, with no prefix and no number.
    builder.group({.controls = {{"surname"}, {.field = "Plat", .name = "Plat_firmy"}}}, &parent);
    EXPECT_EQ(seen, (QStringList{"Surname=DB_Surname=tarix::dbctrl::DBEdit", "Plat=DB_Plat=tarix::dbctrl::DBEdit",
                                 "Plat=DB_Plat_2=tarix::dbctrl::DBEdit", "surname=DB_surname_2=tarix::dbctrl::DBEdit",
                                 "Plat=Plat_firmy=tarix::dbctrl::DBEdit"}));
    EXPECT_EQ(child<QLabel>(&parent, "Label_plat")->buddy(), child(&parent, "DB_Plat_2"));
}

// findDataControl matches field names regardless of case and returns null for another data source
// or a field with no control.
TEST_F(ScreenBuilderTest, FindsTheControlOfAField)
{
    std::unique_ptr<QWidget> w(ScreenBuilder(&src, QStringLiteral("TZAM_")).group(form(), nullptr));
    EXPECT_EQ(findDataControl(w.get(), &src, QStringLiteral("surname")), child(w.get(), "TZAM_Surname"));
    // A lookup combo by its key field and by the lookup field it shows.
    EXPECT_EQ(findDataControl(w.get(), &src, QStringLiteral("STAT")), child(w.get(), "TZAM_Stat"));
    EXPECT_EQ(findDataControl(w.get(), &src, QStringLiteral("L_Stat")), child(w.get(), "TZAM_Stat"));
    EXPECT_EQ(findDataControl(w.get(), &statSrc, QStringLiteral("Surname")), nullptr);
    EXPECT_EQ(findDataControl(w.get(), &src, QStringLiteral("Plat")), nullptr);
}

} // namespace
