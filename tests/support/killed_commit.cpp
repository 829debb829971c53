#include "support/killed_commit.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace tarix::test {

namespace {

sqlite3_vfs g_dying;
sqlite3_vfs *g_real = nullptr;

int deleteOrDie(sqlite3_vfs *, const char *name, int syncDir)
{
    if (std::strstr(name, "-mj"))
        ::_exit(0);
    return g_real->xDelete(g_real, name, syncDir);
}

} // namespace

bool dieAtCommitPoint(const std::function<void()> &commit)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        sqlite3_initialize();
        g_real = sqlite3_vfs_find(nullptr);
        g_dying = *g_real;
        g_dying.zName = "dying_at_commit_point";
        g_dying.pNext = nullptr;
        g_dying.xDelete = &deleteOrDie;
        sqlite3_vfs_register(&g_dying, 1);
        try {
            commit();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(3); // committed, or never reached a commit over several folders
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace tarix::test
