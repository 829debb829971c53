// The program speaks Slovak on a machine whose own locale is another (here the C locale, as
// under LANG=C): the date fields' calendar names months and days in Slovak and starts the
// week on Monday, while a typed date and amount are read and shown as the program always
// has. Printing a report into a file that cannot be written names the same reason as the
// preview's own save does.
#include "laptop_fixture.h"

#include "core/dm_zam.h"
#include "platform/dbctrl/db_edit.h"
#include "support/widgets/keyboard.h"
#include "platform/report/qt/preview.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace tarix;

namespace {

class SlovakScreen : public screentest::ProgramOnALaptop {
protected:
    int month() const override { return 3; } // a month with payrolls to print
    void SetUp() override
    {
        // The system's locale as a machine without Slovak set up has it.
        QLocale::setDefault(QLocale::c());
        ProgramOnALaptop::SetUp();
    }
};

} // namespace

TEST_F(SlovakScreen, TheCalendarIsSlovakWhateverTheSystemsLocale)
{
    EXPECT_EQ(QLocale().language(), QLocale::Slovak);
    filings::TFormHP1 *form = openWindow<filings::TFormHP1>("mnu_hp1");
    ASSERT_NE(form, nullptr);
    auto *date = form->findChild<dbctrl::DBDateEdit *>();
    ASSERT_NE(date, nullptr);
    QCalendarWidget *calendar = date->calendar();
    ASSERT_NE(calendar, nullptr);
    calendar->setCurrentPage(1968, 3);
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text().toLower(), QStringLiteral("marec"));
    // The row of day names over the days, Monday first.
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList names;
    for (int c = 0; c < days->model()->columnCount(); ++c)
        names << days->model()->index(0, c).data().toString();
    names.removeAll(QString());
    ASSERT_EQ(names.size(), 7) << names.join(u' ').toStdString();
    EXPECT_EQ(names.front(), QLocale().dayName(1, QLocale::ShortFormat));
    EXPECT_NE(names.front(), QStringLiteral("Mon"));
}

// A date and an amount typed on the employee's card are stored and shown alike whether Qt's
// locale is the system's C locale or the program's Slovak one.
TEST_F(SlovakScreen, TypedDatesAndAmountsKeepTheirFormatsWhateverTheLocale)
{
    choose("mnu_zamestnanci");
    auto *date = main->findChild<dbctrl::DBDateEdit *>(QStringLiteral("TZAM_Nastup"));
    auto *amount = main->findChild<dbctrl::DBEdit *>(QStringLiteral("TZAM_MV_plat"));
    ASSERT_TRUE(date && amount);
    db::Table &zam = core::DMZ().TZAM_;
    struct Typed {
        QVariant date, amount;
        QString dateShown, amountShown;
    };
    auto type = [&](const QLocale &locale) {
        QLocale::setDefault(locale);
        zam.edit();
        test::typeInto(date, QStringLiteral("15.3.2007"));
        test::typeInto(amount, QStringLiteral("25000,5"));
        Typed out{zam.fieldByName(QStringLiteral("Nastup")).value(), zam.fieldByName(QStringLiteral("MV_plat")).value(),
                  date->text(), amount->text()};
        zam.cancel();
        return out;
    };
    const Typed inC = type(QLocale::c());
    const Typed inSlovak = type(QLocale(QLocale::Slovak, QLocale::Slovakia));
    EXPECT_TRUE(scripted.messages(ui::MessageKind::Error).isEmpty())
        << scripted.messages(ui::MessageKind::Error).join('\n').toStdString();
    EXPECT_EQ(inSlovak.date, QVariant(QDate(2007, 3, 15)));
    EXPECT_DOUBLE_EQ(inSlovak.amount.toDouble(), 25000.5);
    EXPECT_EQ(inSlovak.date, inC.date);
    EXPECT_EQ(inSlovak.amount, inC.amount);
    EXPECT_EQ(inSlovak.dateShown, inC.dateShown);
    EXPECT_EQ(inSlovak.amountShown, inC.amountShown);
    EXPECT_FALSE(inSlovak.amountShown.isEmpty());
}

TEST_F(SlovakScreen, PrintingIntoAFileThatCannotBeWrittenNamesTheSaveReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("chyba/zostava.pdf"));
    QString saveReason, printReason;
    int previews = 0, boxes = 0;
    // Each dialog comes up inside the one before it: each is watched for on its own.
    auto printInto = [&](QPrintDialog *print) {
        auto *printers = print->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = print->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = print->findChild<QDialogButtonBox *>();
        ASSERT_TRUE(printers && file && buttons);
        printers->setCurrentIndex(printers->count() - 1); // into a file
        file->setText(missing);
        test::whileDialogs([&] { buttons->button(QDialogButtonBox::Ok)->click(); },
                           [&](QWidget *w) {
                               if (auto *box = qobject_cast<QMessageBox *>(w)) {
                                   ++boxes;
                                   printReason = box->text();
                               }
                               dismiss(w);
                           });
    };
    test::whileDialogs([&] { choose("tlac_vp"); },
                       [&](QWidget *w) {
                           if (auto *form = qobject_cast<reports::TFParForm *>(w)) {
                               form->Button1->click();
                           } else if (auto *d = qobject_cast<rpt::PreviewDialog *>(w)) {
                               ++previews;
                               scripted.clearEvents();
                               EXPECT_FALSE(d->savePdf(missing));
                               saveReason = scripted.messages(ui::MessageKind::Error).value(0);
                               test::whileDialogs([&] { d->printWithDialog(); },
                                                  [&](QWidget *p) {
                                                      if (auto *print = qobject_cast<QPrintDialog *>(p))
                                                          printInto(print);
                                                      if (p->isVisible())
                                                          dismiss(p);
                                                  });
                               d->accept();
                           } else {
                               dismiss(w);
                           }
                       },
                       30000);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(saveReason.contains(QStringLiteral("neexistuje"))) << saveReason.toStdString();
    EXPECT_EQ(printReason, saveReason);
    EXPECT_FALSE(QFile::exists(missing));
}
