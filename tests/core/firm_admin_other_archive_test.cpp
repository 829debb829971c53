// Restoring an archive of another firm or another year from the main window, on both
// backends: the program started on an installation with the demo firm and a second firm
// "Druhá firma s.r.o." (years 2007 and 2008), every firm and year backed up from "Zálohovanie
// údajov", and "Obnova zo záložnej kópie" chosen with firm 01 open in 2007. On the server a
// deleted firm leaves its archive in the store folder "SKLAD", from which it comes back.
#include "core/dm_main.h"
#include "core/firm_admin.h"
#include "core/firm_opening.h"
#include "core/firm_store.h"
#include "core/forms/form_main.h"
#include "core/helpers/messages.h"
#include "core/session.h"
#include "platform/db/pg_connection.h"
#include "platform/db/pg_schema.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/clock.h"
#include "support/both_backends.h"
#include "support/installation.h"
#include "support/pg_test_server.h"
#include "support/widgets/program_on_backend.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace tarix;

namespace {

const QString kSecondFirm = QStringLiteral("Druhá firma s.r.o.");

class OtherArchive : public test::ProgramOnBackend<> {
protected:
    core::InstallationOptions options() const override { return {true, 2007, 2008, false}; }

    void SetUp() override
    {
        test::ProgramOnBackend<>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(core::session().isServer(), backend() == test::Backend::Server);
        // Firm 02 under a name of its own.
        scripted.answerYes(Msg(65103));
        choose("mnu_pridanie_firmy");
        ASSERT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65136, 2)}) << errors().toStdString();
        openFromMenu(2007, 1);
        ASSERT_EQ(main->openFirmNumber(), 2);
        db::Table &inf = core::DM().TINF_;
        inf.edit();
        inf.fieldByName(QStringLiteral("NAZOV")).setAsString(kSecondFirm);
        inf.post();
        demoName = QStringLiteral("DEMO STAV, s.r.o.");
        // Every firm and both years backed up: 2008's from 2008, the rest from 2007.
        openFromMenu(2008, 0);
        backUp();
        openFromMenu(2007, 0);
        backUp();
        openFromMenu(2007, 0);
        ASSERT_EQ(firmName(), demoName);
        scripted.clearEvents();
    }

    // "Výber firmy": the firm at its place in the menu, in the year, March.
    void openFromMenu(int year, int place)
    {
        test::openFirmFromMenu(*main, year, 3, place);
        ASSERT_TRUE(core::DM().TINF_.isActive()) << errors().toStdString();
    }
    void backUp()
    {
        scripted.answerYes();
        choose("mnu_zalohovanie");
        ASSERT_TRUE(errors().isEmpty()) << errors().toStdString();
    }

    QString root() const { return installed->root(); }
    QString firmArchive(int firm) const
    {
        return root() + QStringLiteral("ZALOHA/") + core::firmBackupName(fmt::today(), firm) + QStringLiteral(".zip");
    }
    QString yearArchive(int year) const
    {
        return root() + QStringLiteral("ZALOHA/ROK%1/").arg(year) + core::yearBackupName(fmt::today())
               + QStringLiteral(".zip");
    }
    QString safetyCopy(int n) const { return root() + QStringLiteral("SKLAD/bkp%1.zip").arg(n, 4, 10, QLatin1Char('0')); }

    QString firmName() const { return core::DM().TINF_.fieldByName(QStringLiteral("NAZOV")).asString(); }
    // The rows of one of the open firm's or year's tables, each as text.
    static QStringList rows(const char *alias, const char *table)
    {
        QStringList out;
        const db::SqlResult r =
            core::session().run(QStringLiteral("select * from \":%1:%2\" order by 1, 2").arg(alias, table));
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList row;
            for (int c = 0; c < r.columnCount(); ++c)
                row << r.value(i, c).toString();
            out << row.join(u'|');
        }
        return out;
    }
    static QStringList firmRows() { return rows("tarix_data", "inf") + rows("tarix_data", "zam"); }

    QStringList firmMenu() const
    {
        QStringList captions;
        for (QAction *a : main->openFirmMenu()->actions())
            captions << a->text();
        return captions;
    }
    QAction *deleteItem(int firm) const
    {
        for (QAction *a : main->dropFirmMenu()->actions())
            if (a->property("tag").toInt() == firm)
                return a;
        return nullptr;
    }
    bool firmExists(int firm) const
    {
        if (!installed->onServer())
            return QFileInfo::exists(core::firmFolderPath(root(), firm) + db::Session::kDatabaseFileName);
        db::PgConnection conn(installed->serverConninfo());
        return db::serverSchemaExists(conn, core::firmFolderName(firm).toLower());
    }

    QString errors() const { return scripted.messages(ui::MessageKind::Error).join('\n'); }
    static QString native(const QString &path) { return QDir::toNativeSeparators(path); }

    QString demoName;
};

} // namespace

// Firm 02's archive chosen with firm 01 open: after 65160 a second question names both
// firms and where the safety copy of firm 01 goes. No leaves firm 01 open and as it was;
// yes replaces it, and the safety copy where the question said gives firm 01 back.
TEST_P(OtherArchive, AnotherFirmsArchiveReplacesTheOpenFirmOnlyAfterTheSecondQuestion)
{
    const QStringList demoRows = firmRows();
    ASSERT_GT(demoRows.size(), 3);
    const QString second = QStringLiteral(
        "Vybraný archív %1 je záloha firmy číslo 02 „Druhá firma s.r.o.“, nie otvorenej firmy číslo 01 "
        "„DEMO STAV, s.r.o.“.\nObnovou sa údaje firmy číslo 01 nahradia údajmi firmy číslo 02. Bezpečnostná kópia "
        "súčasných údajov firmy číslo 01 sa uloží do súboru %2.\nNaozaj nahradiť údaje firmy číslo 01 ?")
                               .arg(native(firmArchive(2)), native(safetyCopy(1)));

    scripted.answerFile(firmArchive(2)).answerYes(Msg(65160, core::DM().Text_firmy_so_strediskom())).answerNo(second);
    choose("mnu_obnova");
    EXPECT_EQ(scripted.questions().size(), 2);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_EQ(main->openFirmNumber(), 1);
    EXPECT_TRUE(core::DM().TINF_.isActive());
    EXPECT_EQ(firmRows(), demoRows);
    EXPECT_FALSE(QFileInfo::exists(safetyCopy(1)));
    EXPECT_TRUE(QDir(root() + QStringLiteral("SKLAD")).entryList(QDir::Files).isEmpty());

    scripted.clearEvents();
    scripted.answerFile(firmArchive(2)).answerYes().answerYes(second);
    choose("mnu_obnova");
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_EQ(main->openFirmNumber(), 0);
    EXPECT_EQ(firmMenu(), (QStringList{kSecondFirm + QStringLiteral(" 01"), kSecondFirm + QStringLiteral(" 02")}));
    openFromMenu(2007, 0);
    EXPECT_EQ(firmName(), kSecondFirm);
    EXPECT_NE(firmRows(), demoRows);
    ASSERT_TRUE(QFileInfo::exists(safetyCopy(1)));

    // The safety copy holds firm 01 as it was: under the name of firm 01's backup it
    // restores with the one question of firm 01's own archive.
    const QString back = root() + QStringLiteral("ZALOHA/z0101d01.zip");
    ASSERT_TRUE(QFile::copy(safetyCopy(1), back));
    scripted.clearEvents();
    scripted.answerFile(back).answerYes();
    choose("mnu_obnova");
    EXPECT_EQ(scripted.questions().size(), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    openFromMenu(2007, 0);
    EXPECT_EQ(firmName(), demoName);
    EXPECT_EQ(firmRows(), demoRows);
}

// The archive of the year 2008 chosen with 2007 open: the second question names both years
// and the safety copy; no leaves 2007's parameters and the firm open, yes replaces them.
TEST_P(OtherArchive, AnotherYearsArchiveReplacesTheOpenYearOnlyAfterTheSecondQuestion)
{
    core::session().execute(QStringLiteral("update \":tarix_comm:cis_par\" set HODNOTA = 7 where ID = 1"));
    const QStringList year2007 = rows("tarix_comm", "cis_par");
    const QString second = QStringLiteral(
        "Vybraný archív %1 je záloha parametrov roku 2008, nie otvoreného roku 2007.\nObnovou sa parametre roku 2007 "
        "nahradia parametrami roku 2008. Bezpečnostná kópia súčasných parametrov roku 2007 sa uloží do súboru %2.\n"
        "Naozaj nahradiť parametre roku 2007 ?")
                               .arg(native(yearArchive(2008)), native(safetyCopy(1)));
    // 2007's own archive asks the one question.
    scripted.answerFile(yearArchive(2007)).answerNo(Msg(65161, 2007));
    choose("mnu_obnova");
    EXPECT_EQ(scripted.questions().size(), 1);

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        scripted.clearEvents();
        scripted.answerFile(yearArchive(2008)).answerYes(Msg(65161, 2007)).answer(yes, second);
        choose("mnu_obnova");
        EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
        EXPECT_EQ(main->openFirmNumber(), yes ? 0 : 1);
        EXPECT_EQ(QFileInfo::exists(safetyCopy(1)), yes);
    }
    openFromMenu(2007, 0);
    EXPECT_NE(rows("tarix_comm", "cis_par"), year2007);
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(OtherArchive);

namespace {

class ArchiveOnFolders : public OtherArchive {
protected:
    test::Backend backend() const override { return test::Backend::Embedded; }
};

} // namespace

// Firm 02's archive changed by hand to hold a name the program never writes (longer than
// the header's field, or with a line break): refused before any question, firm 01 open.
TEST_F(ArchiveOnFolders, AnArchivedNameTheProgramNeverWritesIsRefusedBeforeAnyQuestion)
{
    const QStringList demoRows = firmRows();
    for (const QString &name : {QString(41, u'x'), QStringLiteral("Prvý\nriadok")}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir work;
        ASSERT_EQ(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"), firmArchive(2), QStringLiteral("-d"), work.path()}), 0);
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(work.filePath(db::Session::kDatabaseFileName).toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "update Inf set NAZOV = ?", -1, &st, nullptr), SQLITE_OK);
        const QByteArray text = name.toUtf8();
        sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
        const QString crafted = root() + QStringLiteral("ZALOHA/z0101d03.zip");
        QFile::remove(crafted);
        ASSERT_EQ(QProcess::execute(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-j"), crafted,
                                                            work.filePath(db::Session::kDatabaseFileName)}),
                  0);
        scripted.clearEvents();
        scripted.answerFile(crafted);
        choose("mnu_obnova");
        EXPECT_TRUE(scripted.questions().isEmpty()) << scripted.questions().join('\n').toStdString();
        EXPECT_EQ(scripted.messages(ui::MessageKind::Error),
                  QStringList{QStringLiteral("Archív %1 neobsahuje názov firmy, aký program zapisuje; obnova sa nevykonala.")
                                  .arg(native(crafted))});
        EXPECT_EQ(main->openFirmNumber(), 1);
        EXPECT_EQ(firmRows(), demoRows);
    }
}

namespace {

class DeletedFirmOnTheServer : public OtherArchive {
protected:
    test::Backend backend() const override { return test::Backend::Server; }
};

} // namespace

// Deleting firm 02 on the server first writes its archive into "SKLAD", and the question
// says where; a second deletion the same day keeps the first archive beside its own. The
// archive restores into a new firm: the firm comes back with its name and its rows.
TEST_F(DeletedFirmOnTheServer, LeavesItsArchiveInTheStoreFolderFromWhichItComesBack)
{
    openFromMenu(2007, 1);
    const QStringList secondRows = firmRows();
    openFromMenu(2007, 0);
    scripted.clearEvents();
    const QString first = root() + QStringLiteral("SKLAD/") + core::firmBackupName(fmt::today(), 2) + QStringLiteral(".zip");
    const QString caption = deleteItem(2)->text();
    scripted.answerYes(Msg(65138, caption) + QStringLiteral("\nZáloha firmy sa pred zrušením uloží do súboru %1.").arg(native(first)))
        .answerYes(Msg(65165, QStringLiteral("firmu ") + caption));
    deleteItem(2)->trigger();
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_EQ(scripted.messages(ui::MessageKind::Information), QStringList{Msg(65139, caption)});
    EXPECT_FALSE(firmExists(2));
    ASSERT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(core::archiveEntries(first), QStringList{QStringLiteral("data02.dump")});

    // Added and deleted again: its archive takes the next name, the first stays.
    scripted.clearEvents();
    scripted.answerYes(Msg(65103));
    choose("mnu_pridanie_firmy");
    ASSERT_TRUE(firmExists(2)) << errors().toStdString();
    const QString again = root() + QStringLiteral("SKLAD/z2-") + core::firmBackupName(fmt::today(), 2) + QStringLiteral(".zip");
    scripted.answerYes(Msg(65138, QStringLiteral("NOVÁ FIRMA 02"))
                       + QStringLiteral("\nZáloha firmy sa pred zrušením uloží do súboru %1.").arg(native(again)))
        .answerYes();
    deleteItem(2)->trigger();
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_TRUE(QFileInfo::exists(again));
    EXPECT_TRUE(QFileInfo::exists(first));

    // Back: a new firm takes number 02, and the first archive restores into it.
    scripted.clearEvents();
    scripted.answerYes(Msg(65103));
    choose("mnu_pridanie_firmy");
    openFromMenu(2007, 1);
    ASSERT_EQ(main->openFirmNumber(), 2);
    scripted.clearEvents();
    scripted.answerFile(first).answerYes();
    choose("mnu_obnova");
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
    EXPECT_EQ(firmMenu().value(1), kSecondFirm + QStringLiteral(" 02"));
    openFromMenu(2007, 1);
    EXPECT_EQ(firmName(), kSecondFirm);
    EXPECT_EQ(firmRows(), secondRows);
}

namespace {

// The SQL pg_restore makes of a firm header table with the given first row ("" for none).
QString headerSql(const QString &row, const QString &nameColumn = QStringLiteral("nazov character varying(40) COLLATE tarix.sk"))
{
    QString sql = QStringLiteral("SET client_encoding = 'UTF8';\nCREATE SCHEMA data02;\nCREATE TABLE data02.inf (\n"
                                 "    ico character varying(12) COLLATE pg_catalog.\"C\",\n    %1,\n    rowid bigint NOT NULL\n);\n")
                      .arg(nameColumn);
    if (!row.isEmpty())
        sql += QStringLiteral("INSERT INTO data02.inf VALUES\n\t(%1);\n").arg(row);
    return sql + QStringLiteral("ALTER TABLE ONLY data02.inf\n    ADD CONSTRAINT inf_pkey PRIMARY KEY (rowid);\n");
}

} // namespace

// The name a server archive's question shows is read from its dump's SQL, never run: a
// text the program could have written is taken, anything else refused.
TEST(ArchivedFirmName, OnlyATextTheProgramWritesIsTakenFromADump)
{
    const struct Case {
        const char *what;
        QString sql;
        const char *name; // nullptr: refused
    } cases[] = {
        {"the program's row", headerSql(QStringLiteral("'123', 'DEMO STAV, s.r.o.', 1")), "DEMO STAV, s.r.o."},
        {"a quote doubled", headerSql(QStringLiteral("NULL, 'Firma ''Ján'', s.r.o.', 1")), "Firma 'Ján', s.r.o."},
        {"no name", headerSql(QStringLiteral("NULL, NULL, 1")), ""},
        {"no row", headerSql(QString()), ""},
        {"longer than its column", headerSql(QStringLiteral("NULL, '%1', 1").arg(QString(41, u'x'))), nullptr},
        {"a line break", headerSql(QStringLiteral("NULL, 'Prvý\nriadok', 1")), nullptr},
        {"a number", headerSql(QStringLiteral("NULL, 42, 1")), nullptr},
        {"too few values", headerSql(QStringLiteral("NULL")), nullptr},
        {"no name column", headerSql(QStringLiteral("NULL, 'x', 1"), QStringLiteral("meno character varying(40)")), nullptr},
        {"a name of another type", headerSql(QStringLiteral("NULL, 'x', 1"), QStringLiteral("nazov text")), nullptr},
        {"no header table", QStringLiteral("CREATE SCHEMA data02;\n"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.name) {
            EXPECT_EQ(core::detail::textInDump(c.sql, QStringLiteral("Inf"), QStringLiteral("nazov")), QString::fromUtf8(c.name));
        } else {
            EXPECT_THROW(core::detail::textInDump(c.sql, QStringLiteral("Inf"), QStringLiteral("nazov")), EMyError);
        }
    }
}
