#include "support/demo_context.h"

#include "core/app_ini.h"
#include "core/data_module.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/parameters.h"
#include "core/installation.h"
#include "core/module_registry.h"
#include "core/startup_hooks.h"
#include "core/period_rules.h"
#include "core/session.h"
#include "platform/db/db_health.h"
#include "support/installation.h"
#include "support/setup_failure.h"

namespace tarix::test {

namespace {

core::AppPaths workstationPaths(const Workstation &workstation)
{
    return core::deriveAppPaths(workstation.programFolder, workstation.root, QString());
}

// Start-up reads the workstation's TRX.INI before it connects: the server's limits there
// ([NETWORK] Database_...) are the ones its session runs with.
std::unique_ptr<db::Session> startupSession(const Workstation &workstation)
{
    core::openAppIni(workstation.programFolder);
    return core::makeStartupSession(workstationPaths(workstation), workstation.conninfo);
}

} // namespace

DemoOptions programOpening(int month)
{
    DemoOptions o;
    o.month = month;
    return o;
}

void showScreenSources()
{
    for (core::DataModule *m : core::moduleRegistry().modules())
        for (db::DataSource *source : m->screenSources())
            source->setEnabled(true);
}

DemoContext::DemoContext() : m_session(std::make_unique<db::Session>()) {}

DemoContext::DemoContext(const Installation &installation) : DemoContext(installation.workstation()) {}

DemoContext::DemoContext(const Workstation &workstation)
    : m_session(startupSession(workstation))
{
}

DemoContext::~DemoContext()
{
    // A test whose server went away still ends: what cannot be closed is logged.
    try {
        close();
    } catch (const std::exception &e) {
        qWarning("The demo firm did not close: %s", e.what());
    }
}

void DemoContext::open(const Installation &installation, const DemoOptions &options)
{
    if (!installation.isInstalled())
        throw SetupFailure(QStringLiteral("no installation in %1 to open a firm of").arg(installation.path()));
    open(installation.workstation(), options);
}

void DemoContext::open(const Workstation &workstation, const DemoOptions &options)
{
    close();
    const core::AppPaths paths = workstationPaths(workstation);
    const QString privateFolderDb = paths.privateFolder;
    // Another workstation of the installation starts with a private folder of its own.
    try {
        if (db::checkFolderDatabase(m_session.get(), privateFolderDb).state == db::DatabaseState::Missing) {
            if (m_session->isServer())
                core::createServerPrivateSchema(*m_session->serverConnection(), m_session->serverSchemaOfFolder(privateFolderDb));
            else
                core::createFolderDatabase(privateFolderDb, core::FolderKind::Private, core::privateSeedResources());
        }
    } catch (const std::exception &e) {
        throw SetupFailure(QStringLiteral("no private folder %1: %2").arg(privateFolderDb, QString::fromUtf8(e.what())));
    }
    for (const QString &folder : {core::firmFolderPath(paths.networkRoot, options.firm),
                                  core::yearDataFolder(paths.networkRoot, options.year)})
        if (db::checkFolderDatabase(m_session.get(), folder).state == db::DatabaseState::Missing)
            throw SetupFailure(QStringLiteral("cannot open firm %1 in %2: %3 holds no database")
                                   .arg(options.firm)
                                   .arg(options.year)
                                   .arg(folder));
    m_options = options;
    m_open = true;

    // Start-up without its windows: folders, INI files, the session, then the program's
    // wiring with the start-up steps that need no window, in start-up's order.
    m_program.open(workstation.programFolder, workstation.root, *m_session);
    core::StartupHooks hooks;
    m_registers.wire(hooks);
    try {
        core::createDataModules(hooks);
        core::readyDataSide(hooks);
        // The clerk's remembered period, which the opening reads as the program does.
        storePeriod(options.year, options.month, options.center);
    } catch (const std::exception &e) {
        throw SetupFailure(QStringLiteral("starting the program for firm %1 in %2 failed: %3")
                               .arg(options.firm)
                               .arg(options.year)
                               .arg(QString::fromUtf8(e.what())));
    }
    if (!core::openFirmAndYear(options.firm, options.year, {}))
        throw SetupFailure(QStringLiteral("the opening of firm %1 in %2 failed (see the message shown)")
                               .arg(options.firm)
                               .arg(options.year));
}

void DemoContext::close()
{
    if (!m_open)
        return;
    m_open = false;
    // As the program ends: the firm, then the modules in reverse order; the table registry
    // keeps no table of a destroyed module.
    core::dropOpenFirm();
    core::moduleRegistry().destroyAll();
    if (core::hasDM())
        core::destroyDM();
    core::DMA().Registruj_tabulky();
    m_registers.restore();
    m_program.close();
}

void DemoContext::rereadTables()
{
    for (db::Table *t : core::DMA().tables())
        if (t->isActive())
            t->refresh();
}

void DemoContext::storePeriod(int year, int month, std::optional<int> center)
{
    if (center)
        m_session->execute(QStringLiteral("update \":tarix_priv:priv\" set rok = :y, mesiac = :m, sid = :s"),
                          {{QStringLiteral("y"), year}, {QStringLiteral("m"), month}, {QStringLiteral("s"), *center}});
    else
        m_session->execute(QStringLiteral("update \":tarix_priv:priv\" set rok = :y, mesiac = :m"),
                          {{QStringLiteral("y"), year}, {QStringLiteral("m"), month}});
}

void DemoContext::setPeriod(int year, int month, std::optional<int> center)
{
    if (!m_open) {
        storePeriod(year, month, center);
        return;
    }
    core::TDM &dm = core::DM();
    if (center)
        core::setCostCenter(dm, *center);
    const int openYear = core::openedFirm().year;
    if (year == openYear) {
        // The period dialog's own confirmation.
        core::confirmPeriod(dm, openYear, year, month, core::appPaths().programFolder);
        return;
    }
    // A period of another year than the open one, which the dialog refuses to set: stored
    // as the dialog stores it, then what the dialog does after storing.
    storePeriod(year, month, std::nullopt);
    const int period = year * 100 + month;
    MyConsts::adjustParameter28(period);
    core::Nastav_filter_vynimiek(dm, core::periodExceptionMode(period));
    if (dm.TPRIV_.isActive())
        dm.TPRIV_.refresh();
}

} // namespace tarix::test
