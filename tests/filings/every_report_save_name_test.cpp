// Every report the clerk can preview, on the firm of every case (every_report_walk.h) and on
// both backends: "Uložiť PDF…", the text export, saving the prepared report and printing to a
// file all start in the firm's output folder with a name of the layout printed, the period
// asked for and, for a report of one employee, his personal number.
#include "every_report_walk.h"

#include "core/firm_opening.h"
#include "platform/report/prepared_file.h"
#include "support/both_backends.h"
#include "support/widgets/preview_proposals.h"

#include <QDir>

using namespace tarix;
using namespace tarix::reports;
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
// employee, his personal number: the fixture's employees have it 100 above their key.
QString expectedName(const TMyReportParam &p, bool shortLayout)
{
    QString name = layoutOf(p, shortLayout) + u'_';
    if (p.Obdobie_do > p.Obdobie_od && p.Obdobie_od > 0)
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

} // namespace
