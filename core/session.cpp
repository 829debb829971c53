#include "core/session.h"

#include "core/database_server.h"
#include "platform/db/session.h"

#include <memory>
#include <stdexcept>

namespace tarix::core {

namespace {
// The program's session: start-up's own, or one handed over (not owned then).
std::unique_ptr<db::Session> g_owned;
db::Session *g_session = nullptr;

void startOn(db::Session &session, const AppPaths &paths)
{
    if (g_session && g_session != &session)
        g_session->closeAll();
    if (g_owned.get() != &session)
        g_owned.reset();
    g_session = &session;
    db::Session::setDefaultSession(g_session);
    g_session->setAlias(kAliasComm, paths.commonFolder);
    g_session->setAlias(kAliasData, paths.firmDataFolder);
    g_session->setAlias(kAliasPriv, paths.privateFolder);
}
} // namespace

std::unique_ptr<db::Session> makeStartupSession(const AppPaths &paths, const QString &serverConninfo)
{
    return serverConninfo.isEmpty()
               ? std::make_unique<db::Session>(db::EmbeddedOptions{paths.sessionFolder})
               : std::make_unique<db::Session>(serverSessionOptions(serverConninfo, paths));
}

void openStartupSession(const AppPaths &paths, const QString &serverConninfo)
{
    if (g_session)
        g_session->closeAll();
    std::unique_ptr<db::Session> made = makeStartupSession(paths, serverConninfo);
    db::Session &s = *made;
    startOn(s, paths);
    g_owned = std::move(made);
}

void adoptStartupSession(db::Session &session, const AppPaths &paths) { startOn(session, paths); }

db::Session &session()
{
    if (!g_session)
        throw std::logic_error("the database session is not open");
    return *g_session;
}

void closeSession()
{
    if (!g_session)
        return;
    // The session ends even when its server went away meanwhile: a program that cannot
    // close its connection cleanly must still be able to start on another one.
    db::Session *ending = g_session;
    std::unique_ptr<db::Session> owned = std::move(g_owned);
    g_session = nullptr;
    db::Session::setDefaultSession(nullptr);
    try {
        ending->closeAll();
    } catch (const std::exception &) {
        // Nothing of it is kept: the connection goes with the object.
    }
}

} // namespace tarix::core
