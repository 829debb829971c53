// The Standard, V-Lookup and Indicator visios through the test host: finding list items,
// editing a cell in the form over it (post, cancel, BeforePost), the pick list narrowed by
// typing, look-ups with and without images and the indicator's mark of the dataset's state.
#include "components/visio_test_data.h"
#include "support/widgets/keyboard.h"

namespace tarix::grid::testing {
namespace {

class StandardVisioTest : public VisioTest {
protected:
    // It fetches the Standard visio for a field and sets ActivationKey, so the tests start editing
    // with F2.
    TStandardVisio &standard(const QString &field = "Mesto")
    {
        auto &v = visio<TStandardVisio>("Standard", field);
        v.activationFlags = ActivationKey;
        return v;
    }
    // This is the widget inside the edit form's masked edit, which receives the typed keys.
    static QWidget *editorOf(TEditFormVisio &v) { return v.editForm()->maskEdit().editor(); }
    // It walks only the list's visible rows. listRow maps each visible row to its item, and
    // GetItem supplies that item's text; the image index is ignored.
    static QStringList shownItems(TDropDownVisio &v)
    {
        QStringList items;
        TListBoxPlus &list = v.listForm()->listBox();
        for (int i = 0; i < list.visibleRowCount(); ++i) {
            int image = -1;
            QString text;
            v.GetItem(list.listRow(i), image, text);
            items << text;
        }
        return items;
    }
};

// An exact match without case wins. Otherwise FindItem takes the first item containing the text.
// "bratislava" gives 1 over "bratislava - okolie", "tra" first occurs in "Nitra" (3), and the
// empty text is contained in item 0.
TEST_F(StandardVisioTest, FindItemMatchesExactlyWithoutCaseElseTheFirstContainingItem)
{
    auto &v = standard();
    v.PickList = {"Banská Bystrica", "Bratislava", "bratislava - okolie", "Nitra"};
    const struct {
        const char *text;
        bool exact;
        int index;
    } cases[] = {
        {"BRATISLAVA", true, 1},
        {"bratislava", false, 1},
        {"okolie", false, 2},
        {"okolie", true, -1},
        {"BANSK", false, 0},
        {"tra", false, 3},
        {"Žilina", false, -1},
        {"", false, 0},
    };
    // The case texts are UTF-8 literals, so fromUtf8 keeps letters such as "Ž".
    for (const auto &c : cases)
        EXPECT_EQ(v.FindItem(QString::fromUtf8(c.text), c.exact), c.index) << c.text << " " << c.exact;
}

// F2 opens the edit form on the field's current value. Return posts through the host once, hides
// the form and fires AfterPost once.
TEST_F(StandardVisioTest, TypingAndEnterWritesTheFieldThroughTheHost)
{
    auto &v = standard();
    int posted = 0;
    v.AfterPost = [&](TCustomVisio &) { ++posted; };
    ASSERT_TRUE(v.keyDown(Qt::Key_F2, Qt::NoModifier));
    ASSERT_TRUE(v.isEditing());
    ASSERT_TRUE(v.editForm()->isVisible());
    EXPECT_EQ(v.EditText(), "Košice");

    test::typeText(editorOf(v), "Prešov");
    EXPECT_EQ(v.EditText(), "Prešov");
    test::pressKey(editorOf(v), Qt::Key_Return);
    EXPECT_EQ(grid.calls.filter("post"), QStringList({"post"}));
    EXPECT_FALSE(v.isEditing());
    EXPECT_FALSE(v.editForm()->isVisible());
    EXPECT_EQ(posted, 1);
    // The field holds the new text while the dataset is still editing. stored() shows it only
    // after zam.post().
    EXPECT_EQ(zam.fieldByName("Mesto").asString(), "Prešov");
    zam.post();
    EXPECT_EQ(stored(1, "Mesto").toString(), "Prešov");
}

// Escape makes the host cancel and fires AfterCancel once. The dataset is never put in edit, so
// both the field and the stored value stay "Košice".
TEST_F(StandardVisioTest, EscapeCancelsAndLeavesTheOldValue)
{
    auto &v = standard();
    int cancelled = 0;
    v.AfterCancel = [&](TCustomVisio &) { ++cancelled; };
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    test::typeText(editorOf(v), "Prešov");
    test::pressKey(editorOf(v), Qt::Key_Escape);
    EXPECT_TRUE(grid.calls.contains("cancel"));
    EXPECT_FALSE(v.isEditing());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(zam.fieldByName("Mesto").asString(), "Košice");
    EXPECT_FALSE(zam.isEditing()) << "nothing was written";
    EXPECT_EQ(stored(1, "Mesto").toString(), "Košice");
}

TEST_F(StandardVisioTest, BeforePostMayChangeOrStopTheValue)
{
    auto &v = standard();
    for (const bool doPost : {false, true}) {
        // BeforePost receives the typed value, uppercases it and decides whether to post. With
        // post false the field keeps "Košice"; with post true it gets "LEVICE".
        v.BeforePost = [&](TCustomVisio &, QVariant &value, bool canIgnore, bool &post) {
            EXPECT_FALSE(canIgnore);
            EXPECT_EQ(value.toString(), "Levice");
            value = QStringLiteral("LEVICE");
            post = doPost;
        };
        v.keyDown(Qt::Key_F2, Qt::NoModifier);
        test::typeText(editorOf(v), "Levice");
        test::pressKey(editorOf(v), Qt::Key_Return);
        EXPECT_FALSE(v.isEditing());
        EXPECT_EQ(zam.fieldByName("Mesto").asString(), doPost ? "LEVICE" : "Košice") << doPost;
    }
    // A text left as it was posts nothing.
    zam.cancel();
    v.BeforePost = [](TCustomVisio &, QVariant &, bool, bool &) { ADD_FAILURE() << "nothing to post"; };
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    // Return on an unchanged text must neither call BeforePost nor put the dataset in edit.
    test::pressKey(editorOf(v), Qt::Key_Return);
    EXPECT_FALSE(zam.isEditing());
}

TEST_F(StandardVisioTest, TheDropDownListNarrowsToTheTypedBeginningAndPostsTheChosenItem)
{
    auto &v = standard();
    v.PickList = {"Bratislava", "Banská Bystrica", "Košice", "Bardejov", "Nitra"};
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    // Alt+Down opens the list with all five items.
    test::pressKey(editorOf(v), Qt::Key_Down, {}, Qt::AltModifier);
    ASSERT_TRUE(v.listShown());
    EXPECT_EQ(shownItems(v).size(), 5);

    // After "b", the list keeps the items whose text starts with "B", and the edit text is
    // completed to the first of them.
    test::typeText(editorOf(v), "b");
    // The first item holding the typed text completes it; the rest stays selected.
    EXPECT_EQ(v.EditText(), "Bratislava");
    EXPECT_EQ(v.filterText(), "B");
    EXPECT_EQ(shownItems(v), QStringList({"Bratislava", "Banská Bystrica", "Bardejov"}));

    // After "a", the filter is "BA", which drops "Bratislava". SelectedItem reports the pick-list
    // index of "Banská Bystrica", which is 1.
    test::typeText(editorOf(v), "a");
    EXPECT_EQ(v.EditText(), "Banská Bystrica");
    EXPECT_EQ(shownItems(v), QStringList({"Banská Bystrica", "Bardejov"}));
    EXPECT_EQ(v.SelectedItem(), 1);

    // Return closes the list and posts the chosen item's text.
    test::pressKey(editorOf(v), Qt::Key_Return);
    EXPECT_FALSE(v.listShown());
    EXPECT_EQ(zam.fieldByName("Mesto").asString(), "Banská Bystrica");
}

// With PickListValuesOnly set, "t" completes to "Nitra", the first item containing it, and the "x"
// is refused.
TEST_F(StandardVisioTest, PickListValuesOnlyRefusesATextOfNoItem)
{
    auto &v = standard();
    v.PickList = {"Nitra", "Trnava"};
    v.standardEditParams().PickListValuesOnly = true;
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    test::typeText(editorOf(v), "t");
    EXPECT_EQ(v.EditText(), "Nitra");
    test::typeText(editorOf(v), "x");
    EXPECT_EQ(v.EditText(), "Nitra") << "no item holds \"tx\"";
    test::pressKey(editorOf(v), Qt::Key_Escape);

    // Without peeking any text goes.
    v.standardEditParams().PickListValuesOnly = false;
    v.standardEditParams().setPeekValues(false);
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    test::typeText(editorOf(v), "tx");
    EXPECT_EQ(v.EditText(), "tx");
}

// With OnButtonClick assigned, Alt+Down fires that event once instead of opening the list.
TEST_F(StandardVisioTest, TheSpeedButtonsShortCutGoesToItsEventWhenOneIsAssigned)
{
    auto &v = standard();
    int clicks = 0;
    v.OnButtonClick = [&](TCustomVisio &) { ++clicks; };
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    test::pressKey(editorOf(v), Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(v.listShown());
    // Tab and the row keys go to the grid.
    test::pressKey(editorOf(v), Qt::Key_Tab);
    test::pressKey(editorOf(v), Qt::Key_Up);
    EXPECT_TRUE(grid.calls.contains("nextCell"));
    EXPECT_TRUE(grid.calls.contains("moveRow -1"));
}

TEST_F(StandardVisioTest, ATypedCharacterStartsEditingWithIt)
{
    auto &v = standard();
    // With ActivationChar, a typed character starts editing with that character as the text.
    v.activationFlags = ActivationChar;
    ASSERT_TRUE(v.keyPress("L"));
    ASSERT_TRUE(v.isEditing());
    EXPECT_EQ(v.EditText(), "L");
    test::typeText(editorOf(v), "evice");
    test::pressKey(editorOf(v), Qt::Key_Return);
    EXPECT_EQ(zam.fieldByName("Mesto").asString(), "Levice");
}

TEST_F(StandardVisioTest, AWrappingEditorMovesRowsOnlyFromItsFirstAndLastLine)
{
    auto &v = standard();
    // WordWrap gives a multi-line editor. The caret set at 3 is at the end of "a\nb", on the last
    // line.
    v.standardEditParams().WordWrap = true;
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    ASSERT_TRUE(v.editForm()->maskEdit().multiLine());
    v.setEditText("a\nb");
    v.editForm()->maskEdit().setSelection(3, 3);
    ASSERT_EQ(v.editForm()->maskEdit().lineCount(), 2);
    test::pressKey(editorOf(v), Qt::Key_Down); // on the last line
    test::pressKey(editorOf(v), Qt::Key_Up);   // to the first line, inside the text
    test::pressKey(editorOf(v), Qt::Key_Up);   // on the first line
    // Only Down on the last line and Up on the first line reach the host. The Up in between just
    // moves the caret, and editing continues after both row moves.
    EXPECT_EQ(grid.calls.filter("moveRow"), QStringList({"moveRow 1", "moveRow -1"}));
    EXPECT_TRUE(v.isEditing());
    // Return posts the text with its line break rather than adding a new line.
    test::pressKey(editorOf(v), Qt::Key_Return);
    EXPECT_FALSE(v.isEditing());
    EXPECT_EQ(zam.fieldByName("Mesto").asString(), "a\nb");
}

TEST_F(StandardVisioTest, TheFirstFieldNameGivesTheCaptionAndAlignmentAndASwapKeepsIt)
{
    // The first field name sets the caption, and right-justified alignment for Plat. A later
    // setFieldName changes neither.
    auto &v = standard("Plat");
    EXPECT_EQ(v.Caption, "Plat");
    EXPECT_EQ(v.SectionAttr().textAlignment(), TextAlignment::taRightJustify);
    v.Caption = "Mzda";
    v.setFieldName("Meno"); // not the first name: the caption stays
    EXPECT_EQ(v.Caption, "Mzda");
    EXPECT_EQ(v.SectionAttr().textAlignment(), TextAlignment::taRightJustify);

    // The swap to S-State carries the field name "Meno" to the new visio, whose alignment is
    // left-justified.
    v.setName("S-State");
    auto *state = dynamic_cast<TSStateVisio *>(grid.column(0).section(0).visio());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->FieldName(), "Meno");
    EXPECT_EQ(state->SectionAttr().textAlignment(), TextAlignment::taLeftJustify);

    // Peeking at the list's values drops an edit mask.
    auto &masked = standard();
    masked.standardEditParams().EditMask = "999;0;_";
    masked.standardEditParams().setPeekValues(false);
    EXPECT_EQ(masked.standardEditParams().EditMask, "999;0;_");
    masked.standardEditParams().setPeekValues(true);
    EXPECT_EQ(masked.standardEditParams().EditMask, "");
}

// ---- V-Lookup --------------------------------------------------------------------------------

class LookupVisioTest : public StandardVisioTest {
protected:
    QList<QPixmap> images{QPixmap(8, 8), QPixmap(8, 8)};

    TVLookupVisio &lookup()
    {
        // The visio shows Nazov from the mesta source, matching its Kod against this record's
        // MestoKod.
        auto &v = visio<TVLookupVisio>("V-Lookup", "MestoKod");
        v.activationFlags = ActivationKey;
        v.LookupParams().setDataSource(&mestaSource);
        v.LookupParams().setKeyField("Kod");
        v.LookupParams().setLookupField("Nazov");
        return v;
    }
};

TEST_F(LookupVisioTest, TheCellShowsTheLookedUpTextOrTheMissingKey)
{
    auto &v = lookup();
    ASSERT_TRUE(v.IsFieldValid());
    EXPECT_EQ(cellOf(v).text, "Nitra");
    EXPECT_EQ(cellOf(v).imageIndex, -1);

    // The next record's key, 99, matches no record, so the cell shows the key in the form "?
    // <99>".
    zam.next();
    const CellContent missing = cellOf(v);
    EXPECT_EQ(missing.text, "? <99>");
    EXPECT_EQ(missing.imageIndex, -1);
}

// An image index appears only when all three hold: a numeric image field, DrawImages on and Images
// set. GetListInfo's images flag follows the same rule.
TEST_F(LookupVisioTest, ImagesComeOnlyFromANumericImageFieldWithDrawImagesAndImages)
{
    auto &v = lookup();
    const struct {
        const char *imageField;
        bool drawImages;
        bool withImages;
        int image;
    } cases[] = {
        {"Obr", true, true, 1},
        {"Obr", false, true, -1},
        {"Obr", true, false, -1},
        {"Popis", true, true, -1}, // not a number
        {"", true, true, -1},
    };
    for (const auto &c : cases) {
        v.DrawImages = c.drawImages;
        v.Images = c.withImages ? &images : nullptr;
        v.LookupParams().setImageField(c.imageField);
        const CellContent cell = cellOf(v);
        EXPECT_EQ(cell.text, "Nitra") << c.imageField;
        EXPECT_EQ(cell.imageIndex, c.image) << c.imageField << c.drawImages << c.withImages;
        ListInfo info;
        v.GetListInfo(info);
        EXPECT_EQ(info.images, c.image >= 0);
    }
}

// The check fails for a text key against a numeric field, for a missing look-up field and for a
// closed source. Reopening the source makes it pass again.
TEST_F(LookupVisioTest, TheCheckNeedsAnActiveSourceBothFieldsAndAKeyOfTheFieldsType)
{
    auto &v = lookup();
    EXPECT_TRUE(v.IsFieldValid());
    v.LookupParams().setKeyField("Popis"); // text key for a number
    EXPECT_FALSE(v.IsFieldValid());
    v.LookupParams().setKeyField("Kod");
    v.LookupParams().setLookupField("Nic");
    EXPECT_FALSE(v.IsFieldValid());
    v.LookupParams().setLookupField("Nazov");
    mesta.close();
    EXPECT_FALSE(v.IsFieldValid());
    mesta.open();
    EXPECT_TRUE(v.IsFieldValid());
}

TEST_F(LookupVisioTest, EditingStartsOnTheCurrentKeysItemAndPostsTheChosenKey)
{
    auto &v = lookup();
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    ASSERT_TRUE(v.isEditing());
    EXPECT_EQ(v.EditText(), "Nitra");
    // Editing starts on the current key's item, "Nitra", at index 1. Choosing item 2 posts key 3,
    // and the cell shows "Trnava".
    EXPECT_EQ(v.SelectedItem(), 1);

    v.setSelectedItem(2);
    test::pressKey(editorOf(v), Qt::Key_Return);
    EXPECT_EQ(zam.fieldByName("MestoKod").asInt(), 3);
    EXPECT_EQ(cellOf(v).text, "Trnava");

    // A key of no record starts with an empty text and no item.
    zam.post();
    zam.next();
    v.keyDown(Qt::Key_F2, Qt::NoModifier);
    EXPECT_EQ(v.EditText(), "");
    EXPECT_EQ(v.SelectedItem(), -1);
}

// ---- Indicator -------------------------------------------------------------------------------

TEST_F(VisioTest, TheIndicatorShowsTheBitmapOfTheDatasetsState)
{
    // The bitmap follows the dataset's state: browse, then edit, then insert. Each cancel returns
    // the dataset to browse.
    auto &v = visio<TIndicatorVisio>("Indicator");
    EXPECT_TRUE(v.Flat);
    EXPECT_EQ(v.stateBitmap().toImage(), v.BrowseBitmap.toImage());
    zam.edit();
    EXPECT_EQ(v.stateBitmap().toImage(), v.EditBitmap.toImage());
    zam.cancel();
    zam.insert();
    EXPECT_EQ(v.stateBitmap().toImage(), v.InsertBitmap.toImage());
    zam.cancel();

    // The mark is drawn in the current row only.
    QImage image(20, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The image holds two 20-pixel bands. With the current row set to 1, ink is expected only in
    // the lower band.
    grid.curRow = 1;
    v.PaintSection(painter, {0, 0, 20, 20}, 0, 1);
    painter.end();
    // inked reports whether any pixel in the 20 by 20 band starting at top differs from white.
    auto inked = [&](int top) {
        for (int y = top; y < top + 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_FALSE(inked(0));
    EXPECT_TRUE(inked(20));
}

} // namespace
} // namespace tarix::grid::testing
