// The text every data-aware control shows of its field: the display or edit text, and
// nothing (no error box, no exception into the screen) when there is no text to show.
#include "dbctrl_fixture.h"

#include "platform/dbctrl/db_check_box.h"
#include "platform/dbctrl/db_combo_box.h"
#include "platform/dbctrl/db_edit.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_memo.h"
#include "platform/dbctrl/db_radio_group.h"
#include "platform/errors.h"

#include <stdexcept>

using namespace tarix;
using namespace tarix::dbctrl;
using namespace tarix::dbctrl::testing;

namespace {

// Fixture that opens the employee dataset before each test, so every case starts on its first
// record with the fields and rows CtlFixture provides.
class DbctrlDisplayText : public CtlFixture {
protected:
    void SetUp() override { zam.open(); } // on record 1: Cibula, 1000,50, HPP
};

TEST_F(DbctrlDisplayText, TextOfTheFieldOrNothing)
{
    db::Field &plat = zam.fieldByName(QStringLiteral("Plat"));
    db::Field &surname = zam.fieldByName(QStringLiteral("Surname"));
    // The handler throws only when the display form is asked for, so this one field gives an
    // upper-cased edit text and a failing display text, and the case table checks both.
    surname.onGetText = [](db::Field &, QString &t, bool display) {
        if (display)
            throw EMyError(QStringLiteral("Nesprávna hodnota."));
        t = t.toUpper();
    };
    db::Field &employmentKind = zam.fieldByName(QStringLiteral("Druh"));
    // Throws a plain std::runtime_error for both forms, so the cases show that displayText
    // swallows any exception, not only the application's EMyError.
    employmentKind.onGetText = [](db::Field &, QString &, bool) { throw std::runtime_error("record half filled"); };
    // Constructed directly on the dataset instead of being taken from its opened fields; the table
    // expects an empty text for it.
    const db::Field loose(zam, QStringLiteral("Navyse"), db::FieldKind::Data, db::FieldType::String, 10);

    // One row per check: the field (null allowed), the form asked for, the text expected, and a
    // label that names the case when it fails. The salary field shows the two forms differ: the
    // value 1000.5 gives "1000,50" for display and "1000,5" for editing.
    struct Case {
        const char *what;
        const db::Field *field;
        TextForm form;
        const char16_t *expected;
    } const cases[] = {
        {"display format", &plat, TextForm::Display, u"1000,50"},
        {"edit text", &plat, TextForm::Edit, u"1000,5"},
        {"OnGetText for editing", &surname, TextForm::Edit, u"CIBULA"},
        {"EMyError from OnGetText", &surname, TextForm::Display, u""},
        {"other exception, display", &employmentKind, TextForm::Display, u""},
        {"other exception, edit", &employmentKind, TextForm::Edit, u""},
        {"no field", nullptr, TextForm::Display, u""},
        {"no field, edit", nullptr, TextForm::Edit, u""},
        {"a field never bound", &loose, TextForm::Display, u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(displayText(c.field, c.form), QString::fromUtf16(c.expected)) << c.what;
    EXPECT_TRUE(errors().isEmpty()); // a failing text is never an error box

    // A closed dataset: the field object stays, but its handler is not asked for a text.
    plat.onGetText = [](db::Field &, QString &t, bool) { t = QStringLiteral("stale"); };
    // While the dataset is open, the handler's text is what comes back.
    EXPECT_EQ(displayText(&plat), u"stale");
    // The same field object is asked again after close; both forms must now be empty even though
    // the handler would answer "stale".
    zam.close();
    EXPECT_EQ(displayText(&plat), u"");
    EXPECT_EQ(displayText(&plat, TextForm::Edit), u"");
}

TEST_F(DbctrlDisplayText, EveryControlShowsNothingForAFailingFieldAndGoesOn)
{
    // Captured by reference, so the test switches the handler between failing and succeeding
    // without assigning a new one.
    bool failing = true;
    zam.fieldByName(QStringLiteral("Druh")).onGetText = [&failing](db::Field &, QString &, bool) {
        if (failing)
            throw EMyError(QStringLiteral("Nesprávna hodnota."));
    };
    const QString employmentKind = QStringLiteral("Druh");
    // The order fixes the indexes the combo and radio group report: "HPP" is 0, "DVP" is 1, and
    // any other text, the empty one included, gives -1.
    const QStringList kinds{QStringLiteral("HPP"), QStringLiteral("DVP")};
    DBEdit edit;
    DBMemo memo;
    DBComboBox combo;
    combo.setItems(kinds);
    DBRadioGroup radio;
    radio.setItems(kinds);
    DBCheckBox check;
    check.setValueChecked(QStringLiteral("HPP"));
    check.setValueUnchecked(QStringLiteral("DVP"));
    // All five single-field controls share one source and one field, so each step below checks all
    // of them at once.
    for (DataControl *c : std::initializer_list<DataControl *>{&edit, &memo, &combo, &radio, &check}) {
        c->setDataSource(&src);
        c->setDataField(employmentKind);
    }
    DBGrid grid;
    grid.setColumns({{QStringLiteral("Code_emp"), {}, 60}, {employmentKind, {}, 80}});
    grid.setDataSource(&src);

    // Maps one expected text to every control's way of showing it. For "DVP" that is edit and memo
    // text "DVP", combo and radio index 1, and the check box unchecked, because only "HPP" checks
    // it.
    auto expectShown = [&](const QString &text, const char *where) {
        EXPECT_EQ(edit.text(), text) << where;
        EXPECT_EQ(memo.toPlainText(), text) << where;
        EXPECT_EQ(combo.currentIndex(), int(kinds.indexOf(text))) << where;
        EXPECT_EQ(radio.itemIndex(), int(kinds.indexOf(text))) << where;
        EXPECT_EQ(check.isChecked(), text == u"HPP") << where;
    };
    expectShown(QString(), "failing on record 1");
    // The failing column is empty on both grid rows, while the code column beside it still shows.
    EXPECT_EQ(grid.gridModel()->rowTexts(0), (QStringList{QStringLiteral("1"), QString()}));
    EXPECT_EQ(grid.gridModel()->rowTexts(1), (QStringList{QStringLiteral("2"), QString()}));

    // With the handler succeeding, each move must refresh every control to the new record's text.
    failing = false;
    zam.next();
    expectShown(QStringLiteral("DVP"), "record 2");
    zam.prior();
    expectShown(QStringLiteral("HPP"), "record 1");
    EXPECT_EQ(grid.gridModel()->rowTexts(0).value(1), u"HPP");

    // Failing again and moving to record 2 empties every control and that record's grid cell, and
    // no error box appears anywhere in the test.
    failing = true;
    zam.next();
    expectShown(QString(), "failing on record 2");
    EXPECT_EQ(grid.gridModel()->rowTexts(1).value(1), u"");
    EXPECT_TRUE(errors().isEmpty());
}

} // namespace
