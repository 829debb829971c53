#pragma once
// Where the firms and the year parameters of an installation are kept: folders of SQLite
// databases under the network root, or schemas on the database server. Firm administration
// (firm_admin.h) asks the clerk, closes the databases, rebuilds the firm menu and says what
// came of it; a store does the steps in between on one firm's or year's database, named by
// its folder under the network root (on the server, the schema of that folder).
#include <QString>
#include <QStringList>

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
    // Why this program's login may not do firm administration on the databases of
    // `folders` (on the server, the administrator's); empty when it may. Asked before a
    // command asks anything or closes the databases. Throws when that cannot be learnt.
    virtual QString refusal(const QStringList &folders)
    {
        Q_UNUSED(folders);
        return {};
    }
    // Whether deleting a firm keeps what it deletes (a folder goes into the trash); where it
    // does not, the command has remove() write the firm's archive first.
    virtual bool deletionKeepsTheFirm() const { return true; }
    // Deletes a firm's database, unless another program has it open (InUse). With an
    // `archive` (without ".zip"), the firm is first zipped into it, while no other program
    // can open it; when that fails, nothing is deleted (Failed, the failure reported).
    // Throws with the reason when it failed for a reason the store knows.
    virtual Outcome remove(const QString &folder, const QString &archive) = 0;
    // Zips a consistent copy of the database into `archive` (without ".zip"); a database
    // without `headerTable` is no firm or year and is skipped. False when a failure was
    // reported; `what` names the database in those messages. Throws when the store cannot
    // be reached at all.
    virtual bool pack(const QString &folder, const QString &headerTable, const QString &archive,
                      const QString &what) = 0;
    // The name in the firm header (`headerTable`, NAZOV) of the firm a backup archive holds,
    // read from the archive unpacked into a temporary folder, the databases of the
    // installation untouched; empty when the header has no row. False when the archive
    // holds no readable firm (reported).
    virtual bool archivedFirmName(const QString &archive, const QString &headerTable, QString &name) = 0;
    // Replaces the database with what a backup archive holds, after a safety copy of it into
    // `safetyCopy` (without ".zip"), unless another program has it open (InUse). A failure
    // is reported (Failed).
    virtual Outcome restore(const QString &archive, const QString &folder, const QString &headerTable,
                            const QString &what, const QString &safetyCopy) = 0;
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
// Checks a backup archive's entries and unpacks it into a temporary folder, which `use`
// reads; the folder goes afterwards. False when a failure was reported (by `use` too).
bool unpackArchive(const QString &archive, const std::function<bool(const QString &unpacked)> &use);
// Restores from an archive: first a safety copy of what is replaced into `safetyCopy`
// (without ".zip"; `safetyFill` fills it; without it nothing is unpacked), then the archive
// is unpacked (unpackArchive) and `replace` puts what it holds in place. False when a
// failure was reported.
bool restoreFromArchive(const QString &archive, const QString &safetyCopy,
                        const std::function<void(const QString &folder)> &safetyFill,
                        const std::function<bool(const QString &unpacked)> &replace);
// The value of `column` in the first row of `table` as the SQL of a server's dump of one
// schema makes it (pg_restore's text of that table: its CREATE TABLE and its INSERT).
// Only a text value no longer than its column, without control characters, is taken;
// anything else throws EMyError with the reason. Empty when the table has no row.
QString textInDump(const QString &sql, const QString &table, const QString &column);

} // namespace detail

} // namespace tarix::core
