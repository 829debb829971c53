#pragma once
// Modal dialogs that come up while a test runs a step: each is handed to a handler that
// answers and closes it, as the clerk would.
#include <QWidget>

#include <functional>

namespace tarix::test {

// Runs `body` while a timer hands every modal dialog that comes up to `handle` (which
// closes it); gives up after the time limit, so that a dialog nobody closes fails the
// test instead of hanging it.
void whileDialogs(const std::function<void()> &body, const std::function<void(QWidget *)> &handle,
                  int limitMs = 5000);

// Runs `body`, which opens a modal window of type Window, and hands that window to `work`
// (which closes it); any other dialog that comes up is closed. Returns whether the window
// came up.
template <class Window>
bool whileModalWindow(const std::function<void()> &body, const std::function<void(Window *)> &work,
                      int limitMs = 5000)
{
    bool came = false;
    whileDialogs(body,
                 [&](QWidget *w) {
                     auto *window = qobject_cast<Window *>(w);
                     if (!window) {
                         w->close();
                         return;
                     }
                     came = true;
                     work(window);
                 },
                 limitMs);
    return came;
}

} // namespace tarix::test
