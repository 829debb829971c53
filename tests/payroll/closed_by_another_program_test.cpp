// A month closed by another program (a second workstation) while this one has it open: the
// firm header's closing date is stored by that program's connection, not this one's, and
// whatever this program then writes into the month is refused as if it had closed the month
// itself. On both backends, through the program's own wiring and windows.
#include "app/program_wiring.h"
#include "core/dm_main.h"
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

using namespace tarix;

namespace {

class ClosedByAnotherProgram : public test::ScriptedTest<>, public ::testing::WithParamInterface<test::Backend> {
protected:
    void SetUp() override
    {
        test::ScriptedTest<>::SetUp();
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
        test::ScriptedTest<>::TearDown();
    }

    // The other workstation closes April: its own connection stores the closing date. The
    // server's notice of that commit reaches this program a moment later, sometimes after
    // the clerk's next click; `unannounced` keeps it from coming at all (the change marks
    // off for that write), so that only the stored header can tell.
    void closeAprilElsewhere(bool unannounced)
    {
        const QString close = QStringLiteral("update inf set datum_uzav = '2007-04-30'");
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
