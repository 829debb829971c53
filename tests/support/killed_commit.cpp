/*
 * Runs the work in a forked child whose SQLite file system ends the process with status 0 just
 * before deleting a file the predicate picks. The parent waits and reports whether the child ended
 * exactly that way.
 */
#include "support/killed_commit.h"

#include "platform/db/commit_journal.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace tarix::test {

namespace {

sqlite3_vfs g_dying;
sqlite3_vfs *g_below = nullptr;
const std::function<bool(const char *)> *g_diesAt = nullptr;

int deleteOrDie(sqlite3_vfs *, const char *name, int syncDir)
{
    // _exit skips destructors and exit handlers, so the deletion and everything after it never
    // happen, and the files stay as they were at that moment.
    if ((*g_diesAt)(name))
        ::_exit(0);
    return g_below->xDelete(g_below, name, syncDir);
}

} // namespace

bool dieWhenDeleting(const std::function<bool(const char *file)> &diesAt, const std::function<void()> &work)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        g_diesAt = &diesAt;
        g_below = db::layOverDefaultFileSystem(g_dying, "dying", [](sqlite3_vfs &dying) { dying.xDelete = &deleteOrDie; });
        try {
            work();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(3); // the work ended without reaching the deletion
    }
    int status = 0;
    // Only status 0 counts: 2 is a thrown exception, 3 is work that finished without the matching
    // deletion, and a child killed by a signal fails WIFEXITED.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool dieAtCommitPoint(const std::function<void()> &commit)
{
    return dieWhenDeleting([](const char *file) { return db::isSuperJournalName(QString::fromUtf8(file)); }, commit);
}

} // namespace tarix::test
