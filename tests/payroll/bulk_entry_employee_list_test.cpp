// Bulk entry begins with the period dialog; the month chosen there is the program's period,
// and the main window's employee list then holds that month's employees, as after the
// window's own "Zmena výplatného obdobia". The program as a clerk starts it on both
// backends, firm 01 opened for March 2007; one employee leaves on 20 March and another
// starts on 2 April, so that the lists of March and April differ both ways.
#include "screen/clerk_program_fixture.h"
#include "program_on_backend.h"

#include "core/dm_zam.h"
#include "payroll/forms/settlement_commands.h"
#include "support/widgets/modal_dialogs.h"

#include <QPushButton>
#include <QRadioButton>

#include <set>

using namespace tarix;

namespace {

class BulkEntryEmployeeList : public screentest::ClerkProgram {
protected:
    // The employees the main window's list holds, by number.
    static std::set<qint64> listed()
    {
        db::Table &zam = core::DMZ().TZAM_;
        std::set<qint64> out;
        for (zam.first(); !zam.eof(); zam.next())
            out.insert(zam.fieldByName(QStringLiteral("Code_emp")).asInteger());
        return out;
    }
    // The firm's employees employed in some day of the month `first` to `last`, read from the table.
    std::set<qint64> employedIn(const QString &first, const QString &last)
    {
        const db::SqlResult r = core::session().run(
            QStringLiteral("select code_emp from \":tarix_data:zam\" where nastup <= '%1' and "
                           "(vystup is null or vystup >= '%2')")
                .arg(last, first));
        std::set<qint64> out;
        for (int i = 0; i < r.rowCount(); ++i)
            out.insert(r.asInteger(i, 0));
        return out;
    }
};

} // namespace

TEST_P(BulkEntryEmployeeList, TheListFollowsTheMonthChosenForBulkEntry)
{
    const db::SqlResult staying = core::session().run(
        QStringLiteral("select code_emp from \":tarix_data:zam\" where vystup is null and nastup < '2007-03-01' "
                       "order by code_emp"));
    ASSERT_GE(staying.rowCount(), 2);
    const qint64 leaving = staying.asInteger(0, 0), starting = staying.asInteger(1, 0);
    core::session().execute(
        QStringLiteral("update \":tarix_data:zam\" set vystup = '2007-03-20' where code_emp = %1").arg(leaving));
    core::session().execute(
        QStringLiteral("update \":tarix_data:zam\" set nastup = '2007-04-02' where code_emp = %1").arg(starting));
    // The firm opened again for March from the firm menu, as the clerk finds it after the change.
    openFirm(2007, 3);
    const std::set<qint64> march = listed();
    EXPECT_EQ(march, employedIn(QStringLiteral("2007-03-01"), QStringLiteral("2007-03-31")));
    EXPECT_TRUE(march.count(leaving));
    EXPECT_FALSE(march.count(starting));

    // "Hromadné spracovanie výplat": the period dialog, April chosen and confirmed.
    QAction *bulk = menuAction("mnu_hsv");
    ASSERT_TRUE(bulk && bulk->isVisible() && bulk->isEnabled());
    payrolltest::bulkEntryFor(*bulk, 4);
    ASSERT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    ASSERT_EQ(main->currentPageName(), QString::fromLatin1(payroll::kBulkEntryPage));
    ASSERT_EQ(core::DM().Aktualne_obdobie(), 200704);

    const std::set<qint64> april = listed();
    EXPECT_EQ(april, employedIn(QStringLiteral("2007-04-01"), QStringLiteral("2007-04-30")));
    EXPECT_FALSE(april.count(leaving)) << "left on 20 March";
    EXPECT_TRUE(april.count(starting)) << "starts on 2 April";
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(BulkEntryEmployeeList);
