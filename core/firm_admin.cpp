// Firm administration's commands: what they ask and tell the clerk, and the order of their
// steps; the steps on the databases themselves are the firm store's (folders or schemas on
// the database server, firm_store.h), chosen once per command.
#include "core/firm_admin.h"

#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/firm_store.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/numbered_files.h"
#include "core/session.h"
#include "platform/db/db_error.h"
#include "platform/library_reasons.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/shell/launcher.h"
#include "platform/shell/paths.h"
#include "platform/ui/user_interface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <new>

#include <algorithm>

namespace tarix::core {

using namespace detail;

namespace {

Archiver g_archiver;
FirmAdminSteps g_steps;

int runArchiverInProgramFolder(const QString &program, const QString &parameters)
{
    const QString folder = appPaths().programFolder;
    return g_archiver ? g_archiver(program, parameters, folder) : runArchiver(program, parameters, folder);
}

// Closing is never left to the window: a database still attached here (on the server, its
// presence lock still held) would make every store refuse the firm as held by another program.
void closeDatabases()
{
    std::exception_ptr failure;
    try {
        dropOpenFirm();
        session().closeAll();
    } catch (...) {
        failure = std::current_exception();
    }
    // The window shows what closing left, also when a table failed to close.
    if (g_steps.afterClose)
        g_steps.afterClose();
    if (failure)
        std::rethrow_exception(failure);
}

void buildFirmMenu()
{
    if (g_steps.vytvor_menu_firiem)
        g_steps.vytvor_menu_firiem();
}

// A folder under `parent`, found whatever the case of its name, made when missing.
QString backupFolderIn(const QString &parent, const QString &name)
{
    QString path = shell::findCaseInsensitive(parent + name);
    if (!path.endsWith(u'/'))
        path += u'/';
    QDir().mkpath(path);
    return path;
}

QString shellQuoted(const QString &text) { return u'"' + text + u'"'; }

// The open firm's name in its header; empty while the header is not open.
QString openFirmName()
{
    if (hasDM() && DM().TINF_.isActive() && !DM().TINF_.isEmpty())
        return DM().TINF_.fieldByName(QStringLiteral("NAZOV")).asString().trimmed();
    return {};
}

// The open firm as the firm menu names it ("Vzorová firma 01"); its folder while its
// header is not open.
QString openFirmCaption(int firma)
{
    FirmEntry entry;
    entry.number = firma;
    entry.name = openFirmName();
    return entry.name.isEmpty() ? firmFolderName(firma) : entry.caption();
}

// Who holds a database a command was refused for, in brackets after a space: on the server
// the other workstations' names; nothing where the store cannot tell.
QString heldBy(FirmStore &store, const QString &folder)
{
    QString names;
    try {
        names = store.holders(folder);
    } catch (const std::exception &) {
        // The refusal stands without the names.
    }
    return names.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(names);
}

// A failure's message, with its reason on a line of its own when there is one.
QString withReason(const QString &message, const QString &why)
{
    return why.isEmpty() ? message : message + u'\n' + why;
}

// The kind of a backup archive by its name: 'C' the year parameters, 'D' a firm, 0 neither.
QChar backupKind(const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    if (!name.right(3).toUpper().endsWith(QLatin1String("ZIP")) || name.size() < 12)
        return {};
    const QString stem = name.left(name.size() - 4).right(8);
    if (stem.size() < 8)
        return {};
    const QChar kind = stem.at(5).toUpper();
    return kind == u'C' || kind == u'D' ? kind : QChar();
}

// The number of the firm a firm's backup archive holds, as its name gives it: the last two
// characters before ".zip" ("z0305d02.zip" holds firm 02).
QString archivedFirmNumber(const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    return name.left(name.size() - 4).right(2);
}

// The year a year's backup archive holds, as its folder "ROKyyyy" names it; 0 when the
// folder names no year.
int archivedYear(const QString &file)
{
    static const QRegularExpression rok(QStringLiteral("^ROK(\\d{4})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = rok.match(QFileInfo(file).absoluteDir().dirName());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A firm in the words of a question: "číslo 02 „Druhá firma s.r.o.“", without a name "číslo 02".
QString firmInWords(const QString &number, const QString &name)
{
    return name.isEmpty() ? QStringLiteral("číslo %1").arg(number) : QStringLiteral("číslo %1 „%2“").arg(number, name);
}

// Where a restore keeps the safety copy of what it replaces: the first free "bkpNNNN" of the
// store folder (without ".zip"); empty, reported, when none is free.
QString freeSafetyCopy(const QString &root)
{
    const QString sklad = firmStoreFolder(root);
    const int n = MyConsts::Volne_cislo_suboru(sklad, QStringLiteral("bkp"), QStringLiteral("zip"), 4);
    if (n == 0) {
        MyConsts::Sprava_chyba(QStringLiteral("V priečinku %1 už nie je voľné číslo bezpečnostnej kópie.")
                                   .arg(QDir::toNativeSeparators(sklad)));
        return {};
    }
    return sklad + QStringLiteral("bkp%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Where the archive of a firm deleted on the server goes (without ".zip"): into the store
// folder under the name of the firm's backup of the day, so that "Obnova zo záložnej kópie"
// takes it; an archive of that name already there is kept, the new one numbered before it
// ("z2-z0305d02"). Empty, reported, when no name is free.
QString freeDeletionArchive(const QString &root, int firma, const QDate &den)
{
    const QString sklad = firmStoreFolder(root);
    const QString name = firmBackupName(den, firma);
    for (int n = 1; n <= 99; ++n) {
        const QString archive = sklad + (n == 1 ? name : QStringLiteral("z%1-%2").arg(n).arg(name));
        if (!QFileInfo::exists(archive + QStringLiteral(".zip")))
            return archive;
    }
    MyConsts::Sprava_chyba(QStringLiteral("V priečinku %1 už nie je voľné meno pre zálohu firmy %2.")
                               .arg(QDir::toNativeSeparators(sklad), name));
    return {};
}

// Tells the clerk when this program's login may not do a command on `folders`: true then.
bool refused(FirmStore &store, const QStringList &folders)
{
    QString why;
    try {
        why = store.refusal(folders);
    } catch (const std::exception &e) {
        why = archiverErrorText(e);
    }
    if (why.isEmpty())
        return false;
    MyConsts::Sprava_chyba(why);
    return true;
}

// Whether a firm's name read from an archive is one the program writes: no longer than the
// open firm's own header field, without control characters.
bool nameTheProgramWrites(const QString &name)
{
    const int width = hasDM() && DM().TINF_.isActive() ? DM().TINF_.fieldByName(QStringLiteral("NAZOV")).size() : 0;
    return (width <= 0 || name.size() <= width)
           && std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

// The question a restore asks after 65160 or 65161 when the archive holds another firm or
// another year than the open one; empty when it holds the open one. False when the archive
// could not be read (reported): then nothing is asked and nothing is restored.
bool otherArchiveQuestion(FirmStore &store, const QString &file, bool firma, const OpenFirm &open,
                          const QString &safetyCopy, QString &question)
{
    question.clear();
    const QString archive = QDir::toNativeSeparators(file);
    const QString kopia = QDir::toNativeSeparators(safetyCopy + QStringLiteral(".zip"));
    if (!firma) {
        const int rok = archivedYear(file);
        if (rok == 0 || rok == open.year)
            return true;
        question = QStringLiteral("Vybraný archív %1 je záloha parametrov roku %2, nie otvoreného roku %3.\n"
                                  "Obnovou sa parametre roku %3 nahradia parametrami roku %2. Bezpečnostná kópia "
                                  "súčasných parametrov roku %3 sa uloží do súboru %4.\n"
                                  "Naozaj nahradiť parametre roku %3 ?")
                       .arg(archive, QString::number(rok), QString::number(open.year), kopia);
        return true;
    }
    const QString number = archivedFirmNumber(file);
    const QString openNumber = QStringLiteral("%1").arg(open.firm, 2, 10, QLatin1Char('0'));
    if (number == openNumber)
        return true;
    QString name;
    if (!store.archivedFirmName(file, QStringLiteral("Inf"), name))
        return false;
    if (!nameTheProgramWrites(name)) {
        MyConsts::Sprava_chyba(QStringLiteral("Archív %1 neobsahuje názov firmy, aký program zapisuje; obnova sa nevykonala.")
                                   .arg(archive));
        return false;
    }
    const QString ina = firmInWords(number, name.trimmed());
    const QString otvorena = firmInWords(openNumber, openFirmName());
    question = QStringLiteral("Vybraný archív %1 je záloha firmy %2, nie otvorenej firmy %3.\n"
                              "Obnovou sa údaje firmy číslo %4 nahradia údajmi firmy číslo %5. Bezpečnostná kópia "
                              "súčasných údajov firmy číslo %4 sa uloží do súboru %6.\n"
                              "Naozaj nahradiť údaje firmy číslo %4 ?")
                   .arg(archive, ina, otvorena, openNumber, number, kopia);
    return true;
}

} // namespace

namespace detail {

QString networkFolder() { return appPaths().networkRoot; }

QString withoutSlash(QString path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString archiverErrorText(const std::exception &e)
{
    return db::failureText(e, QStringLiteral("firm administration")).section(u'\n', 0, 0);
}

bool packContents(const std::function<void(const QString &folder)> &fill, const QString &archive)
{
    QTemporaryDir tmp;
    try {
        if (!tmp.isValid())
            throw EMyError(temporaryFolderFailureText(tmp.errorString()));
        fill(tmp.path() + u'/');
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(db::failureText(e, QStringLiteral("backup")));
        return false;
    }
    const int status = runArchiverInProgramFolder(
        QStringLiteral("zip"), QStringLiteral("-j ") + shellQuoted(archive) + u' ' + shellQuoted(tmp.path() + QStringLiteral("/*")));
    if (status != 0) {
        MyConsts::Sprava_chyba(QStringLiteral("Archív %1.zip sa nepodarilo vytvoriť (program zip skončil s kódom %2).")
                                   .arg(QDir::toNativeSeparators(archive))
                                   .arg(status));
        return false;
    }
    return true;
}

bool restoreFromArchive(const QString &archive, const QString &safetyCopy,
                        const std::function<void(const QString &folder)> &safetyFill,
                        const std::function<bool(const QString &unpacked)> &replace)
{
    // The safety copy of what is replaced, where the clerk was told; without it nothing is
    // unpacked. One taken meanwhile (by another program's restore) is never added to.
    const QString file = safetyCopy + QStringLiteral(".zip");
    if (QFileInfo::exists(file)) {
        MyConsts::Sprava_chyba(QStringLiteral("Bezpečnostná kópia %1 už existuje; obnova sa nevykonala.")
                                   .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    if (!packContents(safetyFill, safetyCopy))
        return false;
    return unpackArchive(archive, replace);
}

bool unpackArchive(const QString &archive, const std::function<bool(const QString &unpacked)> &use)
{
    try {
        // The whole list is read and judged before anything is unpacked.
        (void)archiveEntries(archive);
    } catch (const EMyError &e) {
        MyConsts::Sprava_chyba(e.text());
        return false;
    }
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        MyConsts::Sprava_chyba(temporaryFolderFailureText(tmp.errorString()));
        return false;
    }
    const int status = runArchiverInProgramFolder(
        QStringLiteral("unzip"), QStringLiteral("-o ") + shellQuoted(archive) + QStringLiteral(" -d ") + shellQuoted(tmp.path()));
    if (status != 0) {
        MyConsts::Sprava_chyba(QStringLiteral("Archív %1 sa nepodarilo rozbaliť (program unzip skončil s kódom %2).")
                                   .arg(QDir::toNativeSeparators(archive))
                                   .arg(status));
        return false;
    }
    return use(tmp.path() + u'/');
}

} // namespace detail

std::unique_ptr<FirmStore> firmStore()
{
    return session().isServer() ? makeServerFirmStore() : makeFolderFirmStore();
}

void setArchiver(Archiver archivator) { g_archiver = std::move(archivator); }

int runArchiver(const QString &program, const QString &parameters, const QString &folder)
{
    QStringList args;
    for (const QString &arg : QProcess::splitCommand(parameters)) {
        if (arg.endsWith(QStringLiteral("/*")) || arg.endsWith(QStringLiteral("\\*"))) {
            const QDir dir(shell::findCaseInsensitive(arg.chopped(2)));
            const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QString &f : files)
                args << dir.filePath(f);
            if (!files.isEmpty())
                continue;
        }
        args << arg;
    }
    QStringList quoted;
    for (const QString &a : args)
        quoted << shellQuoted(a);
    if (ShellUtils::ExecuteAndWait(program, quoted.join(u' '), folder) != 0)
        return -1;
    return ShellUtils::Kod_ukoncenia;
}

void setFirmAdminSteps(FirmAdminSteps kroky) { g_steps = std::move(kroky); }

QString yearBackupName(const QDate &den)
{
    return QStringLiteral("z") + den.toString(QStringLiteral("MMdd")) + QStringLiteral("com");
}

QString firmBackupName(const QDate &den, int firma)
{
    return QStringLiteral("z") + den.toString(QStringLiteral("MMdd")) + QStringLiteral("d")
           + QStringLiteral("%1").arg(firma, 2, 10, QLatin1Char('0'));
}

QString firmBackupFolder(const QString &root) { return backupFolderIn(root, QStringLiteral("ZALOHA")); }

QString yearBackupFolder(const QString &root, int rok)
{
    return backupFolderIn(firmBackupFolder(root), QStringLiteral("ROK") + QString::number(rok));
}

QString firmStoreFolder(const QString &root) { return backupFolderIn(root, QStringLiteral("SKLAD")); }

bool databaseInUse(const QString &folder) { return firmStore()->inUse(folder); }

// ---- add and delete a firm -------------------------------------------------------------------

int addFirm()
{
    const std::unique_ptr<FirmStore> store = firmStore();
    const QString root = networkFolder();
    if (refused(*store, {root + QStringLiteral("DATA/")}) || !MyConsts::Otazka_ano_nie(Msg(65103)))
        return 0;
    int nn = 0;
    bool ok = false;
    QString why;
    try {
        for (int i = 1; i <= 99 && nn == 0; ++i)
            if (!store->exists(firmFolderPath(root, i)))
                nn = i;
        if (nn == 0) {
            MyConsts::Sprava_chyba(Msg(65137));
            return 0;
        }
        ok = store->copy(root + QStringLiteral("DATA/"), firmFolderPath(root, nn), QStringLiteral("Inf"));
    } catch (const std::exception &e) {
        why = QStringLiteral("Firma %1: %2").arg(firmFolderName(nn), archiverErrorText(e));
    }
    buildFirmMenu();
    if (!ok) {
        MyConsts::Sprava_chyba(withReason(Msg(65137), why));
        return 0;
    }
    MyConsts::Sprava_informacia(Msg(65136, nn));
    return nn;
}

bool Zrusenie_firmy(int firma, const QString &caption)
{
    if (firma == openedFirm().firm) {
        MyConsts::Sprava_chyba(Msg(65141));
        return false;
    }
    const std::unique_ptr<FirmStore> store = firmStore();
    const QString root = networkFolder();
    const QString folder = firmFolderPath(root, firma);
    if (refused(*store, {folder}))
        return false;
    // Where the deletion keeps nothing itself, the firm's archive goes into the store folder
    // first, and the clerk is told where.
    QString archive;
    QString question = Msg(65138, caption);
    if (!store->deletionKeepsTheFirm()) {
        archive = freeDeletionArchive(root, firma, fmt::today());
        if (archive.isEmpty())
            return false;
        question += QStringLiteral("\nZáloha firmy sa pred zrušením uloží do súboru %1.")
                        .arg(QDir::toNativeSeparators(archive + QStringLiteral(".zip")));
    }
    if (!MyConsts::Otazka_ano_nie(question) || !MyConsts::Otazka_ano_nie(Msg(65165, QStringLiteral("firmu ") + caption)))
        return false;
    FirmStore::Outcome outcome = FirmStore::Outcome::Failed;
    QString why;
    try {
        outcome = store->remove(folder, archive);
    } catch (const std::exception &e) {
        why = archiverErrorText(e);
    }
    if (outcome == FirmStore::Outcome::InUse) {
        MyConsts::Sprava_chyba(QStringLiteral("Firmu %1 práve používa iný program%2. Zrušiť ju možno, až keď ju zatvorí.")
                                   .arg(caption, heldBy(*store, folder)));
        return false;
    }
    buildFirmMenu();
    if (outcome == FirmStore::Outcome::Done)
        MyConsts::Sprava_informacia(Msg(65139, caption));
    else
        MyConsts::Sprava_chyba(withReason(Msg(65140, caption), why));
    return outcome == FirmStore::Outcome::Done;
}

// ---- backup and restore ------------------------------------------------------------------------

bool backUp(const QDate &den)
{
    const QString root = networkFolder();
    const OpenFirm open = openedFirm();
    if (open.year == 0 || open.yearFolder.isEmpty()) {
        MyConsts::Sprava_chyba(QStringLiteral("Zálohovať možno, keď je otvorená firma a rok."));
        return false;
    }
    const std::unique_ptr<FirmStore> store = firmStore();
    QStringList folders{open.yearFolder};
    for (int nn = 1; nn <= 99; ++nn)
        folders << firmFolderPath(root, nn);
    if (refused(*store, folders))
        return false;
    const QString zalohy = firmBackupFolder(root);
    const QString zalohyRoka = yearBackupFolder(root, open.year);
    if (!MyConsts::Otazka_ano_nie(Msg(65157, shellQuoted(QDir::toNativeSeparators(zalohy)))))
        return false;
    closeDatabases();
    bool ok = true;
    try {
        ok = store->pack(open.yearFolder, QStringLiteral("Setup"), zalohyRoka + yearBackupName(den),
                         QStringLiteral("Parametre roku %1").arg(open.year))
             && ok;
        for (int nn = 1; nn <= 99; ++nn)
            ok = store->pack(firmFolderPath(root, nn), QStringLiteral("Inf"), zalohy + firmBackupName(den, nn),
                             QStringLiteral("Firmu %1").arg(firmFolderName(nn)))
                 && ok;
    } catch (const std::exception &e) {
        MyConsts::Sprava_chyba(QStringLiteral("Zálohovanie sa nevykonalo: %1").arg(archiverErrorText(e)));
        return false;
    }
    return ok;
}

bool restoreBackup()
{
    const QString root = networkFolder();
    const OpenFirm open = openedFirm();
    if (open.firm == 0) {
        MyConsts::Sprava_chyba(QStringLiteral("Obnoviť možno, keď je otvorená firma a rok."));
        return false;
    }
    const std::unique_ptr<FirmStore> store = firmStore();
    if (refused(*store, {open.firmFolder, open.yearFolder}))
        return false;
    const QString zalohy = firmBackupFolder(root);
    ui::FileDialogRequest request;
    request.caption = Msg(65158);
    request.initialFolder = zalohy;
    request.filter = QStringLiteral("TARIX zip files (z*.zip)|z*.zip");
    request.defaultExtension = QStringLiteral("zip");
    QString file;
    QChar kind;
    for (;;) {
        file = ui::current().chooseOpenFile(request);
        if (file.isEmpty())
            return false;
        kind = backupKind(file);
        if (!kind.isNull())
            break;
        request.initialFolder = QFileInfo(file).absolutePath();
    }
    const bool firma = kind == u'D';
    const QString target = firma ? open.firmFolder : open.yearFolder;
    // Everything the questions name is learnt while the open firm is still open: where the
    // safety copy goes, and whose data the archive holds.
    const QString safetyCopy = freeSafetyCopy(root);
    QString otherArchive;
    if (safetyCopy.isEmpty() || !otherArchiveQuestion(*store, file, firma, open, safetyCopy, otherArchive))
        return false;
    const QString question = firma ? Msg(65160, DM().Text_firmy_so_strediskom()) : Msg(65161, open.year);
    if (!MyConsts::Otazka_ano_nie(question) || (!otherArchive.isEmpty() && !MyConsts::Otazka_ano_nie(otherArchive)))
        return false;
    const QString headerTable = firma ? QStringLiteral("Inf") : QStringLiteral("Setup");
    // Named while its header is still open.
    const QString caption = openFirmCaption(open.firm);
    const QString what = firma ? QStringLiteral("firmy %1").arg(caption) : QStringLiteral("parametrov roku %1").arg(open.year);
    closeDatabases();
    FirmStore::Outcome outcome = FirmStore::Outcome::Failed;
    try {
        outcome = store->restore(file, target, headerTable, what, safetyCopy);
    } catch (const std::bad_alloc &e) {
        // Whichever step ran short of memory, the clerk is told so in words.
        MyConsts::Sprava_chyba(QStringLiteral("Obnova %1 z archívu %2 sa nevykonala: %3")
                                   .arg(what, QDir::toNativeSeparators(file), db::failureText(e, QStringLiteral("restore"))));
        return false;
    }
    if (outcome == FirmStore::Outcome::InUse) {
        const QString holders = heldBy(*store, target);
        MyConsts::Sprava_chyba(firma ? QStringLiteral("Firmu %1 práve používa iný program%2. Obnoviť ju možno, až keď ju zatvorí.")
                                           .arg(caption, holders)
                                     : QStringLiteral("Parametre roku %1 práve používa iný program%2. Obnoviť ich možno, až keď ich zatvorí.")
                                           .arg(QString::number(open.year), holders));
        return false;
    }
    if (firma)
        buildFirmMenu();
    return outcome == FirmStore::Outcome::Done;
}

// ---- the next year ------------------------------------------------------------------------------

bool createYear()
{
    const OpenFirm open = openedFirm();
    if (open.year == 0 || open.yearFolder.isEmpty()) {
        MyConsts::Sprava_chyba(QStringLiteral("Nový rok možno založiť, keď je otvorená firma a rok."));
        return false;
    }
    const int novy = open.year + 1;
    const std::unique_ptr<FirmStore> store = firmStore();
    if (refused(*store, {open.yearFolder}) || !MyConsts::Otazka_ano_nie(Msg(65119, QString::number(novy))))
        return false;
    QString folder = withoutSlash(open.yearFolder);
    folder = folder.left(folder.size() - 4) + QString::number(novy) + u'/';
    if (store->exists(folder)) {
        MyConsts::Sprava_chyba(Msg(65116, QString::number(novy)));
        return false;
    }
    closeDatabases();
    bool ok = false;
    QString why;
    try {
        ok = store->copy(open.yearFolder, folder, QStringLiteral("Cis_par"));
    } catch (const std::exception &e) {
        why = archiverErrorText(e);
    }
    buildFirmMenu();
    if (!ok) {
        MyConsts::Sprava_chyba(withReason(Msg(65118, novy), why));
        return false;
    }
    MyConsts::Sprava_informacia(Msg(65117, novy, QDir::toNativeSeparators(folder)));
    return true;
}

} // namespace tarix::core
