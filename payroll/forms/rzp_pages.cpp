/*
 * Builds the annual tax settlement screen: a stack of three pages, one per settlement form
 * edition, plus an operations menu. Each page is assembled by ScreenBuilder from the field table,
 * filtered by the edition's bit. showRzpPage opens TRZP_, filters it to the year and switches to
 * the page that rzpPage names. Menu operations and print items go through perform, which shows
 * EMyError text as an error and swallows EAbort. Leaving any editable field reruns the settlement
 * calculation through SET_RZP. currentSettlement reads the employee and year that a print command
 * works on.
 */
#include "payroll/forms/rzp_pages.h"

#include "core/helpers/dialogs.h"
#include "payroll/dm_v.h"
#include "platform/dbctrl/db_edit.h"
#include "platform/dbctrl/db_grid.h"
#include "platform/dbctrl/screen_builder.h"
#include "platform/errors.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarix::payroll {

using namespace dbctrl;

namespace {

// Which form a field belongs to: 2003 (before 2004), 2004, 2005 (from 2005).
enum FormEdition { F2003 = 1, F2004 = 2, F2005 = 4 };

// One settlement field: the record field, its caption, and a bit mask of FormEdition values naming
// the forms it appears on. For example, F2003 | F2004 | F2005 = 7 marks a field common to all
// three.
struct Pole {
    const char *field;
    const char *label;
    int editions;
};

// In the order of the settlement form: income, base, non-taxable amounts, tax, advances,
// bonus and result. The clerk types those the settlement does not compute; the fields
// themselves say which (the computed ones are only shown).
const Pole kSettlementFields[] = {
    {"Uhrn_brutto", "Úhrn príjmov zo závislej činnosti", F2004 | F2005},
    {"Poistne", "Poistné zamestnanca", F2004 | F2005},
    {"DDP", "Doplnkové dôchodkové poistenie", F2004 | F2005},
    {"Ciastzd1", "Čiastkový základ dane zo závislej činnosti", F2003 | F2004 | F2005},
    {"Ciastzd2", "Čiastkový základ dane z ďalších príjmov", F2003 | F2004 | F2005},
    {"Ciastzd_spolu", "Základ dane spolu", F2003 | F2004 | F2005},
    {"Nc_minimum", "Nezdaniteľná časť na daňovníka", F2003 | F2004 | F2005},
    {"Nc_deti", "Nezdaniteľná časť na deti", F2003},
    {"Nc_partner", "Nezdaniteľná časť na manželku (manžela)", F2003 | F2004 | F2005},
    {"Nc_invalid_ciast", "Nezdaniteľná časť - čiastočný invalidný dôchodok", F2003},
    {"Nc_invalid_ztp", "Nezdaniteľná časť - ZŤP", F2003},
    {"Nc_dary", "Dary", F2003},
    {"Nc_ucelove_sporenie", "Účelové sporenie", F2005},
    {"Nc_zivotne_poistenie", "Životné poistenie", F2005},
    {"Nc_do_limitu", "Sporenie, poistenie a DDP do limitu", F2005},
    {"Nc_spolu", "Nezdaniteľné časti spolu", F2003 | F2004 | F2005},
    {"Zdanmzda", "Zdaniteľná mzda", F2003 | F2004 | F2005},
    {"Zdanmzda_round", "Zdaniteľná mzda zaokrúhlená", F2003 | F2004 | F2005},
    {"Dan", "Daň", F2003 | F2004 | F2005},
    {"Preddavky1", "Preddavky zrazené týmto zamestnávateľom", F2003 | F2004 | F2005},
    {"Preddavky2", "Preddavky zrazené inými zamestnávateľmi", F2003 | F2004 | F2005},
    {"Uhrn_preddavkov", "Úhrn preddavkov", F2003 | F2004 | F2005},
    {"Uhrn_nepenaznych", "Nepeňažné príjmy", F2003},
    {"Nedoplatok_nepenaznych", "Nezrazená daň z nepeňažných príjmov", F2003},
    {"Uhrn_nepen2", "Nepeňažné príjmy 2", F2003},
    {"Nedoplatok_nepen2", "Nezrazená daň z nepeňažných príjmov 2", F2003},
    {"D_bonus_narok", "Daňový bonus - nárok", F2004 | F2005},
    {"D_bonus_cerpany", "Daňový bonus - vyplatený", F2004 | F2005},
    {"Preplatok", "Preplatok (+) / nedoplatok (-)", F2004 | F2005},
    {"CALC_PREPLATOK", "Preplatok (+) / nedoplatok (-)", F2003},
    {"CALC_DAN_PREPL", "Preplatok na dani", F2004 | F2005},
    {"CALC_DAN_NEDOPL", "Nedoplatok na dani", F2004 | F2005},
    {"CALC_BONUS_PREPL", "Nevyplatený daňový bonus", F2004 | F2005},
    {"CALC_BONUS_NEDOPL", "Neoprávnene vyplatený daňový bonus", F2004 | F2005},
    {"CALC_BB_PREPL", "Preplatok spolu", F2004 | F2005},
    {"CALC_BB_NEDOPL", "Nedoplatok spolu", F2004 | F2005},
};

// One page per edition: its bit (matched against Pole::editions), its object name and its heading
// text.
struct SettlementPage {
    int edition;
    const char *name;
    const char *panel;
};
const SettlementPage kPages[] = {
    {F2003, "RZP2003", "  2.03A Ročné zúčtovanie"},
    {F2004, "RZP2004", "  2.03B Ročné zúčtovanie"},
    {F2005, "RZP2005", "  2.03C Ročné zúčtovanie"},
};

// The print items of the operations menu and the launchers they run.
const struct {
    // The menu text and launcher id. The id is both the registry code and the action's object
    // name.
    const char *text;
    const char *launcher;
} kPrintCommands[] = {
    {"Tlač ročného zúčt. preddavkov - &1.strana", "rzp_tlac_rz"},
    {"Tlač ročného zúčt. preddavkov - &2.strana", "rzp_tlac_rz2004b"},
    {"Vyhlásenie o poukázaní 2%  - Príloha č.1", "rzp_tlac_nezisk1"},
    {"Potvrdenie o zaplatení dane - Príloha č.2", "rzp_tlac_nezisk2"},
};

} // namespace

core::CommandRegistry &settlementPrintCommands()
{
    // Built once on first call; it declares the four launcher ids of kPrintCommands in table
    // order.
    static core::CommandRegistry commands([] {
        QStringList ids;
        for (const auto &t : kPrintCommands)
            ids << QString::fromLatin1(t.launcher);
        return ids;
    }());
    return commands;
}

SettlementState currentSettlement(TDMV &dm)
{
    SettlementState stav;
    db::Table &rzp = dm.TRZP_;
    // With the table inactive or empty, the state keeps its defaults: codeEmp 0 and a null year.
    if (rzp.isActive() && !rzp.isEmpty()) {
        stav.codeEmp = int(rzp.fieldByName(QStringLiteral("Code_emp")).asInteger());
        const QVariant rok = rzp.fieldByName(QStringLiteral("V_rok")).value();
        // A null V_rok leaves year null rather than turning it into 0.
        if (!rok.isNull())
            stav.year = rok;
    }
    // The editing flag is read even when the table is inactive or empty.
    stav.isEditingRecord = rzp.isEditing();
    return stav;
}

// The year cut-offs match the FormEdition bits: 2003 or earlier gives RZP2003, 2004 gives RZP2004,
// and 2005, 2006 and later give RZP2005.
QString rzpPage(int rok)
{
    if (rok < 2004)
        return QStringLiteral("RZP2003");
    if (rok == 2004)
        return QStringLiteral("RZP2004");
    return QStringLiteral("RZP2005");
}

TRzpPages::TRzpPages(TDMV &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_pages(new QStackedWidget(this)), m_operationsMenu(new QMenu(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    // Pages are added in kPages order. Callers find them by object name through pageNamed, not by
    // index.
    for (const SettlementPage &s : kPages)
        m_pages->addWidget(buildPage(s.edition));

    m_operationsMenu->setObjectName(QStringLiteral("Operacie_rzp1"));
    m_operationsMenu->setTitle(QStringLiteral("&Operácie-ročné zúčtovanie"));
    for (const auto &t : kPrintCommands) {
        const QString launcher = QString::fromLatin1(t.launcher);
        // Each action captures its own copy of the launcher id, so every item prints with its own
        // launcher.
        QAction *a = m_operationsMenu->addAction(QString::fromUtf8(t.text), this, [this, launcher] { printSettlement(launcher); });
        a->setObjectName(launcher);
    }
    m_operationsMenu->addAction(QStringLiteral("Nové zúčtovanie"), this, &TRzpPages::newRzpSettlement);
    m_operationsMenu->addAction(QStringLiteral("Oprava zúčtovania"), this, &TRzpPages::editSettlement);
    m_operationsMenu->addAction(QStringLiteral("Vymazanie zúčtovania"), this, &TRzpPages::deleteSettlement);
    m_operationsMenu->addAction(QStringLiteral("Zápis zmien"), this, &TRzpPages::postChanges);
    m_operationsMenu->addAction(QStringLiteral("Ignorovanie zmien"), this, &TRzpPages::ignoreChanges);
    // The main window connects the return (marked "navrat"): it leaves the pages as the
    // employee list's return button does.
    m_operationsMenu->addAction(QStringLiteral("&Návrat"))->setProperty("navrat", true);
}

QWidget *TRzpPages::buildPage(int edition)
{
    // opis becomes the kPages entry with the given edition. The constructor passes only editions
    // taken from kPages.
    const SettlementPage *opis = nullptr;
    for (const SettlementPage &s : kPages)
        if (s.edition == edition)
            opis = &s;
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(opis->name));
    auto *layout = new QVBoxLayout(page);
    auto *panel = new QLabel(QString::fromUtf8(opis->panel), page);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    layout->addWidget(panel);

    // Controls bind to DS_RZP under the table name TRZP_. DS_RGRID is registered under its own
    // name so that the year list can name it as its source.
    ScreenBuilder builder(&m_dm.DS_RZP, QStringLiteral("TRZP_"));
    builder.addSource(QStringLiteral("DS_RGRID"), &m_dm.DS_RGRID);
    builder.colorRolesByKind = true;
    // Only editable DBEdits get the hook, so leaving one reruns the settlement computation.
    // Read-only computed fields never trigger it.
    builder.onControl = [this](const ScreenControl &c, QWidget *w) {
        if (auto *edit = qobject_cast<DBEdit *>(w); edit && !edit->isDataReadOnly())
            connect(edit, &DBEdit::exited, this, &TRzpPages::SET_RZP);
    };
    using B = NavigateButton;
    // Names are prefixed with the page name, e.g. RZP2004_DBG_RGRID. This keeps them unique across
    // the three pages built from one template.
    ScreenGroup zoznam{.controls = {
                           {.kind = ControlKind::Navigator,
                            .name = QString::fromLatin1(opis->name) + QStringLiteral("_DBN_RGRID"),
                            .source = QStringLiteral("DS_RGRID"),
                            .buttons = {B::First, B::Prior, B::Next, B::Last}},
                           {.kind = ControlKind::Grid,
                            .readOnly = true,
                            .name = QString::fromLatin1(opis->name) + QStringLiteral("_DBG_RGRID"),
                            .source = QStringLiteral("DS_RGRID"),
                            .columns = {{"V_rok", "Rok", 50}, {"Preplatok", "Výsledok", 90}}},
                       }};
    ScreenGroup polia{.box = true, .columns = 2};
    // A field is placed when its mask shares the page's bit. Nc_deti (F2003 = 1) lands only on
    // RZP2003, since 1 & 2 and 1 & 4 are zero.
    for (const Pole &p : kSettlementFields)
        if (p.editions & edition)
            polia.controls.push_back({.field = QString::fromLatin1(p.field),
                                      .label = QString::fromUtf8(p.label),
                                      .width = 110,
                                      .alignment = Qt::AlignRight});
    polia.controls.push_back({.kind = ControlKind::Navigator,
                              .name = QString::fromLatin1(opis->name) + QStringLiteral("_DBN_RZP"),
                              .buttons = {B::Edit, B::Post, B::Cancel}});
    // The field box goes first with stretch 1 and takes the extra height; the year list sits below
    // it.
    layout->addWidget(builder.group(polia, page), 1);
    layout->addWidget(builder.group(zoznam, page));
    return page;
}

void TRzpPages::showRzpPage(int rok)
{
    // Both sources are enabled and TRZP_ is opened if needed before the year filter is set. For
    // example, rok 2004 gives the filter v_rok=2004 and the page RZP2004.
    m_dm.DS_RZP.setEnabled(true);
    m_dm.DS_RGRID.setEnabled(true);
    if (!m_dm.TRZP_.isActive())
        m_dm.TRZP_.open();
    m_dm.TRZP_.setFilter(QStringLiteral("v_rok=") + QString::number(rok));
    m_dm.TRZP_.setFiltered(true);
    // rzpPage only returns one of the three names built in the constructor, so pageNamed finds a
    // page here.
    m_pages->setCurrentWidget(pageNamed(rzpPage(rok)));
}

QString TRzpPages::currentPageName() const
{
    // Returns an empty string when the stack has no current widget.
    return m_pages->currentWidget() ? m_pages->currentWidget()->objectName() : QString();
}

QWidget *TRzpPages::pageNamed(const QString &name) const
{
    // A linear search by object name that returns null when no page has the name.
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->objectName() == name)
            return m_pages->widget(i);
    return nullptr;
}

// Only EMyError and EAbort are handled. Any other exception propagates to the caller of the menu
// operation.
void TRzpPages::perform(const std::function<void()> &operacia)
{
    try {
        operacia();
    } catch (const EMyError &e) {
        MyConsts::Sprava_chyba(e.text());
    } catch (const EAbort &) {
    }
}

void TRzpPages::newRzpSettlement()
{
    // Insertion checks no precondition here, unlike the other operations.
    perform([this] { m_dm.TRZP_.insert(); });
}

void TRzpPages::editSettlement()
{
    perform([this] {
        // Edit and delete do nothing on an empty table.
        if (!m_dm.TRZP_.isEmpty())
            m_dm.TRZP_.edit();
    });
}

void TRzpPages::deleteSettlement()
{
    perform([this] {
        if (!m_dm.TRZP_.isEmpty())
            m_dm.TRZP_.deleteRecord();
    });
}

void TRzpPages::postChanges()
{
    perform([this] {
        // Post and cancel act only while TRZP_ reports editing; otherwise the item does nothing.
        if (m_dm.TRZP_.isEditing())
            m_dm.TRZP_.post();
    });
}

void TRzpPages::ignoreChanges()
{
    perform([this] {
        if (m_dm.TRZP_.isEditing())
            m_dm.TRZP_.cancel();
    });
}

void TRzpPages::printSettlement(const QString &launcher)
{
    // A launcher with no registered command leaves the print item inert.
    const core::Command *command = settlementPrintCommands().find(launcher);
    if (!command)
        return;
    const core::CommandHandler run = command->run;
    // The handler runs inside perform, so an EMyError from printing is shown as an error and an
    // EAbort ends the print quietly.
    perform([&] { run(core::CommandContext{this}); });
}

void TRzpPages::SET_RZP()
{
    // Called when an editable field is left. A refusal from the computation is shown through
    // perform, as for menu operations.
    perform([this] { m_dm.Vypocet_rocneho_zuctovania(); });
}

} // namespace tarix::payroll
