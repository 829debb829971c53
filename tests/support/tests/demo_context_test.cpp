// The demo context opens a firm the program's way: the workstation's folders and session as
// start-up makes them, the program's wiring with its hooks, the period the clerk left in
// the private table, and core::openFirmAndYear; nothing of the firm or of the wiring is
// left in the process once it is closed.
#include "support/both_backends.h"
#include "support/demo_context.h"
#include "support/pg_test_server.h"
#include "support/demo_firm_test.h"
#include "support/installation.h"
#include "support/setup_failure.h"

#include "core/data_module.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/parameters.h"
#include "core/module_registry.h"
#include "core/session.h"
#include "payroll/dm_v.h"
#include "payroll/ini_settings.h"
#include "reports/dispatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include <gtest/gtest.h>

using namespace tarix;

namespace {

class DemoContextTest : public test::ScriptedTest<> {
protected:
    void SetUp() override { inst.install({true, 2006, 2007}); }
    void TearDown() override
    {
        demo.close();
        test::ScriptedTest<>::TearDown();
    }

    test::Installation inst;
    test::DemoContext demo{inst};
};

// The same on both backends: the opening's road does not depend on where the tables are.
class ProgramRoad : public test::ScriptedTest<>, public ::testing::WithParamInterface<test::Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == test::Backend::Server && !inst.onServer())
            GTEST_SKIP() << test::kNoPgServer;
        inst.install({true, 2007, 2007});
    }
    void TearDown() override
    {
        demo.close();
        test::ScriptedTest<>::TearDown();
    }

    test::Installation inst{GetParam()};
    test::DemoContext demo{inst};
};

// A module of the program's kind that notes the opening's call after the firm is open.
class WatchingModule : public core::DataModule {
public:
    WatchingModule() : DataModule(QStringLiteral("TWATCH")) {}
    void afterFirmOpened() override
    {
        const db::Session *s = db::Session::defaultSession();
        firmWhenCalled = s ? s->aliasFolder(QStringLiteral("TARIX_DATX")) : QString();
        ++calls;
    }
    int calls = 0;
    QString firmWhenCalled;
};

TEST_F(DemoContextTest, OpensTheFirmAndYearForThePeriod)
{
    test::DemoOptions o;
    o.year = 2006;
    o.month = 11;
    o.center = 2;
    demo.open(inst, o);

    db::Session &s = demo.session();
    EXPECT_EQ(&core::session(), &s);
    EXPECT_EQ(db::Session::defaultSession(), &s);
    EXPECT_EQ(QDir(s.aliasFolder("TARIX_DATA")), QDir(inst.firmFolder(1)));
    EXPECT_EQ(QDir(s.aliasFolder("TARIX_COMM")), QDir(inst.yearFolder(2006)));
    EXPECT_EQ(QDir(s.aliasFolder("TARIX_PRIV")), QDir(inst.privateFolder()));
    ASSERT_TRUE(core::hasDM());
    EXPECT_EQ(core::DM().Aktualne_obdobie(), 200611);
    EXPECT_EQ(core::DM().Aktualne_stredisko(), 2);
    EXPECT_NE(MyConsts::Parametre(28).Id, 0);
    EXPECT_TRUE(QFileInfo::exists(inst.filePath("PARAM.INI")));

    // A later period through the period dialog's own confirmation; the centre stays unless
    // given.
    demo.setPeriod(2006, 12);
    EXPECT_EQ(core::DM().TPRIV_.fieldByName("MESIAC").asInteger(), 12);
    EXPECT_EQ(core::DM().Aktualne_obdobie(), 200612);
    EXPECT_EQ(core::DM().Aktualne_stredisko(), 2);
    demo.setPeriod(2006, 12, 0);
    EXPECT_EQ(core::DM().Aktualne_stredisko(), 0);

    demo.close();
    EXPECT_FALSE(core::hasDM());
    EXPECT_EQ(core::openedFirm().firm, 0);
    EXPECT_EQ(db::Session::defaultSession(), nullptr);
    EXPECT_EQ(MyConsts::Parametre(28).Id, 0);
}

TEST_P(ProgramRoad, TheOpeningIsTheProgramsOwn)
{
    WatchingModule watching;
    test::DemoOptions o;
    o.month = 3;
    demo.open(inst, o);

    // What only the program's opening does: the open firm recorded, TARIX_DATX on the firm,
    // the paths of the workstation with the firm and year in them, the upgrades made, and
    // every existing module told once the firm was open.
    const core::OpenFirm &firm = core::openedFirm();
    EXPECT_EQ(firm.firm, 1);
    EXPECT_EQ(firm.year, 2007);
    EXPECT_EQ(QDir(demo.session().aliasFolder("TARIX_DATX")), QDir(inst.firmFolder(1)));
    EXPECT_EQ(core::appPaths().programFolder, inst.root());
    EXPECT_EQ(core::appPaths().privateFolder, inst.root() + "PRIVATE/");
    EXPECT_EQ(QDir(core::appPaths().firmDataFolder), QDir(inst.firmFolder(1)));
    EXPECT_EQ(QDir(core::appPaths().commonFolder), QDir(inst.yearFolder(2007)));
    EXPECT_EQ(demo.session().run("select count(*) from \":tarix_comm:cis_par\" where id = 33").asInteger(0, 0), 1)
        << "the opening's upgrade of parameter 33";
    EXPECT_EQ(watching.calls, 1);
    EXPECT_EQ(QDir(watching.firmWhenCalled), QDir(inst.firmFolder(1)));
    EXPECT_EQ(core::DM().Aktualne_obdobie(), 200703);
    EXPECT_NE(MyConsts::Parametre(28).Id, 0) << "the year's parameters loaded for the period";
}

TEST_P(ProgramRoad, TheProgramsWiringIsInstalledAndTakenBack)
{
    const bool hpBefore = reports::reportRegister().findReport(QStringLiteral("TReportHP")) != nullptr;
    demo.open(inst, {});

    // Every subsystem's modules exist, made in the program's order, and the registry holds
    // their tables, open.
    ASSERT_TRUE(payroll::hasDMV());
    const std::vector<core::DataModule *> &modules = core::moduleRegistry().modules();
    ASSERT_GE(modules.size(), 4u);
    EXPECT_EQ(modules[0], &core::DM());
    EXPECT_EQ(modules[1], &core::DMZ());
    EXPECT_NE(std::ranges::find(modules, &payroll::DMV()), modules.end());
    EXPECT_NE(std::ranges::find(core::DMA().tables(), &payroll::DMV().TVYP_), core::DMA().tables().end());
    EXPECT_TRUE(payroll::DMV().TVYP_.isActive());
    // The hooks the program installs: the report routines of the filings, and the
    // "Priplatky" value of the opening taken from the payroll's settings.
    EXPECT_NE(reports::reportRegister().findReport(QStringLiteral("TReportHP")), nullptr);
    payroll::IniSettings settings = payroll::iniSettings();
    settings.Priplatky = 3;
    payroll::setSettings(settings);
    EXPECT_EQ(core::Priplatky(), 3);
    settings.Priplatky = 1;
    payroll::setSettings(settings);

    demo.close();
    EXPECT_FALSE(payroll::hasDMV());
    EXPECT_TRUE(core::moduleRegistry().modules().empty());
    EXPECT_TRUE(core::DMA().tables().empty());
    EXPECT_EQ(reports::reportRegister().findReport(QStringLiteral("TReportHP")) != nullptr, hpBefore);
}

TEST_F(DemoContextTest, AnotherWorkstationOpensWithItsOwnProgramFolder)
{
    QTemporaryDir own;
    const test::Workstation w = inst.workstation(own.path());
    test::DemoContext second(w);
    second.open(w, test::programOpening(2));
    EXPECT_EQ(core::appPaths().programFolder, w.programFolder);
    EXPECT_EQ(core::appPaths().networkRoot, inst.root());
    EXPECT_EQ(QDir(second.session().aliasFolder("TARIX_PRIV")), QDir(w.programFolder + "PRIVATE"));
    EXPECT_EQ(core::DM().Aktualne_obdobie(), 200702);
    second.close();
}

TEST_F(DemoContextTest, AFirmThatIsNotThereFailsTheOpening)
{
    test::DemoOptions o;
    o.firm = 5;
    try {
        demo.open(inst, o);
        ADD_FAILURE() << "opened a firm that is not installed";
    } catch (const test::SetupFailure &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("firm 5")) << e.what();
    }
    test::Installation empty;
    EXPECT_THROW(demo.open(empty, {}), test::SetupFailure);
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(ProgramRoad);

} // namespace
