#pragma once
// The program as a new user meets it (test::ProgramOn): started on a fresh demo installation
// without the demo firm's payrolls as app/main.cpp starts it, with its own wiring, when a
// test calls start(), and firm 01 opened for the month the test names through the firm
// menu. The tear-down takes back every command, page, print routine and report the run
// added, so that tests which run later in the same program meet the menu as it was.
#include "support/payroll_entry.h"
#include "core/app_ini.h"
#include "core/card_page_provider.h"
#include "core/commands.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/forms/employee_card.h"
#include "core/forms/main_menu.h"
#include "core/forms/main_window_pages.h"
#include "core/forms/startup.h"
#include "core/helpers/parameters.h"
#include "core/module_registry.h"
#include "core/session.h"
#include "payroll/dm_v.h"
#include "payroll/forms/form_main_vyp.h"
#include "payroll/forms/rzp_pages.h"
#include "payroll/forms/subsystem.h"
#include "payroll/forms/settlement_commands.h"
#include "payroll/ini_settings.h"
#include "payroll/modules.h"
#include "platform/db/session.h"
#include "platform/report/qt/preview.h"
#include "platform/ui/qt/window_fit.h"
#include "reports/dispatcher.h"
#include "reports/forms/f_par_form.h"
#include "reports/forms/launcher_commands.h"
#include "reports/forms/payroll_print.h"
#include "reports/payslips/report_payslip.h"
#include "report_checks.h"
#include "support/data_modules.h"
#include "support/installation.h"
#include "support/scripted_test.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_on_backend.h"
#include "support/widgets/program_start.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace tarix::reports::fixtures {

using RecordingPreviewHost = test::RecordingPreviewHost;

template <class Script = ui::ScriptedUserInterface>
class ProgramTest : public test::ProgramOn<Script> {
protected:
    using Base = test::ProgramOn<Script>;
    using Base::main;
    using Base::scripted;

    // The installation is the one without the demo firm's payrolls: the tests store the
    // months they print themselves (March 2007 among them) and count on the year's other
    // months being empty.
    core::InstallationOptions options() const override { return {.demoPayrolls = false}; }
    // Each test starts the program itself and opens the month it prints.
    bool startsInSetUp() const override { return false; }
    int month() const override { return 0; }
    test::Installation &installation() override { return dir; }

    // The payroll of an employee for the open month, the whole month worked, computed and
    // stored by the payroll module.
    void storePayroll(int codeNumb, int codeEmp)
    {
        payroll::TDMV &dmv = payroll::DMV();
        for (db::Table *t : {&dmv.TVYP_, &dmv.TZRV_, &dmv.THSU_})
            if (!t->isActive())
                t->open();
        test::postWholeMonth(dmv, codeNumb, codeEmp);
    }

    // The open month's payroll of every employee of the firm; the number of employees.
    int storeMonth()
    {
        const db::SqlResult emps = core::session().run("select code_emp, code_numb from \":tarix_data:zam\"");
        for (int i = 0; i < emps.rowCount(); ++i)
            storePayroll(int(emps.asInteger(i, 1)), int(emps.asInteger(i, 0)));
        return emps.rowCount();
    }

    template <class Window>
    static void closeWindows()
    {
        test::closeWindows<Window>();
    }

    // Runs `trigger` as the clerk starts a print: the parameter dialog is counted, handed
    // to `onDialog` and confirmed; the preview is counted, saved to `pdf` when one is
    // named, and closed. Any other window fails the test.
    void print(const std::function<void()> &trigger, const QString &pdf = {},
               const std::function<void(TFParForm &)> &onDialog = {})
    {
        test::whileDialogs(trigger,
                           [&](QWidget *w) {
                               if (auto *form = qobject_cast<TFParForm *>(w)) {
                                   ++dialogs;
                                   if (onDialog)
                                       onDialog(*form);
                                   form->Button1->click();
                               } else if (auto *d = qobject_cast<rpt::PreviewDialog *>(w)) {
                                   ++previews;
                                   if (!pdf.isEmpty()) {
                                       EXPECT_TRUE(d->savePdf(pdf));
                                   }
                                   d->accept();
                               } else {
                                   ADD_FAILURE() << "unexpected window " << w->metaObject()->className() << " "
                                                 << w->objectName().toStdString();
                                   w->close();
                               }
                           },
                           30000);
    }

    // An amount as the printouts show it: two decimals after a comma.
    static QString amount(double v) { return QString::number(v, 'f', 2).replace('.', ','); }
    int count(const QString &sql) { return int(core::session().run(sql).asInteger(0, 0)); }

    test::Installation dir;
    int dialogs = 0;  // parameter dialogs confirmed by print()
    int previews = 0; // previews closed by print()
};

} // namespace tarix::reports::fixtures
