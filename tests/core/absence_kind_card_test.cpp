// The absence kind typed on the employee card's absence page, as a clerk types it in the
// program started with its own wiring, on both backends: only the six kinds the absence
// statement names are taken; any other number is refused with a message naming the field
// and its kinds, and the record keeps its kind.
#include "core/dm_zam.h"
#include "core/forms/employee_card.h"
#include "core/forms/form_main.h"
#include "core/helpers/code_texts.h"
#include "core/helpers/messages.h"
#include "core/session.h"
#include "platform/dbctrl/db_grid.h"
#include "support/widgets/keyboard.h"
#include "support/widgets/mouse.h"
#include "support/widgets/program_on_backend.h"

#include <QMenu>
#include <QTabBar>

using namespace tarix;

namespace {

class AbsenceKindOnTheCard : public test::ProgramOnBackend<> {
protected:
    core::InstallationOptions options() const override { return {true, 2007, 2007}; }
    int month() const override { return 7; }

    // A menu of the main window shown now, by its title.
    QMenu *shownMenu(const QString &title) const
    {
        for (QMenu *m : main->findChildren<QMenu *>())
            if (m->menuAction()->isVisible() && QString(m->title()).remove(u'&') == title)
                return m;
        return nullptr;
    }
    void chooseIn(QMenu *menu, const QString &caption)
    {
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        for (QAction *a : menu->actions())
            if (QString(a->text()).remove(u'&') == caption) {
                ASSERT_TRUE(a->isEnabled()) << caption.toStdString();
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
    // The card of the employee with that surname, on its absence page.
    void openAbsences(const QString &surname)
    {
        main->employeesAction();
        dbctrl::DBGrid *list = main->employeeList();
        int row = -1;
        for (int r = 0; r < list->gridModel()->rowCount() && row < 0; ++r)
            if (list->gridModel()->rowTexts(r).join(u' ').contains(surname))
                row = r;
        ASSERT_GE(row, 0) << surname.toStdString();
        ASSERT_TRUE(list->moveToRow(row));
        core::TPages *tabs = main->cardWindow()->NX_ZAM();
        const int page = tabs->pageIndex(QStringLiteral("PAGE_NEP"));
        ASSERT_GE(page, 0);
        test::click(tabs->tabBar(), tabs->tabBar()->tabRect(page).center());
    }
};

TEST_P(AbsenceKindOnTheCard, OnlyTheSixKindsAreTakenAnotherNumberIsRefusedByName)
{
    openAbsences(QStringLiteral("Čierny"));
    db::Table &nep = core::DMZ().TNEP_;
    ASSERT_FALSE(nep.isEmpty());
    const int nid = nep.fieldByName(QStringLiteral("NID")).asInt();
    const int stored = nep.fieldByName(QStringLiteral("Typ")).asInt();
    chooseIn(shownMenu(QStringLiteral("Operácie-neprítomnosť")), QStringLiteral("Oprava údajov"));
    ASSERT_TRUE(nep.isEditing());
    QWidget *kind = main->findChild<QWidget *>(QStringLiteral("TNEP_Typ"));
    ASSERT_NE(kind, nullptr);

    const QString refusal = Msg(65187)
                            + QStringLiteral(" Druh neprítomnosti: povolené hodnoty sú 0=neuvedený, 1=PN, 2=OČR, "
                                             "3=náhr.voľno, 4=absencia, 5=nútené voľno.");
    const struct {
        const char *typed;
        int kept; // the kind the record holds afterwards; -1: the one it held before
        QString printed;
    } cases[] = {
        {"13", -1, {}}, // a registration kind of the list beside the field
        {"6", -1, {}},
        {"-1", -1, {}},
        {"5", 5, QStringLiteral("nútené voľno")},
        {"0", 0, QStringLiteral("neuvedený")},
        {"2", 2, QStringLiteral("OČR")},
    };
    int before = stored;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        scripted.clearEvents();
        test::typeInto(kind, QString::fromLatin1(c.typed));
        const int expected = c.kept < 0 ? before : c.kept;
        EXPECT_EQ(scripted.messages(ui::MessageKind::Error), c.kept < 0 ? QStringList{refusal} : QStringList{});
        EXPECT_EQ(nep.fieldByName(QStringLiteral("Typ")).asInt(), expected);
        EXPECT_TRUE(nep.isEditing());
        if (c.kept >= 0) {
            EXPECT_EQ(nep.fieldByName(QStringLiteral("Calc_typ_nep")).asString(), c.printed);
        }
        before = expected;
    }
    chooseIn(shownMenu(QStringLiteral("Operácie-neprítomnosť")), QStringLiteral("Zápis zmien"));
    EXPECT_FALSE(nep.isEditing());
    EXPECT_EQ(countOf(QStringLiteral("select typ from \":tarix_data:nep\" where nid = %1").arg(nid)), 2);
    EXPECT_EQ(countOf("select count(*) from \":tarix_data:nep\" where typ < 0 or typ > 5"), 0);
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(AbsenceKindOnTheCard);

} // namespace
