// The export window of "Tlač údajov o zamestnancoch" as a clerk meets it, on both backends:
// the program started with its own wiring, firm 01 opened from the firm menu, the window
// opened through its menu item. Its three lists show what the tables hold (every layout of
// Tlac1, the chosen layout's exported and other fields of Tlac2, counted from the tables
// here), before and after "Inicializácia" fills the layouts' fields, and follow the layout
// chosen; an export from it writes "excel/zostava" + layout.
#include "clerk_program_fixture.h"

#include "core/dm_zam.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/messages.h"
#include "filings/dm_tl.h"
#include "filings/forms/form_csv1.h"
#include "platform/codepage/cp1250.h"
#include "platform/dbctrl/db_grid.h"

#include <QFile>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

class ExportWindow : public screentest::ClerkProgram {
protected:
    struct Fields {
        int exported = 0;
        int others = 0;
    };
    // The fields of a layout as Tlac2 holds them.
    Fields fieldsOf(int tlid)
    {
        const db::SqlResult r =
            core::session().run(u"select tlacit from \":tarix_comm:tlac2\" where tlid = :t"_s, {{"t", tlid}});
        Fields f;
        for (int i = 0; i < r.rowCount(); ++i)
            ++(r.asInteger(i, 0) != 0 ? f.exported : f.others);
        return f;
    }
    static int rows(const dbctrl::DBGrid *g) { return g->model()->rowCount(); }

    // "Inicializácia", agreed: every layout gets every field of the employee table.
    void initialize(filings::TFormCsv1 &f)
    {
        scripted.answerYes(Msg(65142));
        f.Button1->click();
    }

    // Opens the window from the main menu and hands it to `use`, then leaves it by "Návrat".
    void inExportWindow(const std::function<void(filings::TFormCsv1 &)> &use)
    {
        QAction *item = menuAction("mnu_csv1");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        int shown = 0;
        test::whileDialogs([&] { item->trigger(); },
                           [&](QWidget *w) {
                               auto *f = qobject_cast<filings::TFormCsv1 *>(w);
                               if (!f) {
                                   ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
                                   w->close();
                                   return;
                               }
                               ++shown;
                               use(*f);
                               f->Btn_navrat->click();
                           },
                           30000);
        EXPECT_EQ(shown, 1);
    }
};

} // namespace

TEST_P(ExportWindow, ItsListsShowTheLayoutsAndFieldsTheTablesHold)
{
    const int layouts = int(countOf(u"select count(*) from \":tarix_comm:tlac1\""_s));
    ASSERT_EQ(layouts, 10) << "the demo installation's layouts";
    inExportWindow([&](filings::TFormCsv1 &f) {
        filings::TDMTL &dm = filings::DMTL();
        EXPECT_EQ(rows(f.DBG_TL1), layouts);
        // The installation's layouts have no fields yet.
        ASSERT_EQ(countOf(u"select count(*) from \":tarix_comm:tlac2\""_s), 0);
        EXPECT_EQ(rows(f.DBG_TL2a), 0);
        EXPECT_EQ(rows(f.DBG_TL2b), 0);
        initialize(f);
        EXPECT_EQ(rows(f.DBG_TL1), layouts);
        // Every layout chosen in the list shows its own fields, none left out.
        int shownFields = 0;
        for (int row = 0; row < layouts; ++row) {
            ASSERT_TRUE(f.DBG_TL1->moveToRow(row)) << row;
            const int tlid = dm.currentLayout();
            SCOPED_TRACE(tlid);
            const Fields held = fieldsOf(tlid);
            EXPECT_EQ(rows(f.DBG_TL2a), held.exported);
            EXPECT_EQ(rows(f.DBG_TL2b), held.others);
            shownFields += rows(f.DBG_TL2a) + rows(f.DBG_TL2b);
        }
        EXPECT_EQ(shownFields, countOf(u"select count(*) from \":tarix_comm:tlac2\""_s));
        EXPECT_GT(shownFields, 0);
    });
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

// The clerk chooses a layout, moves a field into the exported list (the lists show the move
// at once) and writes the layout's files: one line per employee of the view and the
// chosen fields' titles above them.
TEST_P(ExportWindow, AnExportFromTheWindowWritesItsFiles)
{
    int tlid = 0;
    inExportWindow([&](filings::TFormCsv1 &f) {
        filings::TDMTL &dm = filings::DMTL();
        ASSERT_TRUE(f.DBG_TL1->moveToRow(2));
        tlid = dm.currentLayout();
        initialize(f);
        f.Zobrazivetkchzamestnancov1->trigger();
        const Fields before = fieldsOf(tlid);
        ASSERT_TRUE(dm.TL2b_.locate("NAZOV", {QStringLiteral("Surname")})) << "a field not yet exported";
        f.Btn_zarad->click();
        EXPECT_EQ(rows(f.DBG_TL2a), before.exported + 1);
        EXPECT_EQ(rows(f.DBG_TL2b), before.others - 1);
        EXPECT_EQ(fieldsOf(tlid).exported, before.exported + 1);
        scripted.answerNo(Msg(65125));
        f.Btn_tlac->click();
        EXPECT_EQ(rows(f.DBG_TL1), 10) << "the layouts stay in view after the export";
    });
    ASSERT_EQ(tlid, 3);
    const QString csv = core::appPaths().programFolder + u"excel/zostava3.CSV"_s;
    const QString slk = core::appPaths().programFolder + u"excel/zostava3.SLK"_s;
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65124, slk)});
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << csv.toStdString();
    const QStringList lines = codepage::fromCp1250(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    const qint64 employees = countOf(u"select count(*) from \":tarix_data:zam\""_s);
    ASSERT_GT(employees, 0);
    EXPECT_EQ(lines.size(), employees + 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.value(0).contains(u"\"Priezvisko\""_s)) << lines.value(0).toStdString();
    const QString someone = core::session()
                                .run(u"select surname from \":tarix_data:zam\" order by code_emp"_s)
                                .asString(0, 0)
                                .trimmed();
    EXPECT_TRUE(lines.join('\n').contains(u'"' + someone + u'"')) << someone.toStdString();
    EXPECT_TRUE(QFile::exists(slk));
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(ExportWindow);
