// Pages an earlier, longer run of a paged form-data output left behind: which files of the
// folder are such pages, the one question that names them, and what each answer leaves on
// disk. A page the new run does not write must never stay beside its pages.
#include "core/helpers/form_data_pages.h"
#include "core/helpers/messages.h"
#include "platform/errors.h"
#include "support/scripted_test.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tarix;
using MyConsts::FormDataPages;
using MyConsts::FormFields;
using tarix::test::readFile;
using tarix::test::writeFile;

namespace {

class EarlierPages : public test::ScriptedTest<> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        form = tmp.filePath(QStringLiteral("form.pdf"));
        writeFile(form, "%PDF");
    }

    // `count` records of one field at `perPage` a page, named stem "_str" n ".xfdf" or, with
    // `padded`, stem "_" nnn ".xfdf" as the tax office's annex names its pages.
    FormDataPages pages(int count, int perPage, bool padded = false) const
    {
        FormDataPages p;
        p.stem = tmp.filePath(padded ? QStringLiteral("RH3_2007") : QStringLiteral("MesVykPRI_200703"));
        if (padded) {
            p.pagePart = QStringLiteral("_");
            p.pageDigits = 3;
        }
        p.annexOf = QStringLiteral("výkazu za mesiac 3/2007");
        p.form = form;
        p.recordsPerPage = perPage;
        for (int i = 1; i <= count; ++i)
            p.records.append(FormFields{{QStringLiteral("c."), QString::number(i)}});
        return p;
    }
    QString file(const QString &name) const { return tmp.filePath(name); }
    QStringList folder() const { return QDir(tmp.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir tmp;
    QString form;
};

} // namespace

// The files that count as an earlier run's further pages, for a run of two pages: only the
// same statement's pages numbered above two, whatever the case of the name, in page order
// (10 after 9), a gap in the numbers not ending the search; other statements' files, other
// extensions and names that only begin alike stay out.
TEST_F(EarlierPages, OnlyTheSameStatementsHigherPagesAreFound)
{
    const struct {
        bool padded;
        QStringList present;
        QStringList beyond;
    } cases[] = {
        {false, {}, {}},
        {false, {"MesVykPRI_200703_str1.xfdf", "MesVykPRI_200703_str2.xfdf"}, {}},
        {false,
         {"MesVykPRI_200703_str1.xfdf", "MesVykPRI_200703_str3.xfdf", "mesvykpri_200703_STR10.XFDF",
          "MesVykPRI_200703_str9.xfdf"},
         {"MesVykPRI_200703_str3.xfdf", "MesVykPRI_200703_str9.xfdf", "mesvykpri_200703_STR10.XFDF"}},
        // Page 4 is missing: page 5 is still an earlier run's.
        {false, {"MesVykPRI_200703_str5.xfdf"}, {"MesVykPRI_200703_str5.xfdf"}},
        {false,
         {"MesVykPRI_2007031_str3.xfdf", "MesVykPRI_200702_str3.xfdf", "MesVykPRI_200703_str3.xfdf.bak",
          "MesVykPRI_200703_strx.xfdf", "MesVykPRI_200703_str.xfdf", "MesVykPCB_200703.xfdf",
          "xMesVykPRI_200703_str3.xfdf", "MesVykPRI_200703_str3.pdf"},
         {}},
        {true, {"RH3_2007_001.xfdf", "RH3_2007_002.xfdf", "RH3_2007_003.xfdf", "RH3_2007_0004.xfdf"},
         {"RH3_2007_003.xfdf", "RH3_2007_0004.xfdf"}},
        {true, {"RH3_2006_003.xfdf", "RH3_20071_003.xfdf", "MesVykPRI_200703_str3.xfdf"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.present.join(u' ').toStdString());
        for (const QString &f : folder())
            if (f != QStringLiteral("form.pdf"))
                QFile::remove(file(f));
        for (const QString &f : c.present)
            writeFile(file(f), "earlier");
        QStringList expected;
        for (const QString &f : c.beyond)
            expected << file(f);
        EXPECT_EQ(MyConsts::formDataPagesBeyond(pages(3, 2, c.padded), 2), expected);
    }
}

// The padded names are the pages' own: page 7 of the tax office's annex is "RH3_2007_007".
TEST_F(EarlierPages, PagesAreNamedByTheirPartAndDigits)
{
    EXPECT_EQ(MyConsts::formDataPageFile(pages(1, 4, true), 7), file(QStringLiteral("RH3_2007_007.xfdf")));
    EXPECT_EQ(MyConsts::formDataPageFile(pages(1, 4), 12), file(QStringLiteral("MesVykPRI_200703_str12.xfdf")));
}

// A run of one page after a run of three: one question names both further pages; "Yes"
// writes the page and removes them, "No" leaves every file as it was and writes nothing.
TEST_F(EarlierPages, TheQuestionDecidesBetweenRemovingAndWritingNothing)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        for (const QString &f : folder())
            if (f != QStringLiteral("form.pdf"))
                QFile::remove(file(f));
        const QString page1 = file(QStringLiteral("MesVykPRI_200703_str1.xfdf"));
        const QString page2 = file(QStringLiteral("MesVykPRI_200703_str2.xfdf"));
        const QString page3 = file(QStringLiteral("MesVykPRI_200703_STR3.XFDF"));
        for (const QString &f : {page1, page2, page3})
            writeFile(f, "earlier");
        const QString question =
            QStringLiteral("Vo výstupnom priečinku sú z predchádzajúceho spracovania strany prílohy výkazu za mesiac "
                           "3/2007, ktoré toto spracovanie nevytvorí (počet strán prílohy je teraz 1):\n%1\n%2\n"
                           "Odstrániť tieto strany? Pri odpovedi Nie sa príloha nevytvorí.")
                .arg(QDir::toNativeSeparators(page2), QDir::toNativeSeparators(page3));
        scripted.clearEvents();
        scripted.answer(yes, question);
        if (yes)
            scripted.answerYes(Msg(65109, page1));
        const MyConsts::FormDataPagesResult r = MyConsts::writeFormDataPages(pages(2, 8));
        EXPECT_EQ(scripted.questions().size(), yes ? 2 : 1) << scripted.questions().join('\n').toStdString();
        EXPECT_EQ(r.earlierRunKept, !yes);
        if (yes) {
            EXPECT_EQ(r.written, QStringList{page1});
            EXPECT_TRUE(readFile(page1).contains("<value>2</value>"));
            EXPECT_EQ(folder(), (QStringList{QStringLiteral("MesVykPRI_200703_str1.xfdf"), QStringLiteral("form.pdf")}));
        } else {
            EXPECT_TRUE(r.written.isEmpty());
            for (const QString &f : {page1, page2, page3})
                EXPECT_EQ(readFile(f), "earlier") << f.toStdString();
        }
    }
}

// The earlier run goes only with a run that wrote a page: one whose every page the clerk
// kept leaves it whole; and a missing form stops the run before any question.
TEST_F(EarlierPages, ARunThatWroteNothingLeavesTheEarlierRunWhole)
{
    const QString page1 = file(QStringLiteral("MesVykPRI_200703_str1.xfdf"));
    const QString page2 = file(QStringLiteral("MesVykPRI_200703_str2.xfdf"));
    writeFile(page1, "earlier");
    writeFile(page2, "earlier");
    scripted.answerYes().answerNo(Msg(65109, page1));
    const MyConsts::FormDataPagesResult r = MyConsts::writeFormDataPages(pages(1, 8));
    EXPECT_TRUE(r.written.isEmpty());
    EXPECT_FALSE(r.earlierRunKept);
    EXPECT_EQ(readFile(page1), "earlier");
    EXPECT_EQ(readFile(page2), "earlier");

    scripted.clearEvents();
    FormDataPages missing = pages(1, 8);
    missing.form = file(QStringLiteral("nie.pdf"));
    try {
        MyConsts::writeFormDataPages(missing);
        ADD_FAILURE() << "no error";
    } catch (const EMyError &e) {
        EXPECT_EQ(e.text(), Msg(65129, missing.form));
    }
    EXPECT_TRUE(scripted.questions().isEmpty()) << scripted.questions().join('\n').toStdString();
    EXPECT_EQ(readFile(page2), "earlier");
}
