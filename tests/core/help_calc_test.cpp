// The pocket calculator: key sequences clicked on its buttons, its keyboard, its memory.
#include "core/forms/form_calc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using tarix::core::TFormCalc;

namespace {

// Clicks the buttons named by the blank-separated captions.
void click(TFormCalc &calc, const QString &captions)
{
    // Splitting on single blanks keeps captions such as "+/-", "sqrt" and "Back" whole, and
    // SkipEmptyParts turns doubled blanks into no caption rather than an empty one.
    const QStringList keys = captions.split(u' ', Qt::SkipEmptyParts);
    for (const QString &caption : keys) {
        QPushButton *b = calc.button(caption);
        // An ASSERT inside a void helper returns only from this helper: a missing caption fails
        // the test and the remaining captions of the sequence are not clicked, but the caller
        // still runs its own checks.
        ASSERT_NE(b, nullptr) << caption.toStdString();
        // click() emits the button's clicked signal, so each key goes the same way as a user's
        // mouse click.
        b->click();
    }
}

// One parameterized case: captions clicked in order on a fresh calculator, and the display text
// expected afterwards.
struct KeyCase {
    const char *keys;
    const char *display; // without the leading blanks of a shown result
};

// Found by gtest through argument-dependent lookup; failure output and case names then show the
// key sequence instead of the struct's raw bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << '"' << c.keys << '"'; }

class CalcKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CalcKeysTest, ShowsTheExpectedDisplay)
{
    // A new calculator per case, so no memory, pending operator or error carries over from an
    // earlier case.
    TFormCalc calc;
    click(calc, QString::fromUtf8(GetParam().keys));
    // Trimmed because a computed result is right-aligned with leading blanks, while typed entry is
    // not.
    EXPECT_EQ(calc.displayText().trimmed(), QString::fromUtf8(GetParam().display));
}

// Worked cases: "3 * 4 + 2 =" gives 14 because each operator applies at once, left to right; in "6
// * - 2 =" the second operator replaces the first, giving 6 - 2 = 4; "2 0 0 + 1 0 %" adds 10 % of
// 200, giving 220; "1 0 0 / 2 0 %" divides by 0.2, giving 500; "1 2 + 3 = Back" cuts the 5 off 15,
// leaving "1"; and "5 MS 3" shows "53" because MS does not end the entry.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalcKeysTest,
    ::testing::Values(
        // entry
        KeyCase{"0 0 7", "7"}, KeyCase{",", "0,"}, KeyCase{"1 , , 5", "1,5"},
        KeyCase{"1 , 5 0", "1,50"}, KeyCase{"0 , 0 5", "0,05"},
        // arithmetic, chained left to right
        KeyCase{"1 2 + 3 =", "15"}, KeyCase{"9 - 1 2 =", "-3"}, KeyCase{"3 * 4 + 2 =", "14"},
        KeyCase{"5 / 2 =", "2,5"}, KeyCase{"1 , 5 + 1 , 5 =", "3"},
        KeyCase{"1 / 3 =", "0,3333333333"}, KeyCase{"2 = 3 =", "3"},
        KeyCase{"5 + =", "5"}, KeyCase{"6 * * 7 =", "42"}, KeyCase{"6 * - 2 =", "4"},
        // percent: of the first operand for "+" and "-", a hundredth for "*" and "/"
        KeyCase{"2 0 0 + 1 0 %", "220"}, KeyCase{"2 0 0 + 1 0 % =", "220"},
        KeyCase{"5 0 * 1 0 %", "5"}, KeyCase{"1 0 - 1 0 %", "9"},
        KeyCase{"1 0 0 / 2 0 %", "500"}, KeyCase{"7 %", "7"},
        // sign change and Backspace
        KeyCase{"2 +/-", "-2"}, KeyCase{"2 +/- +/-", "2"}, KeyCase{"1 2 Back", "1"},
        KeyCase{"7 Back", "0"}, KeyCase{"Back", "0"}, KeyCase{"5 +/- Back", "0"},
        KeyCase{"1 2 3 +/- Back", "-12"}, KeyCase{"1 , Back", "1"},
        KeyCase{"2 + 3 = Back", "0"}, KeyCase{"1 2 + 3 = Back", "1"},
        KeyCase{"5 +/- Back 3", "3"},
        // errors: only "C" leaves them
        KeyCase{"1 / 0 =", "Chyba"}, KeyCase{"1 / 0 = 5 + sqrt 1/x Back +/- =", "Chyba"},
        KeyCase{"1 / 0 = C", "0"}, KeyCase{"1 / 0 = C 4 sqrt", "2"},
        KeyCase{"4 +/- sqrt", "Chyba"}, KeyCase{"0 1/x", "Chyba"},
        KeyCase{"4 1/x", "0,25"}, KeyCase{"2 sqrt", "1,4142135624"},
        KeyCase{"9 sqrt 5", "5"}, KeyCase{"1 / 0 , 0 =", "Chyba"},
        // memory
        KeyCase{"5 MS C MR", "5"}, KeyCase{"5 MS C 3 M+ C MR", "8"},
        KeyCase{"5 MS 3", "53"},
        KeyCase{"5 MS MC C MR", "0"}, KeyCase{"MR 7", "7"}, KeyCase{"2 MS C MR 5", "25"},
        KeyCase{"5 MS 1 / 0 = MC MS M+ MR C MR", "5"}));

TEST(CalcTest, ResultsKeepTheBlanksOfTheWidth31Format)
{
    // "%31.10f" of 2.5 is the 12 characters "2.5000000000" after 19 blanks; the trailing zeros are
    // then cut and the point becomes a comma.
    EXPECT_EQ(TFormCalc::formatDisplay(2.5), QString(19, u' ') + QStringLiteral("2,5"));
    // The blanks pad the full "%31.10f" text; the zeros are cut afterwards.
    EXPECT_EQ(TFormCalc::formatDisplay(3.0), QString(19, u' ') + QStringLiteral("3"));
    // "-0.1250000000" takes 13 characters, so 18 blanks remain.
    EXPECT_EQ(TFormCalc::formatDisplay(-0.125), QString(18, u' ') + QStringLiteral("-0,125"));
    // "100.0000000000" takes 14 characters, leaving 17 blanks; once every decimal is cut, the
    // point goes too.
    EXPECT_EQ(TFormCalc::formatDisplay(100), QString(17, u' ') + QStringLiteral("100"));
    EXPECT_EQ(TFormCalc::formatDisplay(0), QString(19, u' ') + QStringLiteral("0"));
    // A negative value that rounds to zero at ten decimals shows as "0" with the same 19 blanks as
    // zero itself, with no minus sign.
    EXPECT_EQ(TFormCalc::formatDisplay(-1e-11), QString(19, u' ') + QStringLiteral("0"));
    // Only decimal zeros are cut.
    EXPECT_EQ(TFormCalc::formatDisplay(1e20), QStringLiteral("1") + QString(20, u'0'));
    // "-500.0000000000" is 15 characters, so 16 blanks.
    EXPECT_EQ(TFormCalc::formatDisplay(-500), QString(16, u' ') + QStringLiteral("-500"));
    EXPECT_EQ(TFormCalc::formatDisplay(1e-11).trimmed(), QStringLiteral("0"));

    TFormCalc calc;
    click(calc, QStringLiteral("5 / 2 ="));
    EXPECT_EQ(calc.displayText(), QString(19, u' ') + QStringLiteral("2,5"));
    // displayValue reads the padded, comma-separated text back as a number.
    EXPECT_DOUBLE_EQ(calc.displayValue(), 2.5);
}

TEST(CalcTest, ErrorStateReadsZeroAndIgnoresEverythingButClear)
{
    TFormCalc calc;
    // 8 is stored before the division by zero, so the memory checks below show whether keys in the
    // error state touch it.
    click(calc, QStringLiteral("8 MS 1 / 0 ="));
    EXPECT_EQ(calc.status(), TFormCalc::kError);
    EXPECT_EQ(calc.displayValue(), 0);
    // Memory keys, digits, the comma and sqrt are all ignored while in error: the text, the memory
    // (8) and its indicator stay unchanged.
    click(calc, QStringLiteral("MC M+ MS MR 3 , sqrt"));
    EXPECT_EQ(calc.displayText(), QStringLiteral("Chyba"));
    EXPECT_EQ(calc.memory(), 8);
    EXPECT_EQ(calc.memoryText(), QStringLiteral("M"));

    calc.CalcKey(u'c'); // keys are upper-cased
    EXPECT_EQ(calc.status(), TFormCalc::kFirst);
    EXPECT_EQ(calc.displayText(), QStringLiteral("0"));
    // After clearing, the calculator is back in its starting state, with "=" as the pending
    // operator.
    EXPECT_EQ(calc.pendingOperator(), QChar(u'='));
}

TEST(CalcTest, ADisplayThatIsNoNumberReadsZeroAndBackspaceNeverFails)
{
    TFormCalc calc;
    const char *odd[] = {"", "-", " ", "   -", "x"};
    for (const char *text : odd) {
        // The label is set directly, bypassing the keys, to give texts that parse as no number,
        // including an empty one and a bare minus sign.
        calc.displayLabel()->setText(QString::fromLatin1(text));
        EXPECT_EQ(calc.displayValue(), 0) << text;
        // Backspace on such text must still leave a plain "0".
        calc.CalcKey(TFormCalc::kBack);
        EXPECT_EQ(calc.displayText(), QStringLiteral("0")) << text;
    }
    calc.displayLabel()->setText(QStringLiteral("-"));
    // A sign change applied to a bare "-" also ends at zero.
    click(calc, QStringLiteral("+/-"));
    EXPECT_EQ(calc.displayText().trimmed(), QStringLiteral("0"));
}

TEST(CalcTest, OverflowShowsTheError)
{
    TFormCalc calc;
    // Typing 1 and 300 zeros enters 1e300 key by key.
    const auto enter1e300 = [&] {
        calc.CalcKey(u'1');
        for (int i = 0; i < 300; ++i)
            calc.CalcKey(u'0');
    };
    enter1e300();
    // 1e300 * 1e300 exceeds the largest double (about 1.8e308), so the result is the error.
    click(calc, QStringLiteral("MS * MR ="));
    EXPECT_EQ(calc.displayText(), QStringLiteral("Chyba"));

    click(calc, QStringLiteral("C MC"));
    enter1e300();
    // 1e300 times 1e7 gives 1e307, and MS stores it.
    click(calc, QStringLiteral("* 1 0 0 0 0 0 0 0 = MS"));
    // Each M+ adds 1e307: after 16 additions memory holds 1.7e308, and the 17th would make
    // 1.8e308, which overflows; the bound of 20 only stops the loop if no error ever came.
    for (int i = 0; i < 20 && calc.status() != TFormCalc::kError; ++i)
        click(calc, QStringLiteral("M+"));
    EXPECT_EQ(calc.displayText(), QStringLiteral("Chyba"));
    // The memory keeps 1.7e308, the last sum that was finite.
    EXPECT_GT(calc.memory(), 1e308); // the last sum that was a number
}

TEST(CalcTest, MemoryIndicatorFollowsTheMemory)
{
    TFormCalc calc;
    // The indicator shows "M" only while the memory is non-zero.
    EXPECT_EQ(calc.memoryText(), QString());
    click(calc, QStringLiteral("5 MS"));
    EXPECT_EQ(calc.memoryText(), QStringLiteral("M"));
    EXPECT_EQ(calc.memory(), 5);
    // 5 plus -5 brings the memory to zero, which clears the indicator just as MC does.
    click(calc, QStringLiteral("C 5 +/- M+"));
    EXPECT_EQ(calc.memory(), 0);
    EXPECT_EQ(calc.memoryText(), QString());
    // 2.5 added twice to an empty memory gives 5.
    click(calc, QStringLiteral("C 2 , 5 M+ M+"));
    EXPECT_EQ(calc.memory(), 5);
    EXPECT_EQ(calc.memoryText(), QStringLiteral("M"));
    click(calc, QStringLiteral("C 0 MS"));
    EXPECT_EQ(calc.memoryText(), QString());
    click(calc, QStringLiteral("C 7 MS MC"));
    EXPECT_EQ(calc.memory(), 0);
    EXPECT_EQ(calc.memoryText(), QString());
    // MR continues the entry with the recalled value.
    click(calc, QStringLiteral("C 4 MS C MR"));
    // kValid means later digits append to the recalled value, as the "2 MS C MR 5" case shows with
    // "25".
    EXPECT_EQ(calc.status(), TFormCalc::kValid);
}

TEST(CalcTest, CalcKeyAcceptsBothSeparatorsAndEnter)
{
    TFormCalc calc;
    // Both '.' and ',' act as the decimal separator: 1.5 + 1.25 gives 2,75.
    for (QChar key : QStringLiteral("1.5+1,25"))
        calc.CalcKey(key);
    // kEnter acts as "=".
    calc.CalcKey(TFormCalc::kEnter);
    EXPECT_EQ(calc.displayText().trimmed(), QStringLiteral("2,75"));
    calc.CalcKey(TFormCalc::kNegate);
    EXPECT_EQ(calc.displayText().trimmed(), QStringLiteral("-2,75"));
    calc.CalcKey(u'x'); // no key of the calculator
    EXPECT_EQ(calc.displayText().trimmed(), QStringLiteral("-2,75"));
}

// sendEvent delivers the event synchronously, so the calculator's state can be checked right after
// each press.
void press(QWidget &w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&w, &event);
}

TEST(CalcTest, KeyboardDrivesTheCalculatorAndEscapeDoesNotCloseIt)
{
    TFormCalc calc;
    calc.show();
    press(calc, Qt::Key_1);
    press(calc, Qt::Key_2);
    // The keypad period is taken as the decimal separator: 12 becomes 12.5 with the next 5.
    press(calc, Qt::Key_Period, Qt::KeypadModifier);
    press(calc, Qt::Key_5, Qt::KeypadModifier);
    press(calc, Qt::Key_Plus, Qt::KeypadModifier);
    press(calc, Qt::Key_3);
    press(calc, Qt::Key_Comma);
    press(calc, Qt::Key_5);
    // Backspace removes the 5 after the comma, so the second operand is 3 and the sum is 15.5.
    press(calc, Qt::Key_Backspace);
    press(calc, Qt::Key_Return);
    EXPECT_EQ(calc.displayText().trimmed(), QStringLiteral("15,5"));
    EXPECT_TRUE(calc.isVisible());

    // Operators are pressed with KeypadModifier; the main keyboard's "=" still ends the
    // calculation: 15.5 * 2 = 31.
    press(calc, Qt::Key_Asterisk, Qt::KeypadModifier);
    press(calc, Qt::Key_2);
    press(calc, Qt::Key_Equal);
    EXPECT_EQ(calc.displayText().trimmed(), QStringLiteral("31"));
    press(calc, Qt::Key_Slash, Qt::KeypadModifier);
    press(calc, Qt::Key_0, Qt::KeypadModifier);
    press(calc, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(calc.displayText(), QStringLiteral("Chyba"));

    // Escape clears the error instead of closing the dialog; result() stays Rejected, the value a
    // dialog that was never accepted reports.
    press(calc, Qt::Key_Escape);
    EXPECT_EQ(calc.displayText(), QStringLiteral("0"));
    EXPECT_TRUE(calc.isVisible());
    EXPECT_EQ(calc.result(), QDialog::Rejected);

    // The operators of the main keyboard are not the calculator's keys.
    press(calc, Qt::Key_9);
    press(calc, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    // Only the keypad minus is taken as the operator, so the calculation is 9 - 4 = 5.
    press(calc, Qt::Key_Minus, Qt::KeypadModifier);
    press(calc, Qt::Key_4);
    press(calc, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(calc.displayText().trimmed(), QStringLiteral("5"));
}

TEST(CalcTest, OkAndCancelCloseWithTheirResultAndKeepTheMemory)
{
    TFormCalc calc;
    calc.show();
    // 6 is stored before closing, so the memory check after Cancel shows that hiding the dialog
    // does not reset it.
    click(calc, QStringLiteral("6 MS"));
    calc.button(QStringLiteral("OK"))->click();
    EXPECT_FALSE(calc.isVisible());
    EXPECT_EQ(calc.result(), QDialog::Accepted);

    calc.show();
    calc.button(QStringLiteral("Cancel"))->click();
    EXPECT_FALSE(calc.isVisible());
    EXPECT_EQ(calc.result(), QDialog::Rejected);
    // The dialog is only hidden: its memory still holds 6.
    click(calc, QStringLiteral("C MR"));
    EXPECT_EQ(calc.displayText().trimmed(), QStringLiteral("6"));
}

TEST(CalcTest, OneCalculatorForTheRun)
{
    // There is no calculator until createFormCalc makes one.
    EXPECT_EQ(tarix::core::formCalc(), nullptr);
    QWidget owner;
    TFormCalc *calc = tarix::core::createFormCalc(&owner);
    ASSERT_NE(calc, nullptr);
    // A second create, even with no owner, returns the existing calculator rather than a new one.
    EXPECT_EQ(tarix::core::createFormCalc(nullptr), calc);
    EXPECT_EQ(tarix::core::formCalc(), calc);
    EXPECT_EQ(calc->windowTitle(), QStringLiteral("Kalkulačka"));
    EXPECT_EQ(calc->displayText(), QStringLiteral("0"));
    EXPECT_EQ(calc->displayLabel()->objectName(), QStringLiteral("DisplayLabel"));
    EXPECT_EQ(calc->memoryLabel()->objectName(), QStringLiteral("MemoryLabel"));
    delete calc;
    // Deleting the widget resets formCalc() to null, so the shared pointer never outlives the
    // calculator.
    EXPECT_EQ(tarix::core::formCalc(), nullptr);
}

TEST(CalcTest, HasEveryKey)
{
    TFormCalc calc;
    // Every caption that click() and the key cases name, plus the two dialog buttons.
    const char *captions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                              ",", "+/-", "/", "*", "-", "+", "=", "%", "sqrt", "1/x",
                              "C", "Back", "MC", "MR", "MS", "M+", "OK", "Cancel"};
    for (const char *caption : captions)
        EXPECT_NE(calc.button(QString::fromLatin1(caption)), nullptr) << caption;
}

} // namespace
