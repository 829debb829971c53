#pragma once
// Where the firms and the year parameters of an installation are kept: folders of SQLite
// databases under the network root, or schemas on the database server. Firm administration
// (firm_admin.h) asks the clerk, closes the databases, rebuilds the firm menu and says what
// came of it; a store does the steps in between on one firm's or year's database, named by
// its folder under the network root (on the server, the schema of that folder).
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace tarix::core {

class FirmStore {
public:
    enum class Outcome { Done, InUse, Failed };

    virtual ~FirmStore() = default;

    // Whether the database exists. Throws when that cannot be learnt.
    virtual bool exists(const QString &folder) = 0;
    // Whether another program holds the database now.
    virtual bool inUse(const QString &folder) = 0;
    // The workstations holding the database now, for the message that refuses a command
    // (on the server their application names, comma-separated); empty where the store
    // cannot tell (a folder's lock names no one).
    virtual QString holders(const QString &folder)
    {
        Q_UNUSED(folder);
        return {};
    }
    // Makes the database `target` a copy of `source` that holds `headerTable`. False, or an
    // exception with the reason, when it failed; nothing of `target` is left then.
    virtual bool copy(const QString &source, const QString &target, const QString &headerTable) = 0;
    // Deletes a firm's database, unless another program has it open (InUse). Throws with
    // the reason when it failed for a reason the store knows.
    virtual Outcome remove(const QString &folder) = 0;
    // Zips a consistent copy of the database into `archive` (without ".zip"); a database
    // without `headerTable` is no firm or year and is skipped. False when a failure was
    // reported; `what` names the database in those messages. Throws when the store cannot
    // be reached at all.
    virtual bool pack(const QString &folder, const QString &headerTable, const QString &archive,
                      const QString &what) = 0;
    // Replaces the database with what a backup archive holds, after a safety copy of it,
    // unless another program has it open (InUse). A failure is reported (Failed).
    virtual Outcome restore(const QString &archive, const QString &folder, const QString &headerTable,
                            const QString &what) = 0;
};

// The store of the open session: schemas on the database server when the session is on
// one, else the folders.
std::unique_ptr<FirmStore> firmStore();
std::unique_ptr<FirmStore> makeFolderFirmStore();
std::unique_ptr<FirmStore> makeServerFirmStore();

// ---- what the stores and the commands share ------------------------------------------------------

namespace detail {

// The network root.
QString networkFolder();
QString withoutSlash(QString path);
// The first line of an error's text: a server's error goes on with the statement.
QString archiverErrorText(const std::exception &e);
// Zips what `fill` puts into a temporary folder into `archive` (without ".zip"); a failure
// of either is reported as an error and false is returned.
bool packContents(const std::function<void(const QString &folder)> &fill, const QString &archive);
// Restores from an archive: first a safety copy of what is replaced (`safetyFill` fills it;
// without it nothing is unpacked), then the archive's entries are checked and unpacked into
// a temporary folder, from which `replace` puts what it holds in place. False when a failure
// was reported.
bool restoreFromArchive(const QString &archive, const std::function<void(const QString &folder)> &safetyFill,
                        const std::function<bool(const QString &unpacked)> &replace);

} // namespace detail

} // namespace tarix::core
