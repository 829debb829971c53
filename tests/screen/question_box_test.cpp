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
        QString question, firstListed, lastListed;
        bool listWhole; // the whole list stands in view, else it scrolls
    };
    const QString withholding = Msg(65043, "5000");
    QString longList = withholdingQuestion(1);
    for (int i = 60; i >= 1; --i)
        longList.insert(longList.indexOf(QStringLiteral("\n\n")), QStringLiteral("\nďalší riadok %1").arg(i));
    // The earlier run's pages, one file a line, the question on the line after them.
    const QString deletePages = QStringLiteral("Odstrániť tieto strany? Pri odpovedi Nie sa príloha nevytvorí.");
    QStringList pages;
    for (int i = 1; i <= 50; ++i)
        pages << QStringLiteral("/home/mzdy/vystup/ELDP_2007_strana_%1.xfdf").arg(i);
    const QString files = QStringLiteral("Vo výstupnom priečinku sú z predchádzajúceho spracovania strany prílohy "
                                         "ELDP, ktoré toto spracovanie nevytvorí (počet strán prílohy je teraz 1):\n")
                          + pages.join(u'\n') + u'\n' + deletePages;
    const Case cases[] = {
        {"one employee", withholdingQuestion(1), withholding, QStringLiteral("Horváthová Eva B (os. č. 101)"),
         QStringLiteral("Horváthová Eva B (os. č. 101)"), true},
        {"thirty employees", withholdingQuestion(30), withholding, QStringLiteral("Horváthová Eva B (os. č. 101)"),
         QStringLiteral("… a ďalší 10."), true},
        {"a list longer than the screen", longList, withholding, QStringLiteral("ďalší riadok 60"),
         QStringLiteral("ďalší riadok 1"), false},
        {"files before the question", files, deletePages, pages.front(), pages.back(), false},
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
                               EXPECT_TRUE(sentenceInView(box, c.question));
                               EXPECT_TRUE(box->BitBtn1->isVisible());
                               // What it asks about stands above it, whole or scrolled.
                               EXPECT_TRUE(sentenceInView(box, c.firstListed)) << c.firstListed.toStdString();
                               EXPECT_EQ(sentenceInView(box, c.lastListed), c.listWhole) << c.lastListed.toStdString();
                               box->BitBtn2->click();
                           });
        EXPECT_EQ(asked, 1);
    }
}
