// The positions of an export layout as the clerk changes them in "Tlač údajov o
// zamestnacoch": every exclusion ("Vyradiť položku") and inclusion ("Zaradiť položku")
// leaves the layout's fields numbered 0, 1, 2, ... without a gap, on both backends, also
// when the layout held gaps before (a field removed by an older version or by hand).
#include "core/helpers/messages.h"
#include "core/session.h"
#include "filings/dm_tl.h"
#include "filings/forms/form_csv1.h"
#include "platform/db/sql_result.h"
#include "platform/db/table.h"
#include "support/both_backends.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_on_backend.h"

#include <QAction>
#include <QPushButton>

#include <functional>

using namespace tarix;

namespace {

class ExportLayoutWindow : public test::ProgramOnBackend<> {
protected:
    // The layout's rows in position order, each as `row` makes it, joined by ",".
    static std::string rows(int tlid, const char *where, const std::function<QString(const db::SqlResult &, int)> &row)
    {
        const db::SqlResult r = core::session().run(
            QString::fromLatin1("select nazov, tlacit, logid from \":tarix_comm:tlac2\" where tlid = :t %1 order by logid")
                .arg(QString::fromLatin1(where)),
            {{"t", tlid}});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << row(r, i);
        return out.join(u',').toStdString();
    }
    // The four fields the test moves as "field:exported", in position order.
    static std::string layout(int tlid)
    {
        return rows(tlid, "and nazov in ('Surname', 'Name', 'Code_numb', 'Title')", [](const db::SqlResult &r, int i) {
            return r.asString(i, 0) + u':' + QString::number(r.asInteger(i, 1) != 0 ? 1 : 0);
        });
    }
    static std::string positions(int tlid)
    {
        return rows(tlid, "", [](const db::SqlResult &r, int i) { return QString::number(r.asInteger(i, 2)); });
    }
    static std::string numbered(int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QString::number(i);
        return out.join(u',').toStdString();
    }
    static int rowCount(int tlid)
    {
        return int(core::session()
                       .run("select count(*) from \":tarix_comm:tlac2\" where tlid = :t", {{"t", tlid}})
                       .asInteger(0, 0));
    }
};

} // namespace

TEST_P(ExportLayoutWindow, ExcludeAndIncludeLeaveTheLayoutNumberedWithoutGaps)
{
    scripted.answerYes(Msg(65142));
    const bool sawWindow = test::whileModalWindow<filings::TFormCsv1>(
        [&] { choose("mnu_csv1"); },
        [&](filings::TFormCsv1 *f) {
            filings::TDMTL &dm = filings::DMTL();
            f->Button1->click(); // "Inicializácia"
            const std::string firstLayout = positions(1);
            ASSERT_TRUE(dm.TL1_.locate("TLID", {2}));
            for (const char *field : {"Surname", "Name", "Code_numb", "Title"}) {
                ASSERT_TRUE(dm.TL2b_.locate("NAZOV", {QString(field)})) << field;
                f->Btn_zarad->click();
            }
            const int rows = rowCount(2);
            EXPECT_EQ(positions(2), numbered(rows));

            // Gaps left in the layout: the first two other fields gone.
            core::session().execute(
                "delete from \":tarix_comm:tlac2\" where tlid = 2 and logid in "
                "(select logid from \":tarix_comm:tlac2\" where tlid = 2 and tlacit = 0 "
                "order by logid limit 2)");
            dm.TL2a_.refresh();
            dm.TL2b_.refresh();
            ASSERT_NE(positions(2), numbered(rows - 2));

            // Excluded from the menu: at the end of the other fields, every
            // position numbered again.
            ASSERT_TRUE(dm.TL2a_.locate("NAZOV", {QString("Name")}));
            f->mnu_vyrad->trigger();
            EXPECT_EQ(positions(2), numbered(rows - 2));
            EXPECT_EQ(layout(2), "Surname:1,Code_numb:1,Title:1,Name:0");

            // Included again with the button: at the end of the exported ones.
            ASSERT_TRUE(dm.TL2b_.locate("NAZOV", {QString("Name")}));
            f->Btn_zarad->click();
            EXPECT_EQ(positions(2), numbered(rows - 2));
            EXPECT_EQ(layout(2), "Surname:1,Code_numb:1,Title:1,Name:1");
            EXPECT_EQ(dm.TL2a_.recordCount(), 4);
            // Another layout is not numbered again by these changes.
            EXPECT_EQ(positions(1), firstLayout);
            f->Btn_navrat->click();
        },
        // The initialisation's rows take their time on the server.
        60000);
    EXPECT_TRUE(sawWindow);
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(ExportLayoutWindow);
