// Every report the clerk can start, in every period window the dispatcher tells apart, on
// the firm of every case: each case of the walk (every_report_walk.h) either prints at
// least one page or writes its files. None answers "not available". A report shown in the
// preview, saved as "Uložiť..." saves it, reads back: the limits of a saved report cover every
// page and font the program prints.
#include "every_report_walk.h"

#include "platform/report/prepared_file.h"

#include <algorithm>

using namespace tarix;
using namespace tarix::reports;
using tarix::filings::fixtures::WalkCase;

namespace {

class EveryReport : public filings::fixtures::EveryReportRun, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EveryReport, PrintsAPageOrWritesItsFiles)
{
    const filings::fixtures::CaseOutcome out = runCase(GetParam());
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(out.windows.isEmpty()) << "unexpected windows: " << out.windows.join(", ").toStdString();
    const QString notAvailable = unavailableReportText(QString()).section(u' ', -3);
    for (const QString &m : out.messages)
        EXPECT_FALSE(m.contains(notAvailable)) << m.toStdString();
    EXPECT_TRUE(out.pages() > 0 || !out.written.isEmpty())
        << "neither a page nor a file; messages: " << out.messages.join(" | ").toStdString();
    // A file written whole: nothing empty is left for the recipient.
    for (const QString &file : out.written)
        EXPECT_GT(QFileInfo(root() + file).size(), 0) << file.toStdString();
    if (out.shown) {
        QString error;
        const auto reread = rpt::preparedReportFromBytes(rpt::preparedReportBytes(*out.shown), QStringLiteral("zostava.tzs"), &error);
        EXPECT_TRUE(reread.has_value()) << error.toStdString();
    }
}

// The walk leaves no launcher out: one whose code no window of the dispatch table holds
// would not be walked at all.
TEST(EveryReportWalk, WalksEveryLauncher)
{
    const std::vector<WalkCase> cases = filings::fixtures::walkCases();
    for (const ReportLauncher &s : reportLaunchers()) {
        const bool walked = std::any_of(cases.begin(), cases.end(), [&](const WalkCase &c) { return c.launcher == &s; });
        EXPECT_TRUE(walked) << s.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Walk, EveryReport, ::testing::ValuesIn(filings::fixtures::walkCases()),
                         [](const ::testing::TestParamInfo<WalkCase> &info) { return info.param.name; });

} // namespace
