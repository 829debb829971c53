// The month's long reports printed on the machine's cores: the payslips of a 50-employee
// month (one per page, and one after another so that pages break between them) and the
// summary payroll list give the same pages and the same PDF on one thread as on many.
#include "lists_fixture.h"

#include "platform/format/clock.h"
#include "platform/report/worker_group.h"
#include "support/pdf_text.h"

#include <QBuffer>
#include <QTemporaryDir>

using namespace tarix;
using namespace tarix::reports;

namespace {

// Fixture for printing one long month: fifty employees with March 2007 payrolls, and a print()
// helper that runs a request on a chosen number of threads and writes the resulting report as a
// PDF into memory.
class PrintThreads : public fixtures::ListsFirm {
protected:
    void SetUp() override
    {
        ListsFirm::SetUp();
        // Surnames with Slovak letters, used in turn by i % 8, so the threads must render
        // diacritics the same way as a single thread does.
        const char *const surnames[] = {"Čierny", "Šťastný", "Ďurica", "Ľalík", "Žitný", "Ňaňák", "Hudák", "Kováč"};
        // Employees 100 to 149 get personal numbers 2000 to 2049 and centres 1 to 3 by i % 3.
        // Every amount grows with i, so no two payslips are alike and a page printed in the wrong
        // place would change the output.
        for (int i = 0; i < 50; ++i) {
            const int code = 100 + i;
            addEmployee(code, 2000 + i, QString::fromUtf8(surnames[i % 8]), QStringLiteral("Ľubomír%1").arg(i),
                        1 + i % 3);
            insertVyp(code, 200703,
                      {{"SID", 1 + i % 3},
                       {"N_brutto", 15000 + 137.25 * i},
                       {"O_zdravot", 600 + i},
                       {"D_preddavok", 1200.5 + i},
                       {"N_netto", 11000 + 99.75 * i},
                       {"Vyplata", 10500 + 99.75 * i},
                       {"V_den", 21},
                       {"V_hodina", 168}});
        }
        zeroBlanks();
    }
    void TearDown() override
    {
        // Resets the thread count that print() sets, so the 8 threads of the last run do not carry
        // over into later tests.
        rpt::setReportThreads(0);
        ListsFirm::TearDown();
    }

    struct Printed {
        rpt::PreparedReport report;
        QByteArray pdf;
    };

    // Sets the thread count before the run and copies the prepared report out. If the run returns
    // nothing, the EXPECT_NE has already failed the test, and an empty Printed is returned so the
    // comparisons fail instead of crashing.
    Printed print(const TMyReportParam &request, int threads)
    {
        rpt::setReportThreads(threads);
        Printed out;
        const rpt::PreparedReport *r = run(request);
        EXPECT_NE(r, nullptr);
        if (!r)
            return out;
        out.report = *r;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        EXPECT_TRUE(rpt::writePdf(out.report, &buffer, &error)) << error.toStdString();
        out.pdf = buffer.data();
        return out;
    }

    // Both prints in a test run under the same clock value, so a printed date or time cannot tell
    // the one-thread output from the eight-thread output.
    fmt::ScopedClock clock{QDateTime(QDate(2007, 4, 2), QTime(8, 0))};
};

} // namespace

TEST_F(PrintThreads, PayslipsAndThePayrollListAreTheSameOnOneThreadAndOnMany)
{
    struct Case {
        const char *kod;
        double oneAfterAnother;   // statutory parameter 12
        int minPages;
    };
    // Payslips one per page fill at least 50 pages for 50 employees. With parameter 12 set to 1
    // they run on one after another, and the lower bound drops to 17. The payroll list VL needs at
    // least 3 pages.
    const Case cases[] = {{"VP", 0, 50}, {"VP", 1, 17}, {"VL", 0, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kod) + (c.oneAfterAnother == 1 ? " one after another" : ""));
        MyConsts::Parametre(12).Hodnota = c.oneAfterAnother;
        const TMyReportParam request = c.kod == std::string("VP") ? fixtures::PayslipFirm::request(200703)
                                                                   : listRequest(c.kod, 200703);
        // The same request on 1 and on 8 threads must give equal pages, byte-equal PDFs and equal
        // text exports.
        const Printed one = print(request, 1);
        const Printed many = print(request, 8);
        ASSERT_GE(one.report.pageCount(), c.minPages);
        EXPECT_EQ(one.report.pages, many.report.pages);
        EXPECT_EQ(one.pdf, many.pdf);
        EXPECT_EQ(rpt::exportText(one.report), rpt::exportText(many.report));
    }
}

TEST_F(PrintThreads, PayslipsWrittenOnManyThreadsReadBackWhole)
{
    if (!test::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const Printed many = print(fixtures::PayslipFirm::request(200703), 8);
    ASSERT_EQ(many.report.pageCount(), 50);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pasky.pdf"));
    ASSERT_TRUE(rpt::writePdf(many.report, file));
    // Every page holds its own employee's payslip, the names in their Slovak letters.
    for (int page : {1, 17, 50}) {
        const QString text = test::pdfText(file, page);
        // The employee's name is taken from the page's own QRDB_CALC_TMP item. The PDF's text for
        // that page must contain it, which is checked for the first page, a middle page and the
        // last page.
        const QString name = many.report.pages[size_t(page - 1)].findText(QStringLiteral("QRDB_CALC_TMP"))->text();
        EXPECT_TRUE(text.contains(name)) << page << ": " << name.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("POTVRDENIE O PRÍJMOCH A ZRÁŽKACH ZA OBDOBIE MAREC 2007")));
    }
}
