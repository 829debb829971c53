/*
 * Changes folder modes so that a forked child, running as nobody when the test is root, meets
 * shared and hidden folders as another user would. hide records each folder's former mode bits so
 * that showAgain, or the destructor, can put them back. run forks, has the child drop to the other
 * user, runs the step there, and passes its text back through a pipe. The parent reads that pipe
 * to the end before it waits.
 */
#include "support/other_user.h"

#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <exception>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarix::test {

namespace {

bool runsAsRoot() { return ::geteuid() == 0; }

QByteArray path(const QString &p) { return QFile::encodeName(p); }

} // namespace

void OtherUser::share(const QString &folder)
{
    ::chmod(path(folder).constData(), 0777);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        ::chmod(path(entry).constData(), it.fileInfo().isDir() ? 0777 : 0666);
    }
}

void OtherUser::hide(const QString &folder)
{
    struct stat st;
    if (::stat(path(folder).constData(), &st) != 0)
        return;
    // Only the permission, setuid, setgid and sticky bits are kept. A folder that cannot be
    // stat'ed is neither recorded nor changed.
    m_hidden.append({folder, unsigned(st.st_mode & 07777)});
    ::chmod(path(folder).constData(), runsAsRoot() ? 0700 : 0);
}

void OtherUser::showAgain()
{
    for (const auto &[folder, mode] : std::as_const(m_hidden))
        ::chmod(path(folder).constData(), mode);
    m_hidden.clear();
}

bool OtherUser::reaches(const QString &folder)
{
    // access runs in the child, so the answer is for the child's identity. Any other reply,
    // including a child's error text, counts as no.
    return run([&] { return QString::number(::access(path(folder).constData(), R_OK | W_OK | X_OK)); })
           == QLatin1String("0");
}

QString OtherUser::run(const std::function<QString()> &step)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("child: no pipe");
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("child: no fork");
    if (child == 0) {
        ::close(pipeEnds[0]);
        QString said;
        const struct passwd *nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        // Supplementary groups go first, then the group, then the user, because after setuid the
        // process could no longer change the others. Without a nobody entry, 65534 is used.
        if (runsAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
            said = QStringLiteral("child: cannot become the user nobody");
        } else {
            try {
                said = step();
            } catch (const std::exception &e) {
                said = QStringLiteral("exception: ") + QString::fromUtf8(e.what());
            }
        }
        const QByteArray bytes = said.toUtf8();
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(pipeEnds[1], bytes.constData() + written, size_t(bytes.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        ::close(pipeEnds[1]);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    // Reading until end of file before waitpid means a child with more output than the pipe holds
    // is never left blocked on write.
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    // The child exits with 0 on every path of its own, so any other status means it died.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child: died (status %1)").arg(status);
    return QString::fromUtf8(bytes);
}

} // namespace tarix::test
