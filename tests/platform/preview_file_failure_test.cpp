// A preview that cannot save its report or open a saved one tells the clerk why in one Slovak
// sentence: the kind of fault in words (a missing folder or file, a file where a folder should
// be, a folder the clerk may not write to), never the file library's English, and one full
// stop at its end. The sentence goes to the clerk through the user interface, as every error
// box of the program does, so the script here receives it.
#include "platform/report/prepared_file.h"
#include "platform/report/qt/preview.h"
#include "platform/report/render.h"
#include "support/other_user.h"
#include "support/scripted_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarix;
using namespace tarix::rpt;

namespace {

// Words of the libraries' own texts that a clerk's message never holds.
const char *const kLibraryWords[] = {"Permission", "denied", "No such", "directory", "Is a ", "Not a ",
                                     "Read-only", "space left", "Cannot", "error", "Unknown"};

void expectOneSlovakSentence(const QString &shown, const char *words)
{
    EXPECT_TRUE(shown.contains(QString::fromUtf8(words))) << shown.toStdString();
    for (const char *english : kLibraryWords)
        EXPECT_FALSE(shown.contains(QLatin1String(english))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u'.')) << shown.toStdString();
    EXPECT_FALSE(shown.endsWith(QStringLiteral(".."))) << shown.toStdString();
}

PreparedReport onePage()
{
    PreparedReport r;
    r.title = QStringLiteral("Zostava");
    r.pages.emplace_back();
    r.pages.back().size = QSizeF(210, 297);
    return r;
}

struct FailureCase {
    const char *name;
    const char *file; // under the test's folder
    bool (PreviewDialog::*act)(const QString &);
    const char *words;
};

class PreviewFileFailure : public test::ScriptedTest<>, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PreviewFileFailure, SaysWhyInOneSlovakSentence)
{
    const FailureCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile plain(dir.filePath(QStringLiteral("obycajny")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("x");
    }
    PreviewDialog preview(onePage());
    const QString file = dir.filePath(QString::fromUtf8(c.file));
    EXPECT_FALSE((preview.*c.act)(file));
    const QStringList errors = scripted.messages(ui::MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(scripted.messages().size(), 1) << "the error box alone";
    const QString said = errors.front();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(QString::fromUtf8(c.file).section(u'/', 0, 0))))
        << said.toStdString();
    expectOneSlovakSentence(said, c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewFileFailure,
    ::testing::Values(
        FailureCase{"pdf_into_a_missing_folder", "nie/zostava.pdf", &PreviewDialog::savePdf, "neexistuje"},
        FailureCase{"text_into_a_missing_folder", "nie/zostava.txt", &PreviewDialog::saveText, "neexistuje"},
        FailureCase{"report_into_a_missing_folder", "nie/zostava.tzs", &PreviewDialog::saveReport, "neexistuje"},
        FailureCase{"pdf_under_a_plain_file", "obycajny/zostava.pdf", &PreviewDialog::savePdf, "nie je priečinok"},
        FailureCase{"a_missing_saved_report", "chyba.tzs", &PreviewDialog::openReport, "súbor neexistuje"}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// A folder the clerk may not write to: the save is tried by another user of the machine.
TEST(PreviewFileFailure, AFolderWithoutTheRightToWriteIsNamedSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::OtherUser::share(dir.path());
    if (!test::OtherUser::reaches(dir.path()))
        GTEST_SKIP() << "another user cannot reach the temporary folder " << dir.path().toStdString();
    const QString closed = dir.filePath(QStringLiteral("zatvoreny"));
    ASSERT_TRUE(QDir().mkpath(closed));
    ASSERT_TRUE(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                                  | QFile::ReadGroup | QFile::ExeGroup));
    const QString said = test::OtherUser::run([&] {
        QString error;
        const bool written = writePdf(onePage(), QDir(closed).filePath(QStringLiteral("zostava.pdf")), &error);
        return written ? QStringLiteral("written") : error;
    });
    ASSERT_FALSE(said.startsWith(QStringLiteral("child:"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(closed))) << said.toStdString();
    expectOneSlovakSentence(said, "nie je právo zapisovať");
}

} // namespace
