#pragma once
// Another user of the machine's data, as far as a test can be one. When the test runs as
// root (as CI does), its child process drops to the user nobody, who may enter only what the
// test shares and no folder the test hides (mode 700, owned by root). When it runs as an
// ordinary user, the child stays that user, and a hidden folder is one this user may not
// enter either (mode 000) until it is shown again.
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace tarix::test {

class OtherUser {
public:
    OtherUser() = default;
    OtherUser(const OtherUser &) = delete;
    OtherUser &operator=(const OtherUser &) = delete;
    ~OtherUser() { showAgain(); }

    // Opens a folder and everything in it to the other user (read, write, enter). Its own
    // parent must let everybody enter (a temporary folder's does).
    static void share(const QString &folder);
    // Hides a folder from the other user until showAgain (or the end of this object).
    void hide(const QString &folder);
    void showAgain();

    // Whether the other user may enter the folder (its parents let everybody through).
    static bool reaches(const QString &folder);

    // Runs `step` in a child process as the other user and returns what it returned; an
    // exception it throws comes back as "exception: <what>", a child that could not become
    // the other user or died as "child: <why>".
    static QString run(const std::function<QString()> &step);

private:
    QList<std::pair<QString, unsigned>> m_hidden; // folder, its mode before
};

} // namespace tarix::test
