// From start-up to an open firm, as a clerk does it: login, the firm menu, a year.
#include "core/forms/form_main.h"
#include "core/helpers/messages.h"
#include "core/forms/startup.h"
#include "firm_fixture.h"
#include "support/widgets/program_start.h"
#include "platform/ini/ini_file.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace tarix;

namespace {

// Each test starts the whole program with the real login dialog; TearDown ends the started program
// before the base class tears down, so no program outlives a test.
class FirmStartup : public test::ProgramStartTest<> {
protected:
    void TearDown() override
    {
        test::endStartedProgram();
        test::ProgramStartTest<>::TearDown();
    }

    // Starts the program with the real login dialog, answered by `login`.
    core::TFormMain *start(const std::function<void(QWidget *)> &login)
    {
        // The program's wired start-up hooks are used, so the same steps run as on a real start;
        // the result is null when start-up ends the program.
        const core::StartupHooks hooks = test::wiredHooks();
        return test::startWithLogin(dir.path(), hooks, login);
    }

    QString root() const { return dir.root(); }

    test::Installation dir;
};

} // namespace

TEST_F(FirmStartup, LoginFirmMenuAndOpeningAYear)
{
    dir.install();
    // A fresh installation accepts an empty password.
    core::TFormMain *main = start(test::loginWith({""}));
    ASSERT_NE(main, nullptr);

    const auto firms = main->openFirmMenu()->actions();
    // One firm, number 01, whose submenu lists the years 2004 to 2008; index 3 is 2007.
    ASSERT_EQ(firms.size(), 1);
    EXPECT_TRUE(firms[0]->text().endsWith(" 01")) << firms[0]->text().toStdString();
    QStringList years;
    for (QAction *a : firms[0]->menu()->actions())
        years << a->text();
    ASSERT_EQ(years, (QStringList{"2004", "2005", "2006", "2007", "2008"}));
    EXPECT_FALSE(main->mainMenu()->isEnabled());

    // The year item opens the firm; the cost centre and the period (July) are chosen.
    QStringList dialogs;
    firmtest::whileDialogs([&] { firms[0]->menu()->actions()[3]->trigger(); },
                           [&](QWidget *w) {
                               dialogs << w->objectName();
                               // July is picked in the period dialog; the cost-centre dialog has
                               // no Mesiac7 and only gets OK.
                               if (auto *july = w->findChild<QRadioButton *>("Mesiac7"))
                                   july->setChecked(true);
                               w->findChild<QPushButton *>("OKBtn")->click();
                           });
    // The cost-centre dialog comes first, then the period dialog.
    EXPECT_EQ(dialogs, (QStringList{"FormStred", "FormObdobie"}));

    EXPECT_EQ(main->openFirmNumber(), 1);
    db::Session &s = core::session();
    EXPECT_EQ(QDir(s.aliasFolder("TARIX_COMM")), QDir(root() + "COMMON/ROK2007"));
    EXPECT_EQ(QDir(s.aliasFolder("TARIX_DATA")), QDir(root() + "DATA01"));
    // July 2007 gives period 200707 and 555 in slot 28.
    EXPECT_EQ(core::DM().Aktualne_obdobie(), 200707);
    EXPECT_EQ(MyConsts::Parametre(28).Hodnota, 555.0);
    EXPECT_EQ(ini::IniFile(root() + "PARAM.INI").readString("PARAMETER 28", "SKRATKA", ""), "DANOVY_BONUS");
    EXPECT_TRUE(main->mainMenu()->isEnabled());
    EXPECT_TRUE(main->windowTitle().contains(" - Firma: ")) << main->windowTitle().toStdString();

    // The same year in January: the table's first-half value.
    firmtest::whileDialogs([&] { firms[0]->menu()->actions()[3]->trigger(); },
                           [&](QWidget *w) {
                               // Opening the same year again, this time in January.
                               if (auto *jan = w->findChild<QRadioButton *>("Mesiac1"))
                                   jan->setChecked(true);
                               w->findChild<QPushButton *>("OKBtn")->click();
                           });
    EXPECT_EQ(MyConsts::Parametre(28).Hodnota, 540.0);
}

TEST_F(FirmStartup, ThreeWrongPasswordsEndTheProgram)
{
    dir.install();
    {
        // A separate session sets an admin password on PRIVATE before start-up, so the answers
        // given below are wrong; closeAll releases the database before the program opens it.
        db::Session s;
        s.setAlias("TARIX_PRIV", root() + "PRIVATE");
        s.execute("update \":tarix_priv:sys\" set admin='tajne'");
        s.closeAll();
    }
    core::TFormMain *main = start(test::loginWith({"a", "b", "c"}));
    EXPECT_EQ(main, nullptr);
    const auto errors = scripted.messages(ui::MessageKind::Error);
    // Only the last four messages are checked: the same one for each of the three attempts, then
    // the one that ends the program.
    ASSERT_GE(errors.size(), 4);
    EXPECT_EQ(errors.mid(errors.size() - 4), (QStringList{Msg(65190), Msg(65190), Msg(65190), Msg(65193)}));
}

TEST_F(FirmStartup, WithoutAFirmTheProgramEnds)
{
    core::InstallationOptions options;
    options.demoFirm = false; // only the template firm "DATA", which is not a firm of the menu
    options.firstYear = options.lastYear = 2007;
    dir.install(options);
    EXPECT_EQ(start(test::loginWith({""})), nullptr);
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error).last(), Msg(65176));
}
