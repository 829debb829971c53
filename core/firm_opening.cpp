/*
 * Builds the folder names of firms and years, lists the years and firms found under the network
 * root, and opens a firm and year. openFirmAndYear first drops any open firm and closes the
 * session, checks the private, firm and year databases, re-points the aliases and app paths,
 * writes the year into the period row, opens the registered tables and runs the upgrades and the
 * registry's firm-opened step. Only then is the firm recorded in g_openFirm, before the window's
 * menu and dialog steps and the loading of the parameters. Every exception on the way goes through
 * the fail lambda, which clears the open firm, the output folder and the parameters. The surcharge
 * provider and the window refresh are process-wide callbacks that the caller sets.
 */
#include "core/firm_opening.h"

#include "core/app_ini.h"
#include "core/helpers/app_paths.h"
#include "core/data_upgrades.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/file_choice.h"
#include "core/helpers/parameters.h"
#include "core/module_registry.h"
#include "core/period_rules.h"
#include "core/session.h"
#include "platform/db/db_health.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/errors.h"

#include <QDir>

namespace tarix::core {

namespace {
// Stays empty (firm 0) until an opening gets past its upgrades; dropOpenFirm and the fail path
// reset it.
OpenFirm g_openFirm;
// While unset, Priplatky falls back to TRX.INI.
std::function<int()> g_surchargeSetting;
// While unset, refreshWindowCaption and refreshAfterPeriodChange do nothing.
std::function<void(WindowRefresh)> g_refreshWindows;

// Zero-padded to a width of 2: 7 gives "07" and 12 gives "12"; a three-digit number is not cut.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The year of the period row (the row is made when a new private folder lacks it).
void writeYear(TDM &dm, int year)
{
    db::Table &privateFolderDb = dm.TPRIV_;
    if (!privateFolderDb.isActive())
        privateFolderDb.open();
    db::EditGuard guard(privateFolderDb);
    privateFolderDb.first();
    // An empty table gets a new row with month 1 and SID 0; otherwise the first row is edited, so
    // only the first row carries the year.
    if (privateFolderDb.isEmpty()) {
        privateFolderDb.append();
        privateFolderDb.fieldByName(QStringLiteral("MESIAC")).setAsInteger(1);
        privateFolderDb.fieldByName(QStringLiteral("SID")).setAsInteger(0);
    } else {
        privateFolderDb.edit();
    }
    privateFolderDb.fieldByName(QStringLiteral("ROK")).setAsInteger(year);
    privateFolderDb.post();
}

// The upgrades wrote behind the open tables' backs: they read their rows again.
void refreshRegisteredTables()
{
    // Only active tables are refreshed; a closed one reads its rows when it is next opened.
    for (db::Table *t : DMA().tables())
        if (t->isActive())
            t->refresh();
}

} // namespace

QString firmFolderName(int firm) { return QStringLiteral("DATA") + twoDigits(firm); }

QString firmFolderPath(const QString &networkRoot, int firm)
{
    return networkRoot + firmFolderName(firm) + u'/';
}

QString yearDataFolder(const QString &networkRoot, int year)
{
    // Example: year 2003 gives "COMMON/ROK2004/", and 2007 gives "COMMON/ROK2007/".
    return networkRoot + QStringLiteral("COMMON/ROK%1/").arg(year < kFirstYearWithOwnFolder ? 2004 : year);
}

QString firmOutputFolder(const QString &networkRoot, int firm, int year)
{
    // Example: root "R/", firm 7 and year 2007 give "R/vystupy/DATA07/2007/".
    return networkRoot + QStringLiteral("vystupy/") + firmFolderName(firm) + u'/'
           + QString::number(year) + u'/';
}

QString Priecinok_formularov(const QString &networkRoot) { return networkRoot + QStringLiteral("frm/"); }

QString FirmEntry::caption() const
{
    // A readable firm shows "name 07". Otherwise the caption is the folder name plus a suffix
    // picked by the state, and any state other than Busy or Unsettled, Healthy included, gets the
    // damaged suffix.
    if (problem.isEmpty())
        return name + u' ' + twoDigits(number);
    return firmFolderName(number) + QString::fromUtf16(state == db::DatabaseState::Busy        ? kBusySuffix
                                                      : state == db::DatabaseState::Unsettled ? kUnsettledSuffix
                                                                                              : kDamagedSuffix);
}

QList<int> yearsWithParameters(const QString &networkRoot, QStringList *unreadable, db::Session *session)
{
    if (!session)
        session = db::Session::defaultSession();
    QList<int> years;
    // Each year from kFirstMenuYear to kLastMenuYear is probed, so the list comes out ascending.
    for (int y = kFirstMenuYear; y <= kLastMenuYear; ++y) {
        const db::DatabaseHealth h = db::checkFolderDatabase(
            session, networkRoot + QStringLiteral("COMMON/ROK%1").arg(y), QStringLiteral("cis_par"));
        // A folder without a database, or a database of another kind, is no year.
        if (h.state == db::DatabaseState::Missing || h.tableMissing)
            continue;
        years << y;
        // An unreadable year is still listed; its reason is written only when the caller passed a
        // list.
        if (!h.ok() && unreadable)
            *unreadable << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(h.file), h.reason);
    }
    return years;
}

bool readFirmName(db::Session &session, const QString &firmFolder, QString &name,
                       QString *problem, db::DatabaseState *state)
{
    name.clear();
    if (problem)
        problem->clear();
    if (state)
        *state = db::DatabaseState::Healthy;
    // Checked without the session first, so that a missing folder is never created.
    const db::DatabaseHealth h = db::checkFolderDatabase(&session, firmFolder, QStringLiteral("INF"));
    // A missing database returns false with an empty problem, which firmList reads as no firm in
    // that folder.
    if (h.state == db::DatabaseState::Missing)
        return false;
    if (!h.ok()) {
        if (problem)
            *problem = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(h.file), h.reason);
        if (state)
            *state = h.state;
        return false;
    }
    try {
        db::Table header(&session);
        header.setTableName(QDir(firmFolder).filePath(QStringLiteral("INF.DB")));
        header.open();
        header.first();
        // An empty header table gives an empty name but still returns true.
        if (!header.isEmpty())
            name = header.fieldByName(QStringLiteral("NAZOV")).asString();
        header.close();
        return true;
    } catch (const std::exception &e) {
        if (problem)
            *problem = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(h.file),
                                                    QString::fromUtf8(e.what()));
        return false;
    }
}

QList<FirmEntry> firmList(db::Session &session, const QString &networkRoot,
                                  QStringList *unreadableYears)
{
    QList<FirmEntry> firms;
    // The years are read once and shared by every firm; when there are no years, no firm is listed
    // even if firm folders exist.
    const QList<int> years = yearsWithParameters(networkRoot, unreadableYears, &session);
    if (years.isEmpty())
        return firms;
    for (int n = kFirstFirm; n <= kLastFirm; ++n) {
        FirmEntry item;
        // A firm is skipped only when it returns false with an empty problem; a false return with
        // a problem keeps it listed and marked.
        if (!readFirmName(session, firmFolderPath(networkRoot, n), item.name,
                               &item.problem, &item.state)
            && item.problem.isEmpty())
            continue;
        item.number = n;
        item.years = years;
        firms << item;
    }
    return firms;
}

const OpenFirm &openedFirm() { return g_openFirm; }

void setSurcharges(std::function<int()> provider) { g_surchargeSetting = std::move(provider); }

int Priplatky()
{
    if (g_surchargeSetting)
        return g_surchargeSetting();
    try {
        // A logic_error from trxIni is taken to mean there is no TRX.INI, and it gives the same
        // default as a missing key.
        return trxIni().readInteger(QStringLiteral("Kompatibilita"), QStringLiteral("Priplatky"), 1);
    } catch (const std::logic_error &) {
        return 1; // no TRX.INI in this run
    }
}

void closeFirmTables() { DMA().Zatvor_tabulky(); }

void dropOpenFirm()
{
    closeFirmTables();
    g_openFirm = OpenFirm{};
    MyConsts::setOutputFolder(QString());
}

bool openFirmAndYear(int firm, int year, const OpeningSteps &kroky)
{
    // Steps the window left unset are skipped.
    auto call = [](const std::function<void()> &f) {
        if (f)
            f();
    };
    // Whatever fails leaves no firm open and no year's values behind.
    auto fail = [&](const std::exception *e) {
        if (e)
            showError(*e);
        try {
            // If closing the tables throws, the open firm and the output folder are still reset by
            // hand, so the failure path never leaves a firm recorded.
            dropOpenFirm();
        } catch (const std::exception &closeError) {
            // The firm is dropped whatever its tables say as they close.
            qWarning("Closing the firm's tables failed: %s", closeError.what());
            g_openFirm = OpenFirm{};
            MyConsts::setOutputFolder(QString());
        }
        MyConsts::Parametre().fill(MyConsts::Parameter{});
        try {
            // prepareMenus runs on failure too, so the menus match the state with no firm open; an
            // error it throws is shown, not rethrown.
            call(kroky.prepareMenus);
        } catch (const std::exception &menuError) {
            showError(menuError);
        }
        return false;
    };

    TDM &dm = DM();
    db::Session &s = session();
    try {
        // Everything of the previous firm is closed before the aliases are re-pointed below.
        dropOpenFirm();
        s.closeAll();
        // A server that restarted or ended this workstation's session meanwhile: the firm
        // opens on a new connection.
        s.restoreConnection();
    } catch (const std::exception &e) {
        return fail(&e);
    }

    // This is a local copy; the change reaches the rest of the program only through setAppPaths.
    AppPaths paths = appPaths();
    const QString root = paths.networkRoot;
    // Built locally and copied into g_openFirm only after the upgrades succeed, so a failure
    // before that never leaves a half-opened firm recorded.
    OpenFirm opened;
    opened.firm = firm;
    opened.year = year;
    opened.firmFolder = firmFolderPath(root, firm);
    opened.yearFolder = yearDataFolder(root, year);
    opened.formsFolder = Priecinok_formularov(root);
    opened.outputFolder = firmOutputFolder(root, firm, year);

    try {
        // A damaged, busy or read-only database is named before anything is opened or
        // written, rather than failing half-way with the first table or the first save.
        checkDatabase(paths.privateFolder, QStringLiteral("PRIV"),
                      QStringLiteral("pracovnej stanice"), true);
        checkDatabase(opened.firmFolder, QStringLiteral("INF"), QStringLiteral("firmy"), true);
        // The opening's upgrades write to the year's parameters too.
        checkDatabase(opened.yearFolder, QStringLiteral("cis_par"),
                      QStringLiteral("roka %1").arg(year), true);
        s.setAlias(kAliasPriv, paths.privateFolder);
        s.setAlias(kAliasData, opened.firmFolder);
        // DATA and DATX both point at the same firm folder.
        s.setAlias(kAliasDatx, opened.firmFolder);
        s.setAlias(kAliasComm, opened.yearFolder);
        paths.firmDataFolder = opened.firmFolder;
        paths.commonFolder = opened.yearFolder;
        setAppPaths(paths);

        writeYear(dm, year);
        if (!DMA().Otvor_tabulky())
            return fail(nullptr); // the table that stayed closed was named already
        // The upgrades run with the surcharge setting before the registry's firmOpened step and
        // before the open tables are refreshed.
        SpecialneCinnosti(s, Priplatky());
        // What a program that ended half-way left in the firm goes before anything is shown.
        moduleRegistry().firmOpened();
        refreshRegisteredTables();
    } catch (const std::exception &e) {
        return fail(&e);
    }

    // From here on a failure still goes through fail, which clears g_openFirm again.
    g_openFirm = opened;
    try {
        call(kroky.prepareMenus);
        call(kroky.employerKindMenus);
        call(kroky.chooseCostCenter);
        call(kroky.choosePeriod);
        // The parameters are loaded after choosePeriod, so adjustParameter28 sees the period that
        // the dialog stored.
        MyConsts::Nacitaj_parametre(s, paramIni());
        MyConsts::adjustParameter28(dm.Aktualne_obdobie());
        // The exemption texts follow the period stored now, however the period dialog
        // ended (or when none was shown): a mode left from the previous firm or year must
        // not outlive it.
        setPeriodExceptionFilter(dm);
        QDir().mkpath(opened.outputFolder);
        MyConsts::setOutputFolder(opened.outputFolder);
    } catch (const std::exception &e) {
        return fail(&e);
    }
    return true;
}

void checkDatabase(const QString &folder, const QString &table, const QString &what,
                   bool forWriting)
{
    db::Session *session = db::Session::defaultSession();
    const db::DatabaseHealth h = db::checkFolderDatabase(session, folder, table);
    const QString file = QDir::toNativeSeparators(h.file);
    // Every state except Healthy throws; only a healthy database goes on to the write check. For
    // Unsettled, the health reason is used as the whole message.
    switch (h.state) {
    case db::DatabaseState::Healthy:
        break;
    case db::DatabaseState::Missing:
        throw EMyError(QStringLiteral("Databáza %1 %2 neexistuje.").arg(what, file));
    case db::DatabaseState::Busy:
        throw EMyError(QStringLiteral("Databázu %1 %2 používa iný program a neuvoľnil ju ani po "
                                      "%3 s čakania (%4). Skúste to znova neskôr.")
                           .arg(what, file)
                           .arg(db::kDatabaseBusyWaitMs / 1000)
                           .arg(h.reason));
    case db::DatabaseState::Damaged:
        throw EMyError(QStringLiteral("Databáza %1 %2 je poškodená a nedá sa čítať: %3")
                           .arg(what, file, h.reason));
    case db::DatabaseState::Unsettled:
        throw EMyError(h.reason);
    }
    // The server wording is chosen only when a session exists and is a server; otherwise the
    // file-permission wording is used.
    if (forWriting && !db::databaseWritable(session, folder, table))
        throw EMyError(session && session->isServer()
                           ? QStringLiteral("Databáza %1 %2 je len na čítanie: prihlásenie na server nemá "
                                            "právo zápisu, zmeny by sa nedali uložiť. Požiadajte správcu "
                                            "o právo zápisu.")
                                 .arg(what, file)
                           : QStringLiteral("Databáza %1 %2 je len na čítanie: súbor alebo jeho "
                                            "priečinok nemá právo zápisu, zmeny by sa nedali uložiť. "
                                            "Požiadajte správcu o právo zápisu.")
                                 .arg(what, file));
}

void setMainWindowRefresh(std::function<void(WindowRefresh)> refresh) { g_refreshWindows = std::move(refresh); }

void refreshWindowCaption()
{
    if (g_refreshWindows)
        g_refreshWindows(WindowRefresh::Caption);
}

void refreshAfterPeriodChange()
{
    if (g_refreshWindows)
        g_refreshWindows(WindowRefresh::Period);
}

void showError(const std::exception &e)
{
    // Because this is a dynamic_cast, classes derived from EAbort stay silent too.
    if (dynamic_cast<const EAbort *>(&e))
        return;
    MyConsts::Sprava_chyba(errorText(e));
}

} // namespace tarix::core
