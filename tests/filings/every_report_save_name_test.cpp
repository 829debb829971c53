// Every report the clerk can preview, on the firm of every case (every_report_walk.h) and on
// both backends: "Uložiť PDF…", the text export, saving the prepared report and printing to a
// file all start in the firm's output folder with a name of the layout printed, the period
// asked for and, for a report of one employee, his personal number.
#include "every_report_walk.h"

#include "core/firm_opening.h"
#include "core/session.h"
#include "platform/report/prepared_file.h"
#include "support/both_backends.h"
#include "reports/forms/f_par_form.h"
#include "support/widgets/modal_dialogs.h"
#include "support/widgets/preview_proposals.h"
#include "support/widgets/program_on_backend.h"

#include <QComboBox>
#include <QPushButton>

#include <QDir>

using namespace tarix;
using namespace tarix::reports;
using namespace Qt::StringLiterals;
using filings::fixtures::CaseOutcome;
using filings::fixtures::WalkCase;

namespace {

// The layout the dispatch table prints for the request ("VP2005A" of "TReportVP2005A"); a
// request whose routine is no layout of its own keeps its code.
QString layoutOf(const TMyReportParam &p, bool shortLayout)
{
    for (const DispatchWindow &w : dispatchWindows()) {
        if (w.code.compare(p.Kod_zostavy, Qt::CaseInsensitive) != 0 || p.Obdobie < w.from || p.Obdobie >= w.before)
            continue;
        const QString routine = shortLayout && !w.shortRoutine.isEmpty() ? w.shortRoutine : w.routine;
        return routine.startsWith(u"TReport") ? routine.mid(7) : p.Kod_zostavy;
    }
    return p.Kod_zostavy;
}

// The layout, the month (the first and last of a report over several) and, for one
// employee, his personal number: the fixture's employees have it 100 above their key. A
// settlement is named by its code and the year it settles.
QString expectedName(const TMyReportParam &p, bool shortLayout)
{
    const bool settlement = p.Kod_zostavy == u"RZ" || p.Kod_zostavy == u"RZ2004B" || p.Kod_zostavy == u"RZ2";
    QString name = (settlement ? p.Kod_zostavy : layoutOf(p, shortLayout)) + u'_';
    if (settlement)
        name += QString::number(p.Obdobie / 100);
    else if (p.Obdobie_do > p.Obdobie_od && p.Obdobie_od > 0)
        name += QString::number(p.Obdobie_od) + u'-' + QString::number(p.Obdobie_do);
    else
        name += QString::number(p.Obdobie);
    if (p.Zamestnanec_od > 0 && p.Zamestnanec_od == p.Zamestnanec_do)
        name += u'_' + QString::number(p.Zamestnanec_od + 100);
    return name;
}

class EveryPreviewSaveName : public filings::fixtures::EveryReportRun,
                             public ::testing::WithParamInterface<test::Backend> {
protected:
    EveryPreviewSaveName() : EveryReportRun(GetParam()) {}
};

TEST_P(EveryPreviewSaveName, ProposesTheOutputFolderWithTheLayoutAndPeriod)
{
    const QDir folder(core::firmOutputFolder(root(), 1, 2007));
    int previews = 0;
    for (const WalkCase &c : filings::fixtures::walkCases()) {
        SCOPED_TRACE(c.name);
        const CaseOutcome out = runCase(c);
        if (!out.shown)
            continue; // a report that only writes its files names them itself
        ++previews;
        const QString expected = folder.filePath(expectedName(out.request, c.shortLayout));
        rpt::PreviewDialog preview(*out.shown);
        const test::PreviewProposals proposed = test::previewProposals(preview);
        EXPECT_EQ(proposed.pdf, expected + QStringLiteral(".pdf"));
        EXPECT_EQ(proposed.text, expected + QStringLiteral(".txt"));
        EXPECT_EQ(proposed.prepared, expected + u'.' + QLatin1String(rpt::kPreparedFileSuffix));
        EXPECT_EQ(QDir::cleanPath(proposed.print), expected + QStringLiteral(".pdf"));
    }
    EXPECT_GT(previews, 0);
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(EveryPreviewSaveName);

// The name a preview proposes after the report dialog, on the program started with its own
// wiring: an employee chosen in the dialog names a report only when the report prints him
// alone; a settlement is named by the year it settles, not by its form's.
class SaveNameOfTheDialogsChoice : public test::ProgramOnBackend<> {};

TEST_P(SaveNameOfTheDialogsChoice, AWholeFirmRunCarriesNoNumberAndASettlementItsYear)
{
    const struct {
        const char *action;
        bool employeeChosen;
        const char *name; // "%1": the chosen employee's personal number
    } cases[] = {
        {"tlac_zp2005pr", true, "ZP2005PR_200703"}, // every insurer's insured of the firm
        {"tlac_vl", true, "VL_200703"},
        {"tlac_ml2", true, "ML2_200703_%1"},
        {"tlac_rz", true, "RZ_2007_%1"},
        {"tlac_rz", false, "RZ_2007"},
    };
    // The employee chosen, with a settlement of the open year to print.
    const int chosen = int(countOf("select min(code_emp) from \":tarix_data:zam\""));
    core::session().execute(QStringLiteral("insert into \":tarix_data:rzp\" (code_emp, v_rok) values (%1, 2007)").arg(chosen));
    const QString number =
        QString::number(countOf(QStringLiteral("select code_numb from \":tarix_data:zam\" where code_emp = %1").arg(chosen)));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.employeeChosen ? " one employee" : ""));
        scripted.clearEvents();
        const size_t before = preview.shown.size();
        test::whileDialogs([&] { choose(c.action); },
                           [&](QWidget *w) {
                               auto *form = qobject_cast<TFParForm *>(w);
                               if (!form) {
                                   test::dismiss(w);
                                   return;
                               }
                               if (c.employeeChosen)
                                   form->CB_zam->setCurrentIndex(form->CB_zam->findData(chosen));
                               form->Button1->click();
                           });
        ASSERT_EQ(preview.shown.size(), before + 1) << errors().join(u'\n').toStdString();
        EXPECT_EQ(preview.shown.back().saveBaseName, QString::fromLatin1(c.name).replace(u"%1"_s, number));
    }
}

TARIX_INSTALLATION_ON_BOTH_BACKENDS(SaveNameOfTheDialogsChoice);

} // namespace
