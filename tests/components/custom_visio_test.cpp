// The visio chain: which host events activate a visio by its flags, when editing is
// allowed, the pushed cell's look, the cell heights, the "?" of a visio without its field
// and the errors of editing outside edit mode and of the older stored properties.
#include "components/visio_test_data.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace tarix::grid::testing {
namespace {

// A field visio that records its activations.
class RecordingVisio : public TFieldVisio {
public:
    // The registered class from staticClass() is passed up to TFieldVisio, so every RecordingVisio
    // reports the class built there and not that of its base.
    explicit RecordingVisio(GridSection &section) : TFieldVisio(section, staticClass()) {}
    // A function-local static is built on the first call only, so every instance and every test
    // shares one VisioClass named "TRecordingVisio".
    static const VisioClass &staticClass()
    {
        static const VisioClass cls = makeVisioClass<RecordingVisio>("TRecordingVisio", "Recording", "", "", "1.0");
        return cls;
    }
    // Each activation type handed to doActivate, in call order. The tables compare it against an
    // empty list or a list of one type, so a second activation from a single event fails a case.
    QList<int> activations;

protected:
    bool doActivate(int type, const QString &) override
    {
        activations << type;
        return false;
    }
};

class CustomVisioTest : public VisioTest {
protected:
    // Puts a new RecordingVisio into the first section of column 0 on every call, so each case
    // starts with no recorded activations. The static_cast holds only because the visio was
    // installed just above. The reference is valid only until the next call replaces it.
    RecordingVisio &recording()
    {
        GridSection &section = grid.column(0).section(0);
        section.replaceVisio(std::make_unique<RecordingVisio>(section));
        auto &v = static_cast<RecordingVisio &>(*section.visio());
        v.setFieldName("Meno");
        return v;
    }
};

TEST_F(CustomVisioTest, EachActivationFlagLetsItsOwnEventActivate)
{
    // Each case pairs one set of activation flags with one host event and the activation type
    // expected from it, or -1. The "without" cases keep a flag set, but not the one the event
    // needs.
    const struct {
        const char *what;
        quint16 flags;
        std::function<void(RecordingVisio &, HostGrid &)> event;
        int type; // -1: no activation
    } cases[] = {
        {"F2 with the key flag", ActivationKey, [](auto &v, auto &) { v.keyDown(Qt::Key_F2, Qt::NoModifier); }, ActivatedByKey},
        {"F2 without it", ActivationChar, [](auto &v, auto &) { v.keyDown(Qt::Key_F2, Qt::NoModifier); }, -1},
        {"Shift+F2 is another key", ActivationKey, [](auto &v, auto &) { v.keyDown(Qt::Key_F2, Qt::ShiftModifier); }, -1},
        {"a typed character", ActivationChar, [](auto &v, auto &) { v.keyPress("x"); }, ActivatedByChar},
        {"a click on the selected cell", ActivationClickSelected,
         [](auto &v, auto &) { v.mouseDown(Qt::LeftButton, false, true, 0); }, ActivatedByClickSelected},
        {"a click on another cell", ActivationClickSelected,
         [](auto &v, auto &) { v.mouseDown(Qt::LeftButton, false, false, 0); }, -1},
        {"a right click", ActivationRightClick, [](auto &v, auto &) { v.mouseDown(Qt::RightButton, false, false, 0); }, ActivatedByRightClick},
        {"a right click without its flag", ActivationDoubleClick,
         [](auto &v, auto &) { v.mouseDown(Qt::RightButton, false, false, 0); }, -1},
        {"a double click", ActivationDoubleClick, [](auto &v, auto &) { v.mouseDown(Qt::LeftButton, true, false, 0); }, ActivatedByDoubleClick},
        {"a focus request for the field", ActivationFocusRequest,
         [](auto &v, auto &) {
             // The request takes the pointer by reference. For the visio's own field it is
             // cleared, and that counts as the activation.
             db::Field *f = v.visioField();
             v.FocusRequest(f);
             EXPECT_EQ(f, nullptr) << "the request is marked handled";
         },
         ActivatedByFocusRequest},
        {"a focus request for another field", ActivationFocusRequest,
         [](auto &v, auto &) {
             // "Mesto" is a field of the same dataset that the visio is not bound to. The pointer
             // stays as it was and nothing is activated.
             db::Field *f = &v.visioField()->dataSet().fieldByName("Mesto");
             v.FocusRequest(f);
             EXPECT_NE(f, nullptr);
         },
         -1},
        {"press and release inside the cell", ActivationPushRelease,
         [](auto &v, auto &) {
             // The press on row 3 only marks the cell as pushed. The activation comes from
             // mouseUp(true), the release inside the cell, and that release also clears the pushed
             // row back to -1.
             EXPECT_TRUE(v.mouseDown(Qt::LeftButton, false, false, 3));
             EXPECT_EQ(v.pushedRow(), 3);
             EXPECT_TRUE(v.activations.isEmpty()) << "the press only pushes the cell";
             v.mouseUp(true);
             EXPECT_EQ(v.pushedRow(), -1);
         },
         ActivatedByMouseRelease},
        {"press and release outside", ActivationPushRelease,
         [](auto &v, auto &) {
             // A release outside the cell (mouseUp(false)) after the press ends without any
             // activation.
             v.mouseDown(Qt::LeftButton, false, false, 3);
             v.mouseUp(false);
         },
         -1},
        {"F2 pressed and released", ActivationPushRelease,
         [](auto &v, auto &) {
             // With the push-release flag, F2 first pushes the current row (0) and activates only
             // on key-up, as ActivatedByKeyRelease.
             v.keyDown(Qt::Key_F2, Qt::NoModifier);
             EXPECT_EQ(v.pushedRow(), 0);
             v.keyUp(Qt::Key_F2, Qt::NoModifier);
         },
         ActivatedByKeyRelease},
    };
    for (const auto &c : cases) {
        RecordingVisio &v = recording();
        v.activationFlags = c.flags;
        c.event(v, grid);
        EXPECT_EQ(v.activations, c.type < 0 ? QList<int>() : QList<int>{c.type}) << c.what;
        EXPECT_FALSE(v.isEditing()) << c.what;
    }
}

TEST_F(CustomVisioTest, EditingNeedsAWritableFieldAndTheConsentOfBeforeEditAndTheGrid)
{
    const struct {
        const char *what;
        std::function<void(RecordingVisio &)> setUp;
        bool activates;
    } cases[] = {
        {"all agree", [](auto &) {}, true},
        {"a read-only section", [](auto &v) { v.sectionAt().readOnly = true; }, false},
        {"a read-only field", [](auto &v) { v.visioField()->setReadOnly(true); }, false},
        {"BeforeEdit refuses", [](auto &v) { v.BeforeEdit = [](TCustomVisio &, bool &doEdit) { doEdit = false; }; }, false},
        {"the grid refuses", [this](auto &) { grid.editAllowed = false; }, false},
        {"the grid refuses but is not asked", [this](auto &v) {
             grid.editAllowed = false;
             // With m_flagAskGrid off, the grid's editAllowed is never consulted, so F2 still
             // activates.
             v.m_flagAskGrid = false;
         }, true},
        {"no field", [](auto &v) { v.setFieldName("Nic"); }, false},
    };
    // The grid, section and field flags outlive recording(), which replaces only the visio.
    // Without this reset, one case's refusal would carry over into the following cases.
    for (const auto &c : cases) {
        grid.editAllowed = true;
        grid.column(0).section(0).readOnly = false;
        zam.fieldByName("Meno").setReadOnly(false);
        RecordingVisio &v = recording();
        v.activationFlags = ActivationKey;
        c.setUp(v);
        // F2 under ActivationKey is the trigger here. One activation means editing was allowed;
        // none means one of the consents was refused.
        v.keyDown(Qt::Key_F2, Qt::NoModifier);
        EXPECT_EQ(v.activations.size(), c.activates ? 1 : 0) << c.what;
    }
}

TEST_F(CustomVisioTest, APushedCellIsNavyAndUnderlinedAndTheBaseShowsADash)
{
    RecordingVisio &base = recording();
    // The base visio draws a dash and no image.
    const CellContent plain = cellOf(base);
    EXPECT_EQ(plain.imageIndex, -1);
    EXPECT_EQ(plain.text, "-");

    auto &owner = visio<TOwnerDrawVisio>("OwnerDraw");
    const CellContent sample = cellOf(owner);
    EXPECT_EQ(sample.text, "sample");
    EXPECT_EQ(sample.imageIndex, -1);
    EXPECT_FALSE(sample.font.font.underline());

    // Pushed, the owner-draw cell keeps its text but turns navy (0,0,0x80) and underlined.
    const CellContent pushed = cellOf(owner, true);
    EXPECT_EQ(pushed.text, "sample");
    EXPECT_EQ(pushed.font.color, QColor(0, 0, 0x80));
    EXPECT_TRUE(pushed.font.font.underline());

    // The owner's answer replaces the sample.
    owner.OnDraw = [](TCustomVisio &, int &image, QString &text, CellFont &) {
        // Whatever OnDraw sets replaces the image index and text, while the pushed underline
        // stays.
        image = 3;
        text = "vlastné";
    };
    const CellContent drawn = cellOf(owner, true);
    EXPECT_EQ(drawn.imageIndex, 3);
    EXPECT_EQ(drawn.text, "vlastné");
    EXPECT_TRUE(drawn.font.font.underline());
}

TEST_F(CustomVisioTest, TheHeightsFollowTheFontsTheCaptionBitmapAndTheImages)
{
    auto &v = visio<TStandardVisio>("Standard", "Meno");
    // One text line is the grid font's height plus 2. It is the height of both the title and the
    // section while nothing larger is set.
    const int line = QFontMetrics(grid.font()).height() + 2;
    EXPECT_EQ(v.GetTitleHeight(), line);
    EXPECT_EQ(v.GetSectionHeight(), line);

    QPixmap tall(8, line + 10);
    // A caption bitmap 10 pixels taller than a line raises the title height to the bitmap's
    // height. In the same way, an image 6 pixels taller raises the section height, until
    // DrawImages is switched off.
    v.CaptionBitmap = tall;
    EXPECT_EQ(v.GetTitleHeight(), line + 10);
    const QList<QPixmap> images{QPixmap(16, line + 6)};
    v.Images = &images;
    EXPECT_EQ(v.GetSectionHeight(), line + 6);
    v.DrawImages = false;
    EXPECT_EQ(v.GetSectionHeight(), line);
}

TEST_F(CustomVisioTest, AVisioWithoutItsFieldPaintsAQuestionMarkInEachCell)
{
    // "Nic" is the field name that the editing test also uses for a visio with no field.
    auto &v = visio<TStandardVisio>("Standard", "Nic");
    QStringList offered;
    v.OnInvalidVisioData = [&](TCustomVisio &, QString &text, CellFont &) { offered << text; };
    int fontAsked = 0;
    v.OnGetFont = [&](TCustomVisio &, CellFont &) { ++fontAsked; };
    QImage image(120, 60, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Rows 0 to 1 paint two cells, so OnInvalidVisioData is offered "?" twice and OnGetFont is
    // never asked.
    v.PaintSection(painter, {0, 0, 120, 18}, 0, 1);
    EXPECT_EQ(offered, QStringList({"?", "?"}));
    EXPECT_EQ(fontAsked, 0);

    // Bound, each row is asked for its font.
    v.setFieldName("Meno");
    offered.clear();
    // Once bound to "Meno", no cell is invalid and OnGetFont runs once for each of the two rows.
    v.PaintSection(painter, {0, 0, 120, 18}, 0, 1);
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(fontAsked, 2);
}

TEST_F(CustomVisioTest, EditingValuesOutsideEditModeAndOldStoredPropertiesAreRefused)
{
    // Each call must throw EGridPlugIn with exactly its text: the message, two carriage returns,
    // then the class and method in brackets.
    auto &v = visio<TStandardVisio>("Standard", "Meno");
    const struct {
        std::function<void()> call;
        const char *text;
    } cases[] = {
        {[&] { v.setEditText("x"); },
         "Unable to set \"EditText\" value. Visio not in edit mode\r\r[TStandardVisio.SetEditText]"},
        {[&] { (void)v.SelectedItem(); },
         "Unable to read \"SelectedItem\" value. Visio not in edit mode\r\r[TStandardVisio.GetSelectedItem]"},
        {[&] { v.setSelectedItem(0); },
         "Unable to set \"SelectedItem\" value. Visio not in edit mode\r\r[TStandardVisio.SetSelectedItem]"},
        {[&] { v.setEditFormParams(0); },
         "Backward compatibility: Dont use EditFormParams property!\r\r[TStandardVisio.SetEditFormParams]"},
        {[&] { v.setDropDownListParams(0); },
         "Backward compatibility: Dont use DropDownListParams property!\r\r[TStandardVisio.SetDropDownListParams]"},
        {[&] { v.setSBParams(0); },
         "Backward compatibility: Dont use SBParams property!\r\r[TStandardVisio.SetSBParams]"},
    };
    for (const auto &c : cases) {
        // A call that returns normally is reported by ADD_FAILURE. An exception of any other type
        // is not caught here and fails the test.
        try {
            c.call();
            ADD_FAILURE() << "no exception: " << c.text;
        } catch (const EGridPlugIn &e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.text));
        }
    }
    // The refused setEditText("x") left the edit text empty.
    EXPECT_EQ(v.EditText(), "");
}

} // namespace
} // namespace tarix::grid::testing
