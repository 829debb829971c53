// TExDBGrid's columns, layouts, menu, filter bar and BLOB editor on a small table of
// employees: the layout codec through the user's registry file, the menu's state rules and
// delete questions, the filter bar's record test on the dataset, the check-box column, the
// title's "|" line breaks and the BLOB editor's fields.
#include "components/grid/ex_blob_editor.h"
#include "grid_fixture.h"
#include "components/grid/ex_db_grid.h"
#include "components/grid/grid_layout.h"
#include "components/grid/registry_ini_file.h"

#include "platform/db/datasource.h"
#include "platform/errors.h"
#include "platform/db/table.h"
#include "platform/db/temp_installation.h"
#include "support/scripted_test.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/mouse.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarix;
using namespace tarix::grid;

namespace {

// Drives a real TExDBGrid over the Zam table built from kDdl, whose five employees (codes 1, 2, 3,
// 12 and 21) have ZPS values A, N, X and null, plus a memo and a blob field. The GridFeatures
// fixture opens the table in a temporary installation, shows the grid over it, and builds a
// NewUserRegistry for each test. Tests write raw layout sections with writeSection, then call
// restoreLayout or the menu items, and read the data back through codes(). Delete questions are
// answered by the scripted base, and dialogs such as the BLOB editor are handled through
// test::whileDialogs.
const QString kDdl = QStringLiteral(R"(
CREATE TABLE Zam (
  Code_emp INTEGER NOT NULL,
  Surname VARCHAR(100),
  ZPS VARCHAR(3),
  Poznamka MEMO_TEXT,
  Foto BLOB,
  PRIMARY KEY (Code_emp)
);
INSERT INTO Zam VALUES (1, 'Černák', 'A', 'prvý', NULL);
INSERT INTO Zam VALUES (2, 'Novák', 'N', NULL, NULL);
INSERT INTO Zam VALUES (3, 'Čermáková', 'X', NULL, NULL);
INSERT INTO Zam VALUES (12, 'Adam', 'A', NULL, NULL);
INSERT INTO Zam VALUES (21, 'Bohuš', NULL, NULL, NULL);
)");

// Members are built in declaration order: the registry, the installation, the table on its
// session, the data source on the table and the grid last.
class GridFeatures : public test::ScriptedTest<> {
protected:
    tarix::grid::testing::NewUserRegistry registry;
    db::TempInstallation inst;
    db::Table zam{&inst.session()};
    db::DataSource src{&zam};
    std::unique_ptr<TExDBGrid> grid = std::make_unique<TExDBGrid>();

    void SetUp() override
    {
        tarix::grid::testing::openEmployees(inst, zam, kDdl);
        tarix::grid::testing::showOverEmployees(*grid, src, 500);
    }
    void TearDown() override
    {
        // The grid is destroyed first, while the table it is shown over still exists.
        grid.reset();
        test::ScriptedTest<>::TearDown();
    }

    // Lists the codes the table currently yields, so an active grid filter shows up as missing
    // codes. The table's cursor is left at eof, so a test that needs a current record must
    // position it again.
    QList<int> codes()
    {
        QList<int> out;
        zam.first();
        while (!zam.eof()) {
            out << zam.fieldByName(QStringLiteral("Code_emp")).asInt();
            zam.next();
        }
        return out;
    }

    // Writes raw values under the grid's own key and section and commits them to the store file.
    // This bypasses SaveLayout, so tests can feed it malformed records.
    void writeSection(const QList<std::pair<QString, QString>> &values)
    {
        TRegistryIniFile reg(grid->RegistryKey());
        for (const auto &[name, value] : values)
            reg.writeRegistryString(grid->RegistrySection(), name, value);
        reg.commit();
    }
};

TEST_F(GridFeatures, LayoutRoundTripKeepsEveryCaptionAndSetting)
{
    // Columns 0 and 1 hold Code_emp and Surname, as the stored records below show.
    TExDBColumn &a = *grid->column(0);
    TExDBColumn &b = *grid->column(1);
    TExDBColumn &c = *grid->column(2);
    // The captions hold a comma, quotes and a "|", which exercise the codec's quoting and
    // line-break rules.
    a.setTitleCaption(QStringLiteral("Priezvisko, meno"));
    b.setTitleCaption(QStringLiteral("Názov \"firmy\""));
    c.setTitleCaption(QStringLiteral("Dátum|od"));
    EXPECT_EQ(grid->columnCaption(2), "Dátum\nod") << "a \"|\" is the caption's line break";
    grid->setColumnWidth(1, 177);
    b.setSortType(stDescending);
    b.setSortCaption(QStringLiteral("1, 2"));
    b.setBandIndex(1);
    b.setInplaceEditor(ieButton);
    b.setFooterValue(QStringLiteral("12,5"));
    b.setFooterType(ftSum);
    b.setFooterText(QStringLiteral("Spolu: %, \"EUR\""));
    b.setTag(-7);
    b.setReadOnly(true);
    TExFont f = b.titleFont();
    f.font.setFamily(QStringLiteral("DejaVu Serif"));
    f.font.setPointSize(11);
    f.font.setBold(true);
    f.font.setItalic(true);
    f.font.setUnderline(true);
    f.font.setStrikeOut(true);
    f.charset = 238;
    f.color = kColorHighlightText;
    b.setTitleFont(f);
    b.setTitleColor(kColorInfoBackground);
    b.setTitleAlignment(Qt::AlignHCenter);
    b.setColor(0x00ACE3E3);
    b.setAlignment(Qt::AlignRight);
    grid->SaveLayout();

    // the stored values as written: quotes doubled, colours signed
    const TRegistryIniFile reg(grid->RegistryKey());
    const QString section = grid->RegistrySection();
    // Each numbered record holds the field name, the width, the caption and an "R" when the column
    // is read-only. The caption is quoted when it holds a comma or a quote, and each quote inside
    // it is doubled. Column 0 is not read-only, so its last field is empty.
    EXPECT_EQ(reg.readRegistryString(section, "Count", {}), "3");
    EXPECT_EQ(reg.readRegistryString(section, "0", {}),
              QStringLiteral("Code_emp,%1,\"Priezvisko, meno\",").arg(grid->columnWidth(0)));
    EXPECT_EQ(reg.readRegistryString(section, "1", {}), "Surname,177,\"Názov \"\"firmy\"\"\",R");
    // A caption's line break is stored back as "|", and this caption needs no quoting.
    EXPECT_EQ(reg.readRegistryString(section, "2", {}).section(u',', 2), "Dátum|od,");
    // The _Title record lists the family, charset, font colour, point size, a style number, the
    // title colour and the alignment, in that order.
    EXPECT_EQ(reg.readRegistryString(section, "1_Title", {}),
              QStringLiteral("DejaVu Serif,238,%1,11,15,%2,2").arg(kColorHighlightText).arg(kColorInfoBackground));
    EXPECT_TRUE(reg.readRegistryString(section, "1_Title", {}).contains(",-2147483634,"));
    // The sort caption and the footer value both hold commas, so _Sort stores them as quoted
    // fields among the column's numbers and its tag of -7.
    EXPECT_EQ(reg.readRegistryString(section, "1_Sort", {}), "2,\"1, 2\",1,5,\"12,5\",1,-7");
    EXPECT_EQ(reg.readRegistryString(section, "1_Footer", {}), "\"Spolu: %, \"\"EUR\"\"\"");
    EXPECT_EQ(reg.readRegistryString(section, "0_Footer", QStringLiteral("none")), "none") << "no footer text, no value";

    // back into a grid whose columns were set otherwise
    grid->setColumns({{QStringLiteral("Code_emp"), QStringLiteral("X"), 90}});
    grid->restoreLayout();
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->columnCaption(0), "Priezvisko, meno");
    EXPECT_EQ(grid->columnCaption(1), "Názov \"firmy\"");
    EXPECT_EQ(grid->columnCaption(2), "Dátum\nod");
    const TExDBColumn &r = *grid->column(1);
    EXPECT_EQ(r.FieldName(), "Surname");
    EXPECT_EQ(grid->columnWidth(1), 177);
    EXPECT_TRUE(r.ReadOnly());
    EXPECT_EQ(r.SortType(), stDescending);
    EXPECT_EQ(r.SortCaption(), "1, 2");
    EXPECT_EQ(r.BandIndex(), 1);
    EXPECT_EQ(r.InplaceEditor(), ieButton);
    EXPECT_EQ(r.FooterValue().toString(), "12,5");
    EXPECT_EQ(r.FooterType(), ftSum);
    EXPECT_EQ(r.FooterText(), "Spolu: %, \"EUR\"");
    EXPECT_EQ(r.Tag(), -7);
    EXPECT_EQ(r.titleFont().font.family(), "DejaVu Serif");
    EXPECT_EQ(r.titleFont().font.pointSize(), 11);
    EXPECT_TRUE(r.titleFont().font.bold() && r.titleFont().font.italic() && r.titleFont().font.underline()
                && r.titleFont().font.strikeOut());
    EXPECT_EQ(r.titleFont().charset, 238);
    EXPECT_EQ(r.titleFont().color, kColorHighlightText);
    EXPECT_EQ(r.TitleColor(), kColorInfoBackground);
    EXPECT_EQ(r.titleAlignment(), Qt::AlignHCenter);
    EXPECT_EQ(r.Color(), 0x00ACE3E3);
    EXPECT_EQ(grid->columnAlignment(1), Qt::AlignRight);
    // Column 0's data font was never set, so it comes back with kColorWindowText.
    EXPECT_EQ(grid->column(0)->Font().color, kColorWindowText);
}

TEST_F(GridFeatures, LayoutLoadingToleratesWhatIsMissingOrWrong)
{
    // no section, and "Count" 0: the designed columns stay
    grid->restoreLayout();
    EXPECT_EQ(grid->columnCount(), 3);
    // With Count at 0, record 0 is ignored even though it is present, and the designed caption
    // "Číslo" stays.
    writeSection({{"Count", "0"}, {"0", "Surname,200,Iné,"}});
    grid->restoreLayout();
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->columnCaption(0), "Číslo");

    // widths: "abc" gives 64, "-5" keeps the column's own width; an empty number is skipped;
    // a font record without commas changes nothing
    writeSection({{"Count", "4"},
                  {"0", "Surname,abc,Meno,"},
                  {"1", "Code_emp,-5,Číslo,"},
                  {"2", ""},
                  {"3", "ZPS,30,\"Starý, zápis\",R"},
                  {"0_Title", "Courier"},
                  {"0_Data", "  ,1,255, x ,1,-2147483643,1"},
                  {"3_Sort", "x,,y,9"}});
    // The grid's own font is the fallback for each font field that is empty or does not read.
    const QFont before = grid->font();
    grid->restoreLayout();
    // Count is 4, but record 2 is empty and is skipped, so three columns result and record 3
    // becomes column 2.
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->column(0)->Width(), 64);
    EXPECT_NE(grid->column(1)->Width(), 64);
    // the width the grid gives the column itself: never below its title
    EXPECT_GE(grid->column(1)->Width(), grid->horizontalHeader()->sectionSizeHint(1));
    EXPECT_EQ(grid->column(0)->titleFont().font.family(), before.family()) << "no commas: nothing applied";
    const TExDBColumn &data = *grid->column(0);
    EXPECT_EQ(data.Font().font.family(), before.family()) << "an empty name keeps the font's";
    // The data record uses the same field order as _Title. Colour 255 and a style that sets bold
    // come through, while the empty name and the size " x " fall back to the grid's font.
    EXPECT_EQ(data.Font().color, 255);
    EXPECT_EQ(data.Font().font.pointSize(), before.pointSize()) << "a size that does not read keeps it";
    EXPECT_TRUE(data.Font().font.bold());
    EXPECT_EQ(data.Color(), kColorWindow);
    EXPECT_EQ(grid->columnAlignment(0), Qt::AlignRight);
    // Record 3's quoted caption keeps its comma, and its trailing "R" makes column 2 read-only.
    EXPECT_EQ(grid->columnCaption(2), "Starý, zápis");
    EXPECT_TRUE(grid->column(2)->ReadOnly());
    // Each empty or unreadable field of 3_Sort falls back on its own, and the rest of the record
    // is still applied.
    EXPECT_EQ(grid->column(2)->SortType(), stNone) << "numbers that do not read take the default";
    EXPECT_EQ(grid->column(2)->BandIndex(), 0);
    EXPECT_EQ(grid->column(2)->InplaceEditor(), ieCheckbox) << "9 is past the last kind";

    // the codec's fields alone
    QString rest = QStringLiteral("\"a, \"\"b\"\"\",c,,\"d");
    // Each call removes one field from the front of rest. A quoted field ends at its closing quote
    // and reads a doubled quote as one quote. An unquoted field ends at the next comma, and a
    // quote that is never closed runs to the end. Once rest is empty, the call returns "".
    EXPECT_EQ(takeLayoutField(rest), "a, \"b\"");
    EXPECT_EQ(takeLayoutField(rest), "c");
    EXPECT_EQ(takeLayoutField(rest), "");
    EXPECT_EQ(takeLayoutField(rest), "d");
    EXPECT_EQ(takeLayoutField(rest), "");
    EXPECT_EQ(layoutField("plain"), "plain");
    // layoutField is the writer's side and turns a line break into "|".
    EXPECT_EQ(layoutField("two\nlines"), "two|lines");
}

TEST_F(GridFeatures, RegistryKeepsValuesVerbatimAndOtherWriters)
{
    // Two writers share one key. Each commit writes only its own changes, so the second commit
    // keeps the values the first one wrote.
    TRegistryIniFile first(QStringLiteral("Software\\TARIX"));
    TRegistryIniFile second(QStringLiteral("Software\\TARIX"));
    first.writeRegistryString("A", "x", "  \"quoted\" ;not a comment  ");
    first.writeRegistryString("A", "y", "");
    first.commit();
    // another program's values written meanwhile stay
    second.writeRegistryString("B", "z", "1");
    second.commit();
    // Lookups of key, section and name ignore case, so "software\\tarix", "a" and "X" find values
    // written in another case.
    const TRegistryIniFile reader(QStringLiteral("software\\tarix"));
    // Values come back verbatim: the leading and trailing spaces, the quotes and the ";" are all
    // kept.
    EXPECT_EQ(reader.readRegistryString("a", "X", "-"), "  \"quoted\" ;not a comment  ");
    EXPECT_EQ(reader.readRegistryString("A", "y", "-"), "");
    EXPECT_EQ(reader.readRegistryString("B", "z", "-"), "1");
    EXPECT_EQ(reader.readRegistryInteger("B", "z", 0), 1);
    EXPECT_EQ(reader.readRegistryString("A", "none", "-"), "-");
    // A value with a line break, or a name and value that would read as a section header, are
    // refused when written, with std::invalid_argument.
    EXPECT_THROW(first.writeRegistryString("A", "x", "two\nlines"), std::invalid_argument);
    EXPECT_THROW(first.writeRegistryString("A", "[x", "header]"), std::invalid_argument);
    EXPECT_TRUE(QFile::exists(TRegistryIniFile::storeFileName()));
    // The store file lies under the folder that NewUserRegistry provides for the test.
    EXPECT_TRUE(TRegistryIniFile::storeFileName().startsWith(registry.folder()));

    // a file that cannot be written is reported, not taken for saved
    QFile::remove(TRegistryIniFile::storeFileName());
    QDir(registry.folder()).removeRecursively();
    QFile blocker(registry.folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    TRegistryIniFile blocked(QStringLiteral("Software\\TARIX"));
    blocked.writeRegistryString("A", "x", "1");
    // commit reports the failed write as EMyError. Afterwards the blocking file is removed and the
    // folder rebuilt, so the code that follows finds it as before.
    EXPECT_THROW(blocked.commit(), tarix::EMyError);
    QFile::remove(registry.folder());
    QDir().mkpath(registry.folder());
}

// "Obnoviť rozloženie" and "Uložiť rozloženie" as the clerk picks them in the grid's menu.
void pickLayoutItem(TExDBGrid &grid, PopupItem item)
{
    // eoLayout is turned on and the menu is prepared first, because the layout items are enabled
    // only with that option. A failing ASSERT returns from this helper only, not from the calling
    // test.
    grid.setExOptions(grid.ExOptions() | eoLayout);
    grid.preparePopupMenu();
    ASSERT_TRUE(grid.popupAction(item)->isEnabled());
    grid.popupAction(item)->trigger();
}

void writeStore(const QByteArray &bytes)
{
    // Creates the store's folder, then writes the exact bytes, so the line endings reach the
    // reader unchanged.
    QDir().mkpath(QFileInfo(TRegistryIniFile::storeFileName()).absolutePath());
    QFile f(TRegistryIniFile::storeFileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The user's registry as an editor on another system may leave it: another program's section
// first, then the grid's, every line ending as the case says.
TEST_F(GridFeatures, ALayoutReadsBackWholeWhateverItsLineEnds)
{
    const struct {
        const char *what;
        const char *end;
    } cases[] = {{"CR CR LF", "\r\r\n"}, {"CR alone", "\r"}, {"LF", "\n"}, {"CR LF", "\r\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = {QStringLiteral("[Software\\Iný\\Program]"), QStringLiteral("Okno=10,20"),
                                   QStringLiteral("[Software\\TARIX\\ExDBGrid]"), QStringLiteral("Count=2"),
                                   QStringLiteral("0=Surname,150,Meno,"), QStringLiteral("1=Code_emp,70,Osobné číslo,R"),
                                   QStringLiteral("1_Footer=Spolu")};
        // Every line, the last one too, ends with the case's sequence, and the file is written as
        // UTF-8.
        writeStore((lines.join(QLatin1String(c.end)) + QLatin1String(c.end)).toUtf8());
        // A one-column layout before each restore makes the two restored columns show as a change.
        grid->setColumns({{QStringLiteral("ZPS"), QStringLiteral("X"), 90}});

        pickLayoutItem(*grid, PopupRestoreLayout);
        ASSERT_EQ(grid->columnCount(), 2);
        EXPECT_EQ(grid->column(0)->FieldName(), "Surname");
        EXPECT_EQ(grid->columnWidth(0), 150);
        EXPECT_EQ(grid->columnCaption(1), "Osobné číslo");
        EXPECT_TRUE(grid->column(1)->ReadOnly());
        EXPECT_EQ(grid->column(1)->FooterText(), "Spolu");

        // Saved and read again: every value as it was, none holding a CR, the other
        // program's section kept.
        pickLayoutItem(*grid, PopupSaveLayout);
        // Opened at the parent key "Software", both programs' sections are read by their paths
        // below it.
        const TRegistryIniFile after(QStringLiteral("Software"));
        EXPECT_EQ(after.readRegistryString(QStringLiteral("Iný\\Program"), QStringLiteral("Okno"), {}), "10,20");
        EXPECT_EQ(after.readRegistryString(QStringLiteral("TARIX\\ExDBGrid"), QStringLiteral("Count"), {}), "2");
        EXPECT_EQ(after.readRegistryString(QStringLiteral("TARIX\\ExDBGrid"), QStringLiteral("0"), {}), "Surname,150,Meno,");
        EXPECT_EQ(after.readRegistryString(QStringLiteral("TARIX\\ExDBGrid"), QStringLiteral("1_Footer"), {}), "Spolu");
        grid->setColumns({{QStringLiteral("ZPS"), QStringLiteral("X"), 90}});
        pickLayoutItem(*grid, PopupRestoreLayout);
        ASSERT_EQ(grid->columnCount(), 2);
        EXPECT_EQ(grid->columnCaption(0), "Meno");
        EXPECT_EQ(grid->column(1)->FooterText(), "Spolu");
    }
}

// A "Count" far above the columns the section holds: the columns that are there, at once.
TEST_F(GridFeatures, ACountAboveTheSectionsValuesIsBoundedByThem)
{
    // Count is the largest int. The restore stops at the records that are present and gives two
    // columns.
    writeSection({{"Count", "2147483647"}, {"0", "Surname,150,Meno,"}, {"1", "ZPS,40,ZPS,"}});
    pickLayoutItem(*grid, PopupRestoreLayout);
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->column(0)->FieldName(), "Surname");
    EXPECT_EQ(grid->column(1)->FieldName(), "ZPS");
}

// One expected menu state: the items enabled and the items hidden. Any item not listed as hidden
// is expected to be visible.
struct MenuCase {
    const char *name;
    PopupMenuInput in;
    std::vector<PopupItem> enabled;  // every other item with a caption is disabled...
    std::vector<PopupItem> hidden;   // ...and these are not shown
};

TEST_F(GridFeatures, MenuStateFollowsTheDatasetAndTheOptions)
{
    // Builds an input with a dataset that is open and modifiable, so only browsing, read-only, the
    // extra options and multi-select vary.
    auto input = [](bool browsing, bool readOnly, TExOptions ex, bool multi) {
        PopupMenuInput in;
        in.hasDataSet = in.active = in.canModify = true;
        in.browsing = browsing;
        in.readOnly = readOnly;
        in.exOptions = ex;
        in.multiSelect = multi;
        return in;
    };
    // With no handlers set, print, export, filter, search and their separator are hidden. In the
    // "events set" case, only the items whose handlers are set come back.
    const std::vector<PopupItem> events = {PopupSeparator2, PopupPrint, PopupExport, PopupFilter, PopupSearch};
    // Without eoLayout the layout items and their separators are hidden, and Setup stays hidden
    // without an onSetup handler.
    const std::vector<PopupItem> layoutAndSetup = {PopupSeparator5, PopupSaveLayout, PopupRestoreLayout, PopupSeparator6, PopupSetup};
    auto plus = [](std::vector<PopupItem> a, std::vector<PopupItem> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    PopupMenuInput events2 = input(true, false, {}, false);
    events2.onPrint = events2.onSearch = events2.onSetup = true;
    // The dataset is present but neither active nor browsing, and nothing is enabled, even with
    // multi-select.
    PopupMenuInput closed = input(true, false, {}, true);
    closed.active = false;
    closed.browsing = false;
    // A default input stands for a grid with no dataset at all.
    PopupMenuInput none;
    // Read-only still leaves Refresh enabled. Multi-select enables the Selection item. With insert
    // and delete disabled, a writable grid still offers Edit.
    const std::vector<MenuCase> cases = {
        {"browsing, writable", input(true, false, {}, false), {PopupAdd, PopupInsert, PopupEdit, PopupDelete, PopupRefresh},
         plus(events, layoutAndSetup)},
        {"editing", input(false, false, {}, false), {PopupPost, PopupCancel}, plus(events, layoutAndSetup)},
        {"read-only grid", input(true, true, {}, false), {PopupRefresh}, plus(events, layoutAndSetup)},
        {"read-only while editing", input(false, true, {}, false), {}, plus(events, layoutAndSetup)},
        {"insert and delete disabled", input(true, false, eoDisableInsert | eoDisableDelete, false),
         {PopupEdit, PopupRefresh}, plus(events, layoutAndSetup)},
        {"registration lists", input(true, true, eoDisableInsert | eoDisableDelete | eoLayout, true),
         {PopupRefresh, PopupSelection, PopupSaveLayout, PopupRestoreLayout},
         {PopupSeparator2, PopupPrint, PopupExport, PopupFilter, PopupSearch, PopupSeparator6, PopupSetup}},
        {"events set", events2, {PopupAdd, PopupInsert, PopupEdit, PopupDelete, PopupPrint, PopupSearch, PopupRefresh, PopupSetup},
         {PopupExport, PopupFilter, PopupSeparator5, PopupSaveLayout, PopupRestoreLayout}},
        {"closed dataset", closed, {}, plus(events, layoutAndSetup)},
        {"no dataset", none, {}, plus(events, layoutAndSetup)},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto state = popupMenuState(c.in);
        // Every item below kPopupItemCount is checked, so an item missing from both lists must be
        // visible and disabled.
        for (int i = 0; i < kPopupItemCount; ++i) {
            const auto item = PopupItem(i);
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), item) != c.hidden.end();
            EXPECT_EQ(state[size_t(i)].visible, !hidden) << popupCaption(item).toStdString();
            // separators and the sub-menu's items (the sub-menu's own item decides) have no state
            if (popupCaption(item) == "-" || (item >= PopupSelect && item <= PopupDeselectAll))
                continue;
            const bool enabled = std::find(c.enabled.begin(), c.enabled.end(), item) != c.enabled.end();
            EXPECT_EQ(state[size_t(i)].enabled, enabled) << popupCaption(item).toStdString();
        }
    }

    // the menu the grid builds: 25 items, 15 to 19 in the sub-menu, the state as above
    EXPECT_EQ(grid->popupAction(PopupSelectAll)->text(), "Select All records");
    // The five sub-menu items hang under PopupSelection, so the top menu holds 20 actions.
    EXPECT_EQ(grid->popupMenu()->actions().size(), 25 - 5);
    EXPECT_EQ(grid->popupAction(PopupSelection)->menu()->actions().size(), 5);
    EXPECT_EQ(grid->popupAction(PopupRefresh)->shortcut(), QKeySequence(Qt::Key_F5));
    // Through preparePopupMenu, a read-only grid gives the same answers as popupMenuState: Add is
    // disabled, Refresh is enabled and Save layout is hidden, since eoLayout is not set.
    grid->setReadOnly(true);
    grid->preparePopupMenu();
    EXPECT_FALSE(grid->popupAction(PopupAdd)->isEnabled());
    EXPECT_TRUE(grid->popupAction(PopupRefresh)->isEnabled());
    EXPECT_FALSE(grid->popupAction(PopupSaveLayout)->isVisible());
}

TEST_F(GridFeatures, DeleteAsksForOneOrForTheSelectedRows)
{
    // One record or none asks the singular question, and more than one asks the plural.
    EXPECT_EQ(deleteQuestion(0), "Delete a record?");
    EXPECT_EQ(deleteQuestion(1), "Delete a record?");
    EXPECT_EQ(deleteQuestion(3), "Do you really want to delete a selected records?");

    grid->setOptions(kDefaultOptions | GridMultiSelect);
    // No: nothing goes
    scripted.answerNo(QStringLiteral("Delete a record?"));
    grid->preparePopupMenu();
    grid->popupAction(PopupDelete)->trigger();
    EXPECT_EQ(zam.recordCount(), 5);
    // three rows selected: the plural question, and the three go
    zam.first();
    grid->selectRecord();
    zam.next();
    grid->selectRecord();
    zam.last();
    grid->selectRecord();
    ASSERT_EQ(grid->selectedCount(), 3);
    scripted.answerYes(QStringLiteral("Do you really want to delete a selected records?"));
    grid->popupAction(PopupDelete)->trigger();
    EXPECT_EQ(codes(), (QList<int>{3, 12}));
}

TEST_F(GridFeatures, SelectAndUnselectAllFromTheMenu)
{
    // without multi-select the items do nothing
    grid->popupAction(PopupSelectAll)->trigger();
    EXPECT_EQ(grid->selectedCount(), 0);
    grid->setOptions(kDefaultOptions | GridMultiSelect);
    int changes = 0;
    // OnChangeSelection fires once for each menu action that changes the selection, so select all,
    // deselect and deselect all give three.
    grid->OnChangeSelection = [&](TExDBGrid &) { ++changes; };
    zam.locate(QStringLiteral("Code_emp"), {3});
    grid->popupAction(PopupSelectAll)->trigger();
    EXPECT_EQ(grid->selectedCount(), 5);
    EXPECT_EQ(zam.fieldByName(QStringLiteral("Code_emp")).asInt(), 3) << "the current record stays";
    // Deselect removes only the current record, code 3, from the five.
    grid->popupAction(PopupDeselect)->trigger();
    EXPECT_EQ(grid->selectedCount(), 4);
    grid->popupAction(PopupDeselectAll)->trigger();
    EXPECT_EQ(grid->selectedCount(), 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(GridFeatures, FilterBarKeepsTheRowsItsValuesAccept)
{
    struct Case {
        QString value, text;
        bool numeric, expected;
    };
    // Text values match without regard to case or accents: "čer" accepts "Černák" and "NOVAK"
    // accepts "Novák". A numeric value must equal the text unless it carries "*", and "1*" then
    // accepts "21". An empty value accepts the row.
    for (const Case &c : {Case{"čer", "Černák", false, true}, Case{"NOVAK", "Novák", false, true},
                          Case{"*ová*", "Čermáková", false, true}, Case{"x", "Adam", false, false},
                          Case{"1", "12", true, false}, Case{"12", "12", true, true}, Case{"1*", "21", true, true},
                          Case{"", "", false, true}}) {
        SCOPED_TRACE(c.value.toStdString() + " / " + c.text.toStdString());
        EXPECT_EQ(filterAccepts(c.value, c.text, c.numeric), c.expected);
    }

    grid->setExOptions(grid->ExOptions() | eoShowFilterBar);
    int changed = 0;
    grid->OnFilterChanged = [&](TExDBGrid &) { ++changed; };
    // the filter box over the strip of "Priezvisko"
    grid->showFilterBox(1);
    ASSERT_TRUE(grid->filterBox()->isVisible());
    EXPECT_EQ(grid->filterBoxColumn(), 1);
    grid->filterBox()->setEditText(QStringLiteral("čer"));
    // takeFilterText copies the box's text into the column's FilterValue and filters the table.
    // Only Černák (1) and Čermáková (3) remain, and the model's row count follows.
    grid->takeFilterText();
    EXPECT_EQ(grid->column(1)->FilterValue(), "čer");
    EXPECT_EQ(codes(), (QList<int>{1, 3}));
    EXPECT_EQ(grid->gridModel()->rowCount(), 2);
    // a number column takes the identical text only
    grid->column(0)->setFilterValue(QStringLiteral("1"));
    grid->applyFilter();
    // The column filters combine, so code "1" together with "čer" leaves only code 1.
    EXPECT_EQ(codes(), (QList<int>{1}));
    // takeFilterText and applyFilter each fire OnFilterChanged once.
    EXPECT_EQ(changed, 2);

    // a list of values: sorted, the current one chosen
    grid->column(2)->setFilterList({QStringLiteral("N"), QStringLiteral("A")});
    grid->column(2)->setFilterValue(QStringLiteral("N"));
    grid->showFilterBox(2);
    EXPECT_EQ(grid->filterBox()->count(), 2);
    // The list is shown sorted, "A" before "N", while the box's current text is the column's
    // FilterValue.
    EXPECT_EQ(grid->filterBox()->itemText(0), "A");
    EXPECT_EQ(grid->filterBox()->currentText(), "N");

    // the grid gone: the dataset shows all its rows again
    grid.reset();
    EXPECT_EQ(codes(), (QList<int>{1, 2, 3, 12, 21}));
    EXPECT_FALSE(zam.isFiltered());
    // Destroying the grid removes both the dataset's filter flag and its filter callback.
    EXPECT_FALSE(zam.hasFilterCallback());
}

TEST_F(GridFeatures, CheckboxColumnWritesTheFirstItem)
{
    // With the designed columns removed, the check-box column becomes column 0, and its cell in
    // row 0 is the one clicked.
    grid->removeAllColumns();
    TExDBCheckboxColumn &box = grid->addCheckboxColumn();
    box.setFieldName(QStringLiteral("ZPS"));
    box.setValueChecked(QStringLiteral("A;Áno"));
    box.setValueUnChecked(QStringLiteral("N;Nie"));
    EXPECT_EQ(box.InplaceEditor(), ieCheckbox);
    zam.first(); // 'A'
    const QRect cell = grid->visualRect(grid->gridModel()->index(0, 0));
    // A click on the cell of a checked value, "A", writes "N", the first item of the unchecked
    // list. This leaves the record being edited, and post then saves it.
    test::click(grid->viewport(), cell.center());
    EXPECT_EQ(zam.fieldByName(QStringLiteral("ZPS")).asString(), "N");
    zam.post();
    // "X" is in neither list: the tick writes the first checked item; painting it never fails
    zam.locate(QStringLiteral("Code_emp"), {3});
    test::click(grid->viewport(), cell.center());
    // Grabbing the grid paints it while the check-box cell holds the value just written.
    const QPixmap shot = grid->grab();
    EXPECT_FALSE(shot.isNull());
    // cancel drops the unsaved change, so the table keeps its created value.
    zam.cancel();
}

TEST_F(GridFeatures, TitlesFooterAndBands)
{
    grid->column(1)->setTitleCaption(QStringLiteral("Priezvisko|a meno"));
    const int oneLine = grid->horizontalHeader()->height();
    EXPECT_EQ(grid->column(1)->titleCaption(), "Priezvisko\na meno");
    EXPECT_GT(grid->titleRowHeight(), 0);
    TExDBGTitleHeight pixels;
    pixels.kind = hkPixelCount;
    pixels.pixelCount = 24;
    grid->setTitleHeight(pixels);
    // A 24-pixel rule gives 24 + 3 + 2, the sum the title-height rule gives when row lines are on.
    EXPECT_EQ(grid->horizontalHeader()->height(), 24 + 3 + 2);
    grid->setBands({QStringLiteral("Osoba")});
    grid->setExOptions(grid->ExOptions() | eoDrawBands | eoShowFilterBar);
    // The band row adds DefaultRowHeight, and the filter bar adds 19 here.
    EXPECT_EQ(grid->horizontalHeader()->height(), 24 + 3 + grid->DefaultRowHeight() + 19 + 2);
    grid->column(0)->setBandIndex(0);
    grid->column(1)->setBandIndex(0);
    // Columns 0 and 1 share band 0, so column 1 reports the span from 0 to 1.
    EXPECT_EQ(grid->bandOfColumn(1), std::optional(std::make_pair(0, 1)));
    EXPECT_FALSE(grid->bandOfColumn(2).has_value());
    (void)oneLine;

    // the footer: below the rows, -3 is automatic
    grid->setFooterHeight(-3);
    // FooterHeight reads 0 after -3. Once eoShowFooter is on, the strip takes DefaultRowHeight +
    // 4.
    EXPECT_EQ(grid->FooterHeight(), 0);
    EXPECT_EQ(grid->footerStripHeight(), 0) << "no footer without the option";
    grid->setExOptions(grid->ExOptions() | eoShowFooter);
    EXPECT_EQ(grid->footerStripHeight(), grid->DefaultRowHeight() + 4);
    ASSERT_TRUE(grid->footer()->isVisible());
    // The footer strip sits right below the viewport: its top is one pixel past the viewport's
    // bottom.
    EXPECT_EQ(grid->footer()->geometry().top(), grid->viewport()->geometry().bottom() + 1);
    grid->column(0)->setFooterValue(5);
    grid->column(0)->setFooterText(QStringLiteral("Spolu %"));
    // The footer text follows the same "%" rule as footerCellText, and a column with no footer
    // text and no value shows nothing.
    EXPECT_EQ(grid->footerText(0), "Spolu 5");
    EXPECT_EQ(grid->footerText(1), "");
    QString drawn;
    // The handler receives the text about to be drawn and keeps only the text of the Code_emp
    // cell.
    grid->OnDrawFooterCell = [&](TExDBGrid &, QPainter &, const QRect &, db::Field *f, QString &text, bool &) {
        if (f && f->name() == "Code_emp")
            drawn = text;
    };
    // grab() paints the footer, which runs the handler.
    grid->footer()->grab();
    EXPECT_EQ(drawn, "Spolu 5");
}

// A band's caption runs on over the columns it spans: the line between two of its columns
// starts below the band's cell ("Obdobie", never "Obd|obie"), flat or raised.
TEST_F(GridFeatures, ABandsCaptionIsNotCrossedByTheLineBetweenItsColumns)
{
    grid->setBands({QStringLiteral("Obdobie")});
    grid->setExOptions(grid->ExOptions() | eoDrawBands);
    grid->column(0)->setBandIndex(0);
    grid->column(1)->setBandIndex(0);
    // The caption in a colour no edge has, so that its letters are never taken for a line.
    QPalette pal = grid->palette();
    pal.setColor(QPalette::ButtonText, Qt::red);
    grid->setPalette(pal);
    QHeaderView *header = grid->horizontalHeader();
    // The band cell takes DefaultRowHeight at the top of the header.
    const int boundary = header->sectionViewportPosition(1); // the first pixel of column 1
    const int bandHeight = grid->DefaultRowHeight();
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat" : "raised");
        grid->setFlat(flat);
        const QImage shot = header->grab().toImage();
        // A line is any pixel in the palette's Dark or Light colour.
        const QSet<QRgb> edges = {pal.color(QPalette::Dark).rgb(), pal.color(QPalette::Light).rgb()};
        // Counts such pixels in one pixel column, between two rows inclusive.
        auto lineAt = [&](int x, int fromY, int toY) {
            int found = 0;
            for (int y = fromY; y <= toY; ++y)
                found += edges.contains(shot.pixel(x, y)) ? 1 : 0;
            return found;
        };
        // Within the band's cell (its own top and bottom edge aside) no column line ...
        for (const int x : {boundary - 1, boundary})
            EXPECT_EQ(lineAt(x, 2, bandHeight - 3), 0) << "x " << x;
        // ... while below it the columns keep their lines.
        EXPECT_GT(lineAt(boundary - 1, bandHeight + 2, header->height() - 3) + lineAt(boundary, bandHeight + 2, header->height() - 3), 0);
    }
}

TEST_F(GridFeatures, BlobEditorOpensForLongFieldsOnly)
{
    auto field = [&](const char *name) { return zam.findField(QString::fromLatin1(name)); };
    // Only the memo Poznamka and the blob Foto offer the editor. The short text and integer fields
    // do not.
    EXPECT_TRUE(offersBlobEditor(field("Poznamka")));
    EXPECT_TRUE(offersBlobEditor(field("Foto")));
    EXPECT_FALSE(offersBlobEditor(field("Surname"))) << "a text of 100";
    EXPECT_FALSE(offersBlobEditor(field("Code_emp")));

    grid->setColumns({{QStringLiteral("Surname"), QString(), 100}, {QStringLiteral("Poznamka"), QString(), 100}});
    zam.first();
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    // On the Surname column, editBlob returns false.
    EXPECT_FALSE(grid->editBlob());
    grid->setCurrentIndex(grid->gridModel()->index(0, 1));
    // the memo in the editor: the text changed and OK puts it into the record
    test::whileDialogs([&] { EXPECT_TRUE(grid->editBlob()); },
                       [](QWidget *w) {
                           auto *e = qobject_cast<TExBlobEditor *>(w);
                           ASSERT_NE(e, nullptr);
                           EXPECT_EQ(e->windowTitle(), "Poznamka");
                           EXPECT_EQ(e->text(), "prvý");
                           EXPECT_TRUE(e->btnOk->isEnabled());
                           e->textBox->setPlainText(QStringLiteral("druhý"));
                           e->btnOk->click();
                       });
    // OK leaves the record being edited with the new memo but does not post it. cancel restores
    // the record.
    EXPECT_TRUE(zam.isEditing());
    EXPECT_EQ(zam.fieldByName(QStringLiteral("Poznamka")).asString(), "druhý");
    zam.cancel();
    // a read-only grid offers no OK (the editor is the same one, met again)
    TExBlobEditor::instance().setProperty("tarixHandled", false);
    grid->setReadOnly(true);
    test::whileDialogs([&] { grid->editBlob(); },
                       [](QWidget *w) {
                           auto *e = qobject_cast<TExBlobEditor *>(w);
                           ASSERT_NE(e, nullptr);
                           // A read-only grid still opens the editor but disables OK, and Cancel
                           // leaves the record unchanged.
                           EXPECT_FALSE(e->btnOk->isEnabled());
                           e->btnCancel->click();
                       });
    EXPECT_FALSE(zam.isEditing());
}

} // namespace
