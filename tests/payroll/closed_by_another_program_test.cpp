// A month closed by another program (a second workstation) while this one has it open: the
// firm header's closing date is stored by that program's connection, not this one's, and
// whatever this program then writes into the month is refused as if it had closed the month
// itself: the bulk posting, a new payroll posted on the payroll screen, a payroll deleted
// while the clerk answers its questions. On both backends, through the program's own wiring
// and windows.
#include "app/program_wiring.h"
#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/forms/main_window_pages.h"
#include "core/helpers/messages.h"
#include "core/helpers/myconsts.h"
#include "core/helpers/parameters.h"
#include "core/module_registry.h"
#include "core/dm_all.h"
#include "core/session.h"
#include "payroll/dm_v.h"
#include "payroll/forms/form_main_vyp.h"
#include "payroll/forms/hsv_page.h"
#include "payroll/forms/rzp_pages.h"
#include "payroll/forms/settlement_commands.h"
#include "payroll/ini_settings.h"
#include "platform/db/session.h"
#include "support/both_backends.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/scripted_test.h"
#include "support/widgets/menu_registers.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_start.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <functional>

using namespace tarix;

namespace {

// The clerk's scripted answers; while one question is asked another program may act.
class ClerkAnswering : public ui::ScriptedUserInterface {
public:
    bool askYesNo(const QString &question) override
    {
        if (whileAsked && question == whileAskedQuestion)
            std::exchange(whileAsked, {})();
        return ScriptedUserInterface::askYesNo(question);
    }
    QString whileAskedQuestion;
    std::function<void()> whileAsked;
};

class ClosedByAnotherProgram : public test::ScriptedTest<ClerkAnswering>,
                               public ::testing::WithParamInterface<test::Backend> {
protected:
    void SetUp() override
    {
        test::ScriptedTest<ClerkAnswering>::SetUp();
        if (GetParam() == test::Backend::Server)
            TARIX_REQUIRE_PG_SERVER();
        registers.keep();
        dir.install();
        core::StartupHooks hooks;
        app::wireProgram(hooks);
        main = test::startWithLogin(dir.path(), hooks);
        ASSERT_NE(main, nullptr) << scripted.messages().join('\n').toStdString();
        started = true;
        // April 2007: the demo firm has no payrolls of it yet, and nothing closes it.
        test::openFirmFromMenu(*main, 2007, 4);
        ASSERT_EQ(core::DM().Aktualne_obdobie(), 200704);
        ASSERT_EQ(number("select count(*) from \":tarix_data:inf\" where datum_uzav >= '2007-04-01'"), 0);
        scripted.clearEvents();
    }

    void TearDown() override
    {
        if (started) {
            if (main)
                main->hide();
            core::dropOpenFirm();
            core::endProgram();
            core::moduleRegistry().destroyAll();
            core::moduleRegistry().clear();
            core::DMA().Registruj_tabulky();
            registers.restore();
            payroll::payrollScreenPrintCommands().clear();
            payroll::settlementPrintCommands().clear();
            payroll::setSettings({});
            MyConsts::Parametre().fill(MyConsts::Parameter{});
        }
        test::ScriptedTest<ClerkAnswering>::TearDown();
    }

    // The other workstation closes April: its own connection stores the closing date. The
    // server's notice of that commit reaches this program a moment later, sometimes after
    // the clerk's next click; `unannounced` keeps it from coming at all (the change marks
    // off for that write), so that only the stored header can tell.
    void closeAprilElsewhere(bool unannounced) { closeElsewhere(QStringLiteral("2007-04-30"), unannounced); }
    void closeElsewhere(const QString &date, bool unannounced)
    {
        const QString close = QStringLiteral("update inf set datum_uzav = '%1'").arg(date);
        dir.sql(dir.firmFolder(),
                unannounced && dir.onServer() ? QStringLiteral("set session_replication_role = replica; ") + close
                                              : close);
    }

    void choose(const char *name)
    {
        for (QMenu *m : {main->menuSystem(), main->mainMenu(), main->overviewsMenu(), main->settingsMenu()})
            emit m->aboutToShow();
        QAction *a = main->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isVisible() && a->isEnabled()) << name;
        a->trigger();
    }

    payroll::THsvPage *openBulkEntry()
    {
        test::whileDialogs([&] { choose("mnu_hsv"); },
                           [](QWidget *w) {
                               if (auto *ok = w->findChild<QPushButton *>(QStringLiteral("OKBtn")))
                                   ok->click();
                           });
        return qobject_cast<payroll::THsvPage *>(core::mainWindowPage(QString::fromLatin1(payroll::kBulkEntryPage)));
    }

    void expectBulkPostingRefused(bool unannounced);

    // The payroll screen opened from the main window on employee 1 (Hudák), `step` run in it,
    // the screen closed.
    void onPayrollScreen(const std::function<void(payroll::TFormMainVyp &)> &step)
    {
        bool seen = false;
        test::whileDialogs([&] { payroll::openPayrollScreen(main); },
                           [&](QWidget *w) {
                               auto *f = qobject_cast<payroll::TFormMainVyp *>(w);
                               ASSERT_NE(f, nullptr) << w->objectName().toStdString();
                               seen = true;
                               ASSERT_TRUE(core::DMZ().TZAM_.locate("Code_emp", {1}));
                               f->Akcia_zamf_vyber();
                               step(*f);
                               f->close();
                           },
                           20000);
        EXPECT_TRUE(seen);
    }

    db::Session &session() { return core::session(); }
    qint64 number(const QString &sql) { return session().run(sql).asInteger(0, 0); }
    qint64 aprilPayrolls() { return number("select count(*) from \":tarix_data:vyp\" where v_obdobie = 200704"); }

    test::MenuRegisters registers;
    test::Installation dir{GetParam()};
    core::TFormMain *main = nullptr;
    bool started = false;
};

TARIX_INSTALLATION_ON_BOTH_BACKENDS(ClosedByAnotherProgram);

} // namespace

// The bulk entry filled and typed while April was open; the other workstation closes it;
// the posting is refused with 65106 alone and writes no payroll.
void ClosedByAnotherProgram::expectBulkPostingRefused(bool unannounced)
{
    payroll::THsvPage *page = openBulkEntry();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(scripted.messages(ui::MessageKind::Error).isEmpty());
    session().execute("update \":tarix_priv:hsv\" set v_den = 20, v_hodina = 160");
    payroll::DMV().THSV_.refresh();
    ASSERT_GT(payroll::DMV().THSV_.recordCount(), 0);

    closeAprilElsewhere(unannounced);
    scripted.clearEvents();
    scripted.answerYes(Msg(65082, core::DM().Nazov_obdobia(false)));
    page->runAction()->click();
    EXPECT_EQ(scripted.messages(), QStringList({Msg(65082, core::DM().Nazov_obdobia(false)),
                                                Msg(65106, QStringLiteral("30.4.2007"))}));
    EXPECT_EQ(aprilPayrolls(), 0);
    EXPECT_EQ(number("select count(*) from \":tarix_priv:hsv\" where zauctovany = '1'"), 0);
}

TEST_P(ClosedByAnotherProgram, TheBulkPostingIsRefused) { expectBulkPostingRefused(false); }

TEST_P(ClosedByAnotherProgram, TheBulkPostingIsRefusedBeforeTheClosingsNoticeArrives)
{
    expectBulkPostingRefused(true);
}

// A new April payroll filled in on the payroll screen while April was open; the other
// workstation closes April before "Zápis zmien": refused with 65134, nothing stored.
TEST_P(ClosedByAnotherProgram, ANewPayrollOnThePayrollScreenIsNotStored)
{
    onPayrollScreen([&](payroll::TFormMainVyp &f) {
        db::Table &vyp = payroll::DMV().TVYP_;
        f.makeAction("Nová výplata", f.payrollMenu)->trigger();
        ASSERT_EQ(vyp.state(), db::DataSetState::Insert) << scripted.messages().join('\n').toStdString();
        vyp.setValue("V_den", vyp.fieldByName("V_fmes").asFloat());
        vyp.setValue("V_hodina", vyp.fieldByName("V_fmes").asFloat() * vyp.fieldByName("F_doba").asFloat());

        closeAprilElsewhere(true);
        scripted.clearEvents();
        f.makeAction("Zápis zmien", f.payrollMenu)->trigger();
        EXPECT_EQ(scripted.messages(), QStringList{Msg(65134, QStringLiteral("30.4.2007"))});
        EXPECT_EQ(vyp.state(), db::DataSetState::Insert);
        f.makeAction("Ignorovanie zmien", f.payrollMenu)->trigger();
        EXPECT_EQ(vyp.state(), db::DataSetState::Browse);
    });
    EXPECT_EQ(aprilPayrolls(), 0);
}

// Hudák's March payroll deleted on the payroll screen; while the clerk confirms, the other
// workstation closes March: the delete is refused with 65134 and the payroll with its
// deductions stays.
TEST_P(ClosedByAnotherProgram, APayrollDeletedWhileTheMonthIsClosedStays)
{
    const QString kept = QStringLiteral("select count(*) from \":tarix_data:%1\" where code_emp = 1 and v_obdobie = 200703");
    const qint64 payrolls = number(kept.arg("vyp")), deductions = number(kept.arg("zrv"));
    ASSERT_EQ(payrolls, 1) << "the demo firm has Hudák's March";
    onPayrollScreen([&](payroll::TFormMainVyp &f) {
        db::Table &vyp = payroll::DMV().TVYP_;
        ASSERT_TRUE(vyp.findKey({1, 200703}));
        scripted.answerYes(Msg(65040)).answerYes(Msg(65041));
        scripted.whileAskedQuestion = Msg(65041);
        scripted.whileAsked = [this] { closeElsewhere(QStringLiteral("2007-03-31"), true); };
        f.makeAction("Vymazanie výplaty", f.payrollMenu)->trigger();
        EXPECT_FALSE(scripted.whileAsked) << "the second question was asked";
        EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{Msg(65134, QStringLiteral("31.3.2007"))});
    });
    EXPECT_EQ(number(kept.arg("vyp")), payrolls);
    EXPECT_EQ(number(kept.arg("zrv")), deductions);
}
