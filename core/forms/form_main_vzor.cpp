/*
 * Builds the shared frame for modal editing screens: a menu bar, a content layout the descendant
 * fills, and a status bar. The "&Operácie" items press buttons on the navigator the descendant
 * passes to setNavigator, and do nothing until it does. Every way out (close button, Esc,
 * "&Návrat") runs FormClose, which uses the virtual hooks setupIsEditing and cancelChanges,
 * switches data sources off and sets m_closed. The first show adds colours, the Help menu and the
 * caption, and each show clears m_closed so the next close is guarded again.
 */
#include "core/forms/form_main_vzor.h"

#include "core/app_ini.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/forms/form_menu_pomoc.h"
#include "core/forms/window_caption.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "platform/ui/qt/named_widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tarix::core {

namespace {

// Gives each item the object name that operationClicked later compares; the captions are UTF-8
// literals, hence fromUtf8.
QAction *menuItem(QMenu *menu, const char *name, const char *caption)
{
    return ui::namedAction(menu, name, QString::fromUtf8(caption));
}

} // namespace

TFormMainVzor::TFormMainVzor(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    // Zero margins let the menu bar and status bar reach the dialog's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    m_content = new QVBoxLayout;
    // Stretch factor 1 gives the descendant's area all spare height between menu bar and status
    // bar.
    layout->addLayout(m_content, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
    statusPanel(StatusBar1, 0);

    oper1 = MainMenu1->addMenu(QStringLiteral("&Operácie"));
    oper1->setObjectName(QStringLiteral("oper1"));
    insert1 = menuItem(oper1, "insert1", "Nový záznam");
    edit1 = menuItem(oper1, "edit1", "Oprava údajov");
    delete1 = menuItem(oper1, "delete1", "Vymazanie záznamu");
    post1 = menuItem(oper1, "post1", "Zápis zmien");
    cancel1 = menuItem(oper1, "cancel1", "Ignorovanie zmien");
    oper1->addSeparator();
    navrat1 = menuItem(oper1, "navrat1", "&Návrat");
    // Each lambda captures its own action so one slot serves all five items; "&Návrat" has its own
    // handler because it closes the screen rather than pressing a button.
    for (QAction *a : {insert1, edit1, delete1, post1, cancel1})
        connect(a, &QAction::triggered, this, [this, a] { operationClicked(a); });
    connect(navrat1, &QAction::triggered, this, [this] { navrat1Click(); });
}

TFormMainVzor::~TFormMainVzor() = default;

void TFormMainVzor::setNavigator(dbctrl::DBNavigator *navigator) { m_navigator = navigator; }

void TFormMainVzor::operationClicked(QAction *item)
{
    // Until the descendant has called setNavigator these items have no effect.
    if (!m_navigator || !item)
        return;
    using dbctrl::NavigateButton;
    // Dispatch goes by object name, not caption, so the names here must match those given in the
    // constructor.
    const QString name = item->objectName();
    if (name == QLatin1String("insert1"))
        m_navigator->btnClick(NavigateButton::Insert);
    else if (name == QLatin1String("edit1"))
        m_navigator->btnClick(NavigateButton::Edit);
    else if (name == QLatin1String("delete1"))
        m_navigator->btnClick(NavigateButton::Delete);
    else if (name == QLatin1String("post1"))
        m_navigator->btnClick(NavigateButton::Post);
    else if (name == QLatin1String("cancel1"))
        m_navigator->btnClick(NavigateButton::Cancel);
}

void TFormMainVzor::navrat1Click()
{
    // Unlike FormClose, "&Návrat" does not offer to drop a pending edit; it refuses outright while
    // editing.
    if (setupIsEditing()) {
        MyConsts::Sprava_chyba(Msg(65199));
        return;
    }
    // reject is virtual, so this reaches the override below and passes FormClose.
    reject();
}

bool TFormMainVzor::FormClose()
{
    // A second call after a successful close passes without asking again; showEvent clears the
    // flag.
    if (m_closed)
        return true;
    // Only a pending edit prompts; answering no returns false, so closeEvent ignores the event and
    // reject skips QDialog::reject.
    if (setupIsEditing() && !MyConsts::Otazka_ano_nie(Msg(65172)))
        return false;
    try {
        cancelChanges();
    } catch (const std::exception &) {
        // A refused cancel leaves the row as it is; the screen still closes as asked.
    }
    // Data sources are switched off only after the pending edit has been dropped.
    DMA().Vypni_zdroje_dat();
    m_closed = true;
    return true;
}

void TFormMainVzor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_closed = false;
    // Only the first show does this work, however often the screen is shown again.
    if (m_awaitingFirstActivation)
        firstActivation();
}

void TFormMainVzor::firstActivation()
{
    // Cleared before the work so the Help menu is added to the menu bar only once, even if a later
    // step throws.
    m_awaitingFirstActivation = false;
    // Recoloured once the descendant has built its controls.
    Nastav_farby_formulara(this);
    formMenuHelp().Pridaj_menu_pomoc(this, MainMenu1);
    try {
        // Without a data module the caption is left as it is; colours and Help are already in
        // place.
        if (!hasDM())
            return;
        TDM &dm = DM();
        // The firm name comes only from an open, non-empty TINF_; otherwise an empty name is
        // passed.
        const QString firm = dm.TINF_.isActive() && !dm.TINF_.isEmpty()
                                 ? dm.TINF_.fieldByName(QStringLiteral("NAZOV")).asString()
                                 : QString();
        Nastav_titulok_okna(this, StatusBar1, dm.Kratky_text_obdobia(), firm, dm.Text_strediska());
    } catch (const std::exception &) {
        // A caption is never worth an error box.
    }
}

void TFormMainVzor::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TFormMainVzor::reject()
{
    // Esc, the close button and "&Návrat" all pass the same guard.
    if (FormClose())
        QDialog::reject();
}

void setOperationState(TFormMainVzor &form, bool isEditingRecord, QWidget *navrat)
{
    // insert1 and delete1 are never touched here; for example isEditingRecord true turns edit1 and
    // navrat1 off and post1 and cancel1 on.
    form.edit1->setEnabled(!isEditingRecord);
    form.navrat1->setEnabled(!isEditingRecord);
    form.post1->setEnabled(isEditingRecord);
    form.cancel1->setEnabled(isEditingRecord);
    if (navrat)
        navrat->setEnabled(!isEditingRecord);
}

} // namespace tarix::core
