// The visios' masked edit keeps the editor's modified flag with its text: a typed text stays
// modified when its letter case is written back, a refused one brings back the flag of the
// text accepted before (typed: modified; set by the program: not), on one line and on several.
#include "components/grid/plugin/mask_edit_plus.h"
#include "support/widgets/keyboard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace tarix::grid::testing {
namespace {

bool modified(const TMaskEditPlus &edit)
{
    if (auto *line = qobject_cast<QLineEdit *>(edit.editor()))
        return line->isModified();
    return qobject_cast<QPlainTextEdit *>(edit.editor())->document()->isModified();
}

TEST(MaskEditPlusModified, TheFlagGoesWithTheAcceptedText)
{
    for (bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "several lines" : "one line");
        TMaskEditPlus edit;
        edit.setMultiLine(multiLine);
        edit.setCharCaseEx(CharCaseEx::cxUpper);
        edit.OnAcceptValue = [](TMaskEditPlus &, QString &text, const QString &, int &, int &, bool &accept) {
            accept = !text.contains(u'7');
        };

        // Set by the program: not modified, and a refused key leaves it so.
        edit.setText(QStringLiteral("xy"));
        EXPECT_EQ(edit.Text(), "XY");
        EXPECT_FALSE(modified(edit));
        edit.setSelection(2, 2); // typing goes after the text
        test::typeText(edit.editor(), QStringLiteral("7"));
        EXPECT_EQ(edit.Text(), "XY");
        EXPECT_FALSE(modified(edit));

        // Typed: modified, also when its upper case is written back.
        test::typeText(edit.editor(), QStringLiteral("z"));
        EXPECT_EQ(edit.Text(), "XYZ");
        EXPECT_TRUE(modified(edit));
        // A refused key brings the typed text back, still modified.
        test::typeText(edit.editor(), QStringLiteral("7"));
        EXPECT_EQ(edit.Text(), "XYZ");
        EXPECT_TRUE(modified(edit));
    }
}

} // namespace
} // namespace tarix::grid::testing
