// The payroll screen TFormMainVyp: its commands, construction, lookups, activation and
// closing. Building the screen, its actions and its printing have files of their own
// (form_main_vyp_*.cpp).
#include "payroll/forms/form_main_vyp.h"

#include "core/app_ini.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/dm_ppv.h"
#include "core/dm_zam.h"
#include "core/forms/form_menu_pomoc.h"
#include "core/forms/main_menu.h"
#include "core/forms/window_caption.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "payroll/dm_v.h"
#include "payroll/forms/form_main_vyp_internal.h"
#include "payroll/forms/vyp_layout.h"
#include "platform/dbctrl/db_combo_box.h"
#include "platform/dbctrl/db_edit.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarix::payroll {

namespace detail {

db::Table *contractsTable()
{
    if (!core::hasDMP())
        return nullptr;
    db::Table &t = core::DMP().TPPV_;
    return t.isActive() ? &t : nullptr;
}

} // namespace detail

using namespace detail;

namespace {

bool g_screenOpen = false;

} // namespace

bool MainVyp::Vyplaty_otvorene() { return g_screenOpen; }

void openPayrollScreen(QWidget *parent)
{
    TFormMainVyp form(parent);
    form.exec();
}

void registerCommands()
{
    using core::CommandContext;
    core::CommandRegistry &commands = core::mainMenuCommands();
    commands.add(QStringLiteral("vyplaty"), [](const CommandContext &c) { openPayrollScreen(c.owner); });
    commands.add(QStringLiteral("prepocitanie_vyplat"), [](const CommandContext &) { DMV().Prepocitanie_vyplat(0); });
    commands.add(QStringLiteral("rozdelenie_dane"), [](const CommandContext &) { DMV().Rozdelenie_dane(); });
}

// Follows a data source's state: `zmena` runs when editing starts or ends, or the source
// is switched on or off.
class TFormMainVyp::StateFollower : public db::DataLink {
public:
    explicit StateFollower(std::function<void()> zmena) : m_changed(std::move(zmena)) {}
    void activeChanged() override { m_changed(); }
    void editingChanged() override { m_changed(); }

private:
    std::function<void()> m_changed;
};

// Follows the rows of a data source: `zmena` runs when it moves or reads its rows again.
class TFormMainVyp::RowFollower : public db::DataLink {
public:
    explicit RowFollower(std::function<void()> zmena) : m_changed(std::move(zmena)) {}
    void activeChanged() override { m_changed(); }
    void dataSetChanged() override { m_changed(); }
    void dataSetScrolled() override { m_changed(); }

private:
    std::function<void()> m_changed;
};

TDMV &TFormMainVyp::dmv() const { return DMV(); }

TFormMainVyp::TFormMainVyp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMainVyp"));
    setWindowTitle(QStringLiteral("Výplaty"));
    // Details a new payroll left behind when the program ended before it was stored go
    // before the month is shown; should that fail, the next new payroll tries again.
    try {
        dmv().cleanUpUnfinishedPayroll();
    } catch (const std::exception &e) {
        qWarning("Details of an unfinished payroll not cleared: %s", e.what());
    }
    resize(1200, 760);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    N = new QStackedWidget(this);
    N->setObjectName(QStringLiteral("N"));
    layout->addWidget(N, 1);
    statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(statusBar);
    core::statusPanel(statusBar, 0);
    core::statusPanel(statusBar, 1);

    buildEmployeePage();
    buildPayrollPage();
    buildMenu();
    // What cannot be typed into looks so: results, and inputs the calculation overwrites;
    // unless the colour section of TRX.INI gives the fields colours of their own.
    if (!core::Nastav_farby_formulara(this))
        setStyleSheet(QStringLiteral("QLineEdit:read-only { background: palette(window); }"));
    for (auto *e : findChildren<dbctrl::DBEdit *>())
        e->installEventFilter(this);
    // Enter writes the field it is pressed in; it never presses a button of the screen.
    for (auto *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    m_payrollFollower = std::make_unique<StateFollower>([this] { Akcia_priprav_vypl1(); });
    m_payrollFollower->setDataSource(&dmv().DS_VYPL);
    m_deductionsFollower = std::make_unique<StateFollower>([this] { akcia_priprav_zrv(); });
    m_deductionsFollower->setDataSource(&dmv().DS_ZRV);
    m_pieceWorkFollower = std::make_unique<StateFollower>([this] { akcia_priprav_vykon(); });
    m_pieceWorkFollower->setDataSource(&dmv().DS_HSU);
    m_sledGrid = std::make_unique<RowFollower>([this] { limitDetails(false); });
    m_sledGrid->setDataSource(&dmv().DS_VGRID);

    // Creation: the first tab and the employee choice.
    chooseTab(0);
    N->setCurrentWidget(employeePage);
    NPageChanged();
}

TFormMainVyp::~TFormMainVyp()
{
    // Freed without a close (its owner went first): nothing is asked, edits are dropped.
    if (!m_closed)
        cleanUp();
    m_payrollFollower.reset();
    m_deductionsFollower.reset();
    m_pieceWorkFollower.reset();
    m_sledGrid.reset();
}

// ---- lookups for the menus and tests ---------------------------------------------------------

QAction *TFormMainVyp::makeAction(const QString &text, QMenu *menu) const
{
    const QList<QMenu *> menus = menu ? QList<QMenu *>{menu} : QList<QMenu *>{employeeMenu, payrollMenu};
    for (QMenu *m : menus)
        for (QAction *a : m->actions())
            if (a->text() == text)
                return a;
    return nullptr;
}

QList<QWidget *> TFormMainVyp::fieldControls(const QString &field) const { return m_fieldControls.value(field.toUpper()); }

QWidget *TFormMainVyp::deductionControl(const QString &field) const { return m_deductionControls.value(field.toUpper()); }

QWidget *TFormMainVyp::tabNamed(const QString &name) const
{
    for (int i = 0; i < N_VYPL->count(); ++i)
        if (N_VYPL->widget(i)->objectName() == name)
            return N_VYPL->widget(i);
    return nullptr;
}

void TFormMainVyp::chooseTab(int index)
{
    m_changingTab = true;
    N_VYPL->setCurrentIndex(index);
    m_changingTab = false;
    m_lastTab = N_VYPL->currentIndex();
}

bool TFormMainVyp::showTab(const QString &name)
{
    QWidget *page = tabNamed(name);
    if (!page)
        return false;
    N_VYPL->setCurrentWidget(page);
    return N_VYPL->currentWidget() == page;
}

// ---- activation, caption, closing --------------------------------------------------------

void TFormMainVyp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormMainVyp::FormActivate()
{
    // The exception codes: the code table follows the payroll record while the record's
    // source is on, so the whole list is read with it off.
    if (!fieldControls(QStringLiteral("VYNIMKA_VZ")).isEmpty()) {
        QStringList codes;
        db::DataSource &vypl = dmv().DS_VYPL;
        const bool enabled = vypl.isEnabled();
        if (!isEditingPayroll(dmv().TVYP_))
            vypl.setEnabled(false);
        try {
            core::DM().Napln_zoznam_vynimiek(&codes);
        } catch (const std::exception &) {
            // An unreadable code table leaves the list empty; the field still takes a code.
        }
        vypl.setEnabled(enabled);
        for (QWidget *w : fieldControls(QStringLiteral("VYNIMKA_VZ")))
            static_cast<dbctrl::DBComboBox *>(w)->setItems(codes);
    }
    g_screenOpen = true;
    if (core::hasDMZ())
        core::DMZ().payrollEmployeeChanged = [this] { Zmena_zamestnanca(); };
    if (m_firstActivation) {
        m_firstActivation = false;
        core::formMenuHelp().Pridaj_menu_pomoc(this, menuBar);
        Nastav_titulok();
    }
    statusBar->show();
    setTabsPeriod();
    // The free surcharges carry the names the firm gave them.
    db::Table &inf = core::DM().TINF_;
    if (inf.isActive() && !inf.isEmpty()) {
        const QStringList &fields = MainVyp::surchargeLabels();
        for (int i = 0; i < fields.size(); ++i)
            if (auto *label = findChild<QLabel *>(QStringLiteral("Label_") + fields[i]))
                if (db::Field *f = inf.findField(fields[i]))
                    label->setText(MainVyp::surchargeCaption(i + 1, f->asString()));
    }
}

void TFormMainVyp::setTabsPeriod()
{
    const bool pred2005 = core::DM().Aktualne_obdobie() < 200501;
    for (QWidget *w : fieldControls(QStringLiteral("Oz_zdravot")))
        w->setVisible(!pred2005);
    for (const char *page : {"PAGE_USE", "PAGE_ND"}) {
        const QString name = QString::fromLatin1(page);
        if (QWidget *w = tabNamed(name)) {
            const int i = N_VYPL->indexOf(w);
            N_VYPL->setTabEnabled(i, pred2005);
            N_VYPL->setTabVisible(i, pred2005);
        }
        if (QAction *a = m_tabActions.value(name))
            a->setVisible(pred2005);
    }
}

void TFormMainVyp::Nastav_titulok()
{
    try {
        core::TDM &dm = core::DM();
        const QString firm = dm.TINF_.isActive() && !dm.TINF_.isEmpty()
                                 ? dm.TINF_.fieldByName(QStringLiteral("NAZOV")).asString()
                                 : QString();
        core::Nastav_titulok_okna(this, statusBar, dm.Kratky_text_obdobia(), firm, dm.Text_strediska());
    } catch (const std::exception &) {
        // A caption is never worth an error box.
    }
}

bool TFormMainVyp::eventFilter(QObject *watched, QEvent *event)
{
    // The read-only look follows the edit's state (a style sheet is not re-read by itself).
    if (event->type() == QEvent::ReadOnlyChange)
        if (auto *w = qobject_cast<QWidget *>(watched)) {
            w->style()->unpolish(w);
            w->style()->polish(w);
        }
    return QDialog::eventFilter(watched, event);
}

void TFormMainVyp::closeEvent(QCloseEvent *event)
{
    if (m_closed || FormClose())
        event->accept();
    else
        event->ignore();
}

void TFormMainVyp::reject()
{
    // Esc closes the screen through the same questions as the close button.
    if (m_closed || FormClose())
        QDialog::reject();
}

bool TFormMainVyp::FormClose()
{
    TDMV &m = dmv();
    // Pending edits anywhere on the screen: the payroll record, a deduction, a piece-work item.
    const bool pending = isEditingPayroll(m.TVYP_) || isEditingPayroll(m.TZRV_) || isEditingPayroll(m.THSU_);
    if (pending && !MyConsts::Otazka_ano_nie(Msg(65172)))
        return false;
    cleanUp();
    return true;
}

void TFormMainVyp::cleanUp()
{
    m_closed = true;
    TDMV &m = dmv();
    // The details first, so that cancelling the record asks nothing more.
    for (db::Table *t : {&m.THSU_, &m.TZRV_, &m.TVYP_}) {
        try {
            if (isEditingPayroll(*t))
                t->cancel();
        } catch (const std::exception &) {
            // A refused cancel leaves that table as it is; the rest is still put back.
        }
    }
    for (db::Table *t : {&m.TVYP_, &m.TZRV_, &m.THSU_}) {
        try {
            if (t->isActive() && t->hasRange())
                t->cancelRange();
        } catch (const std::exception &) {
        }
    }
    // The contracts table as the main window had it.
    if (m_ppvChanged) {
        if (db::Table *ppv = contractsTable()) {
            try {
                if (!ppv->isEditing()) {
                    ppv->cancelRange();
                    ppv->setFiltered(false);
                    ppv->setFilter(m_ppvFilter);
                    ppv->setFiltered(m_ppvFiltered);
                }
            } catch (const std::exception &) {
            }
        }
        m_ppvChanged = false;
    }
    m.DS_HSU.autoEdit = false;
    m.DS_ZRV.autoEdit = false;
    m.setEmployee(0, 0);
    core::DMA().Vypni_zdroje_dat();
    g_screenOpen = false;
    if (core::hasDMZ())
        core::DMZ().payrollEmployeeChanged = nullptr;
}

} // namespace tarix::payroll
