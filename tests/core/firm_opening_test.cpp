// Opening a firm and year on an installation made by the generator.
#include "core/data_module.h"
#include "core/forms/form_main.h"
#include "core/period_rules.h"
#include "firm_fixture.h"
#include "platform/errors.h"
#include "support/stored_rows.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

using namespace tarix;

namespace {

// Each TEST_P below runs once per database backend through the macro after this class; onServer()
// tells a test which backend it has, and tests that rely on SQLite's messages or triggers skip on
// the server.
class FirmOpening : public firmtest::BackendFirmFixture {
protected:
    // The period dialog's stand-in: keeps the year, sets the month.
    core::OpeningSteps kroky(int month, QStringList *calls = nullptr)
    {
        // Each hook appends its name to calls when openFirmAndYear invokes it, so a test can check
        // which steps ran and in what order; with calls null the hooks only do their work.
        core::OpeningSteps k;
        k.prepareMenus = [calls] { if (calls) *calls << "menu"; };
        k.employerKindMenus = [calls] { if (calls) *calls << "zavod"; };
        k.chooseCostCenter = [calls] {
            if (calls)
                *calls << "stredisko";
            core::setCostCenter(core::DM(), 0);
        };
        k.choosePeriod = [calls, month, this] {
            if (calls)
                *calls << "obdobie";
            // The year is read back from the data module, which already holds the year being
            // opened, so only the month varies: year 2007 with month 1 gives period 200701.
            const int year = core::DM().Aktualny_rok();
            core::confirmPeriod(core::DM(), year, year, month, root());
        };
        return k;
    }

    // Every row of every table of an alias, as text, in a fixed order.
    QStringList dump(const QString &alias) { return test::tableRows(s(), alias); }

    // Checks the state a failed opening must leave: every registered table inactive, opened firm
    // 0, an empty output folder and slot 28 not loaded (Id 0).
    void expectClosed()
    {
        for (db::Table *t : core::DMA().tables())
            EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
        EXPECT_EQ(core::openedFirm().firm, 0);
        EXPECT_TRUE(MyConsts::outputFolder().isEmpty());
        EXPECT_EQ(MyConsts::Parametre(28).Id, 0);
    }
};

} // namespace

TARIX_INSTALLATION_ON_BOTH_BACKENDS(FirmOpening);

TEST_P(FirmOpening, OpensTheFirmAndYearAndLoadsTheYearsParameters)
{
    QStringList calls;
    // The hooks must run in this order: menus, employer-kind menus, cost centre, then period.
    ASSERT_TRUE(core::openFirmAndYear(1, 2007, kroky(1, &calls)));
    EXPECT_EQ(calls, (QStringList{"menu", "zavod", "stredisko", "obdobie"}));

    // Year 2007 selects COMMON/ROK2007 for TARIX_COMM, and firm 1 selects DATA01 for both
    // TARIX_DATA and TARIX_DATX.
    EXPECT_EQ(QDir(s().aliasFolder("TARIX_COMM")), QDir(root() + "COMMON/ROK2007"));
    EXPECT_EQ(QDir(s().aliasFolder("TARIX_DATA")), QDir(root() + "DATA01"));
    EXPECT_EQ(QDir(s().aliasFolder("TARIX_DATX")), QDir(root() + "DATA01"));
    EXPECT_EQ(QDir(s().aliasFolder("TARIX_PRIV")), QDir(root() + "PRIVATE"));
    EXPECT_EQ(core::appPaths().commonFolder, root() + "COMMON/ROK2007/");
    EXPECT_EQ(core::appPaths().firmDataFolder, root() + "DATA01/");

    core::TDM &dm = core::DM();
    EXPECT_TRUE(dm.TINF_.isActive());
    EXPECT_TRUE(dm.CIS0_.isActive());
    EXPECT_EQ(dm.Aktualne_obdobie(), 200701);
    EXPECT_EQ(core::openedFirm().firm, 1);
    EXPECT_EQ(core::openedFirm().year, 2007);
    // Opening records the output folder vystupy/DATA01/2007 under the root and also creates it on
    // disk.
    EXPECT_EQ(MyConsts::outputFolder(), root() + "vystupy/DATA01/2007/");
    EXPECT_TRUE(QFileInfo(root() + "vystupy/DATA01/2007").isDir());
    // Month 1 of 2007 gives 540 in slot 28; the next test shows July giving another value.
    EXPECT_EQ(MyConsts::Parametre(28).Hodnota, 540.0);
    EXPECT_EQ(MyConsts::Parametre(33).Id, 33);
    EXPECT_TRUE(QFileInfo::exists(root() + "PARAM.INI"));
    EXPECT_TRUE(scripted.failures().isEmpty());
}

TEST_P(FirmOpening, SlotTwentyEightFollowsTheChosenMonth)
{
    struct Case {
        int year, month;
        double expected;
    } cases[] = {{2007, 6, 540.0}, {2007, 7, 555.0}, {2005, 8, 400.0}, {2005, 9, 450.0}};
    for (const auto &c : cases) {
        // The firm is reopened without closing it in between, so each value must come from this
        // opening and not linger from the previous case.
        ASSERT_TRUE(core::openFirmAndYear(1, c.year, kroky(c.month)));
        EXPECT_EQ(MyConsts::Parametre(28).Hodnota, c.expected) << c.year << "/" << c.month;
    }
    // Other years keep the table's value.
    ASSERT_TRUE(core::openFirmAndYear(1, 2006, kroky(12)));
    // For 2006 the slot is compared with the row stored in that year's cis_par table rather than
    // with a fixed number.
    EXPECT_EQ(MyConsts::Parametre(28).Hodnota,
              one("select hodnota from \":tarix_comm:cis_par\" where id=28").toDouble());
}

TEST_P(FirmOpening, OpeningAYearBefore2005UsesTheFolderOf2004)
{
    // Year 2004 takes COMMON/ROK2004 for TARIX_COMM and stays the current year.
    ASSERT_TRUE(core::openFirmAndYear(1, 2004, kroky(3)));
    EXPECT_EQ(QDir(s().aliasFolder("TARIX_COMM")), QDir(root() + "COMMON/ROK2004"));
    EXPECT_EQ(core::DM().Aktualny_rok(), 2004);
}

TEST_P(FirmOpening, OpeningTwiceLeavesTheRowsOfTheFirstOpening)
{
    // Data of an old version: each upgrade has something to do.
    dir.sql(root() + "DATA01", "update dual set text=null;"
                                       "update zam set nc_minimum=100;"
                                       "delete from cis_pu where id=17.5;"
                                       "update inf set f_odstupm=0;"
                                       "insert into doch (code_emp, typ) values (1, 7);");
    // The rows removed from the year folder are put back by the opening; the typrl count of 3
    // after the first opening shows this.
    dir.sql(root() + "COMMON/ROK2007",
                    "delete from typrl where typ in ('10','11','MD');"
                    "delete from cis_par where id in (32, 33);"
                    "delete from prerus1 where id=8;"
                    "insert into prerus1 (id, popis) values (0, 'nič');"
                    "insert into cis_doch (typ, popis) values (7, 'nový sirotský');");
    ASSERT_TRUE(core::openFirmAndYear(1, 2007, kroky(1)));
    // Snapshot of every row under both aliases after the first opening; the second opening must
    // leave both aliases exactly as they are here.
    const QStringList data = dump("TARIX_DATA"), comm = dump("TARIX_COMM");
    EXPECT_EQ(count("select count(*) from \":tarix_comm:typrl\" where typ in ('10','11','MD')"), 3);
    // The upgrade cleared the nc_minimum of 100 set above for every employee.
    EXPECT_EQ(count("select count(*) from \":tarix_data:zam\" where nc_minimum is not null"), 0);

    // The employees' data entered after the first opening stay as they are.
    s().execute("update \":tarix_data:zam\" set nc_minimum=100");
    // If the upgrade ran again, it would clear the values just set; the count of nulls must stay
    // 0.
    ASSERT_TRUE(core::openFirmAndYear(1, 2007, kroky(1)));
    EXPECT_EQ(count("select count(*) from \":tarix_data:zam\" where nc_minimum is null"), 0);
    // Restores the nulls so the dump matches the snapshot taken after the first opening.
    s().execute("update \":tarix_data:zam\" set nc_minimum=null");
    EXPECT_EQ(dump("TARIX_DATA"), data);
    EXPECT_EQ(dump("TARIX_COMM"), comm);
}

// A firm of an older build lacks the tables added since: the opening makes them (empty)
// before the modules clear, with those tables in place, what programs that ended half-way
// left in the firm.
TEST_P(FirmOpening, AnOlderFirmGetsTheTablesAddedSinceBeforeTheModulesLookAtIt)
{
    // Without this table the firm looks like one from an older build.
    dir.sql(dir.firmFolder(), "drop table unfinished_payroll;");
    // Its afterFirmOpened records the data folder and whether unfinished_payroll exists at that
    // moment; the single expected entry shows it is called once, with the table already recreated.
    struct Looking : core::DataModule {
        Looking() : DataModule(QStringLiteral("Looking")) {}
        void afterFirmOpened() override
        {
            db::Session &s = core::session();
            seen << s.aliasFolder("TARIX_DATA")
                        + (s.tableExists("TARIX_DATA", "unfinished_payroll") ? " with" : " without");
        }
        QStringList seen;
    } looking;
    ASSERT_TRUE(core::openFirmAndYear(1, 2007, kroky(1)));
    // The expected folder is passed through cleanPath to match the form that aliasFolder returns.
    EXPECT_EQ(looking.seen, QStringList{QDir::cleanPath(root() + "DATA01") + " with"});
    // The recreated table takes rows with code_emp and v_obdobie, so it has those columns.
    s().execute("insert into \":tarix_data:unfinished_payroll\" (code_emp, v_obdobie) values (1, 200701)");
    EXPECT_EQ(count("select count(*) from \":tarix_data:unfinished_payroll\""), 1);
}

TEST_P(FirmOpening, AFailingUpgradeClosesTheFirmCleanly)
{
    if (onServer())
        GTEST_SKIP() << "the refusing trigger is SQLite's";
    // The 2008 opening that fails starts from an open firm, so it must close that firm too.
    ASSERT_TRUE(core::openFirmAndYear(1, 2007, kroky(1)));
    // The year 2008 refuses the parameter row that a late upgrade adds; earlier steps have
    // work to do.
    firmtest::sqlOn(root() + "COMMON/ROK2008",
                    "delete from typrl where typ='10';"
                    "delete from cis_par where id=33;"
                    "create trigger refuse before insert on cis_par "
                    "begin select raise(abort, 'cis_par is read-only'); end;");
    // Gives the firm's own upgrade work, so the check below can show that this work was undone.
    firmtest::sqlOn(root() + "DATA01", "update inf set f_odstupm=0;");
    QStringList calls;
    // The failure comes before the cost-centre and period hooks, so only prepareMenus has run.
    EXPECT_FALSE(core::openFirmAndYear(1, 2008, kroky(1, &calls)));
    EXPECT_EQ(calls, QStringList{"menu"}); // no dialogs follow a failed opening
    // Exactly one error is shown, and it carries the trigger's text.
    const auto errors = scripted.messages(ui::MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("cis_par is read-only")) << errors[0].toStdString();
    expectClosed();
    // Nothing of the upgrade stays half done.
    EXPECT_EQ(count("select count(*) from \":tarix_data:inf\" where f_odstupm=0"), 1);
    // The typrl row deleted above is still missing, so the year folder's earlier upgrade steps
    // were undone as well as the firm's.
    EXPECT_EQ(count("select count(*) from \":tarix_comm:typrl\" where typ='10'"), 0);
}

TEST_P(FirmOpening, AMissingTableIsNamedAndTheFirmStaysClosed)
{
    if (onServer())
        GTEST_SKIP() << "the message names the database file";
    // The firm database lacks Cis_vm, so reading that table fails during the opening.
    firmtest::sqlOn(root() + "DATA01", "drop table Cis_vm;");
    EXPECT_FALSE(core::openFirmAndYear(1, 2007, kroky(1)));
    const auto errors = scripted.messages(ui::MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Nepodarilo sa otvoriť súbor")) << errors[0].toStdString();
    // The database file that exists, the table missing in it, and SQLite's reason.
    EXPECT_TRUE(errors[0].contains(QDir::toNativeSeparators(root() + "DATA01/tarix.db (tabuľka Cis_vm.db)")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("tabuľka neexistuje")) << errors[0].toStdString();
    // Even with the aliases set, the failure leaves no table active and no firm recorded as open.
    expectClosed();
    // The aliases point at the chosen firm all the same.
    EXPECT_EQ(QDir(s().aliasFolder("TARIX_DATA")), QDir(root() + "DATA01"));
}

TEST_P(FirmOpening, AFailureInALaterStepClosesTheFirmToo)
{
    auto k = kroky(1);
    // Only the period hook is replaced, with one that throws EMyError; that exception's message
    // becomes the single error shown.
    k.choosePeriod = [] { throw EMyError("obdobie sa nepodarilo uložiť"); };
    EXPECT_FALSE(core::openFirmAndYear(1, 2007, k));
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error), QStringList{"obdobie sa nepodarilo uložiť"});
    expectClosed();

    // A year folder without its parameter table: the parameters cannot be loaded.
    ASSERT_TRUE(core::openFirmAndYear(1, 2007, kroky(1)));
    // This failing opening follows a successful one, so expectClosed shows that the firm opened
    // before is closed too.
    EXPECT_FALSE(core::openFirmAndYear(99, 2007, kroky(1)));
    expectClosed();
}

TEST_P(FirmOpening, MainWindowFollowsTheOpenFirm)
{
    // Until a firm is open the main menu stays disabled.
    core::TFormMain main;
    EXPECT_FALSE(main.mainMenu()->isEnabled());
    // The demo firm has two cost centres and the period dialog always comes.
    firmtest::whileDialogs([&] { ASSERT_TRUE(main.Akcia_otvorenie_db(1, 2007)); },
                          [](QWidget *w) {
                              // Dialogs without an OKBtn child are not clicked here.
                              if (auto *ok = w->findChild<QPushButton *>("OKBtn"))
                                  ok->click();
                          });
    EXPECT_EQ(main.openFirmNumber(), 1);
    EXPECT_TRUE(main.mainMenu()->isEnabled());
    // The title holds the program version, then the firm, then the cost centre chosen in the
    // dialog.
    EXPECT_TRUE(main.windowTitle().startsWith("TARIX VERZIA 3.20H3 - Firma: ")) << main.windowTitle().toStdString();
    EXPECT_TRUE(main.windowTitle().endsWith(" - Stredisko: spolu celá firma"));

    // Posting the firm header refreshes the caption with the stored name.
    core::TDM &dm = core::DM();
    // Editing the firm header through the data module's TINF_; posting it also refreshes the main
    // window's title.
    dm.TINF_.edit();
    dm.TINF_.fieldByName("NAZOV").setAsString("Nový názov s.r.o.");
    dm.TINF_.fieldByName("ADR_ULICA1").setAsString("Hlavná 12/5");
    dm.TINF_.post();
    EXPECT_TRUE(main.windowTitle().contains("Firma: Nový názov s.r.o. - ")) << main.windowTitle().toStdString();
    // Posting splits ADR_ULICA1 "Hlavná 12/5" into street "Hlavná" and number "12/5".
    EXPECT_EQ(dm.TINF_.fieldByName("ADR_ULICA").asString(), "Hlavná");
    EXPECT_EQ(dm.TINF_.fieldByName("ADR_CISLO").asString(), "12/5");

    // Closing disables the main menu again while the system menu stays enabled.
    main.Akcia_zatvorenie_db();
    EXPECT_FALSE(main.mainMenu()->isEnabled());
    EXPECT_TRUE(main.menuSystem()->isEnabled());
}
