/*
 * Builds the Help menu ("Pomoc") that screens add to their menu bars through the single object
 * returned by formMenuHelp(). Pridaj_menu_pomoc adds the items to a given menu bar, connects each
 * to a handler on this object, and disables items with nothing to start, putting the reason in
 * tooltip and status tip. Handlers that start something through the shell return whether it
 * started, and told shows a warning when it did not. The owner window reaches handlers through a
 * QPointer, and the About dialog is made once and reused.
 */
#include "core/forms/form_menu_pomoc.h"

#include "core/helpers/app_paths.h"
#include "core/forms/form_about.h"
#include "core/forms/form_calc.h"
#include "core/forms/form_pomoc.h"
#include "core/helpers/file_choice.h"
#include "platform/shell/launcher.h"
#include "platform/shell/paths.h"
#include "platform/ui/user_interface.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace tarix::core {

namespace {

// Why an item has nothing to start: its tooltip, and the message should it be triggered.
QString withoutXmlEditor()
{
    // Names the file that xmlEditor() looks for in the program folder.
    return QStringLiteral("XML editor nie je nastavený: v priečinku programu nie je program %1.")
        .arg(QString::fromLatin1(kXmlEditorFile));
}
QString withoutOdbc()
{
    // The ODBC item is disabled on every build of the menu, so this text is its tooltip and also
    // the answer odbcManagerClicked gives.
    return QStringLiteral("ODBC manažér patrí systému Windows; TARIX tu má údaje v databázach SQLite "
                          "a ODBC nepotrebuje.");
}
QString withoutWeb() { return QStringLiteral("TARIX zatiaľ nemá vlastnú webovú stránku."); }

// The shell did not take it: the clerk learns what was missing rather than seeing nothing.
bool told(bool started, const QString &what)
{
    // The warning appears only when a user interface is installed; otherwise the failure is just
    // returned. Returning the input lets handlers end with return told(...).
    if (!started && ui::hasCurrent())
        ui::current().showMessage(ui::MessageKind::Warning, what);
    return started;
}

} // namespace

TFormMenuPomoc::TFormMenuPomoc(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormMenuPomoc"));
}

TFormMenuPomoc::~TFormMenuPomoc() = default;

QMenu *TFormMenuPomoc::Pridaj_menu_pomoc(QWidget *owner, QMenuBar *menu)
{
    // Each call adds a new menu, so a window calls this once; TFormMainVzor does so on its first
    // activation.
    QMenu *pomoc = menu->addMenu(QStringLiteral("Pomoc"));
    pomoc->setObjectName(QStringLiteral("Pomoc"));
    // A disabled item says why in its tooltip.
    pomoc->setToolTipsVisible(true);
    // Handlers get the owner through QPointer, so one run after the window is destroyed sees null
    // rather than a freed window.
    const QPointer<QWidget> window(owner);

    // Connections use this object as context, so they live with the shared helper rather than with
    // the owner window.
    auto add = [&](const QString &caption, const char *name, auto handler) {
        QAction *action = pomoc->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };

    add(QStringLiteral("TARIX - popis zmien verzie"), "PopisZmien", [this] { changesClicked(); });
    pomoc->addSeparator();
    add(QStringLiteral("Kalkulačka"), "Kalkulacka", [this, window] { calculatorClicked(window); });
    add(QStringLiteral("&XML editor"), "XmlEditor", [this] { xmlEditorClicked(); });
    add(QStringLiteral("&ODBC manažér"), "OdbcManazer", [this] { odbcManagerClicked(); });
    add(QStringLiteral("&Popis významu skratiek vo výplate"), "PopisSkratiek",
        [this, window] { shortcutsClicked(window); });
    pomoc->addSeparator();
    add(QStringLiteral("&Výber súboru"), "VyberTlacovehoSuboru",
        [this] { VyberTlacovehoSuboruClick(); });
    pomoc->addSeparator();
    add(QStringLiteral("Internet - informácie o TARIX"), "Internet", [this] { internetClicked(); });
    pomoc->addSeparator();
    add(QStringLiteral("&O programe (verzia programu)"), "OPrograme",
        [this, window] { aboutClicked(window); });

    // Items with nothing to start on this system stay in their place, disabled.
    auto disable = [&](const char *name, const QString &why) {
        // Found by the object name set in add, so the names passed to disable must match those
        // above.
        QAction *action = pomoc->findChild<QAction *>(QString::fromLatin1(name));
        action->setEnabled(false);
        action->setToolTip(why);
        action->setStatusTip(why);
    };
    // Checked once, when the menu is built; an editor file added later does not enable the item,
    // though xmlEditorClicked looks again on each click.
    if (xmlEditor().isEmpty())
        disable("XmlEditor", withoutXmlEditor());
    disable("OdbcManazer", withoutOdbc());
    if (QString::fromLatin1(kTarixWebPage).isEmpty())
        disable("Internet", withoutWeb());
    return pomoc;
}

QString TFormMenuPomoc::xmlEditor() const
{
    const QString folder = appPaths().programFolder;
    // An unknown program folder means no editor.
    if (folder.isEmpty())
        return {};
    const QFileInfo editor(shell::findCaseInsensitive(folder + QString::fromLatin1(kXmlEditorFile)));
    // Only a regular, executable file counts, and its absolute path is returned; anything else
    // gives an empty string.
    return editor.isFile() && editor.isExecutable() ? editor.absoluteFilePath() : QString();
}


bool TFormMenuPomoc::changesClicked()
{
    // The file name is appended directly to programFolder and opened by the shell in a normal
    // window.
    const QString file = appPaths().programFolder + QString::fromLatin1(kChangeListFile);
    return told(ShellUtils::ShellOpenFile(file, QString(), QString(), ShellUtils::kShowNormal),
                QStringLiteral("Popis zmien verzie sa nepodarilo otvoriť: %1").arg(file));
}

void TFormMenuPomoc::calculatorClicked(QWidget *owner)
{
    // Made at start-up; should it be missing, the window asking gets one.
    TFormCalc *calc = formCalc();
    if (!calc)
        calc = createFormCalc(owner);
    // Showing, raising and activating means a second click brings an already open calculator to
    // the front.
    calc->show();
    calc->raise();
    calc->activateWindow();
}

bool TFormMenuPomoc::xmlEditorClicked()
{
    const QString editor = xmlEditor();
    if (editor.isEmpty())
        return told(false, withoutXmlEditor());
    // It works on the files the program writes to the program folder's "vystupy".
    QString work = appPaths().programFolder + QStringLiteral("vystupy");
    // Without a "vystupy" folder the editor starts in the program folder itself.
    if (!QFileInfo(shell::findCaseInsensitive(work)).isDir())
        work = appPaths().programFolder;
    return told(ShellUtils::ShellOpenFile(editor, QString(), work, ShellUtils::kShowMaximized),
                QStringLiteral("XML editor sa nepodarilo spustiť: %1").arg(editor));
}

bool TFormMenuPomoc::odbcManagerClicked()
{
    // The Windows ODBC administrator has no counterpart here (the menu item is disabled).
    return told(false, withoutOdbc());
}

void TFormMenuPomoc::shortcutsClicked(QWidget *owner)
{
    // A fresh modal dialog on the stack each time, destroyed when exec returns.
    TFormPomoc form(owner);
    form.exec();
}

void TFormMenuPomoc::VyberTlacovehoSuboruClick()
{
    // Lets the user pick any file ("*.*"), starting in the output folder or its default.
    MyConsts::Vyber_a_otvor_subor(MyConsts::outputFolderOrDefault(), QStringLiteral("*.*"));
}

bool TFormMenuPomoc::internetClicked()
{
    const QString page = QString::fromLatin1(kTarixWebPage);
    if (page.isEmpty())
        return told(false, withoutWeb());
    return told(ShellUtils::ShellOpenFile(page, QString(), QString(), ShellUtils::kShowNormal),
                QStringLiteral("Webovú stránku %1 sa nepodarilo otvoriť.").arg(page));
}

void TFormMenuPomoc::aboutClicked(QWidget *owner)
{
    // Made on first use with that call's owner and kept in m_about; the program folder is set
    // again before every showing.
    if (!m_about)
        m_about = new TFormAbout(owner);
    m_about->setProgramFolder(appPaths().programFolder);
    m_about->exec();
}

TFormMenuPomoc &formMenuHelp()
{
    // Function-local static: constructed on the first call and shared by all screens, with no
    // parent.
    static TFormMenuPomoc holder;
    return holder;
}

} // namespace tarix::core
