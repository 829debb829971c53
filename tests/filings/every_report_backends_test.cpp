// Every report, list, statement and file writer gives the same on both backends: the firm of
// every case is made once on SQLite files and once on the test cluster's server, every case of
// the report walk (every_report_walk.h) and every file writer no report item reaches is run on
// each in the same order, and what each printed (page by page, every text with its place), the
// bytes of every file it wrote and what it said must be equal, the clock fixed; only the time of
// day and the installation's own folder are set aside. No case may compare two empty runs.
#include "every_report_walk.h"

#include "core/dm_zam.h"
#include "filings/bank_files.h"
#include "filings/dm_tl.h"
#include "filings/zefir.h"
#include "platform/format/clock.h"
#include "support/pdf_text.h"
#include "support/pg_test_server.h"

#include <QFile>
#include <QRegularExpression>

using namespace tarix;
using namespace Qt::StringLiterals;
using filings::fixtures::CaseOutcome;
using filings::fixtures::WalkCase;

namespace {

// A file writer no report item reaches: it writes on the open firm and names its files.
struct WriterCase {
    const char *name;
    QStringList (*write)(db::Session &session, int order);
};

const WriterCase kWriters[] = {
    {"BankXml", [](db::Session &s, int order) { return QStringList{filings::writeXmlBatch(s, order)}; }},
    {"BankVub", [](db::Session &s, int order) { return QStringList{filings::writeVubFile(s, order)}; }},
    {"ExportLayouts",
     [](db::Session &s, int) {
         // Every layout of the employees' export made as its window makes them, every field
         // printed, over every employee: each kind of value the export formats.
         QStringList files;
         core::TDMZ &dmz = core::DMZ();
         if (!dmz.TZAM_.isActive())
             dmz.TZAM_.open();
         const bool made = filings::hasDMTL();
         if (!made)
             filings::createDMTL();
         EXPECT_TRUE(filings::DMTL().initializeLayouts(dmz.TZAM_));
         if (!made)
             filings::destroyDMTL();
         s.execute(u"update \":tarix_comm:tlac2\" set tlacit = :t"_s, {{u"t"_s, true}});
         const db::SqlResult layouts = s.run(u"select tlid from \":tarix_comm:tlac1\" order by tlid"_s);
         for (int i = 0; i < layouts.rowCount(); ++i) {
             const int tlid = int(layouts.asInteger(i, 0));
             if (filings::layout_export::writeExport(tlid, dmz.TZAM_))
                 files << filings::layout_export::layoutFileName(tlid, u".CSV"_s)
                       << filings::layout_export::layoutFileName(tlid, u".SLK"_s);
         }
         return files;
     }},
    {"Zefir",
     [](db::Session &s, int) {
         // The folder belongs to the accounting program's installation: made here as it is there.
         const QString file = filings::Zefir::layoutFileName(s, core::DM().Aktualny_rok());
         QDir().mkpath(QFileInfo(file).absolutePath());
         return QStringList{filings::Zefir::Export_udajov()};
     }},
};

// The firm of every case on one backend, set up and torn down by the test that runs it.
class BackendRun : public filings::fixtures::EveryReportRun {
public:
    explicit BackendRun(test::Backend backend) : EveryReportRun(backend) {}
    void start()
    {
        SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        // Employees of one name, so that every list sorted by name shows how it orders them:
        // of each pair the one of the lower number takes the name of the other (on the server
        // the row rewritten goes last in the table, where the embedded database keeps its
        // place). Hudák takes the name of Kováč, both with a settlement of every year.
        for (const auto &[renamed, namesake] : {std::pair{kOrdinary, kHighEarner}, std::pair{5, 6}})
            session.execute("update \":tarix_data:zam\" set "
                            "title = (select title from \":tarix_data:zam\" where code_emp = :b), "
                            "name = (select name from \":tarix_data:zam\" where code_emp = :b), "
                            "surname = (select surname from \":tarix_data:zam\" where code_emp = :b) "
                            "where code_emp = :a",
                            {{"a", renamed}, {"b", namesake}});
        if (core::DMZ().TZAM_.isActive())
            core::DMZ().TZAM_.refresh();
    }
    void finish() { TearDown(); }
    void TestBody() override {}

    // What a case printed, wrote and said, as text to compare; empty when it did nothing.
    QByteArray transcript(const CaseOutcome &o, const QStringList &files) const
    {
        QString t;
        if (o.shown) {
            for (size_t i = 0; i < o.shown->pages.size(); ++i) {
                t += u"-- page %1\n"_s.arg(i + 1);
                for (const rpt::PreparedItem *item : o.shown->pages[i].texts())
                    t += u"%1 %2,%3: %4\n"_s.arg(item->name)
                             .arg(item->rect.left(), 0, 'f', 1)
                             .arg(item->rect.top(), 0, 'f', 1)
                             .arg(item->text());
            }
        }
        QStringList sorted = files;
        sorted.sort();
        for (const QString &file : sorted) {
            const QString path = QFileInfo(file).isAbsolute() ? file : root() + file;
            t += u"-- file "_s + relative(path) + u'\n';
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                t += u"(unreadable)\n"_s;
                continue;
            }
            // A PDF's bytes carry the moment it was made: its text is what is compared.
            const QByteArray bytes = f.readAll();
            if (path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
                t += test::havePdfToText() ? test::pdfText(path) : u"pdf of %1 bytes\n"_s.arg(bytes.size());
            else
                t += QString::fromLatin1(bytes); // byte for byte, whatever the file's code page
        }
        for (const QString &m : o.messages)
            t += u"-- said "_s + m + u'\n';
        return maskMoment(t).toUtf8();
    }

    // Runs every case and writer in order; their transcripts by name.
    std::map<std::string, QByteArray> runAll(const std::vector<WalkCase> &cases)
    {
        // One moment for both backends: a statement's check file sums the bytes of its
        // statement, which names the moment it was made.
        const fmt::ScopedClock clock(QDateTime(QDate(2007, 5, 10), QTime(9, 5, 7)));
        std::map<std::string, QByteArray> out;
        for (const WalkCase &c : cases) {
            SCOPED_TRACE(c.name);
            const CaseOutcome o = runCase(c);
            EXPECT_TRUE(o.pages() > 0 || !o.written.isEmpty()) << "nothing printed or written";
            expectNoError();
            out[c.name] = transcript(o, o.written);
        }
        for (const WriterCase &w : kWriters) {
            SCOPED_TRACE(w.name);
            scripted.clearEvents();
            CaseOutcome o;
            const QStringList files = w.write(session, kOrder);
            for (const QString &f : files)
                EXPECT_TRUE(!f.isEmpty() && QFileInfo(f).size() > 0) << "no file: " << f.toStdString();
            EXPECT_FALSE(files.isEmpty());
            o.messages = scripted.messages();
            expectNoError();
            out[w.name] = transcript(o, files);
        }
        return out;
    }

private:
    // A run the clerk sees through without an error box, on either backend.
    void expectNoError() const
    {
        const QStringList errors = scripted.messages(ui::MessageKind::Error);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
    QString relative(const QString &path) const
    {
        return path.startsWith(root()) ? path.mid(root().size()) : path;
    }
    // The time of day and the installation's folder differ from run to run.
    QString maskMoment(QString t) const
    {
        t.replace(root(), u"<root>/"_s);
        t.replace(QDir::toNativeSeparators(root()), u"<root>/"_s);
        static const QRegularExpression time(u"\\b\\d{1,2}:\\d{2}(:\\d{2}(\\.\\d+)?)?\\b"_s);
        t.replace(time, u"<time>"_s);
        return t;
    }
};

// The first line where two transcripts part, with a few lines around it.
std::string firstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QByteArray x = la.value(i), y = lb.value(i);
        if (x != y)
            return "line " + std::to_string(i + 1) + ":\n  embedded: " + x.toStdString()
                   + "\n  server:   " + y.toStdString();
    }
    return "same lines";
}

TEST(EveryReportOnBothBackends, PrintsAndWritesTheSameOnBoth)
{
    TARIX_REQUIRE_PG_SERVER();
    const std::vector<WalkCase> cases = filings::fixtures::walkCases();
    std::map<std::string, QByteArray> runs[2];
    const test::Backend backends[] = {test::Backend::Embedded, test::Backend::Server};
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b == 0 ? "embedded" : "server");
        BackendRun run(backends[b]);
        run.start();
        if (!::testing::Test::HasFatalFailure())
            runs[b] = run.runAll(cases);
        run.finish();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_EQ(runs[0].size(), cases.size() + std::size(kWriters));
    for (const auto &[name, embedded] : runs[0]) {
        SCOPED_TRACE(name);
        const QByteArray &server = runs[1][name];
        EXPECT_FALSE(embedded.isEmpty());
        if (embedded == server)
            continue;
        // Both transcripts kept to be compared whole.
        const QString folder = QDir::temp().filePath(u"tarix_backends_actual"_s);
        QDir().mkpath(folder);
        for (const auto &[suffix, bytes] : {std::pair{".embedded", &embedded}, std::pair{".server", &server}}) {
            QFile f(QDir(folder).filePath(QString::fromStdString(name) + QString::fromLatin1(suffix)));
            if (f.open(QIODevice::WriteOnly))
                f.write(*bytes);
        }
        ADD_FAILURE() << firstDifference(embedded, server) << "\n(both in " << folder.toStdString() << ")";
    }
}

} // namespace
