/*
 * Sets up and tears down the process-wide state a start-up leaves: paths derived from the folder,
 * its ini file, and a session that is either opened here or adopted from the caller. close undoes
 * this once, however many opens came before.
 */
#include "support/program_folder.h"

#include "core/app_ini.h"
#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/parameters.h"
#include "core/session.h"

namespace tarix::test {

void ProgramFolder::open(const QString &root, const QString &serverConninfo)
{
    // Closing first means the state of one folder never mixes with that of the previous one.
    close();
    m_open = true;
    core::setAppPaths(core::deriveAppPaths(root, QString(), QString()));
    core::openAppIni(root);
    core::openStartupSession(core::appPaths(), serverConninfo);
}

void ProgramFolder::open(const QString &programFolder, const QString &networkRoot, db::Session &session)
{
    close();
    m_open = true;
    core::setAppPaths(core::deriveAppPaths(programFolder, networkRoot, QString()));
    core::openAppIni(programFolder);
    core::adoptStartupSession(session, core::appPaths());
}

ProgramFolder::~ProgramFolder()
{
    // A destructor must not throw, so a failing close becomes a warning.
    try {
        close();
    } catch (const std::exception &e) {
        qWarning("The program folder's session did not close: %s", e.what());
    }
}

void ProgramFolder::close()
{
    if (!m_open)
        return;
    // The flag is cleared before the teardown calls, so a close that throws part way is not
    // repeated by the destructor.
    m_open = false;
    core::dropOpenFirm();
    core::closeSession();
    core::setSurcharges({});
    MyConsts::Parametre().fill(MyConsts::Parameter{});
}

} // namespace tarix::test
