// The "Pomoc" menu of a freshly installed program, as a new user meets it: every item either
// opens its window or document, or is disabled and says why; the main window shows no link
// to a web page the product does not have; the about box shows its picture.
#include "core/forms/form_about.h"
#include "core/forms/form_main.h"
#include "core/forms/form_menu_pomoc.h"
#include "core/forms/startup.h"
#include "core/helpers/app_paths.h"
#include "firm_fixture.h"
#include "platform/shell/launcher.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/program_start.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

using namespace tarix;

namespace {

// One program launch captured by the start hook, which records it instead of starting it.
struct Started {
    QString program;
    QStringList arguments;
};

class HelpMenuNewUser : public test::ProgramStartTest<> {
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        // The change list is copied after the installation is laid out and before start-up, so the
        // menu sees it when it is built.
        dir.install();
        // The build puts the change list beside the program (tools/mkinst).
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARIX_SOURCE_DIR "/tools/mkinst/") + core::kChangeListFile,
                                QDir(dir.path()).filePath(core::kChangeListFile)));
        // The hook is installed before start-up so every launch is recorded; returning true makes
        // the caller see a successful start while nothing runs.
        ShellUtils::setStartHook([this](const QString &program, const QStringList &arguments, const QString &) {
            started.push_back({program, arguments});
            return true;
        });
        const core::StartupHooks hooks = test::wiredHooks();
        main = test::startWithLogin(dir.path(), hooks);
        ASSERT_NE(main, nullptr);
        pomoc = main->menuBar()->findChild<QMenu *>(QStringLiteral("Pomoc"));
        ASSERT_NE(pomoc, nullptr);
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the fixture is destroyed.
        ShellUtils::setStartHook({});
        // Leftover windows, such as file dialogs or the calculator, are closed before the program
        // is ended.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible())
                w->close();
        test::endStartedProgram();
        test::ProgramStartTest<>::TearDown();
    }

    QAction *item(const char *name) { return pomoc->findChild<QAction *>(QString::fromLatin1(name)); }

    test::Installation dir;
    core::TFormMain *main = nullptr;
    QMenu *pomoc = nullptr;
    std::vector<Started> started;
};

// Windows other than the main one shown now.
QSet<QWidget *> shownWindows()
{
    // The main window is included; callers compare a set taken before an action with one taken
    // after it.
    QSet<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out.insert(w);
    return out;
}

} // namespace

TEST_F(HelpMenuNewUser, EveryItemOpensSomethingOrIsDisabledWithItsReason)
{
    // Scripted once for the single item that asks for a file.
    scripted.cancelFile();   // "Výber súboru": its dialog comes up, the clerk cancels
    int items = 0;
    for (QAction *a : pomoc->actions()) {
        if (a->isSeparator())
            continue;
        ++items;
        const std::string name = a->objectName().toStdString();
        if (!a->isEnabled()) {
            // QAction's default tooltip is its text with the '&' removed, so this requires an
            // explicitly set reason for a disabled item.
            EXPECT_FALSE(a->toolTip().isEmpty() || a->toolTip() == a->text().remove('&')) << name;
            continue;
        }
        const size_t startedBefore = started.size();
        const qsizetype messagesBefore = scripted.messages().size();
        const size_t fileDialogsBefore = scripted.events(ui::ScriptedUserInterface::EventKind::OpenFile).size();
        const QSet<QWidget *> before = shownWindows();
        bool modalSeen = false;
        // Each modal window that appears while the item runs is noted and closed, so trigger()
        // returns.
        test::whileDialogs([&] { a->trigger(); },
                           [&](QWidget *w) {
                               modalSeen = true;
                               w->close();
                           });
        const bool windowShown = !(shownWindows() - before).isEmpty();
        const bool fileAsked =
            scripted.events(ui::ScriptedUserInterface::EventKind::OpenFile).size() > fileDialogsBefore;
        // An enabled item passes if it showed a modal, opened a new window, asked for a file, or
        // started a program.
        EXPECT_TRUE(modalSeen || windowShown || fileAsked || started.size() > startedBefore)
            << name << " did nothing";
        // No message box may appear: an enabled item on a fresh installation must not report an
        // error.
        EXPECT_EQ(scripted.messages().size(), messagesBefore)
            << name << ": " << scripted.messages().join('\n').toStdString();
    }
    // 8 items, the menu's entries without its separators.
    EXPECT_EQ(items, 8);

    // What stands where on this system.
    EXPECT_TRUE(item("PopisZmien")->isEnabled());
    EXPECT_FALSE(item("OdbcManazer")->isEnabled());
    EXPECT_FALSE(item("XmlEditor")->isEnabled());
    EXPECT_FALSE(item("Internet")->isEnabled());
    // Visible tooltips let the reasons of disabled items show on hover.
    EXPECT_TRUE(pomoc->toolTipsVisible());
    // The change list went to the desktop's opener, the file itself.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].arguments.contains(QDir(dir.path()).filePath(core::kChangeListFile)))
        << started[0].arguments.join(' ').toStdString();
}

TEST_F(HelpMenuNewUser, AnXmlEditorInTheProgramFolderEnablesItsItem)
{
    const QString editor = QDir(dir.path()).filePath(core::kXmlEditorFile);
    QFile f(editor);
    // A shell script with the owner's execute bit set stands in for the editor.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    QMenuBar bar;
    // A new menu is built after the file exists, since the one from SetUp was made without it.
    QMenu *menu = core::formMenuHelp().Pridaj_menu_pomoc(main, &bar);
    QAction *xml = menu->findChild<QAction *>(QStringLiteral("XmlEditor"));
    ASSERT_TRUE(xml->isEnabled());
    xml->trigger();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, editor);
}

TEST_F(HelpMenuNewUser, AMissingChangeListIsReportedNotSwallowed)
{
    // Without the file nothing may be started, and exactly one warning must name the missing file.
    QFile::remove(QDir(dir.path()).filePath(core::kChangeListFile));
    item("PopisZmien")->trigger();
    EXPECT_TRUE(started.empty());
    const QStringList warnings = scripted.messages(ui::MessageKind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(core::kChangeListFile)) << warnings[0].toStdString();
}

TEST_F(HelpMenuNewUser, NoLinkToAWebPageTheProductHasNot)
{
    // Every label of the main window is checked for a web address or a placeholder domain.
    for (QLabel *label : main->findChildren<QLabel *>()) {
        EXPECT_FALSE(label->text().contains("http", Qt::CaseInsensitive)) << label->text().toStdString();
        EXPECT_FALSE(label->text().contains(".example", Qt::CaseInsensitive)) << label->text().toStdString();
    }
}

TEST_F(HelpMenuNewUser, TheAboutBoxShowsItsPicture)
{
    QImage shown;
    test::whileDialogs([&] { item("OPrograme")->trigger(); },
                       [&](QWidget *w) {
                           if (auto *about = qobject_cast<core::TFormAbout *>(w))
                               shown = about->pictureLabel()->pixmap().toImage();
                           w->close();
                       });
    // The image is taken from the label while the about box is open, before it is closed.
    ASSERT_FALSE(shown.isNull());
    EXPECT_GE(shown.width(), 200);
    // A picture, not a blank rectangle: many colours in it.
    QSet<QRgb> colours;
    // Sampling every second pixel in both directions is enough to tell a picture from a plain
    // fill.
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            colours.insert(shown.pixel(x, y));
    EXPECT_GT(colours.size(), 20);
}
