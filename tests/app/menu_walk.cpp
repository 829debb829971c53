/*
 * Walks the main window's menu like a clerk: it triggers each enabled item, answers its dialogs,
 * and records what came up. The record covers windows, visible grids with their row counts,
 * previews with their page counts, changed files and messages. walkFaults then checks the record
 * against the test's expectations. WalkingClerk sends every save dialog into a temporary folder,
 * so written files show up in fileStamps. The preview list, the desktop hand-offs and the scripted
 * messages are shared across items, so walk notes their state before each item and records only
 * what that item added.
 */
#include "menu_walk.h"

#include "platform/db/session.h"
#include "platform/dbctrl/db_grid.h"
#include "reports/forms/f_par_form.h"
#include "support/widgets/modal_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

namespace tarix::apptest {

// Keeps the proposed filter and file name but drops any folder, adding the default extension when
// the name has none. For example, "vykaz" with extension "pdf" becomes saveFolder/vykaz.pdf, and
// an empty name becomes "subor".
QString WalkingClerk::chooseSaveFile(const ui::FileDialogRequest &request, int *chosenFilterIndex)
{
    if (chosenFilterIndex)
        *chosenFilterIndex = request.filterIndex;
    QString name = QFileInfo(request.fileName).fileName();
    if (name.isEmpty())
        name = QStringLiteral("subor");
    if (QFileInfo(name).suffix().isEmpty() && !request.defaultExtension.isEmpty())
        name += u'.' + request.defaultExtension;
    return QDir(saveFolder).filePath(name);
}

// Fragments of database error texts. A message containing any of them, matched case-sensitively as
// a substring, means such a text reached the clerk.
const QStringList &databaseWords()
{
    static const QStringList words = {
        QStringLiteral("ERROR"),   QStringLiteral("syntax"),     QStringLiteral("column"),
        QStringLiteral("SELECT"),  QStringLiteral("near \""),    QStringLiteral("no such"),
        QStringLiteral("constraint"), QStringLiteral("malformed"), QStringLiteral("relation"),
        QStringLiteral("GROUP BY"), QStringLiteral("database is locked"), QStringLiteral("FROM "),
    };
    return words;
}

// Returns one line per fault, so an empty list means the walk met every expectation. count gives
// the number of rows for a name, used by Rows and by Preview's empty case.
QStringList walkFaults(const std::vector<ItemSeen> &seen, const std::vector<ItemExpected> &expected,
                       const std::function<qint64(const QString &)> &count)
{
    using What = ItemExpected::What;
    QStringList faults;
    std::map<QString, const ItemSeen *> byName;
    for (const ItemSeen &s : seen) {
        byName[s.name] = &s;
        const QString item = QStringLiteral("%1 \"%2\"").arg(s.name, s.caption);
        // Only the first matching word is named in the fault line.
        for (const QString &m : s.messages) {
            const auto word = std::find_if(databaseWords().begin(), databaseWords().end(),
                                           [&](const QString &w) { return m.contains(w); });
            if (word != databaseWords().end())
                faults << QStringLiteral("%1: a database's text (\"%2\"): %3").arg(item, *word, m);
        }
        // What the clerk saw, for the lines below.
        const QString saw = QStringLiteral(" (windows: %1; grids: %2; previews: %3; files: %4; messages: %5)")
                                .arg(s.windows.join(u','),
                                     [&] {
                                         QStringList g;
                                         for (const auto &[name, rows] : s.gridRows)
                                             g << QStringLiteral("%1=%2").arg(name).arg(rows);
                                         return g.join(u',');
                                     }(),
                                     [&] {
                                         QStringList p;
                                         for (int n : s.previewPages)
                                             p << QString::number(n);
                                         return p.join(u',');
                                     }(),
                                     s.files.join(u','), s.messages.join(u'|'));
        // The first expectation with the item's name is used; an item without one is a fault and
        // is checked no further.
        const auto e = std::find_if(expected.begin(), expected.end(),
                                    [&](const ItemExpected &x) { return s.name == QLatin1String(x.item); });
        if (e == expected.end()) {
            faults << item + QStringLiteral(": no expectation for an item the menu offers") + saw;
            continue;
        }
        switch (e->what) {
        case What::Preview:
            // A report with nothing to print may say so or show an empty preview.
            if (e->count && count(QString::fromUtf8(e->count)) == 0)
                break;
            // A preview of 0 pages does not count as shown.
            if (std::none_of(s.previewPages.begin(), s.previewPages.end(), [](int n) { return n > 0; }))
                faults << item + QStringLiteral(": no preview with pages") + saw;
            break;
        case What::File:
            // Each entry ends with the file's size, so an entry ending in " 0" is an empty file
            // and does not count as written.
            if (std::none_of(s.files.begin(), s.files.end(), [](const QString &f) { return !f.endsWith(QStringLiteral(" 0")); }))
                faults << item + QStringLiteral(": no file written") + saw;
            break;
        case What::Rows: {
            // Every grid whose recorded name ends in "/" plus the expected grid is compared,
            // whichever window holds it, including the main window's "TFormMain/" grids.
            const qint64 want = count(QString::fromUtf8(e->count));
            bool found = false;
            for (const auto &[name, rows] : s.gridRows)
                if (name.endsWith(u'/' + QString::fromLatin1(e->grid))) {
                    found = true;
                    if (rows != want)
                        faults << QStringLiteral("%1: %2 shows %3 rows, the tables hold %4").arg(item, name).arg(rows).arg(want) + saw;
                }
            if (!found)
                faults << QStringLiteral("%1: no grid %2 in view").arg(item, QString::fromLatin1(e->grid)) + saw;
            break;
        }
        case What::Seen:
            if (s.windows.isEmpty())
                faults << item + QStringLiteral(": no window came up") + saw;
            break;
        // Checked only for database texts and for having an expectation.
        case What::Quiet:
            break;
        }
    }
    return faults;
}

void MenuWalkTest::SetUp()
{
    ASSERT_TRUE(saved.isValid());
    test::ProgramOnBackend<WalkingClerk>::SetUp();
    // Set after the base SetUp, which prepares the clerk.
    scripted.saveFolder = saved.path();
}

// Maps each file under the installation and the save folder, by its path relative to that root, to
// "msecs size". Comparing the map taken before an item with the one after shows which files the
// item wrote.
std::map<QString, QString> MenuWalkTest::fileStamps() const
{
    std::map<QString, QString> out;
    for (const QString &root : {installed->path(), saved.path()}) {
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            // The tables' own files change with every write; they are looked at through SQL.
            if (f.fileName().startsWith(QLatin1String(db::Session::kDatabaseFileName)))
                continue;
            out[QDir(root).relativeFilePath(f.filePath())] =
                QStringLiteral("%1 %2").arg(f.lastModified().toMSecsSinceEpoch()).arg(f.size());
        }
    }
    return out;
}

// Grids are keyed "Class/objectName"; hidden or unnamed grids are not recorded.
void MenuWalkTest::look(QWidget *w, ItemSeen &seen)
{
    seen.windows << QString::fromLatin1(w->metaObject()->className());
    for (dbctrl::DBGrid *g : w->findChildren<dbctrl::DBGrid *>())
        if (g->isVisibleTo(w) && !g->objectName().isEmpty())
            seen.gridRows[QStringLiteral("%1/%2").arg(QString::fromLatin1(w->metaObject()->className()), g->objectName())] =
                g->model()->rowCount();
}

// Returns one ItemSeen per triggered item, leaving out skipped items and, when only is not empty,
// items not in it.
std::vector<ItemSeen> MenuWalkTest::walk(const std::vector<ItemSkipped> &skipped, const QStringList &only)
{
    std::vector<QMenu *> bar;
    for (QAction *a : main->menuBar()->actions())
        if (a->menu() && a->isEnabled())
            bar.push_back(a->menu());
    std::vector<ItemSeen> record;
    std::vector<QPointer<QWidget>> kept; // windows the program keeps after they are closed
    for (QAction *a : enabledItems(bar)) {
        const QString name = a->objectName();
        if (!only.isEmpty() && !only.contains(name))
            continue;
        if (std::any_of(skipped.begin(), skipped.end(), [&](const ItemSkipped &s) { return name == QLatin1String(s.item); }))
            continue;
        SCOPED_TRACE(name.toStdString());
        ItemSeen seen;
        seen.name = name;
        seen.caption = a->text();
        // The state before the item, so that only what this item produced is recorded below.
        const std::map<QString, QString> before = fileStamps();
        const size_t previewsBefore = preview.shown.size();
        const qsizetype desktopBefore = handedToDesktop.size();
        scripted.clearEvents();
        scripted.asked.clear();
        // Windows without WA_DeleteOnClose survive close(), so they are kept and deleted after the
        // walk.
        auto lookAt = [&](QWidget *w) {
            look(w, seen);
            if (!w->testAttribute(Qt::WA_DeleteOnClose))
                kept.emplace_back(w);
        };
        test::whileDialogs(
            [&] {
                // Menus are refreshed and the item rechecked, since earlier items can change what
                // is enabled.
                refreshMenus();
                if (a->isEnabled())
                    a->trigger();
            },
            [&](QWidget *w) {
                lookAt(w);
                if (auto *form = qobject_cast<reports::TFParForm *>(w)) {
                    // The report run for what the dialog proposes, the first health insurer
                    // where one must be chosen; a dialog that stays for another run is closed.
                    if (form->Combo_ZP->currentIndex() < 0 && form->Combo_ZP->count() > 0)
                        form->Combo_ZP->setCurrentIndex(0);
                    // Runs the report; when the dialog is still visible afterwards, it is closed
                    // so the walk goes on.
                    form->Button1->click();
                    if (form->isVisible())
                        form->reject();
                } else
                    dismiss(w);
            },
            60000);
        // Windows still open once the dialogs are done are recorded and closed, so the next item
        // starts without them.
        for (QWidget *w : shownWindows()) {
            lookAt(w);
            w->close();
        }
        for (dbctrl::DBGrid *g : main->findChildren<dbctrl::DBGrid *>())
            if (g->isVisibleTo(main) && !g->objectName().isEmpty())
                seen.gridRows[QStringLiteral("TFormMain/") + g->objectName()] = g->model()->rowCount();
        for (size_t i = previewsBefore; i < preview.shown.size(); ++i)
            seen.previewPages.push_back(preview.shown[i].pageCount());
        // A new or changed file is listed with its size, for example "x.pdf 2048"; a deleted file
        // is not listed.
        for (const auto &[file, stamp] : fileStamps()) {
            const auto was = before.find(file);
            if (was == before.end() || was->second != stamp)
                seen.files << QStringLiteral("%1 %2").arg(file, stamp.section(u' ', 1));
        }
        seen.messages = scripted.messages() + scripted.asked;
        seen.handedToDesktop = handedToDesktop.mid(desktopBefore);
        record.push_back(seen);
        // Each item starts from the same empty page.
        backToEmptyPage();
    }
    // They go with their platform windows: the main window outlives the test (and the
    // application), its windows must not.
    for (const QPointer<QWidget> &w : kept)
        delete w.data();
    return record;
}

} // namespace tarix::apptest
