/*
 * Builds the registration-list window: an operations menu and two tool buttons above a read-only,
 * multi-select grid bound to the DMZ absence table. The constructor saves the table's master link,
 * filter and data-source state, then narrows the table to registration-list rows. refreshTable
 * puts that state back, called from the destructor or from a constructor that failed. "Vytvor XML"
 * turns the ticked bookmarks into one document through loadEmployer, loadRows and
 * Zapis_xml_reg_listov, then writes it with controlFile as the check-file writer. One window per
 * run is kept in g_window.
 */
#include "filings/forms/form_nep1.h"

#include "components/grid/ex_db_grid.h"
#include "core/commands.h"
#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/forms/form_menu_pomoc.h"
#include "core/forms/main_menu.h"
#include "core/forms/window_caption.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/file_choice.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "filings/registration_lists.h"
#include "filings/rex_sp_xml.h"
#include "platform/ui/qt/named_widgets.h"
#include "platform/ui/qt/window_fit.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/errors.h"
#include "platform/ui/user_interface.h"
#include "reports/forms/form_tla1.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarix::filings {

namespace {

// QPointer turns null once the window deletes itself on close, so showRegistrationSheets builds a
// new window rather than reusing a dangling pointer.
QPointer<TFormNEP1> g_window;

// Captureless wrapper passed as the check-file writer to writeRegistrationSheetsFile; it forwards
// both strings unchanged to RexSpXml::Zapis_kontrolny_subor.
void controlFile(const QString &xml, const QString &check) { RexSpXml::Zapis_kontrolny_subor(xml, check); }

// Name under which registerRegistrationSheetsCommand adds the window to the main menu.
constexpr char kCommand[] = "sp_reglisty";

} // namespace

// What the window changes on the absence table, given back when it closes.
struct TFormNEP1::SavedTableState {
    // Restored last in refreshTable, after the master fields, so the link comes back complete.
    db::DataSource *master = nullptr;
    QString masterFields;
    QString filter;
    bool filtered = false;
    bool dataSourceEnabled = true;
};

// The saved state is allocated before anything else, so refreshTable can always read it, whether
// from the destructor or from the constructor's catch.
TFormNEP1::TFormNEP1(QWidget *parent) : QMainWindow(parent), m_savedState(std::make_unique<SavedTableState>())
{
    setObjectName(QStringLiteral("FormNEP1"));
    // Closing through "&Návrat" deletes the window, and its destructor is what gives the absence
    // table back its state.
    setAttribute(Qt::WA_DeleteOnClose);
    ui::keepAboveOwner(this);

    // ---- menu ------------------------------------------------------------------------------
    operationsMenu = menuBar()->addMenu(QStringLiteral("&Operácie"));
    operationsMenu->setObjectName(QStringLiteral("Operacie"));
    auto add = [this](const QString &text, const char *name) { return ui::namedAction(operationsMenu, name, text); };
    newRecordAction = add(QStringLiteral("Nový záznam"), "Novy_zaznam");
    editRecordAction = add(QStringLiteral("Oprava záznamu"), "Oprava_zaznamu");
    deleteRowAction = add(QStringLiteral("Vymazanie riadku"), "Vymazanie_riadku");
    operationsMenu->addSeparator();
    postChanges = add(QStringLiteral("Zápis zmien"), "Zapis_zmien");
    ignoreChanges = add(QStringLiteral("Ignorovanie zmien"), "Ignorovanie_zmien");
    operationsMenu->addSeparator();
    createXmlAction = add(QStringLiteral("Vytvor XML"), "Vytvor_xml");
    operationsMenu->addSeparator();
    returnAction = add(QStringLiteral("&Návrat"), "Navrat");
    // The enabled states are recomputed each time the menu opens rather than kept up to date.
    connect(operationsMenu, &QMenu::aboutToShow, this, &TFormNEP1::setMenuState);
    connect(returnAction, &QAction::triggered, this, &QWidget::close);
    // The item does what its button does, rather than nothing.
    connect(createXmlAction, &QAction::triggered, this, [this] { btn_xmlClick(); });
    QMenu *pomoc = menuBar()->addMenu(QStringLiteral("&Pomoc"));
    pomoc->addAction(QStringLiteral("&Kalkulačka"), this, [this] { core::formMenuHelp().calculatorClicked(this); });
    pomoc->addAction(QStringLiteral("&O programe"), this, [this] { core::formMenuHelp().aboutClicked(this); });

    // ---- body ------------------------------------------------------------------------------
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *heading = new QLabel(QStringLiteral("  Sociálna poisťovňa - registračný list hromadný (XML)"), central);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading);
    auto *buttons = new QHBoxLayout;
    createXmlButton = new QToolButton(central);
    createXmlButton->setObjectName(QStringLiteral("btn_xml"));
    createXmlButton->setText(QStringLiteral("Vytvor XML"));
    viewXmlButton = new QToolButton(central);
    viewXmlButton->setObjectName(QStringLiteral("btn_xml_view"));
    viewXmlButton->setText(QStringLiteral("Prezerať XML"));
    buttons->addWidget(createXmlButton);
    buttons->addWidget(viewXmlButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto *hint = new QLabel(QStringLiteral("  Označte príslušné riadky, ktoré chcete exportovať do XML"), central);
    layout->addWidget(hint);
    connect(createXmlButton, &QToolButton::clicked, this, [this] { btn_xmlClick(); });
    connect(viewXmlButton, &QToolButton::clicked, this, &TFormNEP1::btn_xml_viewClick);

    DBG1 = new grid::TExDBGrid(central);
    DBG1->setObjectName(QStringLiteral("DBG1"));
    DBG1->setReadOnly(true);
    using namespace grid;
    // GridMultiSelect with eoCheckBoxSelect makes the ticked rows what selectedRows returns in
    // btn_xmlClick; read-only plus eoDisableDelete and eoDisableInsert keep the grid from changing
    // absence rows.
    DBG1->setOptions(GridTitles | GridIndicator | GridColumnResize | GridColumnLines | GridTabs | GridAlwaysShowSelection
                     | GridConfirmDelete | GridCancelOnExit | GridMultiSelect);
    DBG1->setExOptions(eoCheckBoxSelect | eoDisableDelete | eoDisableInsert | eoENTERlikeTAB | eoKeepSelection
                       | eoLayout | eoStandardPopup | eoDrawBands | eoBLOBEditor);
    DBG1->setFlat(true);
    DBG1->setGridStyleKind(gsSoftWheat);
    TExDBGridStyle style = DBG1->GridStyle();
    style.filterColor = Qt::green;
    DBG1->setGridStyle(style);
    TExDBGTitleHeight title = DBG1->TitleHeight();
    title.pixelCount = 24;
    DBG1->setTitleHeight(title);
    DBG1->setFooterColor(DBG1->palette().color(QPalette::ToolTipBase));
    DBG1->setWidthOfIndicator(30);
    DBG1->setDefaultRowHeight(19);
    DBG1->setScrollBars(TScrollStyle::Horizontal);
    layout->addWidget(DBG1, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    returnButton = new QPushButton(QStringLiteral("&Návrat"), central);
    returnButton->setObjectName(QStringLiteral("btn_navrat"));
    connect(returnButton, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(returnButton);
    layout->addLayout(bottom);
    setCentralWidget(central);
    statusBar();
    resize(1000, 520);

    // ---- the absence table: registration-list rows of every employee -------------------------
    m_dmz = &core::DMZ();
    // The table's state is captured before showRegistrationRows changes it; reversing this order
    // would save the narrowed state and restore nothing.
    db::Table &nep = m_dmz->TNEP_;
    m_savedState->master = nep.masterSource();
    m_savedState->masterFields = nep.masterFields();
    m_savedState->filter = nep.filter();
    m_savedState->filtered = nep.isFiltered();
    m_savedState->dataSourceEnabled = m_dmz->DS_NEP.isEnabled();
    // When a constructor throws, C++ does not run the destructor, so the restore must happen here
    // before rethrowing.
    try {
        showRegistrationRows();
    } catch (...) {
        // A window that cannot show its rows leaves the table as it found it.
        refreshTable();
        throw;
    }
}

void TFormNEP1::showRegistrationRows()
{
    db::Table &nep = m_dmz->TNEP_;
    // The master link is dropped first so the filter covers the rows of all employees, not just
    // the current one.
    nep.setMasterSource(nullptr);
    nep.setMasterFields(QString());
    nep.setFilter(QStringLiteral("TypRL>='AA' and TypRL<='ZZ'"));
    nep.setFiltered(true);
    if (!nep.isActive())
        nep.open();
    nep.last();
    // The data source's earlier enabled state was saved and is restored on close.
    m_dmz->DS_NEP.setEnabled(true);
    DBG1->setColumns({{QStringLiteral("L_ZAM"), QStringLiteral("Zamestnanec"), 200},
                      {QStringLiteral("L_TYPRL"), QStringLiteral("Registračný list"), 120},
                      {QStringLiteral("L_TYPRL2"), QStringLiteral("Typ udalosti"), 105},
                      {QStringLiteral("Datum_od"), QStringLiteral("Začiatok"), -1},
                      {QStringLiteral("Datum_do"), QStringLiteral("Koniec"), -1},
                      {QStringLiteral("L_PRERUS1"), QStringLiteral("Dôvod prerušenia poistenia"), 390},
                      {QStringLiteral("Dovod"), QString(), 280}});
    // The columns are set before the grid is bound so it shows them from its first paint.
    DBG1->setDataSource(&m_dmz->DS_NEP);
    Nastav_titulok();
    DBG1->RefreshData();
}

TFormNEP1::~TFormNEP1()
{
    // Detaching the grid first keeps it from following the table while refreshTable puts the
    // filter and master link back.
    if (DBG1)
        DBG1->setDataSource(nullptr);
    refreshTable();
}

void TFormNEP1::refreshTable()
{
    // The data modules may be gone (the program ends) or made anew (another firm): only the
    // module this window changed is given back its state.
    if (!m_dmz || !core::hasDMZ() || &core::DMZ() != m_dmz)
        return;
    // A pending edit is cancelled before the filter and master link change under it.
    try {
        db::Table &nep = m_dmz->TNEP_;
        if (nep.isEditing())
            nep.cancel();
        nep.setFilter(m_savedState->filter);
        nep.setFiltered(m_savedState->filtered);
        nep.setMasterFields(m_savedState->masterFields);
        nep.setMasterSource(m_savedState->master);
        m_dmz->DS_NEP.setEnabled(m_savedState->dataSourceEnabled);
    } catch (const std::exception &e) {
        // Errors are shown, not thrown, because this runs from the destructor, where an escaping
        // exception would end the program.
        MyConsts::Sprava_chyba(QString::fromUtf8(e.what()));
    }
    // Clearing m_dmz makes a second call a no-op, and setMenuState then sees nothing being edited.
    m_dmz = nullptr;
}

// The firm name is taken from TINF_'s NAZOV only when that table is open and not empty; otherwise
// the caption has an empty firm name.
void TFormNEP1::Nastav_titulok()
{
    try {
        core::TDM &dm = core::DM();
        const QString firm = dm.TINF_.isActive() && !dm.TINF_.isEmpty()
                                 ? dm.TINF_.fieldByName(QStringLiteral("NAZOV")).asString()
                                 : QString();
        core::Nastav_titulok_okna(this, statusBar(), dm.Kratky_text_obdobia(), firm, dm.Text_strediska());
    } catch (const std::exception &) {
        // A caption is never worth an error box.
    }
}

void TFormNEP1::setMenuState()
{
    // Editing is judged by the employee table TZAM_, not by the absence table. While it edits,
    // only post and ignore are enabled, and both ways out are disabled.
    const bool editing = m_dmz && m_dmz->TZAM_.isEditing();
    newRecordAction->setEnabled(!editing);
    editRecordAction->setEnabled(!editing);
    deleteRowAction->setEnabled(!editing);
    postChanges->setEnabled(editing);
    ignoreChanges->setEnabled(editing);
    returnAction->setEnabled(!editing);
    returnButton->setEnabled(!editing);
    createXmlAction->setEnabled(!editing);
}

QString TFormNEP1::btn_xmlClick()
{
    // Each ticked row comes back as a bookmark; loadRows later reads the rows by these bookmarks.
    const QList<db::Bookmark> marked = DBG1->selectedRows();
    if (marked.isEmpty()) {
        MyConsts::Sprava_informacia(Msg(65096));
        return {};
    }
    // The question shows the count, e.g. 3 ticked rows give Msg(65097, 3); answering no writes
    // nothing.
    if (!MyConsts::Otazka_ano_nie(Msg(65097, int(marked.size()))))
        return {};
    {
        reports::TFormTLA1 kontakt(this);
        kontakt.exec();
    }
    ui::current().setBusyCursor(true);
    db::Table &nep = m_dmz->TNEP_;
    // Controls stay disabled while loadRows moves the table's cursor, so the grid does not repaint
    // at every row.
    nep.disableControls();
    QString path;
    try {
        core::TDM &dm = core::DM();
        const RlEmployer zamestnavatel = loadEmployer();
        const QList<RlRow> riadky = loadRows(marked);
        const QString document = Zapis_xml_reg_listov(zamestnavatel, riadky);
        const QString ico = MyConsts::nameComponent(QStringLiteral("IČO"), zamestnavatel.ico);
        const QString folder = MyConsts::outputFolderFor(MyConsts::OutputPlace::ProgramOutputs);
        path = writeRegistrationSheetsFile(folder, ico, dm.Aktualny_rok(), document, controlFile);
    } catch (const EAbort &) {
        path.clear();
    } catch (const std::exception &e) {
        path.clear();
        nep.enableControls();
        ui::current().setBusyCursor(false);
        MyConsts::Sprava_chyba(Msg(65180) + QString::fromUtf8(e.what()));
        return {};
    }
    nep.enableControls();
    ui::current().setBusyCursor(false);
    // The written-file report appears only when a path came back.
    if (!path.isEmpty())
        MyConsts::reportFilesWritten(Msg(65151, QDir::toNativeSeparators(path)), {path});
    return path;
}

void TFormNEP1::btn_xml_viewClick()
{
    try {
        core::TDM &dm = core::DM();
        const QString ico = loadEmployer().ico;
        // Example: IČO 123 and year 2024 give the base SPRLZEC_123_2024, which the filter below
        // matches against *.XML names in the program's output folder.
        const QString base = QStringLiteral("SPRLZEC_") + ico + u'_' + QString::number(dm.Aktualny_rok());
        const QString folder = MyConsts::outputFolderFor(MyConsts::OutputPlace::ProgramOutputs);
        MyConsts::Vyber_a_otvor_subor(folder, base + QStringLiteral(" files(*.XML)|") + base
                                                  + QStringLiteral("*.XML|*.XML|*.XML"));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(QString::fromUtf8(e.what()));
    }
    // The window is brought back to the front after the file choice.
    raise();
    activateWindow();
}

TFormNEP1 *showRegistrationSheets(QWidget *owner)
{
    // A new window is built only when none is alive; otherwise the open one is raised.
    if (!g_window)
        g_window = new TFormNEP1(owner);
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return g_window;
}

void registerRegistrationSheetsCommand()
{
    // The command comes with a rule that holds only while the DMZ module exists and its employee
    // table is open.
    core::addShownCommand(core::mainMenuCommands(), QString::fromLatin1(kCommand), showRegistrationSheets,
                          [] { return core::hasDMZ() && core::DMZ().TZAM_.isActive(); });
}

} // namespace tarix::filings
