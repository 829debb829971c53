// The code-list editor TFormCis opened as the main menu's items open it (offscreen).
#include "core/forms/form_cis.h"
#include "core/forms/settings_commands.h"
#include "core/helpers/file_choice.h"
#include "core/helpers/messages.h"
#include "core/period_rules.h"
#include "firm_fixture.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_navigator.h"
#include "platform/shell/launcher.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace tarix;

namespace {

// Each test installs one firm with only the year 2007, opens it for March and registers the
// settings commands into its own registry; programs the editor would launch are only recorded in
// opened.
class FormCis : public firmtest::FirmFixture {
protected:
    void SetUp() override
    {
        install({true, 2007, 2007});
        ASSERT_TRUE(openFirm(2007, 3));
        core::registerSettingsCommands(registry);
        // The hook records the program with its arguments and reports success, so an exported
        // file's launch can be checked without starting anything.
        ShellUtils::setStartHook([this](const QString &program, const QStringList &arguments, const QString &) {
            opened << program + " " + arguments.join(' ');
            return true;
        });
        // Events from the set-up are cleared, so each test sees only its own messages and answers.
        scripted.clearEvents();
    }
    void TearDown() override
    {
        // The hook is reset here because it refers to this fixture's opened list.
        ShellUtils::setStartHook({});
        firmtest::FirmFixture::TearDown();
    }

    // Runs a menu item; `step` gets the editor while it is shown modally and closes it.
    void runItem(const char *id, const std::function<void(core::TFormCis &)> &step)
    {
        // The command shows the editor modally; the callback must find a TFormCis, runs step on it
        // and closes it if step left it open, since otherwise the command would not return. seen
        // fails the test when no editor appeared.
        bool seen = false;
        firmtest::whileDialogs([&] { registry.find(id)->run({}); },
                               [&](QWidget *w) {
                                   auto *f = qobject_cast<core::TFormCis *>(w);
                                   ASSERT_NE(f, nullptr);
                                   seen = true;
                                   step(*f);
                                   if (f->isVisible())
                                       f->close();
                               });
        EXPECT_TRUE(seen) << id;
    }

    // Built from settingsCommandIds and filled in SetUp by registerSettingsCommands; find looks up
    // a command by its id.
    core::CommandRegistry registry{core::settingsCommandIds()};
    QStringList opened;
};

} // namespace

TEST_F(FormCis, ACostCenterIsAddedAndTheListExported)
{
    const QString csv = root() + "strediska.csv";
    runItem("mnu_cis_vm1", [&](core::TFormCis &f) {
        EXPECT_EQ(f.windowTitle(), "TARIX - Firma: DEMO STAV, s.r.o.");
        EXPECT_EQ(f.Panel0->text(), " 3.02 Číselník stredísk");
        EXPECT_FALSE(f.PanelLegenda1->isVisible());
        EXPECT_TRUE(f.pickList().isEmpty());
        EXPECT_EQ(f.saveFileName(), "Cis_vm.CSV");
        EXPECT_EQ(f.saveFolder(), MyConsts::outputFolderOrDefault());

        // Answering yes to this question lets Mnu_insert put the data set into Insert state.
        scripted.answerYes(Msg(65177));
        f.Mnu_insert->trigger();
        db::DataSet &t = *f.DS1.dataSet();
        ASSERT_EQ(t.state(), db::DataSetState::Insert);
        // Editing: the move navigator and the return are off, the confirm navigator on.
        EXPECT_FALSE(f.DBN1->isEnabled());
        EXPECT_TRUE(f.DBN2->isEnabled());
        EXPECT_FALSE(f.Btn_navrat->isEnabled());
        EXPECT_TRUE(f.Mnu_post->isEnabled());
        EXPECT_FALSE(f.Mnu_insert->isEnabled());
        // ID 5 is new next to the stored rows 1 and 2 that appear in the export.
        t.fieldByName("ID").setAsInteger(5);
        t.fieldByName("NAZOV").setAsString("Dielne; Čadca");
        f.Mnu_post->trigger();
        EXPECT_TRUE(f.DBN1->isEnabled());
        EXPECT_FALSE(f.DBN2->isEnabled());
        EXPECT_TRUE(f.Btn_navrat->isEnabled());

        // The export's file dialog gets csv; after writing the file, the editor launches it
        // through the start hook.
        scripted.answerFile(csv);
        f.Button1->click();
        f.Btn_navrat->click();
    });
    // The posted row is stored in the firm's cis_vm table.
    EXPECT_EQ(one("select NAZOV from \":tarix_data:cis_vm\" where ID = 5").toString(), "Dielne; Čadca");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Windows-1250 ("á" E1, "ž" 9E, "Č" C8), CR LF, the name with ";" enclosed in '"'.
    EXPECT_EQ(file.readAll(), QByteArray("1;Centr\xE1la Trnava;1 - Centr\xE1la Trnava\r\n"
                                         "2;Stavby a mont\xE1\x9E" "e;2 - Stavby a mont\xE1\x9E" "e\r\n"
                                         "5;\"Dielne; \xC8" "adca\";\"5 - Dielne; \xC8" "adca\"\r\n"));
    // Exactly one program was launched, with the csv file among its arguments.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().contains("strediska.csv")) << opened.first().toStdString();
}

TEST_F(FormCis, TheExportIsLeftAloneWhenTheDialogIsCancelled)
{
    runItem("mnu_cis_zp", [&](core::TFormCis &f) {
        EXPECT_EQ(f.Panel0->text(), " 3.03 Číselník zdravotných poisťovní");
        EXPECT_EQ(f.saveFileName(), "Cis_zp.CSV");
        // With the file dialog cancelled, Button1 writes nothing and launches nothing.
        scripted.cancelFile();
        f.Button1->click();
        // Mnu_navrat hides the editor just as Btn_navrat does.
        f.Mnu_navrat->trigger();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FormCis, ThePayeeListOffersTheNineInstitutionKindsAndTheLegend)
{
    runItem("mnu_cis_banky", [&](core::TFormCis &f) {
        EXPECT_EQ(f.Panel0->text(), " 3.05 Číselník bankových účtov");
        // The payee list's pick list holds these nine letters, and its legend panel is shown.
        EXPECT_EQ(f.pickList(), (QStringList{"D", "E", "F", "P", "S", "U", "X", "Y", "Z"}));
        EXPECT_TRUE(f.PanelLegenda1->isVisible());
        // The first column is 50 wide and has a delegate of its own.
        EXPECT_EQ(f.DBGrid1->columnWidth(0), 50);
        EXPECT_NE(f.DBGrid1->itemDelegateForColumn(0), nullptr);
    });
    // The funds query is open again afterwards.
    EXPECT_TRUE(core::DM().QDDP_.isActive());
}

TEST_F(FormCis, ClosingDropsAPendingEdit)
{
    runItem("mnu_cis_vm1", [&](core::TFormCis &f) {
        db::DataSet &t = *f.DS1.dataSet();
        // A pending edit is left unposted, so closing the editor must cancel it.
        f.Mnu_edit->trigger();
        ASSERT_TRUE(t.isEditing());
        t.fieldByName("NAZOV").setAsString("Zmenené");
        f.close();
        EXPECT_FALSE(t.isEditing());
    });
    // The stored name keeps its value from before the edit.
    EXPECT_EQ(one("select NAZOV from \":tarix_data:cis_vm\" where ID = 1").toString(), "Centrála Trnava");
}
