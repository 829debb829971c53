// "Výkaz poistného - príloha (PDF)" run again for fewer pages, as a clerk does it from the
// main menu on both backends: March 2007 for the whole firm, then for one cost centre. The
// earlier run's pages beyond the new run's go after one question, so the file choice lists
// only the new run's pages; a No keeps the earlier run whole and writes nothing.
#include "clerk_program_fixture.h"

#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/file_choice.h"
#include "core/helpers/form_data_pages.h"
#include "core/helpers/messages.h"
#include "reports/social/sp2005pr.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

class AnnexRerun : public screentest::ClerkProgram {
protected:
    void SetUp() override
    {
        screentest::ClerkProgram::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString form = reports::SP2005PR::pdfTemplate();
        if (!QFile::exists(form)) {
            QDir().mkpath(QFileInfo(form).absolutePath());
            QFile f(form);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
    }

    // The insured employees of March 2007 in centres `od` to `do_`, as the payrolls hold them.
    int insured(int od, int do_)
    {
        return int(countOf(QStringLiteral("select count(*) from \":tarix_data:vyp\" where v_obdobie=200703 and sid "
                                          "between %1 and %2 and (u_nemoc<>0 or u_dochod<>0 or u_invalid<>0 or "
                                          "u_fondzam<>0 or u_uraz<>0)")
                                .arg(od)
                                .arg(do_)));
    }
    // A centre with insured employees for one page only.
    int smallCenter()
    {
        const db::SqlResult r = core::session().run(
            u"select sid from \":tarix_data:vyp\" where v_obdobie=200703 and (u_nemoc<>0 or u_dochod<>0 or "
            "u_invalid<>0 or u_fondzam<>0 or u_uraz<>0) group by sid order by sid"_s);
        for (int i = 0; i < r.rowCount(); ++i)
            if (const int n = insured(int(r.asInteger(i, 0)), int(r.asInteger(i, 0))); n > 0 && n <= 8)
                return int(r.asInteger(i, 0));
        return 0;
    }

    // Chooses the menu item for March 2007 and the centre (0: the whole firm) in its
    // parameter dialog.
    void runAnnex(int center)
    {
        QAction *item = menuAction("tlac_sp_pdf_pr");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        int dialogs = 0;
        test::whileDialogs([&] { item->trigger(); },
                           [&](QWidget *w) {
                               auto *form = qobject_cast<reports::TFParForm *>(w);
                               if (!form) {
                                   ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
                                   w->close();
                                   return;
                               }
                               ++dialogs;
                               const int row = form->CB_stred->findData(center);
                               ASSERT_GE(row, 0) << center;
                               form->CB_stred->setCurrentIndex(row);
                               emit form->CB_stred->activated(row);
                               form->Button1->click();
                           },
                           30000);
        EXPECT_EQ(dialogs, 1);
    }

    QString page(int n) const
    {
        return MyConsts::formDataPageFile(reports::SP2005PR::baseName(200703), n);
    }
    // The files of the folder the file choice opened on that its filter lists.
    QStringList listedByTheChoice()
    {
        const auto asked = scripted.events(ui::ScriptedUserInterface::EventKind::OpenFile);
        if (asked.empty())
            return {};
        const QString folder = QFileInfo(page(1)).absolutePath();
        QStringList listed;
        const QRegularExpression pattern(u"^MesVykPRI_200703.*\\.XFDF$"_s, QRegularExpression::CaseInsensitiveOption);
        for (const QString &f : QDir(folder).entryList(QDir::Files, QDir::Name))
            if (pattern.match(f).hasMatch())
                listed << f;
        return listed;
    }
    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList questions() const
    {
        QStringList q;
        for (const auto &e : scripted.events(ui::ScriptedUserInterface::EventKind::Question))
            q << e.text;
        return q;
    }
};

} // namespace

TEST_P(AnnexRerun, TheEarlierRunsHigherPagesGoAfterOneQuestion)
{
    const int whole = reports::SP2005PR::annexPageCount(size_t(insured(1, 99)));
    ASSERT_GE(whole, 2) << "the demo firm's March fills more than one page";
    const int center = smallCenter();
    ASSERT_GT(center, 0) << "a centre of one page";

    scripted.cancelFile();
    runAnnex(0);
    for (int n = 1; n <= whole; ++n)
        EXPECT_TRUE(QFile::exists(page(n))) << n;
    EXPECT_TRUE(questions().isEmpty()) << questions().join('\n').toStdString();

    // The centre's run: page 1 replaced, the higher pages removed after one question that
    // names them.
    scripted.clearEvents();
    scripted.answerYes().answerYes(Msg(65109, page(1))).cancelFile();
    runAnnex(center);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    const QStringList asked = questions();
    ASSERT_EQ(asked.size(), 2) << asked.join('\n').toStdString();
    for (int n = 2; n <= whole; ++n) {
        EXPECT_TRUE(asked.at(0).contains(QDir::toNativeSeparators(page(n)))) << asked.at(0).toStdString();
        EXPECT_FALSE(QFile::exists(page(n))) << n;
    }
    EXPECT_EQ(listedByTheChoice(), QStringList{QFileInfo(page(1)).fileName()});
    EXPECT_TRUE(bytes(page(1)).contains("<field name=\"b12c96nfPocStr\">\r\n<value>1</value>"))
        << bytes(page(1)).toStdString();
}

// A No keeps every page of the earlier run as it was and writes none of the new run's.
TEST_P(AnnexRerun, ANoKeepsTheEarlierRunWholeAndWritesNothing)
{
    const int whole = reports::SP2005PR::annexPageCount(size_t(insured(1, 99)));
    ASSERT_GE(whole, 2);
    const int center = smallCenter();
    ASSERT_GT(center, 0);
    scripted.cancelFile();
    runAnnex(0);
    std::vector<QByteArray> earlier;
    for (int n = 1; n <= whole; ++n)
        earlier.push_back(bytes(page(n)));

    scripted.clearEvents();
    scripted.answerNo();
    runAnnex(center);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    EXPECT_EQ(questions().size(), 1) << questions().join('\n').toStdString();
    for (int n = 1; n <= whole; ++n)
        EXPECT_EQ(bytes(page(n)), earlier[size_t(n - 1)]) << n;
    EXPECT_TRUE(scripted.events(ui::ScriptedUserInterface::EventKind::OpenFile).empty())
        << "a run that wrote nothing offers no file";
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(AnnexRerun);
