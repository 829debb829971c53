// The report dialog's employee list follows the month the clerk chooses in it: the program
// started with its own wiring, firm 01 opened for
// July 2007 from the firm menu, "Výplatné pásky zamestnancov" chosen from the menu, on both
// backends. Žiak (6) left on 30.4.2007: a July list of the current employees lacks him, an
// April one holds him.
#include "payroll/program_on_backend.h"
#include "report_checks.h"
#include "reports/forms/f_par_form.h"
#include "support/widgets/modal_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

using namespace tarix;

namespace {

class ReportDialogMonthChange : public payrolltest::ProgramOnBackendTest {
protected:
    static QList<int> listed(const reports::TFParForm &form)
    {
        QList<int> codes;
        for (int i = 1; i < form.CB_zam->count(); ++i) // row 0: the whole firm
            codes << form.CB_zam->itemData(i).toInt();
        return codes;
    }
};

TEST_P(ReportDialogMonthChange, TheEmployeeListIsTheMonthsChosen)
{
    const int employees =
        int(core::session().run(QStringLiteral("select count(*) from \":tarix_data:zam\"")).asInteger(0, 0));
    openMenus();
    QAction *payslips = main->findChild<QAction *>(QStringLiteral("tlac_vp"));
    ASSERT_TRUE(payslips && payslips->isEnabled());

    int dialogs = 0;
    test::whileDialogs([&] { payslips->trigger(); },
                       [&](QWidget *w) {
                           auto *form = qobject_cast<reports::TFParForm *>(w);
                           if (!form) {
                               ADD_FAILURE() << "not the report dialog: " << w->objectName().toStdString();
                               w->close();
                               return;
                           }
                           ++dialogs;
                           // July: every employee but Žiak.
                           const QList<int> july = listed(*form);
                           EXPECT_FALSE(july.contains(6));
                           EXPECT_EQ(july.size(), employees - 1);

                           // Kováč chosen, then April: Žiak is listed too, Kováč stays chosen.
                           form->CB_zam->setCurrentIndex(form->CB_zam->findData(8));
                           form->CB_mesiac->setCurrentIndex(3);
                           EXPECT_TRUE(listed(*form).contains(6));
                           EXPECT_EQ(listed(*form).size(), employees);
                           EXPECT_EQ(form->CB_zam->currentData().toInt(), 8);

                           // Žiak chosen, back to July: he is not listed, the whole firm is chosen.
                           form->CB_zam->setCurrentIndex(form->CB_zam->findData(6));
                           form->CB_mesiac->setCurrentIndex(6);
                           EXPECT_EQ(listed(*form), july);
                           EXPECT_EQ(form->CB_zam->currentIndex(), 0);

                           form->Button2->click(); // "&Koniec": nothing is printed
                       });
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(ReportDialogMonthChange);

} // namespace
