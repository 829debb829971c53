// Firm administration as the clerk reaches it, on both backends: the program started on the
// demo installation as app/main.cpp starts it (its main window sets its own steps around
// the commands), the demo firm opened from "Výber firmy", and "Zálohovanie údajov",
// "Obnova zo záložnej kópie", "Pridanie novej firmy" and "Zrušenie firmy" chosen from the
// menus; the archives are written and unpacked by the real zip and unzip (on the server the
// dumps by its client programs). Another program that holds a firm is a session of its own
// with the firm attached, on the server under a workstation name of its own.
#include "core/database_server.h"
#include "core/dm_all.h"
#include "core/dm_main.h"
#include "core/firm_admin.h"
#include "core/firm_opening.h"
#include "core/forms/form_main.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/messages.h"
#include "core/session.h"
#include "platform/db/pg_connection.h"
#include "platform/db/pg_schema.h"
#include "platform/db/session.h"
#include "platform/format/clock.h"
#include "support/both_backends.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/widgets/program_on_backend.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

using namespace tarix;

namespace {

// The name another workstation's program gives the server (its application name).
const QString kOtherWorkstation = QStringLiteral("STANICA2");

// HOME and XDG_DATA_HOME as they were, given back at the end.
class SavedEnvironment {
public:
    ~SavedEnvironment()
    {
        for (const auto &[name, value] : m_saved)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    void set(const char *name, const QByteArray &value)
    {
        m_saved.emplace_back(name, qgetenv(name));
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

class FirmAdminFromTheMainWindow : public test::ProgramOnBackend<> {
protected:
    core::InstallationOptions options() const override { return test::kDemo2007WithoutPayrolls; }

    void SetUp() override
    {
        // A user whose home has no ~/.local/share, as a new account on a workstation has it;
        // the trash of a deletion must still be the user's own.
        ASSERT_TRUE(home.isValid());
        environment.set("HOME", QFile::encodeName(home.path()));
        environment.set("XDG_DATA_HOME", QByteArray());
        test::ProgramOnBackend<>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(core::session().isServer(), backend() == test::Backend::Server);
        ASSERT_TRUE(core::DM().TINF_.isActive()) << errors().toStdString();
    }

    void TearDown() override
    {
        other.reset();
        test::ProgramOnBackend<>::TearDown();
    }

    // "Výber firmy": the firm at its place in the menu, 2007, the whole firm, March.
    void openFirm(int place)
    {
        test::openFirmFromMenu(*main, 2007, 3, place);
        ASSERT_TRUE(core::DM().TINF_.isActive()) << errors().toStdString();
    }

    // The firms of "Výber firmy" as the menu shows them.
    QStringList firmMenu() const
    {
        QStringList captions;
        for (QAction *a : main->openFirmMenu()->actions())
            captions << a->text();
        return captions;
    }
    // The item of "Zrušenie firmy" with the caption.
    QAction *deleteItem(const QString &caption) const
    {
        for (QAction *a : main->dropFirmMenu()->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    // The item of "Zrušenie firmy" of a firm number.
    QAction *deleteItem(int firm) const
    {
        for (QAction *a : main->dropFirmMenu()->actions())
            if (a->property("tag").toInt() == firm)
                return a;
        return nullptr;
    }
    bool mainMenuUsable() const { return main->mainMenu()->menuAction()->isEnabled(); }

    // Every row of the open firm's header, employees, their children and deductions, each as text.
    static QStringList firmRows()
    {
        QStringList rows;
        for (const char *table : {"inf", "zam", "deti", "zrz"}) {
            const db::SqlResult r =
                core::session().run(QStringLiteral("select * from \":tarix_data:%1\" order by 1, 2").arg(table));
            for (int i = 0; i < r.rowCount(); ++i) {
                QStringList row{QString::fromLatin1(table)};
                for (int c = 0; c < r.columnCount(); ++c)
                    row << (r.value(i, c).isNull() ? QStringLiteral("NULL") : r.value(i, c).toString());
                rows << row.join(u'|');
            }
        }
        return rows;
    }

    QString firmName() const { return core::DM().TINF_.fieldByName(QStringLiteral("NAZOV")).asString(); }
    // The firm header's name changed as the employer screen posts it.
    void renameFirm(const QString &name)
    {
        db::Table &inf = core::DM().TINF_;
        inf.edit();
        inf.fieldByName(QStringLiteral("NAZOV")).setAsString(name);
        inf.post();
    }

    // "Zálohovanie údajov", its question answered; the archive of firm `firm`.
    QString backUp(int firm)
    {
        scripted.answerYes();
        choose("mnu_zalohovanie");
        EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
        return installed->root() + QStringLiteral("ZALOHA/") + core::firmBackupName(fmt::today(), firm) + ".zip";
    }
    // "Obnova zo záložnej kópie" from the archive, the question answered yes.
    void restore(const QString &archive)
    {
        scripted.answerFile(archive).answerYes();
        choose("mnu_obnova");
    }

    // Whether the firm's database exists: its folder, or its schema on the server.
    bool firmExists(int firm) const
    {
        const QString folder = core::firmFolderName(firm);
        if (!installed->onServer())
            return QFileInfo::exists(installed->root() + folder + '/' + db::Session::kDatabaseFileName);
        db::PgConnection conn(installed->serverConninfo());
        return db::serverSchemaExists(conn, folder.toLower());
    }

    // Another program with the firm open: a session of its own with the firm attached; on
    // the server it connects under the name of another workstation.
    void holdFirm(int firm)
    {
        other = installed->onServer()
                    ? std::make_unique<db::Session>(core::serverSessionOptions(
                          installed->serverConninfo() + QStringLiteral(" application_name=") + kOtherWorkstation,
                          core::appPaths()))
                    : std::make_unique<db::Session>();
        other->setAlias(QStringLiteral("TARIX_DATA"), core::firmFolderPath(installed->root(), firm));
        other->attach(QStringLiteral("TARIX_DATA"));
    }
    // The workstation a refusal names, as its message shows it.
    QString holderText() const { return installed->onServer() ? QStringLiteral(" (%1)").arg(kOtherWorkstation) : QString(); }

    // Whether an archive holds `text`: its files as they are, a server's dump as the SQL
    // that makes it.
    bool archiveHolds(const QString &archive, const QString &text)
    {
        QTemporaryDir out;
        if (QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), out.path()}) != 0)
            return false;
        for (const QFileInfo &fi : QDir(out.path()).entryInfoList(QDir::Files)) {
            QString file = fi.absoluteFilePath();
            if (fi.suffix() == QLatin1String("dump")) {
                const QString sql = out.filePath(QStringLiteral("dump.sql"));
                if (QProcess::execute(QStringLiteral("pg_restore"), {QStringLiteral("--file=") + sql, file}) != 0)
                    return false;
                file = sql;
            }
            QFile f(file);
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8()))
                return true;
        }
        return false;
    }

    // The error messages shown, one a line.
    QString errors() const { return scripted.messages(ui::MessageKind::Error).join('\n'); }

    QTemporaryDir home;
    SavedEnvironment environment;
    std::unique_ptr<db::Session> other;
};

} // namespace

// Backup, a change, restore: the backed-up firm is back, the safety copy holds the firm as
// it was before the restore, and the firm opens again from its menu with "Menu" usable.
TEST_P(FirmAdminFromTheMainWindow, ARestoreGivesBackTheBackedUpFirmAfterASafetyCopy)
{
    const QString backedUp = firmName();
    ASSERT_FALSE(backedUp.isEmpty());
    const QStringList rows = firmRows();
    ASSERT_GT(rows.size(), 10);
    const QString archive = backUp(1);
    ASSERT_TRUE(QFileInfo::exists(archive)) << archive.toStdString();
    openFirm(0);
    renameFirm(QStringLiteral("Po zálohe s.r.o."));
    core::session().execute(QStringLiteral("delete from \":tarix_data:deti\""));
    ASSERT_NE(firmRows(), rows);
    scripted.clearEvents();

    restore(archive);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    const QString safety = installed->root() + QStringLiteral("SKLAD/bkp0001.zip");
    ASSERT_TRUE(QFileInfo::exists(safety));
    EXPECT_TRUE(archiveHolds(safety, QStringLiteral("Po zálohe s.r.o.")));
    // The databases stay closed until the clerk opens a firm; the firm menu lists the
    // restored firm under its backed-up name.
    EXPECT_FALSE(mainMenuUsable());
    EXPECT_EQ(main->openFirmNumber(), 0);
    EXPECT_EQ(firmMenu().value(0), backedUp + QStringLiteral(" 01"));

    openFirm(0);
    EXPECT_TRUE(mainMenuUsable());
    EXPECT_EQ(firmName(), backedUp);
    EXPECT_EQ(firmRows(), rows);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();

    // A second restore keeps the next safety copy beside the first.
    renameFirm(QStringLiteral("Druhá zmena s.r.o."));
    restore(archive);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_TRUE(archiveHolds(installed->root() + QStringLiteral("SKLAD/bkp0002.zip"), QStringLiteral("Druhá zmena s.r.o.")));
    openFirm(0);
    EXPECT_EQ(firmName(), backedUp);
}

// The demo firm's name ends with a full stop ("DEMO STAV, s.r.o."): the restore's question
// ends its sentence with that one stop.
TEST_P(FirmAdminFromTheMainWindow, TheRestoreQuestionEndsAFirmNameWithOneFullStop)
{
    const QString name = firmName();
    ASSERT_TRUE(name.endsWith(u'.')) << name.toStdString();
    const QString archive = backUp(1);
    openFirm(0); // the backup closed the databases
    scripted.clearEvents();
    scripted.answerFile(archive).answerNo();
    choose("mnu_obnova");
    const QStringList asked = scripted.questions();
    ASSERT_EQ(asked.size(), 1) << scripted.messages().join('\n').toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("údaje firmy ") + name)) << asked[0].toStdString();
    EXPECT_FALSE(asked[0].contains(name + u'.')) << asked[0].toStdString();
    EXPECT_FALSE(asked[0].contains(QStringLiteral(".."))) << asked[0].toStdString();
}

// While another program truly has the firm open, the restore is refused naming the firm as
// the menu does (and on the server the workstation), and nothing is unpacked or copied;
// once that program has closed it, the same restore goes through.
TEST_P(FirmAdminFromTheMainWindow, ARestoreIsRefusedWhileAnotherProgramHoldsTheFirm)
{
    const QString caption = firmName() + QStringLiteral(" 01");
    const QString archive = backUp(1);
    openFirm(0);
    renameFirm(QStringLiteral("Po zálohe s.r.o."));
    holdFirm(1);
    scripted.clearEvents();

    restore(archive);
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error),
              QStringList{QStringLiteral("Firmu Po zálohe s.r.o. 01 práve používa iný program%1. "
                                         "Obnoviť ju možno, až keď ju zatvorí.")
                              .arg(holderText())});
    EXPECT_FALSE(QFileInfo::exists(installed->root() + QStringLiteral("SKLAD/bkp0001.zip")));
    openFirm(0);
    EXPECT_TRUE(mainMenuUsable());
    EXPECT_EQ(firmName(), "Po zálohe s.r.o.");

    other.reset();
    scripted.clearEvents();
    restore(archive);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_EQ(firmMenu().value(0), caption);
    openFirm(0);
    EXPECT_EQ(firmName() + QStringLiteral(" 01"), caption);
}

// A new firm backed up, deleted from "Zrušenie firmy" (on folders into the user's trash,
// made where the user's home had none), then brought back: added again under its number and
// restored from its backup.
TEST_P(FirmAdminFromTheMainWindow, ADeletedFirmGoesAndComesBackFromItsBackup)
{
    scripted.answerYes(Msg(65103));
    choose("mnu_pridanie_firmy");
    ASSERT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65136, 2)}) << errors().toStdString();
    ASSERT_EQ(firmMenu().size(), 2);
    openFirm(1);
    ASSERT_EQ(main->openFirmNumber(), 2);
    renameFirm(QStringLiteral("Druhá firma s.r.o."));
    const QString archive = backUp(2);
    ASSERT_TRUE(QFileInfo::exists(archive));
    openFirm(0);
    scripted.clearEvents();

    // The menu keeps the caption it was built with (the name the firm was added under).
    QAction *item = deleteItem(2);
    ASSERT_NE(item, nullptr) << firmMenu().join(", ").toStdString();
    const QString caption = item->text();
    EXPECT_EQ(caption, "NOVÁ FIRMA 02");
    // On the server the firm's archive goes into "SKLAD" first, and the question says where.
    QString question = Msg(65138, caption);
    if (installed->onServer())
        question += QStringLiteral("\nZáloha firmy sa pred zrušením uloží do súboru %1.")
                        .arg(QDir::toNativeSeparators(installed->root() + QStringLiteral("SKLAD/")
                                                      + core::firmBackupName(fmt::today(), 2) + QStringLiteral(".zip")));
    scripted.answerYes(question).answerYes(Msg(65165, QStringLiteral("firmu ") + caption));
    item->trigger();
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65139, caption)});
    EXPECT_FALSE(firmExists(2));
    EXPECT_EQ(firmMenu().size(), 1);
    EXPECT_EQ(deleteItem(caption), nullptr);
    // The firm that was open stays open.
    EXPECT_EQ(main->openFirmNumber(), 1);
    EXPECT_TRUE(mainMenuUsable());
    if (!installed->onServer()) {
        const QString trash = home.filePath(QStringLiteral(".local/share/Trash/"));
        EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("files/DATA02/") + db::Session::kDatabaseFileName));
        QFile info(trash + QStringLiteral("info/DATA02.trashinfo"));
        ASSERT_TRUE(info.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(info.readAll());
        EXPECT_TRUE(text.startsWith("[Trash Info]\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\nPath=" + QUrl::toPercentEncoding(installed->root() + "DATA02", "/") + '\n'))
            << text.toStdString();
        EXPECT_TRUE(QRegularExpression("\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$").match(text).hasMatch())
            << text.toStdString();
        // Nothing went into a folder "files" of the program's or the current folder.
        EXPECT_FALSE(QFileInfo::exists(installed->root() + QStringLiteral("files")));
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("files/DATA02"))));
    }

    // Back: a new firm takes the free number, and its backup is restored into it.
    scripted.clearEvents();
    scripted.answerYes(Msg(65103));
    choose("mnu_pridanie_firmy");
    ASSERT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65136, 2)});
    openFirm(1);
    ASSERT_EQ(firmName(), "NOVÁ FIRMA");
    scripted.clearEvents();
    restore(archive);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_EQ(firmMenu().value(1), "Druhá firma s.r.o. 02");
    openFirm(1);
    EXPECT_EQ(firmName(), "Druhá firma s.r.o.");
}

// A firm another program has open is not deleted: the refusal names it as the menu does
// (and on the server the workstation); once that program has closed it, it goes.
TEST_P(FirmAdminFromTheMainWindow, AFirmAnotherProgramHoldsIsNotDeleted)
{
    scripted.answerYes(Msg(65103));
    choose("mnu_pridanie_firmy");
    const QString caption = QStringLiteral("NOVÁ FIRMA 02");
    ASSERT_NE(deleteItem(caption), nullptr) << firmMenu().join(", ").toStdString();
    holdFirm(2);
    scripted.clearEvents();

    scripted.answerYes().answerYes();
    deleteItem(caption)->trigger();
    EXPECT_EQ(scripted.messages(ui::MessageKind::Error),
              QStringList{QStringLiteral("Firmu NOVÁ FIRMA 02 práve používa iný program%1. "
                                         "Zrušiť ju možno, až keď ju zatvorí.")
                              .arg(holderText())});
    EXPECT_TRUE(firmExists(2));
    EXPECT_NE(deleteItem(caption), nullptr);

    other.reset();
    scripted.clearEvents();
    scripted.answerYes().answerYes();
    deleteItem(caption)->trigger();
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_FALSE(firmExists(2));
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(FirmAdminFromTheMainWindow);

namespace {

// The folders' own case: a trash the user's home cannot hold.
class FirmDeletionWithoutATrash : public FirmAdminFromTheMainWindow {
protected:
    test::Backend backend() const override { return test::Backend::Embedded; }
};

} // namespace

// A home where no trash can be made (a file stands where the data home's folder would be):
// the deletion is refused with the reason, the firm stays where it is and in the menu, and
// nothing is moved anywhere else.
TEST_F(FirmDeletionWithoutATrash, TheFirmStaysAndTheClerkIsToldWhy)
{
    QFile blocker(home.filePath(QStringLiteral(".local")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    scripted.answerYes(Msg(65103));
    choose("mnu_pridanie_firmy");
    const QString caption = QStringLiteral("NOVÁ FIRMA 02");
    ASSERT_NE(deleteItem(caption), nullptr);
    scripted.clearEvents();

    scripted.answerYes().answerYes();
    deleteItem(caption)->trigger();
    const QStringList shown = scripted.messages(ui::MessageKind::Error);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(Msg(65140, caption) + QStringLiteral("\nKôš nie je k dispozícii: priečinok ")))
        << shown[0].toStdString();
    EXPECT_TRUE(scripted.messages(ui::MessageKind::Information).isEmpty());
    EXPECT_TRUE(firmExists(2));
    EXPECT_NE(deleteItem(caption), nullptr);
    EXPECT_FALSE(QFileInfo::exists(installed->root() + QStringLiteral("files")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("files/DATA02"))));
}
