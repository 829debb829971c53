// Qt's own texts speak Slovak once the program has started, the program's own stay as they are.
#include "core/forms/form_main.h"
#include "core/forms/startup.h"
#include "firm_fixture.h"
#include "platform/ui/qt/qt_translation.h"
#include "support/widgets/program_start.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

using namespace tarix;

namespace {

class QtTranslation : public test::ProgramStartTest<> {
protected:
    void TearDown() override
    {
        // Ends the program the test started before the fixture's own tear-down runs.
        test::endStartedProgram();
        test::ProgramStartTest<>::TearDown();
    }
    test::Installation dir;
};

// Builds a temporary button box holding only that standard button and returns its label, so the
// text reflects whichever translators are installed at the time of the call.
QString standardText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

} // namespace

TEST_F(QtTranslation, StandardButtonsAreSlovakAfterStartUp)
{
    dir.install();
    const core::StartupHooks hooks = test::wiredHooks();
    core::TFormMain *main = test::startWithLogin(dir.path(), hooks);
    // A null window means start-up failed; the assertion stops the test before any text is
    // checked.
    ASSERT_NE(main, nullptr);

    EXPECT_EQ(standardText(QDialogButtonBox::Cancel), u"Zrušiť");
    EXPECT_EQ(standardText(QDialogButtonBox::Open), u"Otvoriť");
    EXPECT_EQ(standardText(QDialogButtonBox::Save), u"Uložiť");
    // Our own texts are not in Qt's catalogue and stay as written.
    EXPECT_EQ(QCoreApplication::translate("tarix", "Výber firmy"), u"Výber firmy");
}

TEST_F(QtTranslation, InstalledOnceHowEverOftenAsked)
{
    // Returns null when Qt's Slovak catalogue is not found; asking again must give back the same
    // translator.
    QTranslator *first = ui::installQtTranslation(*QCoreApplication::instance());
    ASSERT_NE(first, nullptr) << "Qt's Slovak translation (qt6-translations-l10n) is not installed";
    EXPECT_EQ(ui::installQtTranslation(*QCoreApplication::instance()), first);
    // Counts the translators parented to the application, so a second install would show up here
    // as 2.
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 1);
}
