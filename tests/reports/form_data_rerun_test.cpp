// The paged form-data writers run again after a longer run, as a clerk runs them from the
// main menu on both backends: the social insurer's annex ("Výkaz poistného - príloha (PDF)",
// March 2007) and the tax office's annex ("VD_B_PDF", 2007). The earlier run's further pages
// (planted beside the new run's, one of them in capitals) are named in one question: "Yes"
// writes the run and removes them, so the folder holds only the new run's pages; "No"
// leaves every file as it was, writes nothing and offers no file.
#include "screen/clerk_program_fixture.h"

#include "core/helpers/form_data_pages.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "reports/forms/f_par_form.h"
#include "reports/social/sp2005pr.h"
#include "reports/taxreport/report_vd2005b.h"
#include "support/widgets/modal_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <map>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Writer {
    const char *item;
    QString annexOf;              // as the question names the statement
    std::function<QString(int)> page;
    std::function<QString()> form;
    QString files;                // the statement's page files, as a pattern of names
    // The message that ends a run of n pages, if the writer shows one.
    std::function<QStringList(int)> endMessages;
};

std::vector<Writer> writers()
{
    return {
        {"tlac_sp_pdf_pr", u"výkazu za mesiac 3/2007"_s,
         [](int n) { return MyConsts::formDataPageFile(reports::SP2005PR::baseName(200703), n); },
         [] { return reports::SP2005PR::pdfTemplate(); }, u"^MesVykPRI_200703_str[0-9]+\\.xfdf$"_s,
         [](int) { return QStringList{}; }},
        {"tlac_vd_b_pdf", u"hlásenia za rok 2007"_s, [](int n) { return reports::VD2005B::xfdfName(2007, n); },
         [] { return reports::VD2005B::pdfTemplate(); }, u"^RH3_2007_[0-9]+\\.xfdf$"_s,
         [](int n) {
             return QStringList{Msg(65102, n, u"RH3_*.XFDF"_s,
                                    MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs))};
         }},
    };
}

class FormDataRerun : public screentest::ClerkProgram {
protected:
    // Chooses the item and confirms its parameter dialog as it opens (March 2007, the whole firm).
    void run(const Writer &w)
    {
        QAction *item = menuAction(w.item);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled()) << w.item;
        test::whileDialogs([&] { item->trigger(); },
                           [&](QWidget *d) {
                               if (auto *form = qobject_cast<reports::TFParForm *>(d)) {
                                   form->Button1->click();
                                   return;
                               }
                               ADD_FAILURE() << "unexpected window " << d->metaObject()->className();
                               d->close();
                           },
                           30000);
    }

    // The statement's page files in the folder of page 1, whatever the case of the name,
    // with their bytes.
    static std::map<QString, QByteArray> statementFiles(const Writer &w)
    {
        const QDir folder = QFileInfo(w.page(1)).absoluteDir();
        const QRegularExpression pattern(w.files, QRegularExpression::CaseInsensitiveOption);
        std::map<QString, QByteArray> found;
        for (const QString &f : folder.entryList(QDir::Files, QDir::Name))
            if (pattern.match(f).hasMatch()) {
                QFile file(folder.filePath(f));
                found[f] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }
        return found;
    }

    static void placeForm(const QString &form)
    {
        if (QFile::exists(form))
            return;
        QDir().mkpath(QFileInfo(form).absolutePath());
        QFile f(form);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }

    static void plant(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(bytes);
    }
};

} // namespace

TEST_P(FormDataRerun, AnEarlierLongerRunsPagesGoAfterOneQuestionOrNothingIsWritten)
{
    for (const Writer &w : writers()) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(w.item) + (yes ? " Yes" : " No"));
            placeForm(w.form());
            for (const auto &[name, bytes] : statementFiles(w))
                QFile::remove(QFileInfo(w.page(1)).absoluteDir().filePath(name));

            // The run as it is now.
            scripted.clearEvents();
            scripted.cancelFile();
            run(w);
            ASSERT_TRUE(scripted.failures().isEmpty()) << scripted.failures().join('\n').toStdString();
            ASSERT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
            const int pages = int(statementFiles(w).size());
            ASSERT_GE(pages, 1);
            ASSERT_TRUE(QFile::exists(w.page(pages)));

            // An earlier run had two pages more; the last one was saved in capitals.
            const QString further = w.page(pages + 1);
            QString last = w.page(pages + 2);
            last = QFileInfo(last).absoluteDir().filePath(QFileInfo(last).fileName().toUpper());
            plant(further, "page of an earlier run");
            plant(last, "last page of an earlier run");
            const std::map<QString, QByteArray> before = statementFiles(w);
            ASSERT_EQ(before.size(), size_t(pages + 2));

            scripted.clearEvents();
            scripted.answer(yes, MyConsts::earlierPagesQuestion(w.annexOf, pages, {further, last}));
            if (yes) {
                for (int n = 1; n <= pages; ++n)
                    scripted.answerYes(Msg(65109, w.page(n)));
                scripted.cancelFile();
            }
            run(w);
            EXPECT_TRUE(scripted.failures().isEmpty()) << scripted.failures().join('\n').toStdString();
            EXPECT_EQ(scripted.pendingAnswers(), 0);
            EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
            const std::map<QString, QByteArray> after = statementFiles(w);
            if (yes) {
                std::map<QString, QByteArray> expected = before;
                expected.erase(QFileInfo(further).fileName());
                expected.erase(QFileInfo(last).fileName());
                ASSERT_EQ(after.size(), expected.size());
                for (const auto &[name, bytes] : expected)
                    EXPECT_EQ(after.count(name), 1u) << name.toStdString();
                EXPECT_EQ(scripted.messages(ui::MessageKind::Information), w.endMessages(pages));
                EXPECT_EQ(scripted.events(ui::ScriptedUserInterface::EventKind::OpenFile).size(), 1u);
            } else {
                EXPECT_EQ(after, before);
                EXPECT_EQ(scripted.questions().size(), 1) << scripted.questions().join('\n').toStdString();
                EXPECT_TRUE(scripted.messages(ui::MessageKind::Information).isEmpty());
                EXPECT_TRUE(scripted.events(ui::ScriptedUserInterface::EventKind::OpenFile).empty())
                    << "a run that wrote nothing offers no file";
            }
        }
    }
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(FormDataRerun);
