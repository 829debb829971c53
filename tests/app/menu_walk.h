#pragma once
// A clerk's walk through every item of the main menu of the program started as it starts
// (test::ProgramOnBackend): each item triggered through its action with the menus opened on
// the way, every dialog answered (a report's parameter dialog run, with the first health
// insurer where it wants one; a choice of centre or period kept; any other dialog cancelled), every question answered No, every file to open
// or folder cancelled, every file to save written into a folder of the test. What the clerk
// sees at each item is kept (`ItemSeen`) and held against a table of what the firm's tables
// say should be there (`ItemExpected`).
#include "support/widgets/program_on_backend.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <vector>

namespace tarix::apptest {

// The clerk who goes on: No to every question, every file to open and every folder
// cancelled, every file to save kept in `saveFolder` under the name the program proposes.
// The questions are recorded with the messages.
class WalkingClerk : public ui::ScriptedUserInterface {
public:
    bool askYesNo(const QString &question) override
    {
        asked << question;
        return false;
    }
    QString chooseOpenFile(const ui::FileDialogRequest &, int * = nullptr) override { return {}; }
    QString chooseSaveFile(const ui::FileDialogRequest &request, int *chosenFilterIndex = nullptr) override;
    QString chooseFolder(const QString &, const QString &) override { return {}; }

    QString saveFolder;
    QStringList asked;
};

// What the clerk saw at one item.
struct ItemSeen {
    QString name;    // the action's object name
    QString caption; // its text
    QStringList windows;              // class names of the windows that came up
    std::map<QString, int> gridRows;  // "window/grid" -> the rows a grid in view showed
    std::vector<int> previewPages;    // pages of each preview shown
    QStringList files;                // files written (path relative to the installation or the save folder), with size
    QStringList messages;             // messages and questions
    QStringList handedToDesktop;
};

// What an item must show, read from the firm's tables. `count`: SQL whose first value is the
// number of rows a grid of that object name (in a window of the item, or on the main window
// after it) shows; for a preview, the rows its report prints from (none: no pages needed).
struct ItemExpected {
    enum class What {
        Preview, // at least one preview with pages
        File,    // a file written, not empty
        Rows,    // a grid of `grid` showing as many rows as `count` answers
        Seen,    // a window came up (nothing to count in it)
        Quiet,   // nothing required beyond the checks of every item (no SQL, no unscripted step)
    };
    const char *item;
    What what;
    const char *grid = nullptr;
    const char *count = nullptr;
};

// Items the walk does not trigger, with the reason.
struct ItemSkipped {
    const char *item;
    const char *why;
};

// The words of a database's own message that a clerk must never read.
const QStringList &databaseWords();

// What is wrong with the walk's record against the expectations: one line per fault, each
// naming the item. `count` answers an SQL text with its number; `walked` is every item
// the menu offered.
QStringList walkFaults(const std::vector<ItemSeen> &seen, const std::vector<ItemExpected> &expected,
                       const std::function<qint64(const QString &)> &count);

class MenuWalkTest : public test::ProgramOnBackend<WalkingClerk> {
protected:
    void SetUp() override;

    // Triggers every enabled item of the main menu bar (those of `only` when it is not empty)
    // except the skipped ones, and returns what the clerk saw at each.
    std::vector<ItemSeen> walk(const std::vector<ItemSkipped> &skipped, const QStringList &only = {});

    QTemporaryDir saved;

private:
    // Files under the installation and the save folder with their size and time.
    std::map<QString, QString> fileStamps() const;
    void look(QWidget *w, ItemSeen &seen);
};

} // namespace tarix::apptest
