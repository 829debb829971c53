// The yes/no question on a laptop's screen of 1366 x 768, asked through the program's own
// dialogs: the question of a batch run that names the employees taxed by withholding tax over
// its limit shows the question itself whole, whether it names one employee or a list that the
// box cannot hold.
#include "laptop_fixture.h"

#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "platform/ui/qt/form_my_otazka.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace tarix;

namespace {

class QuestionBox : public screentest::ProgramOnALaptop {};

// The question as the batch run asks it: the month, the employees named one a line (at
// most 20, then how many more), a blank line and the question.
QString withholdingQuestion(int employees)
{
    QStringList named;
    for (int i = 1; i <= std::min(employees, 20); ++i)
        named << QStringLiteral("Horváthová Eva %1 (os. č. %2)").arg(QChar(u'A' + i % 26)).arg(100 + i);
    if (employees > 20)
        named << QStringLiteral("… a ďalší %1.").arg(employees - 20);
    return QStringLiteral("Výplaty so zrážkovou daňou nad hranicou príjmu za apríl 2007:\n") + named.join(u'\n')
           + QStringLiteral("\n\n") + Msg(65043, "5000");
}

// Where the box shows `sentence` whole: a label showing it, or a text field that has it
// within its visible part. False when nowhere.
template <class Edit>
bool inViewIn(const Edit *edit, const QString &sentence)
{
    const QTextCursor found = edit->document()->find(sentence);
    if (found.isNull() || !edit->isVisible())
        return false;
    QTextCursor start(found), end(found);
    start.setPosition(found.selectionStart());
    end.setPosition(found.selectionEnd());
    const QRect view = edit->viewport()->rect();
    return view.contains(edit->cursorRect(start)) && view.contains(edit->cursorRect(end));
}

bool sentenceInView(const QWidget *box, const QString &sentence)
{
    for (const QWidget *w : box->findChildren<QWidget *>()) {
        if (!w->isVisible() || !box->rect().contains(QRect(w->mapTo(box, QPoint()), w->size())))
            continue;
        if (auto *label = qobject_cast<const QLabel *>(w); label && label->text().contains(sentence)
                                                            && label->height() >= label->heightForWidth(label->width()))
            return true;
        if (auto *text = qobject_cast<const QTextEdit *>(w); text && inViewIn(text, sentence))
            return true;
        if (auto *text = qobject_cast<const QPlainTextEdit *>(w); text && inViewIn(text, sentence))
            return true;
    }
    return false;
}

} // namespace

TEST_F(QuestionBox, TheQuestionStandsWholeInViewWithOneOrManyEmployeesNamed)
{
    struct Case {
        const char *what;
        QString text;
        bool listWhole; // the whole list stands in view, else it scrolls
    };
    QString longList = withholdingQuestion(1);
    for (int i = 60; i >= 1; --i)
        longList.insert(longList.indexOf(QStringLiteral("\n\n")), QStringLiteral("\nďalší riadok %1").arg(i));
    const Case cases[] = {
        {"one employee", withholdingQuestion(1), true},
        {"thirty employees", withholdingQuestion(30), true},
        {"a list longer than the screen", longList, false},
    };
    ui::QtUserInterface qt;
    qt.setMainWindow(main);
    ui::ScopedUserInterface real(qt);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        test::whileDialogs([&] { EXPECT_FALSE(MyConsts::Otazka_ano_nie(c.text)); },
                           [&](QWidget *w) {
                               auto *box = qobject_cast<ui::TFormMyOtazka *>(w);
                               ASSERT_NE(box, nullptr);
                               ++asked;
                               QApplication::processEvents();
                               EXPECT_TRUE(problems(box).isEmpty()) << problems(box).join('\n').toStdString();
                               EXPECT_EQ(box->question(), c.text);
                               // The question's text stands in view, whatever scrolls.
                               EXPECT_TRUE(sentenceInView(box, Msg(65043, "5000")));
                               EXPECT_TRUE(box->BitBtn1->isVisible());
                               // The named employees stand above it, whole or scrolled.
                               const QString first = c.text.section(u'\n', 1, 1);
                               EXPECT_EQ(sentenceInView(box, first), true) << first.toStdString();
                               const QString last = c.text.section(QStringLiteral("\n\n"), 0, 0).section(u'\n', -1);
                               EXPECT_EQ(sentenceInView(box, last), c.listWhole) << last.toStdString();
                               box->BitBtn2->click();
                           });
        EXPECT_EQ(asked, 1);
    }
}
