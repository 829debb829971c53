// Bulk entry begins with the period dialog: a month chosen there is the program's period from
// then on, and the main window's status bar says so at once, as after "Obdobie". The program
// started with its own wiring, firm 01 opened for March 2007 from
// the firm menu, on both backends.
#include "core/forms/main_window_pages.h"
#include "core/forms/window_caption.h"
#include "payroll/forms/settlement_commands.h"
#include "platform/db/session.h"
#include "program_on_backend.h"
#include "support/widgets/modal_dialogs.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

using namespace tarix;

namespace {

class BulkEntryPeriodCaption : public payrolltest::ProgramOnBackendTest {
protected:
    // April is filled from nothing: the installation without the demo's payrolls.
    core::InstallationOptions options() const override { return {.demoPayrolls = false}; }
    int month() const override { return 3; }

    QString statusText() const { return core::statusPanel(main->statusBar(), 0)->text(); }
};

TEST_P(BulkEntryPeriodCaption, TheStatusBarNamesTheMonthChosenForBulkEntry)
{
    EXPECT_EQ(statusText(), QStringLiteral("Výplatné obdobie: 3.2007"));
    const QString captionBefore = main->windowTitle();

    // "Hromadné spracovanie výplat": the period dialog, April chosen and confirmed.
    openMenus();
    QAction *bulk = main->findChild<QAction *>(QStringLiteral("mnu_hsv"));
    ASSERT_TRUE(bulk && bulk->isVisible() && bulk->isEnabled());
    payrolltest::bulkEntryFor(*bulk, 4);
    ASSERT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    ASSERT_EQ(main->currentPageName(), QString::fromLatin1(payroll::kBulkEntryPage));

    // The period stored in the workstation's private table is April's, and so is the one the
    // status bar names.
    const db::SqlResult stored = core::session().run(QStringLiteral("select rok, mesiac from \":tarix_priv:priv\""));
    ASSERT_EQ(stored.rowCount(), 1);
    const int year = stored.value(0, 0).toInt(), month = stored.value(0, 1).toInt();
    EXPECT_EQ(year * 100 + month, 200704);
    EXPECT_EQ(statusText(), QStringLiteral("Výplatné obdobie: %1.%2").arg(month).arg(year));
    // The caption names the firm and the centres, which did not change.
    EXPECT_EQ(main->windowTitle(), captionBefore);
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(BulkEntryPeriodCaption);

} // namespace
