/*
 * Shows the bulk payment orders of module DMHP: the headers in THP1_ and the items in THP2_. Each
 * list has one navigator on its grid source for moving, inserting and deleting, and a second on
 * its edit source for edit, post and cancel; the field panel for that source shows only while its
 * table is in edit. hpWindowState turns the two edit flags into enabled states, and
 * Akcia_priprav_hp applies them after every navigator press, menu operation and generation, and
 * whenever the menu opens. Generating, printing and writing the I-KEY and VUB files act on the
 * current header through currentHeaderId and check validModule first. One window is kept at a
 * time, and closing deletes it.
 */
#include "filings/forms/form_hp1.h"

#include "core/commands.h"
#include "core/dm_main.h"
#include "core/forms/form_menu_pomoc.h"
#include "core/forms/main_menu.h"
#include "core/forms/window_caption.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "filings/bank_files.h"
#include "filings/dm_hp.h"
#include "filings/forms/form_par_hp.h"
#include "filings/payment_orders.h"
#include "filings/rex_hp.h"
#include "platform/ui/qt/named_widgets.h"
#include "platform/ui/qt/window_fit.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/dbctrl/db_edit.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/db_navigator.h"
#include "platform/errors.h"
#include "reports/dispatcher.h"
#include "reports/report_param.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tarix::filings {

using namespace Qt::StringLiterals;
using dbctrl::NavigateButton;

namespace {

// Becomes null once the window is deleted on close, so showBulkOrders then builds a new one.
QPointer<TFormHP1> g_window;

constexpr char kCommand[] = "mnu_hp1";

// Shown beside the due date field and as its tooltip.
const QString kDueDateHint = u"vyplňte pred \"I-KEY\" a \"VUB\""_s;

QLabel *orderHeading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

dbctrl::DBNavigator *navigator(const char *name, db::DataSource *source, QList<NavigateButton> buttons,
                               QWidget *parent)
{
    auto *n = new dbctrl::DBNavigator(parent);
    n->setObjectName(QString::fromLatin1(name));
    n->setVisibleButtons(buttons);
    n->setDataSource(source);
    return n;
}

// An edit panel: the fields of a data source, one row each.
QWidget *panel(const char *name, db::DataSource *source,
               std::initializer_list<std::pair<const char16_t *, const char16_t *>> fields, QWidget *parent)
{
    auto *p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    auto *form = new QFormLayout(p);
    for (const auto &[field, caption] : fields) {
        const QString f = QString::fromUtf16(field);
        // The due date gets a date edit with the hint in the same row; every other field gets a
        // plain edit on a row of its own.
        const bool dueDate = f == u"DATUM_SPLATNOSTI";
        dbctrl::DBEdit *e = dueDate ? new dbctrl::DBDateEdit(p) : new dbctrl::DBEdit(p);
        e->setObjectName(u"DBE_"_s + f);
        e->setDataSource(source);
        e->setDataField(f);
        if (!dueDate) {
            form->addRow(QString::fromUtf16(caption), e);
            continue;
        }
        // The order may be kept without it, but the bank files are named and dated by it.
        auto *row = new QHBoxLayout;
        row->addWidget(e);
        auto *hint = new QLabel(kDueDateHint, p);
        hint->setObjectName(u"L_"_s + f);
        row->addWidget(hint, 1);
        e->setToolTip(kDueDateHint);
        form->addRow(QString::fromUtf16(caption), row);
    }
    // Stays hidden until Akcia_priprav_hp shows it while its table is in edit.
    p->hide();
    return p;
}

} // namespace

// Any edit freezes everything except its own post and cancel. Example: with the header in edit and
// the item not, volne is false, so only postHeader is true. With neither in edit, changeRows,
// leave, listNavigators and operations are true and both posts are false.
OrderWindowState hpWindowState(bool edituje_hlavicku, bool edituje_polozku)
{
    const bool volne = !edituje_hlavicku && !edituje_polozku;
    return {.changeRows = volne,
            .postHeader = edituje_hlavicku,
            .postItem = edituje_polozku,
            .leave = volne,
            .listNavigators = volne,
            .operations = volne};
}

TFormHP1::TFormHP1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(u"FormHP1"_s);
    // Closing deletes the window, which runs the destructor and sets g_window to null.
    setAttribute(Qt::WA_DeleteOnClose);
    ui::keepAboveOwner(this);
    // The module is kept here; validModule later compares it with the module current at that time,
    // so a window whose module was replaced touches no tables.
    m_dm = &DMHP();

    // ---- menu ------------------------------------------------------------------------------
    operationsMenu = menuBar()->addMenu(u"&Operácie"_s);
    operationsMenu->setObjectName(u"Operacie"_s);
    auto add = [this](const char *name, const QString &text) { return ui::namedAction(operationsMenu, name, text); };
    mnu_insert1 = add("mnu_insert1", u"Nový hromadný príkaz"_s);
    mnu_edit1 = add("mnu_edit1", u"Oprava hromadného príkazu"_s);
    mnu_delete1 = add("mnu_delete1", u"Vymazanie hromadného príkazu"_s);
    mnu_post1 = add("mnu_post1", u"Zápis zmien"_s);
    mnu_cancel1 = add("mnu_cancel1", u"Ignorovanie zmien"_s);
    operationsMenu->addSeparator();
    Mnu_insert2 = add("Mnu_insert2", u"Nový riadok"_s);
    Mnu_edit2 = add("Mnu_edit2", u"Oprava riadku"_s);
    Mnu_delete2 = add("Mnu_delete2", u"Vymazanie riadku"_s);
    Mnu_post2 = add("Mnu_post2", u"Zápis zmien"_s);
    Mnu_cancel2 = add("Mnu_cancel2", u"Ignorovanie zmien"_s);
    operationsMenu->addSeparator();
    Mnu_tlac = add("Mnu_tlac", u"Tlač hromadného príkazu"_s);
    Mnu_tlac2 = add("Mnu_tlac2", u"Tlač hromadného príkazu - VÚB"_s);
    Mnu_generuj = add("Mnu_generuj", u"Generovanie hromadného príkazu"_s);
    operationsMenu->addSeparator();
    Mnu_navrat = add("Mnu_navrat", u"&Návrat"_s);
    // The ten row actions share orderOperation, which presses the matching navigator button.
    for (QAction *a : {mnu_insert1, mnu_edit1, mnu_delete1, mnu_post1, mnu_cancel1, Mnu_insert2, Mnu_edit2,
                       Mnu_delete2, Mnu_post2, Mnu_cancel2})
        connect(a, &QAction::triggered, this, [this, a] { orderOperation(a); });
    connect(Mnu_tlac, &QAction::triggered, this, &TFormHP1::Btn_tlacClick);
    connect(Mnu_tlac2, &QAction::triggered, this, &TFormHP1::Mnu_tlac2Click);
    connect(Mnu_generuj, &QAction::triggered, this, &TFormHP1::Btn_nacitajClick);
    connect(Mnu_navrat, &QAction::triggered, this, &QWidget::close);
    // Recomputes the states whenever the menu opens.
    connect(operationsMenu, &QMenu::aboutToShow, this, &TFormHP1::Akcia_priprav_hp);
    QMenu *pomoc = menuBar()->addMenu(u"&Pomoc"_s);
    pomoc->addAction(u"&Kalkulačka"_s, this, [this] { core::formMenuHelp().calculatorClicked(this); });
    pomoc->addAction(u"&O programe"_s, this, [this] { core::formMenuHelp().aboutClicked(this); });

    // ---- body ------------------------------------------------------------------------------
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    // pohyb goes on the grid sources and writeBankFile on the edit sources, so moving, inserting
    // and deleting act on the list, and editing acts on the panel.
    const QList<NavigateButton> pohyb{NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                                      NavigateButton::Last,  NavigateButton::Insert, NavigateButton::Delete};
    const QList<NavigateButton> writeBankFile{NavigateButton::Edit, NavigateButton::Post, NavigateButton::Cancel};

    auto *riadok1 = new QHBoxLayout;
    riadok1->addWidget(orderHeading(u"  Zoznam hromadných príkazov"_s, central), 1);
    // DBN1 sits on the grid's source DS_HP1G and DBN2 on the panel's DS_HP1; the items below pair
    // DBN1D and DBN2D the same way.
    DBN1 = navigator("DBN1", &m_dm->DS_HP1G, pohyb, central);
    DBN2 = navigator("DBN2", &m_dm->DS_HP1, writeBankFile, central);
    riadok1->addWidget(DBN1);
    riadok1->addWidget(DBN2);
    layout->addLayout(riadok1);
    DBG1 = new dbctrl::DBGrid(central);
    DBG1->setObjectName(u"DBG1"_s);
    DBG1->setReadOnly(true);
    DBG1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG1->setColumns({{u"DATUM_SPLATNOSTI"_s, QString(), 110},
                      {u"CISLO_U"_s, u"na ťarchu účtu číslo:"_s, 180},
                      {u"BANKA_U"_s, u"kód banky"_s, 80},
                      {u"POR_CISLO"_s, u"por.č."_s, 60}});
    layout->addWidget(DBG1, 1);
    P1 = panel("P1", &m_dm->DS_HP1,
               {{u"CISLO_U", u"Na ťarchu účtu číslo"},
                {u"BANKA_U", u"Kód banky"},
                {u"DATUM_SPLATNOSTI", u"Dátum splatnosti"},
                {u"POR_CISLO", u"Poradové číslo"}},
               central);
    layout->addWidget(P1);

    auto *riadok2 = new QHBoxLayout;
    riadok2->addWidget(orderHeading(u"  Zoznam položiek v hromadnom príkaze"_s, central), 1);
    DBN1D = navigator("DBN1D", &m_dm->DS_HP2G, pohyb, central);
    DBN2D = navigator("DBN2D", &m_dm->DS_HP2, writeBankFile, central);
    riadok2->addWidget(DBN1D);
    riadok2->addWidget(DBN2D);
    layout->addLayout(riadok2);
    DBG2 = new dbctrl::DBGrid(central);
    DBG2->setObjectName(u"DBG2"_s);
    DBG2->setReadOnly(true);
    DBG2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG2->setColumns({{u"CISLO_U"_s, u"v prospech účtu číslo"_s, 180},
                      {u"BANKA_U"_s, QString(), 80},
                      {u"SUMA"_s, u"suma"_s, 100},
                      {u"VSYM"_s, u"variabilný s."_s, 100},
                      {u"KSYM"_s, u"konšt.s."_s, 70},
                      {u"SSYM"_s, u"špecifický s."_s, 100}});
    layout->addWidget(DBG2, 2);
    P2 = panel("P2", &m_dm->DS_HP2,
               {{u"CISLO_U", u"V prospech účtu číslo"},
                {u"BANKA_U", u"Kód banky"},
                {u"SUMA", u"Suma"},
                {u"VSYM", u"Variabilný symbol"},
                {u"KSYM", u"Konštantný symbol"},
                {u"SSYM", u"Špecifický symbol"}},
               central);
    layout->addWidget(P2);

    auto *tlacidla = new QHBoxLayout;
    auto tlacidlo = [central, tlacidla](const char *name, const QString &text) {
        return ui::namedButton(central, name, text, tlacidla);
    };
    Btn_nacitaj = tlacidlo("Btn_nacitaj", u"Generuj"_s);
    Btn_tlac = tlacidlo("Btn_tlac", u"Tlač hromadného príkazu"_s);
    Btn_ikey = tlacidlo("Btn_ikey", u"I-KEY"_s);
    btn_vub = tlacidlo("btn_vub", u"VUB"_s);
    tlacidla->addStretch();
    Btn_navrat = tlacidlo("Btn_navrat", u"&Návrat"_s);
    layout->addLayout(tlacidla);
    connect(Btn_nacitaj, &QPushButton::clicked, this, &TFormHP1::Btn_nacitajClick);
    connect(Btn_tlac, &QPushButton::clicked, this, &TFormHP1::Btn_tlacClick);
    connect(Btn_ikey, &QPushButton::clicked, this, [this] { Btn_ikeyClick(); });
    connect(btn_vub, &QPushButton::clicked, this, [this] { btn_vubClick(); });
    connect(Btn_navrat, &QPushButton::clicked, this, &QWidget::close);
    setCentralWidget(central);
    // Creates the status bar, which the caption below writes to.
    statusBar();
    resize(900, 640);

    // Every navigator press, from its button or from the menu, sets the state anew.
    for (dbctrl::DBNavigator *n : {DBN1, DBN2, DBN1D, DBN2D})
        n->onClick = [this](NavigateButton) { Akcia_priprav_hp(); };

    // ---- the tables -------------------------------------------------------------------------
    m_dm->THP1_.open();
    m_dm->THP1_.last();
    m_dm->THP2_.open();
    for (db::DataSource *s : {&m_dm->DS_HP1, &m_dm->DS_HP2, &m_dm->DS_HP1G, &m_dm->DS_HP2G})
        s->setEnabled(true);
    DBG1->setDataSource(&m_dm->DS_HP1G);
    DBG2->setDataSource(&m_dm->DS_HP2G);
    try {
        core::TDM &dm = core::DM();
        core::Nastav_titulok_okna(this, statusBar(), dm.Kratky_text_obdobia(), reports::Nazov_firmy(dm),
                                  dm.Text_strediska());
    } catch (const std::exception &) {
        // A caption is never worth an error box.
    }
    // Sets the first states, with nothing in edit.
    Akcia_priprav_hp();
}

// Controls are detached even when the module is gone, since they belong to the window. Otherwise,
// an open edit is cancelled and never posted, items before headers; the sources are then disabled
// and the tables closed, items first. An error is shown as a message instead of leaving the
// destructor.
TFormHP1::~TFormHP1()
{
    DBG1->setDataSource(nullptr);
    DBG2->setDataSource(nullptr);
    for (dbctrl::DBNavigator *n : {DBN1, DBN2, DBN1D, DBN2D}) {
        n->onClick = nullptr;
        n->setDataSource(nullptr);
    }
    if (!validModule())
        return;
    try {
        for (db::Table *t : {&m_dm->THP2_, &m_dm->THP1_})
            if (t->isEditing())
                t->cancel();
        for (db::DataSource *s : {&m_dm->DS_HP2G, &m_dm->DS_HP1G, &m_dm->DS_HP2, &m_dm->DS_HP1})
            s->setEnabled(false);
        m_dm->THP2_.close();
        m_dm->THP1_.close();
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(QString::fromUtf8(e.what()));
    }
}

// False when the window has no module, when none exists, or when the current module is a different
// instance from the one the window opened with.
bool TFormHP1::validModule() const { return m_dm && hasDMHP() && &DMHP() == m_dm; }

// DBN2 stays enabled outside edit so that Edit can start, and is disabled during an item edit;
// DBN2D behaves the same way for a header edit. Example: with items in edit, P2 is shown and P1
// hidden, while DBN1, DBN1D, Návrat and every operation are off.
void TFormHP1::Akcia_priprav_hp()
{
    const bool hlavicka = validModule() && m_dm->THP1_.isEditing();
    const bool polozka = validModule() && m_dm->THP2_.isEditing();
    const OrderWindowState s = hpWindowState(hlavicka, polozka);
    for (QAction *a : {mnu_insert1, mnu_edit1, mnu_delete1, Mnu_insert2, Mnu_edit2, Mnu_delete2})
        a->setEnabled(s.changeRows);
    mnu_post1->setEnabled(s.postHeader);
    mnu_cancel1->setEnabled(s.postHeader);
    DBN2->setEnabled(s.postHeader || s.changeRows);
    P1->setVisible(s.postHeader);
    Mnu_post2->setEnabled(s.postItem);
    Mnu_cancel2->setEnabled(s.postItem);
    DBN2D->setEnabled(s.postItem || s.changeRows);
    P2->setVisible(s.postItem);
    Mnu_navrat->setEnabled(s.leave);
    Btn_navrat->setEnabled(s.leave);
    DBN1->setEnabled(s.listNavigators);
    DBN1D->setEnabled(s.listNavigators);
    for (QAction *a : {Mnu_tlac, Mnu_tlac2, Mnu_generuj})
        a->setEnabled(s.operations);
    for (QPushButton *b : {Btn_nacitaj, Btn_tlac, Btn_ikey, btn_vub})
        b->setEnabled(s.operations);
}

// Insert and delete go to the list navigator of their table, and edit, post and cancel go to the
// edit navigator; an action missing from the table presses nothing.
void TFormHP1::orderOperation(QAction *item)
{
    struct NavigatorAction {
        QAction *action;
        dbctrl::DBNavigator *navigator;
        NavigateButton button;
    };
    const NavigatorAction actions[] = {
        {mnu_insert1, DBN1, NavigateButton::Insert},  {mnu_edit1, DBN2, NavigateButton::Edit},
        {mnu_delete1, DBN1, NavigateButton::Delete},  {mnu_post1, DBN2, NavigateButton::Post},
        {mnu_cancel1, DBN2, NavigateButton::Cancel},  {Mnu_insert2, DBN1D, NavigateButton::Insert},
        {Mnu_edit2, DBN2D, NavigateButton::Edit},     {Mnu_delete2, DBN1D, NavigateButton::Delete},
        {Mnu_post2, DBN2D, NavigateButton::Post},     {Mnu_cancel2, DBN2D, NavigateButton::Cancel},
    };
    for (const NavigatorAction &a : actions)
        if (a.action == item) {
            a.navigator->btnClick(a.button);
            break;
        }
    // A refused operation leaves the state as it was; the menus show it either way.
    Akcia_priprav_hp();
}

// Asks 65148 with the period's name in lower case, and on yes generates the items of the current
// period.
void TFormHP1::Btn_nacitajClick()
{
    if (!validModule())
        return;
    const core::TDM &dm = core::DM();
    if (!MyConsts::Otazka_ano_nie(Msg(65148, dm.Nazov_obdobia(false).toLower())))
        return;
    Generuj_polozky(dm.Aktualne_obdobie());
}

// The item source is switched off while rows are written and the table is re-read, and is switched
// back on whatever happened. An error is shown, and the result is then false. TFormParHP's
// parameter window is handed to the generation as a callback.
bool TFormHP1::Generuj_polozky(int obdobie)
{
    if (!validModule())
        return false;
    const core::TDM &dm = core::DM();
    db::DataSource &zdroj = m_dm->DS_HP2;
    zdroj.setEnabled(false);
    bool hotovo = false;
    try {
        hotovo = filings::Generuj_polozky(m_dm->THP2_.session(), m_dm->currentHeaderId(), obdobie,
                                          dm.Min_stredisko(), dm.Max_stredisko(),
                                          [this] { return TFormParHP::Zobraz_parametre(this); });
        m_dm->THP2_.refresh();
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(QString::fromUtf8(e.what()));
    }
    zdroj.setEnabled(true);
    Akcia_priprav_hp();
    return hotovo;
}

// The report parameters come first; if they cannot be prepared, the error is shown and nothing
// prints. Rezerva1 carries the current header's id; "HP2" runs runHp2Report, and any other code
// runs runHp1Report.
void TFormHP1::printOrders(const QString &kod)
{
    if (!validModule())
        return;
    reports::TMyReportParam p;
    try {
        reports::Priprav_parametre_zostavy(p);
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(QString::fromUtf8(e.what()));
        return;
    }
    p.Kod_zostavy = kod;
    p.Rezerva1 = m_dm->currentHeaderId();
    if (kod == u"HP2")
        REXHP::runHp2Report(p);
    else
        REXHP::runHp1Report(p);
    // The printout stored the items' pages.
    try {
        // A failed re-read is ignored, and the printout stands.
        m_dm->THP2_.refresh();
    } catch (const std::exception &) {
    }
}

void TFormHP1::Btn_tlacClick() { printOrders(u"HP1"_s); }

void TFormHP1::Mnu_tlac2Click() { printOrders(u"HP2"_s); }

// The path is cleared first, so it stays empty whenever nothing was written. EAbort ends without a
// message; any other error is shown.
void TFormHP1::writeOrderFile(QString (*writeBankFile)(db::Session &, int), QString *path)
{
    path->clear();
    if (!validModule())
        return;
    try {
        *path = writeBankFile(m_dm->THP1_.session(), m_dm->currentHeaderId());
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(QString::fromUtf8(e.what()));
    }
}

// Returns the written file's path, or an empty path when nothing was written.
QString TFormHP1::Btn_ikeyClick()
{
    QString path;
    writeOrderFile(&writeXmlBatch, &path);
    return path;
}

QString TFormHP1::btn_vubClick()
{
    QString path;
    writeOrderFile(&writeVubFile, &path);
    return path;
}

// While either table is in edit, question 65172 is asked and a no keeps the window open; on yes,
// the window closes and its destructor cancels the edit.
void TFormHP1::closeEvent(QCloseEvent *event)
{
    if (validModule() && (m_dm->THP1_.isEditing() || m_dm->THP2_.isEditing())
        && !MyConsts::Otazka_ano_nie(Msg(65172))) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Reuses the one window while it exists and brings it to the front; otherwise a new one is made
// with owner as its parent.
TFormHP1 *showBulkOrders(QWidget *owner)
{
    if (!g_window)
        g_window = new TFormHP1(owner);
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return g_window;
}

// The command is shown only while the order module and the main module exist and TINF_ is open.
void registerHpCommand()
{
    core::addShownCommand(core::mainMenuCommands(), QString::fromLatin1(kCommand), showBulkOrders,
                          [] { return hasDMHP() && core::hasDM() && core::DM().TINF_.isActive(); });
}

} // namespace tarix::filings
