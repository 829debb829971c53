#pragma once
// Firm administration: add a firm from the template folder, delete a firm, back up the
// year parameters and every firm into zip archives, restore the open firm or the year
// parameters from such an archive, and create the next year's parameter folder.
//
// The archives are made and unpacked by the outside programs "zip" and "unzip", run and
// waited for; their exit status is read, and a failure is reported. What goes into an
// archive is a consistent copy of each database (SQLite's online backup), never the live
// file. A restore refuses an archive whose list holds a link, a device, an absolute path or
// "..", or records unzip would read otherwise, unpacks the rest into a temporary folder,
// checks the unpacked database, and only then replaces the files of the target.
// On a database server the same commands work on schemas; the steps on a firm's or a year's
// database are its store's (firm_store.h).
#include "core/zip_entry_list.h"
#include "platform/format/clock.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarix::core {

// Runs an archiver: the program ("zip", "unzip"), its parameter text (double quotes group
// words; a last path part "*" stands for every file of that folder) and the working folder.
// Returns the program's exit status, -1 when it could not be started.
using Archiver = std::function<int(const QString &program, const QString &parameters, const QString &folder)>;
// Sets the archiver (tests script it); an empty one restores the default.
// Stays a setter, not a registry entry: a test seam; no subsystem provides an archiver.
void setArchiver(Archiver archivator);
// The default: the program found on the PATH, run through ShellUtils::ExecuteAndWait with
// the "*" parts expanded to the folder's files.
int runArchiver(const QString &program, const QString &parameters, const QString &folder);

// What the main window adds to the commands. Closing the databases is always the
// core's own: the open firm is dropped and every database of the session detached (on the
// server its presence locks released), so that a store never finds the firm held by this
// very program. The window only adds its refresh after that (menus and caption for no open
// firm), and rebuilds the firm menu after a firm was added, deleted or restored.
struct FirmAdminSteps {
    std::function<void()> afterClose;
    std::function<void()> vytvor_menu_firiem;
};
// Stays a setter, not a registry entry: the main window (above this code) sets it for its own lifetime.
void setFirmAdminSteps(FirmAdminSteps kroky);

// The archive names (without ".zip") of a backup made on `den`.
QString yearBackupName(const QDate &den);              // "z0305com"
QString firmBackupName(const QDate &den, int firma);  // "z0305d03"

// The folders under the network root, found whatever the case of their names.
QString firmBackupFolder(const QString &root);              // root + "ZALOHA/"
QString yearBackupFolder(const QString &root, int rok); // root + "ZALOHA/ROKyyyy/"
QString firmStoreFolder(const QString &root);             // root + "SKLAD/"

// Whether another program holds the folder's database now (reading or writing it).
bool databaseInUse(const QString &folder);

// The names in a zip archive's directory (archiveEntries) and what of them a restore
// refuses: zip_entry_list.h.

// "&Pridanie novej firmy": the number of the new firm, 0 when none was added (the user said
// no, or it failed and was reported).
int addFirm();
// A firm of "&Zrušenie firmy" (its number and the caption of its item): true when deleted.
bool Zrusenie_firmy(int firma, const QString &caption);
// "Zálohovanie údajov": true when every archive was written.
bool backUp(const QDate &den = fmt::today());
// "Obnova zo záložnej kópie": true when the open firm or the year parameters were restored.
bool restoreBackup();
// "Založenie databáz pre nový rok": true when the next year's folder was created.
bool createYear();

} // namespace tarix::core
