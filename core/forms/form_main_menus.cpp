// The main window's menus: the menu bar built from the menu table, the items of the
// subsystems' commands, and the operation menus of the pages and of the card's tabs with
// the state of their items.
#include "core/forms/form_main.h"

#include "core/card_page_provider.h"
#include "core/dm_main.h"
#include "core/dm_ppv.h"
#include "core/dm_zam.h"
#include "core/forms/employee_card.h"
#include "core/forms/main_menu.h"
#include "core/forms/my_menu.h"
#include "core/forms/page_ids.h"
#include "core/forms/page_rules.h"
#include "platform/dbctrl/db_navigator.h"
#include "platform/dbctrl/field_link.h"

#include <QAction>
#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace tarix::core {

using dbctrl::DBNavigator;
using dbctrl::NavigateButton;
using dbctrl::runReported;

namespace {

// With a null name the object name is left unset. With tag 0 no "tag" property is set, so
// setOperations reads 0 and leaves the item's state alone.
QAction *addMenuItem(QMenu *menu, const QString &caption, const char *name, int tag = 0)
{
    QAction *a = menu->addAction(caption);
    if (name)
        a->setObjectName(QString::fromLatin1(name));
    if (tag)
        a->setProperty("tag", tag);
    return a;
}

} // namespace

// A null menu is ignored, for example an operation menu that buildOperations never built.
// Visibility and enabled state of the menu's action are set together.
void TFormMain::showMenu(QMenu *menu, bool visible)
{
    if (!menu)
        return;
    menu->menuAction()->setVisible(visible);
    menu->menuAction()->setEnabled(visible);
}

// ---- the menu bar ---------------------------------------------------------------------------------

void TFormMain::buildMenu()
{
    // The window's own commands; the employee items need the employee modules, the tax
    // band table the main module.
    struct OwnCommand {
        // The window's handler that runs when the item is triggered.
        std::function<void()> run;
        // When false, buildMenu adds no item for the command at all.
        bool available = true;
        QChar listMode = {}; // the mode a display item chooses
    };
    // The employee commands are offered only with both the employee module and the contracts
    // module.
    const bool employees = hasDMZ() && hasDMP();
    // The map is keyed by the table's item id. A Command item of the window's own runner with an
    // id not found here gets no menu entry.
    const std::map<QString, OwnCommand> ownCommands = {
        {QStringLiteral("koniec"), {[this] { Akcia_system_koniec(); }}},
        {QStringLiteral("zamestnanci"), {[this] { employeesAction(); }, employees}},
        {QStringLiteral("zam_sucasny"), {[this] { Akcia_zam_sucasny(); }, employees, kShowCurrent}},
        {QStringLiteral("zam_vyradeny"), {[this] { Akcia_zam_vyradeny(); }, employees, kShowFormer}},
        {QStringLiteral("zam_vsetci"), {[this] { Akcia_zam_vsetci(); }, employees, kShowAll}},
        {QStringLiteral("zmena_strediska"), {[this] { Akcia_stredisko(true); }}},
        {QStringLiteral("zmena_obdobia"), {[this] { Akcia_obdobie(); }}},
        {QStringLiteral("dzp"), {[this] { dzpAction(); }, hasDM()}},
    };

    // Menus are recorded by object name so that later entries find their parent by name. A
    // repeated name replaces the earlier menu in this lookup.
    QHash<QString, QMenu *> menus;
    // The group is created on the first display item. All three list-mode items then share it, so
    // only one of them is checked at a time.
    QActionGroup *displayGroup = nullptr;
    for (const MainMenuItem &item : mainMenuItems()) {
        const QString parentName = QString::fromLatin1(item.parent);
        // Example: a Command with an empty parent, or a Menu naming a parent not yet recorded,
        // finds no parent and is skipped by the test below.
        QMenu *parent = parentName.isEmpty() ? nullptr : menus.value(parentName);
        // Only menus stand on the menu bar, and an entry only under a menu declared before it.
        if (!parent && (item.kind != MainMenuItem::Kind::Menu || !parentName.isEmpty()))
            continue;
        const QString caption = QString::fromUtf8(item.caption);
        const QString name = QString::fromLatin1(item.objectName);
        switch (item.kind) {
        case MainMenuItem::Kind::Menu: {
            // A menu with a parent becomes a submenu; one without a parent goes onto the menu bar.
            QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            break;
        }
        case MainMenuItem::Kind::Separator:
            parent->addSeparator();
            break;
        case MainMenuItem::Kind::Command: {
            const QString id = QString::fromLatin1(item.id);
            // Subsystem items bypass ownCommands: addCommand builds them whatever their id.
            if (item.runner == MainMenuItem::Runner::Subsystem) {
                addCommand(parent, item);
                break;
            }
            const auto own = ownCommands.find(id);
            if (own == ownCommands.end() || !own->second.available)
                break;
            QAction *a = addMenuItem(parent, caption, item.objectName);
            // Display items become checkable. Their "rezim" property is what showFilter compares
            // against the chosen mode.
            if (!own->second.listMode.isNull()) {
                if (!displayGroup)
                    m_viewModeGroups << (displayGroup = new QActionGroup(this));
                a->setCheckable(true);
                a->setProperty("rezim", QString(own->second.listMode));
                displayGroup->addAction(a);
            }
            // The handler is captured by value and run through runReported.
            connect(a, &QAction::triggered, this, [run = own->second.run] { runReported(run); });
            break;
        }
        }
    }
    // Submenus with items of the table show only with one of them; those the window fills
    // itself (the firms) are left alone.
    for (const MainMenuItem &item : mainMenuItems())
        if (item.kind != MainMenuItem::Kind::Separator && *item.parent)
            if (QMenu *menu = menus.value(QString::fromLatin1(item.parent));
                menu && qobject_cast<QMenu *>(menu->parent()) && !m_commandSubmenus.contains(menu))
                m_commandSubmenus << menu;

    // Each of these fields is null when the table declares no menu of that name.
    m_system = menus.value(QStringLiteral("System"));
    m_openFirmMenu = menus.value(QStringLiteral("Otvorenie_firmy"));
    m_deleteFirmMenu = menus.value(QStringLiteral("Zrusenie_firmy"));
    m_mainMenu = menus.value(QStringLiteral("Hlavne"));
    m_overviewsMenu = menus.value(QStringLiteral("Prehlady"));
    m_settingsMenu = menus.value(QStringLiteral("Nastavenia"));

    // Showing a menu brings its items up to date (the main menus their own state too).
    for (QMenu *menu : std::as_const(menus))
        if (menu == m_system || menu == m_mainMenu || menu == m_overviewsMenu)
            connect(menu, &QMenu::aboutToShow, this, &TFormMain::Akcia_priprav_menu);
        else
            connect(menu, &QMenu::aboutToShow, this, &TFormMain::refreshCommandItems);
}

// A subsystem item starts disabled and carries its id in "commandId". refreshCommandItems later
// enables it from the registry. An item marked hidden is added but made invisible.
QAction *TFormMain::addCommand(QMenu *parent, const MainMenuItem &item)
{
    const QString id = QString::fromLatin1(item.id);
    QAction *a = addMenuItem(parent, QString::fromUtf8(item.caption), item.objectName);
    a->setProperty("commandId", id);
    a->setVisible(!item.hidden);
    a->setEnabled(false);
    m_commandItems << a;
    // The click looks the command up again by id instead of holding the Command. The refresh flag
    // makes the employee filter re-apply after the command has run.
    connect(a, &QAction::triggered, this, [this, id, refresh = item.refreshesEmployeeList] {
        runReported([&] {
            const CommandRegistry &commands = mainMenuCommands();
            const Command *command = commands.find(id);
            // The rule may have changed since the menu was shown.
            if (!command || !commands.isEnabled(id))
                return;
            // The handler is copied out of the registry entry before it is called.
            const CommandHandler run = command->run;
            run(CommandContext{this});
            if (refresh)
                Akcia_zam_obnov_filter();
        });
    });
    return a;
}

// The table's entries of an operation menu (built with its page, not on the menu bar).
void TFormMain::addOperationItems(QMenu *menu)
{
    // The lookup starts with the menu's own object name, so only table entries whose parent is
    // this menu or one of its new submenus are placed. Non-subsystem commands in the operation
    // table get no item.
    QHash<QString, QMenu *> menus{{menu->objectName(), menu}};
    for (const MainMenuItem &item : operationMenuItems()) {
        QMenu *parent = menus.value(QString::fromLatin1(item.parent));
        if (!parent)
            continue;
        if (item.kind == MainMenuItem::Kind::Menu) {
            QMenu *sub = parent->addMenu(QString::fromUtf8(item.caption));
            sub->setObjectName(QString::fromLatin1(item.objectName));
            menus.insert(sub->objectName(), sub);
            // Submenus added here update their command items when opened, like the menu-bar ones.
            connect(sub, &QMenu::aboutToShow, this, &TFormMain::refreshCommandItems);
        } else if (item.kind == MainMenuItem::Kind::Separator) {
            parent->addSeparator();
        } else if (item.runner == MainMenuItem::Runner::Subsystem) {
            addCommand(parent, item);
        }
    }
}

// A subsystem's item may be chosen while its command is registered and the command's rule
// allows (an item whose window is not built yet stays disabled); whether it shows is decided
// by the table and the firm's state. A submenu of the table's items shows while one of them
// does.
void TFormMain::refreshCommandItems()
{
    // Every subsystem item, in every menu, is enabled or disabled from the registry's rule as it
    // stands at this call.
    const CommandRegistry &commands = mainMenuCommands();
    for (QAction *a : std::as_const(m_commandItems))
        a->setEnabled(commands.isEnabled(a->property("commandId").toString()));
    // Inner submenus come after their parents in the table: the innermost are decided first.
    for (auto it = m_commandSubmenus.crbegin(); it != m_commandSubmenus.crend(); ++it) {
        // A submenu shows only if it has a visible non-separator action. Because a submenu's own
        // action lies in its parent's list, a parent whose only entry was a just-hidden submenu is
        // hidden as well.
        const QList<QAction *> actions = (*it)->actions();
        (*it)->menuAction()->setVisible(std::any_of(actions.begin(), actions.end(), [](QAction *a) {
            return !a->isSeparator() && a->isVisible();
        }));
    }
}

// ---- operation menus -------------------------------------------------------------------------------

void TFormMain::buildOperations()
{
    // The menus of the card's tabs, in the program's order; the piece-work menu needs the
    // source of the registered piece-work page.
    if (m_card) {
        // DMZ is reached only inside this branch, since a card exists only with the employee
        // module.
        TDMZ &dmz = DMZ();
        // Without a registered piece-work page the source is null, and that tab's menu is skipped
        // below.
        db::DataSource *zuk = pieceWorkPage() ? pieceWorkPage()->dataSource() : nullptr;
        const std::tuple<const char *, db::DataSource *, QLatin1String> menus[] = {
            {"Operácie-ev.dôchodkov", &dmz.DS_DOCH, kTabPensions},
            {"Operácie-neprítomnosť", &dmz.DS_NEP, kTabAbsences},
            {"Operácie-výkony", zuk, kTabPieceWork},
            {"Operácie-zrážky", &dmz.DS_ZRZ, kTabDeductions},
            {"Operácie-evidencia detí", &dmz.DS_DETI, kTabChildren},
            {"Operácie-ev.list dôch.poist.", &dmz.DS_ELDP, kTabPensionRecord},
            {"Operácie-údaje pre ZP (dávka 601)", &dmz.DS_ZP5, kTabBatch601},
        };
        // A menu is made only for a tab the card has and a source that exists.
        for (const auto &[caption, source, page] : menus) {
            if (!source || !m_card->tabNamed(page))
                continue;
            auto *menu = new TMyMenu(menuBar(), QString::fromUtf8(caption), source, this);
            // NX_ZAMChanged shows the menu whose "stranka" matches the tab being opened.
            menu->setProperty("stranka", QString(page));
            // A chosen item is handled by myMenuAction, which runs its operation on the item's
            // data set.
            connect(menu, &TMyMenu::polozkaZvolena, this, &TFormMain::myMenuAction);
            m_myMenus << menu;
        }
    }

    // Fixed operation menus go onto the menu bar hidden; NPageChanged and NX_ZAMChanged show them
    // with their page.
    auto fixed = [this](const QString &caption, const char *name) {
        QMenu *menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        showMenu(menu, false);
        return menu;
    };
    // The navigators are fetched through the callables at the moment of the click, not when the
    // item is built. pressPageButton then maps the tag to a navigator button.
    auto stlac = [this](QMenu *menu, const QString &caption, int tag, std::function<DBNavigator *()> list,
                        std::function<DBNavigator *()> detail) {
        QAction *a = addMenuItem(menu, caption, nullptr, tag);
        connect(a, &QAction::triggered, this, [this, tag, list, detail] { pressPageButton(list(), detail(), tag); });
        return a;
    };
    // The "navrat" property marks the return item, which setOperations enables from the leave
    // state.
    auto navrat = [this](QMenu *menu, void (TFormMain::*handler)()) {
        QAction *a = addMenuItem(menu, QStringLiteral("&Návrat"), nullptr);
        a->setProperty("navrat", true);
        connect(a, &QAction::triggered, this, [this, handler] { runReported([this, handler] { (this->*handler)(); }); });
    };

    if (m_card) {
        const CardTab *zam = m_card->tabNamed(kTabEmployee);
        const CardTab *ppv = m_card->tabNamed(kTabContracts);
        auto zamList = [zam] { return zam->listNavigator; };
        auto zamDetail = [zam] { return zam->detailNavigator; };

        m_employeeOperations = fixed(QStringLiteral("&Operácie-zamestnanci"), "Operacie_zam1");
        // Tags 1 to 5 are the values setOperations checks with itemAllowed and pressPageButton
        // maps through operationButton.
        stlac(m_employeeOperations, QStringLiteral("Nový zamestnanec"), 1, zamList, zamDetail);
        stlac(m_employeeOperations, QStringLiteral("Oprava údajov zamestnanca"), 2, zamList, zamDetail);
        stlac(m_employeeOperations, QStringLiteral("Vymazanie zamestnanca"), 3, zamList, zamDetail);
        stlac(m_employeeOperations, QStringLiteral("Zápis zmien"), 4, zamList, zamDetail);
        stlac(m_employeeOperations, QStringLiteral("Ignorovanie zmien"), 5, zamList, zamDetail);
        m_employeeOperations->addSeparator();
        // Jump items for the card's tabs. A tab the card lacks gets no item.
        const std::pair<const char *, QLatin1String> tabs[] = {
            {"(1) &Osobné údaje o zamestnancovi", kTabEmployee},
            {"(2) &Zrážky zo mzdy", kTabDeductions},
            {"(3) Evidencia &detí", kTabChildren},
            {"(4) Evidencia &neprítomnosti", kTabAbsences},
            {"(5) Evidencia pracovných výkonov", kTabPieceWork},
        };
        for (const auto &[caption, page] : tabs) {
            const QString name = page;
            if (!m_card->tabNamed(name))
                continue;
            connect(addMenuItem(m_employeeOperations, QString::fromUtf8(caption), nullptr), &QAction::triggered, this,
                    [this, name] {
                        // changePage goes through the tab widget's mayChange hook, which
                        // canChangeTab refuses while edits are pending. Only a successful jump to
                        // the employee tab also turns NY_ZAM to its first page.
                        if (m_card && m_card->NX_ZAM()->changePage(name) && name == kTabEmployee)
                            m_card->NY_ZAM()->setCurrentIndex(0);
                    });
        }
        // The table's subsystem entries follow the tab jumps, after the separator.
        addOperationItems(m_employeeOperations);
        m_employeeOperations->addSeparator();
        connect(addMenuItem(m_employeeOperations, QStringLiteral("Zoradenie podľa abecedy"), "mnu_zoradit1"), &QAction::triggered,
                this, &TFormMain::Akcia_zam_zoradit1);
        connect(addMenuItem(m_employeeOperations, QStringLiteral("Zoradenie podľa osobného čísla"), "mnu_zoradit2"),
                &QAction::triggered, this, &TFormMain::Akcia_zam_zoradit2);
        m_employeeOperations->addSeparator();
        // The operation menu's filter items form their own group. It is appended to
        // m_viewModeGroups so showFilter checks them along with the menu-bar ones.
        auto *group = new QActionGroup(this);
        const std::tuple<const char *, QChar, void (TFormMain::*)()> filters[] = {
            {"Zobrazovať len platných zamestnancov", kShowCurrent, &TFormMain::Akcia_zam_sucasny},
            {"Zobrazovať len ukončených zamestnancov", kShowFormer, &TFormMain::Akcia_zam_vyradeny},
            {"Zobrazovať všetkých zamestnancov", kShowAll, &TFormMain::Akcia_zam_vsetci},
        };
        for (const auto &[caption, mode, handler] : filters) {
            QAction *a = addMenuItem(m_employeeOperations, QString::fromUtf8(caption), nullptr);
            a->setCheckable(true);
            a->setProperty("rezim", QString(mode));
            group->addAction(a);
            connect(a, &QAction::triggered, this, [this, h = handler] { runReported([this, h] { (this->*h)(); }); });
        }
        m_viewModeGroups << group;
        m_employeeOperations->addSeparator();
        navrat(m_employeeOperations, &TFormMain::returnFromEmployee);
        // Item states are worked out when the menu opens: the navigator items from TZAM_'s edit
        // state, then the subsystem items.
        connect(m_employeeOperations, &QMenu::aboutToShow, this, [this] {
            setOperations(m_employeeOperations, &DMZ().TZAM_);
            refreshCommandItems();
        });

        m_ppvOperations = fixed(QStringLiteral("&Operácie-prac.vzťahy"), "Operacie_ppv1");
        // The submenu's action carries tag 1, so setOperations enables or disables the whole
        // submenu as the "new" operation.
        QMenu *nove = m_ppvOperations->addMenu(QStringLiteral("Nový pracovnoprávny vzťah"));
        nove->setObjectName(QStringLiteral("mnu_ppv_novy"));
        nove->menuAction()->setProperty("tag", 1);
        // The second value is the tag passed to newDocumentAction, which newDocumentType turns
        // into the TYP value. The menu order differs from the tag numbers; for example the
        // amendment is second in the menu but has tag 4.
        const std::tuple<const char *, int, const char *> kinds[] = {
            {"Pracovná zmluva", 0, "mnu_ppv_zml"},
            {"Dodatok k pracovnej zmluve", 4, "mnu_ppv_zmld"},
            {"Dohoda o vykonaní práce", 1, "mnu_ppv_dvp"},
            {"Dohoda o pracovnej činnosti", 2, "mnu_ppv_dpc"},
            {"Dohoda o brigádnickej činnosti študentov", 3, "mnu_ppv_dbps"},
        };
        for (const auto &[caption, tag, name] : kinds)
            connect(addMenuItem(nove, QString::fromUtf8(caption), name), &QAction::triggered, this,
                    [this, t = tag] { runReported([this, t] { newDocumentAction(t); }); });
        auto ppvList = [ppv] { return ppv->listNavigator; };
        auto ppvDetail = [ppv] { return ppv->detailNavigator; };
        stlac(m_ppvOperations, QStringLiteral("Oprava údajov o prac. vzťahu"), 2, ppvList, ppvDetail);
        stlac(m_ppvOperations, QStringLiteral("Vymazanie prac.vzťahu"), 3, ppvList, ppvDetail);
        stlac(m_ppvOperations, QStringLiteral("Zápis zmien"), 4, ppvList, ppvDetail);
        stlac(m_ppvOperations, QStringLiteral("Ignorovanie zmien"), 5, ppvList, ppvDetail);
        m_ppvOperations->addSeparator();
        addOperationItems(m_ppvOperations);
        navrat(m_ppvOperations, &TFormMain::returnFromPpv);
        connect(m_ppvOperations, &QMenu::aboutToShow, this, [this] {
            setOperations(m_ppvOperations, &DMP().TPPV_);
            refreshCommandItems();
        });

        // This menu has no tagged items and no aboutToShow handler, so its items are never
        // disabled here.
        m_zamfOperations = fixed(QStringLiteral("&Operácie-výber zamestnanca"), "Operacie_zamf1");
        connect(addMenuItem(m_zamfOperations, QStringLiteral("Zoradenie podľa abecedy"), nullptr), &QAction::triggered, this,
                &TFormMain::Akcia_zam_zoradit1);
        connect(addMenuItem(m_zamfOperations, QStringLiteral("Zoradenie podľa osobného čísla"), nullptr),
                &QAction::triggered, this, &TFormMain::Akcia_zam_zoradit2);
        connect(addMenuItem(m_zamfOperations, QStringLiteral("Výber zamestnanca"), "mnu_zamf_vyber"), &QAction::triggered,
                this, [this] { runReported([this] { Akcia_zamf_vyber(); }); });
        m_zamfOperations->addSeparator();
        navrat(m_zamfOperations, &TFormMain::returnFromEmployee);
    }

    // A subsystem page's menu stands on the menu bar while its page is shown; its return
    // item leaves the page as the employee card's does.
    for (auto it = m_pageOperations.cbegin(); it != m_pageOperations.cend(); ++it) {
        QMenu *menu = it.value();
        menuBar()->addMenu(menu);
        showMenu(menu, false);
        for (QAction *a : menu->actions())
            if (a->property("navrat").toBool())
                connect(a, &QAction::triggered, this, [this] { runReported([this] { returnFromEmployee(); }); });
    }

    // m_DBN_dzp exists only when buildPages built the tax band page, which needs the main module.
    if (m_DBN_dzp) {
        m_dzpOperations = fixed(QStringLiteral("&Operácie-daň z príjmu"), "Operacie_dzp1");
        // The tax band page has one navigator, so it serves as both list and detail.
        auto nav = [this] { return m_DBN_dzp; };
        stlac(m_dzpOperations, QStringLiteral("Nová položka"), 1, nav, nav);
        stlac(m_dzpOperations, QStringLiteral("Oprava položky"), 2, nav, nav);
        stlac(m_dzpOperations, QStringLiteral("Vymazanie položky"), 3, nav, nav);
        stlac(m_dzpOperations, QStringLiteral("Zápis zmien"), 4, nav, nav);
        stlac(m_dzpOperations, QStringLiteral("Ignorovanie zmien"), 5, nav, nav);
        m_dzpOperations->addSeparator();
        navrat(m_dzpOperations, &TFormMain::returnFromDzp);
        // This menu has no subsystem items, so only the navigator items and the return item are
        // refreshed.
        connect(m_dzpOperations, &QMenu::aboutToShow, this, [this] { setOperations(m_dzpOperations, &DM().TDZP_); });
    }
}

// A null table counts as not editing. Example: while TZAM_ is being edited, the item with tag 4
// gets itemAllowed(4, true). Items with no tag and no "navrat" mark keep their state.
void TFormMain::setOperations(QMenu *menu, const db::DataSet *table)
{
    if (!menu)
        return;
    const bool editing = table && table->isEditing();
    for (QAction *a : menu->actions()) {
        const int tag = a->property("tag").toInt();
        if (tag >= 1 && tag <= 5)
            a->setEnabled(itemAllowed(tag, editing));
        else if (a->property("navrat").toBool())
            a->setEnabled(operationState(editing).leave);
    }
    // The tax band page's return button follows the same leave rule as the return item.
    if (menu == m_dzpOperations && m_Butt_dzp_navrat1)
        m_Butt_dzp_navrat1->setEnabled(operationState(editing).leave);
}

// Only fixed menus whose action is visible are recomputed, plus the tab menus currently shown.
void TFormMain::refreshOperations()
{
    if (m_employeeOperations && m_employeeOperations->menuAction()->isVisible())
        setOperations(m_employeeOperations, &DMZ().TZAM_);
    if (m_ppvOperations && m_ppvOperations->menuAction()->isVisible())
        setOperations(m_ppvOperations, &DMP().TPPV_);
    if (m_dzpOperations && m_dzpOperations->menuAction()->isVisible())
        setOperations(m_dzpOperations, &DM().TDZP_);
    for (TMyMenu *menu : m_myMenus)
        if (menu->isShown())
            menu->setMenuItems();
}

// operationButton decides from the tag both the button and whether it acts on the list or the
// detail navigator. A null navigator skips the click, but the menus are still refreshed afterwards
// so their states follow any new edit state.
void TFormMain::pressPageButton(DBNavigator *list, DBNavigator *detail, int tag)
{
    const OperationButton t = operationButton(tag);
    if (DBNavigator *nav = t.onList ? list : detail)
        nav->btnClick(t.button);
    refreshOperations();
}

void TFormMain::myMenuAction(TMyMenuItem *item)
{
    // Nothing happens for an item without a source or a data set.
    if (!item || !item->dataSource() || !item->dataSource()->dataSet())
        return;
    runReported([item] { runOperation(*item->dataSource()->dataSet(), item->tag()); });
    // The item's menu recomputes its items after the operation.
    item->menu()->setMenuItems();
}

void TFormMain::newDocumentAction(int tag)
{
    // A new contract row is inserted with TYP taken from the tag. TYP is then read back to turn
    // PC_PPV to that document's page.
    db::Table &t = DMP().TPPV_;
    t.insert();
    t.setValue(QStringLiteral("TYP"), newDocumentType(tag));
    if (m_card)
        m_card->PC_PPV()->setCurrentIndex(
            m_card->PC_PPV()->pageIndex(TDMP::documentPage(t.value(QStringLiteral("TYP")))));
    refreshOperations();
}

} // namespace tarix::core
