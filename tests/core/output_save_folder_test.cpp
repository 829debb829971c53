// The file name a report saved to the firm's output folder proposes.
#include "core/helpers/file_choice.h"

#include <gtest/gtest.h>

using namespace tarix;

namespace {

struct NameCase {
    const char *code;
    int period;
    const char *subject;
    const char *expected;
    // Any nonzero lastPeriod sends the case through the range overload; zero keeps the
    // single-period overload.
    int lastPeriod = 0; // a report over several months: its last
};

class OutputFileBaseName : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputFileBaseName, CodePeriodAndSubject)
{
    const NameCase &c = GetParam();
    const QString code = QString::fromUtf8(c.code), subject = QString::fromUtf8(c.subject);
    // The two overloads are picked by lastPeriod alone, so the last two cases check that the range
    // form gives the plain single-month name when the last period is equal to or before the first.
    EXPECT_EQ(c.lastPeriod ? MyConsts::outputFileBaseName(code, c.period, c.lastPeriod, subject)
                           : MyConsts::outputFileBaseName(code, c.period, subject),
              QString::fromUtf8(c.expected));
}

// The expected names join code, period and subject with underscores. The parts are trimmed, and a
// space or any of ':', '*', '?', '/' or '\\' inside a part becomes '-'. A zero period or an empty
// subject drops its part and its underscore.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFileBaseName,
    ::testing::Values(NameCase{"VP2005A", 200703, "102", "VP2005A_200703_102"},
                      NameCase{"VYK", 200703, "stredisko 7", "VYK_200703_stredisko-7"},
                      NameCase{"SPXML/2.5", 200701, "", "SPXML-2.5_200701"},
                      NameCase{" VP ", 0, " 102 ", "VP_102"},
                      NameCase{"A:B*C?", 200703, "x\\y", "A-B-C-_200703_x-y"},
                      NameCase{"", 0, "", ""},
                      NameCase{"VL3", 200701, "", "VL3_200701-200712", 200712},
                      NameCase{"ML3", 200701, "101", "ML3_200701-200712_101", 200712},
                      NameCase{"VP2005A", 200703, "", "VP2005A_200703", 200703},  // one month
                      NameCase{"VP2005A", 200703, "", "VP2005A_200703", 200701})); // no range backwards

} // namespace
