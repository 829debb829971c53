// The month's runs as a clerk reaches them, on both backends: the program started with its
// own wiring on the demo installation, the demo firm opened from the firm menu, the bulk
// entry typed into its grid and posted with its button, and the recalculation of the month
// chosen from the main menu, with another program writing to the firm meanwhile.
#include "app/program_wiring.h"
#include "core/commands.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/forms/main_window_pages.h"
#include "core/helpers/messages.h"
#include "core/helpers/myconsts.h"
#include "core/helpers/parameters.h"
#include "core/module_registry.h"
#include "core/session.h"
#include "payroll/dm_v.h"
#include "payroll/dm_vyp_context.h"
#include "payroll/forms/form_main_vyp.h"
#include "payroll/forms/hsv_page.h"
#include "payroll/forms/rzp_pages.h"
#include "payroll/forms/settlement_commands.h"
#include "payroll/ini_settings.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/db/session.h"
#include "support/both_backends.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/scripted_test.h"
#include "support/setup_failure.h"
#include "support/stored_rows.h"
#include "support/widgets/keyboard.h"
#include "support/widgets/program_on_backend.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_start.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include <functional>

using namespace tarix;

namespace {

// The clerk's answers as scripted; at a question the test may let another program act
// (`whileAsked`), and whether the program held a transaction open is noted.
class ClerkWithAnotherProgram : public ui::ScriptedUserInterface {
public:
    bool askYesNo(const QString &question) override
    {
        depthsAtQuestions.push_back(core::session().transactionDepth());
        if (whileAsked && question.startsWith(QStringLiteral("Výplaty so zrážkovou daňou")))
            whileAsked();
        return ScriptedUserInterface::askYesNo(question);
    }
    std::function<void()> whileAsked;
    std::vector<int> depthsAtQuestions;
};

class ClerkMonthRuns : public test::ProgramOnBackend<ClerkWithAnotherProgram> {
protected:
    // Each test opens the month it works in.
    int month() const override { return 0; }

    void TearDown() override
    {
        scripted.whileAsked = {};
        ProgramOnBackend::TearDown();
    }

    void openMonth(int month)
    {
        test::openFirmFromMenu(*main, 2007, month);
        ASSERT_EQ(core::DM().Aktualne_obdobie(), 200700 + month);
        scripted.clearEvents();
    }

    // The bulk-entry page filled through its menu item, its period dialog confirmed.
    payroll::THsvPage *openBulkEntry()
    {
        test::whileDialogs([&] { choose("mnu_hsv"); },
                           [](QWidget *w) {
                               if (auto *ok = w->findChild<QPushButton *>(QStringLiteral("OKBtn")))
                                   ok->click();
                           });
        auto *page =
            qobject_cast<payroll::THsvPage *>(core::mainWindowPage(QString::fromLatin1(payroll::kBulkEntryPage)));
        EXPECT_EQ(main->currentPageName(), QString::fromLatin1(payroll::kBulkEntryPage));
        if (page)
            page->hsvGrid()->setFocus();
        return page;
    }

    static int column(dbctrl::DBGrid *grid, const char *field)
    {
        const auto &columns = grid->gridModel()->effectiveColumns();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].fieldName == QLatin1String(field))
                return i;
        ADD_FAILURE() << "no column " << field;
        return 0;
    }
    // Where the keys go: the open cell editor, or the grid.
    static QWidget *focused(dbctrl::DBGrid *grid)
    {
        QWidget *editor = grid->isEditingCell() ? grid->indexWidget(grid->currentIndex()) : nullptr;
        return editor ? editor : grid;
    }
    // Types into a cell of the current row as the clerk does (the first key opens the cell's
    // editor) and leaves it with Enter.
    static void typeIntoCell(dbctrl::DBGrid *grid, const char *field, const QString &text)
    {
        ASSERT_TRUE(grid->moveToCell(grid->currentRow(), column(grid, field)));
        test::typeText(focused(grid), text.left(1));
        test::typeText(focused(grid), text.mid(1));
        test::pressKey(focused(grid), Qt::Key_Return);
        QApplication::processEvents();
    }

    QStringList errors() const { return scripted.messages(ui::MessageKind::Error); }
    db::Session &session() { return core::session(); }
    qint64 number(const QString &sql) { return session().run(sql).asInteger(0, 0); }

};

TARIX_INSTALLATION_ON_BOTH_BACKENDS(ClerkMonthRuns);

// "0,5" typed into "Dni sviatok" (a whole number of days) is refused with the field's name;
// nothing is stored, and the posted payroll pays no holiday. The half day typed into "Dni
// dovolenka" (a number with decimals) is taken.
TEST_P(ClerkMonthRuns, AFractionTypedIntoBulkEntrysWholeDaysIsRefusedAndPaysNothing)
{
    openMonth(4); // the demo firm has no payrolls of April
    payroll::THsvPage *page = openBulkEntry();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    dbctrl::DBGrid *grid = page->hsvGrid();
    payroll::TDMV &dmv = payroll::DMV();
    ASSERT_GE(dmv.THSV_.recordCount(), 1);
    const qint64 codeEmp = dmv.THSV_.fieldByName("Code_emp").asInteger();

    typeIntoCell(grid, "V_sviatok", QStringLiteral("0,5"));
    EXPECT_EQ(errors(), QStringList{QStringLiteral("'0,5' nie je platná hodnota položky Dni sviatok.")});
    EXPECT_TRUE(dmv.THSV_.fieldByName("V_sviatok").isNull());
    typeIntoCell(grid, "V_holiday", QStringLiteral("0,5"));
    typeIntoCell(grid, "V_den", QStringLiteral("20"));
    typeIntoCell(grid, "V_hodina", QStringLiteral("160"));
    test::pressKey(focused(grid), Qt::Key_Down); // the row is stored when left
    QApplication::processEvents();
    EXPECT_EQ(errors().size(), 1) << errors().join('\n').toStdString();
    ASSERT_FALSE(dmv.THSV_.isEditing());
    const db::SqlResult typed = session().run(
        QStringLiteral("select v_sviatok, v_holiday, v_den from \":tarix_priv:hsv\" where code_emp = %1").arg(codeEmp));
    ASSERT_EQ(typed.rowCount(), 1);
    EXPECT_TRUE(typed.isNull(0, 0));
    EXPECT_DOUBLE_EQ(typed.asFloat(0, 1), 0.5);
    EXPECT_DOUBLE_EQ(typed.asFloat(0, 2), 20);

    // Only that row posted: its payroll has no public-holiday day and no holiday pay for one.
    session().execute(QStringLiteral("update \":tarix_priv:hsv\" set priznak_uctovat = '0' where code_emp <> %1")
                          .arg(codeEmp));
    dmv.THSV_.refresh();
    scripted.answerYes(Msg(65082, core::DM().Nazov_obdobia(false)));
    page->runAction()->click();
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65081, 1)})
        << scripted.messages().join('\n').toStdString();
    const db::SqlResult posted = session().run(
        QStringLiteral("select coalesce(v_sviatok, 0), v_holiday from \":tarix_data:vyp\" where code_emp = %1 "
                       "and v_obdobie = 200704")
            .arg(codeEmp));
    ASSERT_EQ(posted.rowCount(), 1);
    EXPECT_EQ(posted.asInteger(0, 0), 0);
    EXPECT_DOUBLE_EQ(posted.asFloat(0, 1), 0.5);
}

// April is closed while the bulk entry is filled: the posting is refused with 65106 alone,
// no count of payrolls follows, and nothing is written.
TEST_P(ClerkMonthRuns, ABulkPostingOfAClosedMonthSaysOnlyThatItWasRefused)
{
    openMonth(4);
    payroll::THsvPage *page = openBulkEntry();
    ASSERT_NE(page, nullptr);
    session().execute("update \":tarix_priv:hsv\" set v_den = 20, v_hodina = 160");
    payroll::DMV().THSV_.refresh();
    session().execute("update \":tarix_data:inf\" set datum_uzav = '2007-04-30'");

    scripted.answerYes(Msg(65082, core::DM().Nazov_obdobia(false)));
    page->runAction()->click();
    EXPECT_EQ(scripted.messages(), QStringList({Msg(65082, core::DM().Nazov_obdobia(false)),
                                                Msg(65106, QStringLiteral("30.4.2007"))}));
    EXPECT_EQ(number("select count(*) from \":tarix_data:vyp\" where v_obdobie = 200704"), 0);
    EXPECT_TRUE(page->runAction()->isEnabled());
}

namespace {

// March 2007 of the demo firm with two payrolls switched to withholding tax (their income is
// over its limit) and another clerk's program ready to give a third employee a reward.
struct WithholdingMonth {
    QList<qint64> overLimit;  // Code_emp, in the order of Code_emp
    QStringList named;        // "name (os. č. N)" of each
    qint64 rewarded = 0;      // the other program's employee
    double limit = 0;
};

} // namespace

class ClerkRecalculation : public ClerkMonthRuns {
protected:
    void SetUp() override
    {
        ClerkMonthRuns::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openMonth(3);
        month.limit = MyConsts::Parametre(31).Hodnota;
        ASSERT_GT(month.limit, 0);
        // The two best-paid employees of the month are taxed by withholding tax; their
        // income stays what it was, over the limit.
        const db::SqlResult best = session().run(QStringLiteral(
            "select v.code_emp, z.code_numb, z.title, z.name, z.surname from \":tarix_data:vyp\" v "
            "join \":tarix_data:zam\" z on z.code_emp = v.code_emp where v.v_obdobie = 200703 "
            "and v.d_ciastzd1 + v.d_ciastzd2 + v.d_ciastzd3 + v.n_poist > %1 order by v.n_brutto desc, v.code_emp")
                                                     .arg(month.limit));
        ASSERT_GE(best.rowCount(), 3);
        std::map<qint64, QString> chosen;
        for (int i = 0; i < 2; ++i)
            chosen[best.asInteger(i, 0)] = QStringLiteral("%1 (os. č. %2)")
                                                .arg(MyConsts::Cele_meno(best.asString(i, 2), best.asString(i, 3),
                                                                         best.asString(i, 4)))
                                                .arg(best.asInteger(i, 1));
        for (const auto &[codeEmp, name] : chosen) {
            month.overLimit << codeEmp;
            month.named << name;
        }
        month.rewarded = best.asInteger(2, 0);
        session().execute(QStringLiteral("update \":tarix_data:vyp\" set dan_vyrovnana = 1 where v_obdobie = 200703 "
                                         "and code_emp in (%1, %2)")
                              .arg(month.overLimit[0])
                              .arg(month.overLimit[1]));
        // While the clerk is asked, the other program gives the third employee a reward: it
        // must neither wait for the question nor be lost by the run.
        scripted.whileAsked = [this] {
            try {
                installed->sql(installed->firmFolder(),
                        QStringLiteral("update vyp set n_odmeny = 1000 where v_obdobie = 200703 and code_emp = %1")
                            .arg(month.rewarded));
                otherWrote = true;
            } catch (const test::SetupFailure &e) {
                ADD_FAILURE() << "the other program's write: " << e.what();
            }
        };
    }

    QString question() const
    {
        return QStringLiteral("Výplaty so zrážkovou daňou nad hranicou príjmu za %1:\n")
                   .arg(core::DM().Nazov_obdobia(false))
               + month.named.join(u'\n') + QStringLiteral("\n\n")
               + Msg(65043, payroll::generalFieldNumber(month.limit));
    }

    void recalculate(bool yes)
    {
        const QString period = core::DM().Nazov_obdobia(false);
        scripted.answerYes(Msg(65135, period)).answerYes(Msg(65104, period)).answer(yes, question());
        choose("mnu_prepocet");
    }

    QList<QVariantList> rows(const QString &where)
    {
        return test::storedRows(session(), QStringLiteral("select * from \":tarix_data:vyp\" where v_obdobie = 200703 ")
                                               + where + QStringLiteral(" order by code_emp"));
    }
    QString others() const { return QStringLiteral("and code_emp <> %1").arg(month.rewarded); }
    double gross(qint64 codeEmp)
    {
        return session()
            .run(QStringLiteral("select n_brutto from \":tarix_data:vyp\" where v_obdobie = 200703 and code_emp = %1")
                     .arg(codeEmp))
            .asFloat(0, 0);
    }

    WithholdingMonth month;
    bool otherWrote = false;
};

TARIX_INSTALLATION_ON_BOTH_BACKENDS(ClerkRecalculation);

// A No to the one question: nothing of the run is written; the other program's reward went in
// while the clerk was asked.
TEST_P(ClerkRecalculation, ANoToTheWithholdingTaxQuestionStoresNothing)
{
    const QList<QVariantList> before = rows(others());
    const double grossBefore = gross(month.rewarded);
    recalculate(false);
    EXPECT_TRUE(otherWrote);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    EXPECT_EQ(scripted.questions().size(), 3);
    EXPECT_EQ(scripted.depthsAtQuestions, std::vector<int>({0, 0, 0}));
    EXPECT_EQ(rows(others()), before);
    EXPECT_EQ(number(QStringLiteral("select n_odmeny from \":tarix_data:vyp\" where v_obdobie = 200703 and code_emp = %1")
                         .arg(month.rewarded)),
              1000);
    EXPECT_DOUBLE_EQ(gross(month.rewarded), grossBefore); // not recalculated
}

// A Yes: the month is recalculated and stored, the withholding tax kept, and the reward the
// other program wrote while the clerk was asked is in the recalculated gross.
TEST_P(ClerkRecalculation, AYesRecalculatesTheMonthWithTheOtherProgramsWrite)
{
    const QString over = QStringLiteral("and code_emp in (%1, %2)").arg(month.overLimit[0]).arg(month.overLimit[1]);
    const QList<QVariantList> overBefore = rows(over);
    ASSERT_EQ(overBefore.size(), 2);
    const double grossBefore = gross(month.rewarded);
    recalculate(true);
    EXPECT_TRUE(otherWrote);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    EXPECT_EQ(scripted.depthsAtQuestions, std::vector<int>({0, 0, 0}));
    EXPECT_EQ(number(QStringLiteral("select n_odmeny from \":tarix_data:vyp\" where v_obdobie = 200703 and code_emp = %1")
                         .arg(month.rewarded)),
              1000);
    EXPECT_DOUBLE_EQ(gross(month.rewarded), grossBefore + 1000);
    // The two payrolls are computed with withholding tax now: their stored figures changed.
    const QList<QVariantList> overAfter = rows(over);
    ASSERT_EQ(overAfter.size(), 2);
    EXPECT_NE(overAfter[0], overBefore[0]);
    EXPECT_NE(overAfter[1], overBefore[1]);
}

// While the clerk is asked, the other program changes the year's health insurance rate: the
// run computes every payroll with the rate in force when it writes, so that running it again
// right after changes nothing.
TEST_P(ClerkRecalculation, ARateChangedWhileAskedIsTheOneTheRunComputesWith)
{
    scripted.whileAsked = [this] {
        try {
            installed->sql(installed->yearFolder(2007), QStringLiteral("update setup set f_zdravot = f_zdravot + 1"));
            otherWrote = true;
        } catch (const test::SetupFailure &e) {
            ADD_FAILURE() << "the other program's write: " << e.what();
        }
    };
    const QList<QVariantList> before = rows(QString());
    recalculate(true);
    ASSERT_TRUE(otherWrote);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    const QList<QVariantList> first = rows(QString());
    EXPECT_NE(first, before);
    scripted.whileAsked = nullptr;
    recalculate(true);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    EXPECT_EQ(rows(QString()), first);
}

// While the clerk is asked, the other program switches a third payroll over the limit to
// withholding tax: the clerk confirmed only the two named, so the run stops at the third,
// names it and writes nothing; the other program's write stays.
TEST_P(ClerkRecalculation, APayrollSwitchedToWithholdingTaxWhileAskedStopsTheRun)
{
    const QList<QVariantList> before = rows(others());
    scripted.whileAsked = [this] {
        try {
            installed->sql(installed->firmFolder(), QStringLiteral("update vyp set dan_vyrovnana = 1 where v_obdobie = 200703 "
                                                     "and code_emp = %1")
                                          .arg(month.rewarded));
            otherWrote = true;
        } catch (const test::SetupFailure &e) {
            ADD_FAILURE() << "the other program's write: " << e.what();
        }
    };
    const db::SqlResult third = session().run(
        QStringLiteral("select z.code_numb, z.title, z.name, z.surname from \":tarix_data:zam\" z where z.code_emp = %1")
            .arg(month.rewarded));
    const QString named = QStringLiteral("%1 (os. č. %2)")
                              .arg(MyConsts::Cele_meno(third.asString(0, 1), third.asString(0, 2), third.asString(0, 3)))
                              .arg(third.asInteger(0, 0));
    recalculate(true);
    EXPECT_TRUE(otherWrote);
    ASSERT_EQ(errors().size(), 1) << scripted.messages().join('\n').toStdString();
    EXPECT_TRUE(errors()[0].contains(named)) << errors()[0].toStdString();
    EXPECT_TRUE(errors()[0].endsWith(QStringLiteral("Žiadna výplata nebola zmenená."))) << errors()[0].toStdString();
    EXPECT_EQ(rows(others()), before);
    EXPECT_EQ(number(QStringLiteral("select dan_vyrovnana from \":tarix_data:vyp\" where v_obdobie = 200703 "
                                    "and code_emp = %1")
                         .arg(month.rewarded)),
              1);
}

// The guarantee insurance flags and recalculates the month in one transaction of its own:
// the withholding tax's question comes before it, and a No leaves no card or payroll flagged.
TEST_P(ClerkRecalculation, TheGuaranteeInsuranceAsksBeforeItsTransaction)
{
    scripted.whileAsked = {};
    session().execute("update \":tarix_data:zam\" set u_garancne = 0");
    session().execute("update \":tarix_data:vyp\" set u_garancne = 0, rezerva1 = 0 where v_obdobie = 200703");
    const QList<QVariantList> before = rows(QString());
    scripted.answerYes(Msg(65182)).answerNo(question());
    choose("mnu_garpoist");
    EXPECT_EQ(scripted.depthsAtQuestions, std::vector<int>({0, 0}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    EXPECT_EQ(rows(QString()), before);
    EXPECT_EQ(number("select count(*) from \":tarix_data:zam\" where u_garancne <> 0"), 0);

    scripted.answerYes(Msg(65182)).answerYes(question());
    choose("mnu_garpoist");
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65183)});
    EXPECT_EQ(number("select count(*) from \":tarix_data:vyp\" where v_obdobie = 200703 and rezerva1 <> 1"), 0);
}

// Nothing over the limit, nothing asked beyond the run's own two questions.
TEST_P(ClerkRecalculation, AMonthWithoutWithholdingTaxOverTheLimitAsksNothingMore)
{
    session().execute("update \":tarix_data:vyp\" set dan_vyrovnana = 0 where v_obdobie = 200703");
    scripted.whileAsked = {};
    const QString period = core::DM().Nazov_obdobia(false);
    scripted.answerYes(Msg(65135, period)).answerYes(Msg(65104, period));
    choose("mnu_prepocet");
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    EXPECT_EQ(scripted.questions().size(), 2);
}

} // namespace
