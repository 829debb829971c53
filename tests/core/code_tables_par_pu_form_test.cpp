// The dialog that says which bookkeeping line to add (offscreen).
#include "core/forms/form_par_pu.h"
#include "core/helpers/messages.h"
#include "platform/ui/scripted_user_interface.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tarix;

TEST(CodeTablesParPUForm, OkChecksTheChoiceAndKeepsTheDialogOpenOnAnError)
{
    // The scripted interface, installed for the whole test through the scope object, records every
    // message the form shows. Each rejected click can then be checked by the last error it
    // recorded instead of by a real message box.
    ui::ScriptedUserInterface scripted;
    ui::ScopedUserInterface scope(scripted);
    core::TFormParPU form;
    EXPECT_EQ(form.windowTitle(), "PARAMETRE PRE NOVÝ RIADOK DO ČíSELNíKA");
    ASSERT_EQ(form.CB1()->count(), 4);
    EXPECT_EQ(form.CB1()->itemText(1), "Zdravotná poisťovňa - firma");
    EXPECT_EQ(form.CB1()->currentIndex(), -1);
    EXPECT_EQ(form.CB1()->placeholderText(), "<Vyber typ riadku>");
    EXPECT_EQ(form.edit_kod()->maxLength(), 3);

    // Each step leaves exactly one thing wrong: no kind chosen (-1), an empty code, or a code with
    // a non-digit. Each must keep the dialog visible, give no chosen line and raise its own
    // message.
    struct Step {
        int item;
        const char *code;
        int error;
    } steps[] = {{-1, "25", 65112}, {1, "", 65113}, {1, "2x", 65114}};
    form.show();
    for (const auto &s : steps) {
        form.CB1()->setCurrentIndex(s.item);
        form.edit_kod()->setText(s.code);
        form.okButton()->click();
        EXPECT_TRUE(form.isVisible()) << s.error;
        EXPECT_FALSE(form.chosenLine().has_value());
        EXPECT_EQ(scripted.messages(ui::MessageKind::Error).last(), Msg(s.error));
    }

    // With kind 1 and code "25" the choice passes, and the dialog closes as accepted. Its chosen
    // line must equal what newPuLineParameters builds from the same inputs. The three step errors
    // stay the only messages shown.
    form.CB1()->setCurrentIndex(1);
    form.edit_kod()->setText("25");
    form.okButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    ASSERT_TRUE(form.chosenLine().has_value());
    EXPECT_EQ(*form.chosenLine(), core::newPuLineParameters(1, "25"));
    EXPECT_EQ(scripted.messages().size(), 3);
}

TEST(CodeTablesParPUForm, CancelGivesNoLine)
{
    core::TFormParPU form;
    form.show();
    form.CB1()->setCurrentIndex(2);
    form.edit_kod()->setText("7");
    form.cancelButton()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.chosenLine().has_value());
}

// Without an installed choice the insert asks through the dialog itself.
TEST(CodeTablesParPUForm, TheDialogIsTheDefaultChoice)
{
    ui::ScriptedUserInterface scripted;
    ui::ScopedUserInterface scope(scripted);
    // With the dialog selected and any installed choice cleared, chooseNewPuLine shows the dialog
    // itself, which the timer below answers.
    core::useParPuDialog();
    core::setPuLineChoice({});
    // chooseNewPuLine runs the dialog modally and blocks, so the answer is queued on a zero-delay
    // timer. The timer fires inside the dialog's own event loop, finds it as the active modal
    // widget, then fills it and clicks OK or Cancel.
    auto answer = [](int item, const char *code, bool ok) {
        QTimer::singleShot(0, [=] {
            auto *form = qobject_cast<core::TFormParPU *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->CB1()->setCurrentIndex(item);
            form->edit_kod()->setText(code);
            (ok ? form->okButton() : form->cancelButton())->click();
        });
    };
    // Item 3 with code "12" gives line id 43 and number 12, the same mapping the
    // NewBookkeepingLineFromTheDialogsChoice cases show for item 3.
    answer(3, "12", true);
    const auto line = core::chooseNewPuLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->id, 43);
    EXPECT_EQ(line->number, 12);
    // Cancelled, the dialog yields no line, and neither answer shows a message.
    answer(3, "12", false);
    EXPECT_FALSE(core::chooseNewPuLine().has_value());
    EXPECT_TRUE(scripted.messages().isEmpty());
}
