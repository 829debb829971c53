// Ending the program while the employee card holds a typed change: the program started as a
// clerk starts it, firm 01 opened for July 2007 from the firm menu, Kováč's surname typed over
// on his card; then the window's own close (or "Koniec"). The question about the pending
// change comes before the one about ending, and each answer's result is read from the firm's
// database, on both backends.
#include "core/dm_all.h"
#include "core/dm_zam.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/helpers/messages.h"
#include "core/session.h"
#include "core/startup_hooks.h"
#include "platform/db/session.h"
#include "platform/dbctrl/db_grid.h"
#include "support/both_backends.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/widgets/keyboard.h"
#include "support/widgets/program_start.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <memory>

using namespace tarix;

namespace {

class EndingWithAPendingEdit : public test::ProgramStartTest<>,
                               public ::testing::WithParamInterface<test::Backend> {
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        dir = std::make_unique<test::Installation>(GetParam());
        if (GetParam() == test::Backend::Server && !dir->onServer())
            GTEST_SKIP() << test::kNoPgServer;
        dir->install({true, 2007, 2007});
        const core::StartupHooks hooks = test::wiredHooks();
        main = test::startWithLogin(dir->path(), hooks);
        ASSERT_NE(main, nullptr);
        test::openFirmFromMenu(*main, 2007, 7);
        ASSERT_EQ(main->openFirmNumber(), 1);
        scripted.clearEvents();
    }

    void TearDown() override
    {
        test::endStartedProgram();
        ProgramStartTest::TearDown();
    }

    // The card from "Hlavné" - "Zamestnanci", Kováč chosen in the list beside it, "Oprava
    // údajov zamestnanca" and his surname typed over: the change is pending.
    void typeAPendingSurname()
    {
        emit main->mainMenu()->aboutToShow();
        QAction *card = action(main->mainMenu(), "&Zamestnanci");
        ASSERT_NE(card, nullptr);
        card->trigger();
        ASSERT_EQ(main->currentPageName(), "ZAM1");
        dbctrl::DBGrid *list = main->employeeList();
        int row = 0;
        while (row < list->gridModel()->rowCount() && !list->gridModel()->rowTexts(row).join(u' ').contains("Kováč"))
            ++row;
        ASSERT_TRUE(list->moveToRow(row));
        db::Table &zam = core::DMZ().TZAM_;
        ASSERT_EQ(zam.fieldByName(QStringLiteral("Code_emp")).asInt(), 8);
        emit main->employeeOperations()->aboutToShow();
        QAction *edit = action(main->employeeOperations(), "Oprava údajov zamestnanca");
        ASSERT_TRUE(edit && edit->isEnabled());
        edit->trigger();
        ASSERT_TRUE(zam.isEditing());
        QWidget *surname = main->findChild<QWidget *>(QStringLiteral("TZAM_Surname"));
        ASSERT_NE(surname, nullptr);
        test::typeOver(surname, QStringLiteral("Zmenený"));
        scripted.clearEvents();
    }

    static QAction *action(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions())
            if (a->text().remove(u'&') == QString(text).remove(u'&'))
                return a;
        return nullptr;
    }

    QString storedSurname()
    {
        return core::session()
            .run(QStringLiteral("select surname from \":tarix_data:zam\" where code_emp = 8"))
            .value(0, 0)
            .toString();
    }

    std::unique_ptr<test::Installation> dir;
    core::TFormMain *main = nullptr;
};

TEST_P(EndingWithAPendingEdit, AsksAboutTheChangeFirstAndEachAnswerHoldsInTheDatabase)
{
    const QString changes = Msg(65172), end = Msg(65173);
    struct Case {
        const char *name;
        bool throughKoniec;
        QList<bool> answers; // to the questions in the order asked
        QStringList asked;
        bool ended;
        bool stillPending;
    } cases[] = {
        // "Nie" to the pending change: nothing more is asked, the typing waits on the card.
        {"keep the change", false, {false}, {changes}, false, true},
        // "Áno" drops the change; "Nie" to ending keeps the program, without the change.
        {"drop it, stay", false, {true, false}, {changes, end}, false, false},
        {"drop it, stay (Koniec)", true, {true, false}, {changes, end}, false, false},
        // "Áno" twice: the program ends, and the typing never reached the table.
        {"drop it and end", false, {true, true}, {changes, end}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeAPendingSurname();
        if (HasFatalFailure())
            return;
        for (bool yes : c.answers)
            scripted.answer(yes);
        const bool ended = c.throughKoniec ? main->Akcia_system_koniec() : main->close();
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(scripted.questions(), c.asked);
        EXPECT_EQ(core::DMZ().TZAM_.isEditing(), c.stillPending);
        EXPECT_EQ(storedSurname(), "Kováč");
        if (c.stillPending) {
            // The typing the clerk kept is still on the card, to be posted.
            auto *surname = main->findChild<QLineEdit *>(QStringLiteral("TZAM_Surname"));
            ASSERT_NE(surname, nullptr);
            EXPECT_EQ(surname->text(), "Zmenený");
            core::DMZ().TZAM_.cancel();
        }
        if (c.ended)
            break;
        scripted.clearEvents();
        main->showPage(QStringLiteral("EMPTY"));
    }
}

// With nothing pending only the question about ending is asked.
TEST_P(EndingWithAPendingEdit, WithNothingPendingOnlyTheEndIsAsked)
{
    scripted.answerNo();
    EXPECT_FALSE(main->close());
    EXPECT_EQ(scripted.questions(), QStringList{Msg(65173)});
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(EndingWithAPendingEdit);

} // namespace
