#pragma once
// The walk over every report the clerk can start: the cases (each launcher's request in
// every period window the dispatcher tells apart, and, for a code no launcher sends, the
// plain request of the report dialog) and one case run on the firm of every case as the
// launcher runs it after its dialog, with what it showed, wrote and said. The cases come
// from the launcher table and the dispatch table, so a new launcher or window is walked
// without a word here.
#include "every_case_filings.h"

#include "filings/forms/form_par_hp.h"
#include "reports/dispatcher.h"
#include "reports/launchers.h"
#include "support/widgets/modal_dialogs.h"

#include <QDateTime>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <optional>

namespace tarix::filings::fixtures {

struct WalkCase {
    std::string name;
    const reports::ReportLauncher *launcher = nullptr; // null: the code's plain request
    int contractKind = -1;
    QString code;
    int period = 0;
    bool shortLayout = false; // the firm's F_ODSTUP set: the short payslip layouts
};

inline void PrintTo(const WalkCase &c, std::ostream *os) { *os << c.name; }

inline constexpr int kWalkFixturePeriod = 200704;

// The period a window is walked in: the month of the report's case, or the fixture's month
// when the window holds it, else the window's last month.
inline int periodIn(const reports::DispatchWindow &w)
{
    // Reports whose case is in another month than the fixture's, and that month.
    static const std::pair<const char16_t *, int> kCaseMonths[] = {
        {u"POI", 200706},  // a quarter's statement: made in the quarter's last month
        {u"VLND", 200412}, // benefits the employer pays out: only before 2005
    };
    for (const auto &[code, month] : kCaseMonths)
        if (w.code == QStringView(code) && month >= w.from && month < w.before)
            return month;
    if (kWalkFixturePeriod >= w.from && kWalkFixturePeriod < w.before)
        return kWalkFixturePeriod;
    return w.before % 100 == 1 ? (w.before / 100 - 1) * 100 + 12 : w.before - 1;
}

inline std::string walkCaseName(const QString &who, const QString &code, int period, bool shortLayout)
{
    QString n = who + u'_' + code + u'_' + QString::number(period) + (shortLayout ? QStringLiteral("_short") : QString());
    for (QChar &c : n)
        if (!c.isLetterOrNumber() || c.unicode() > 127)
            c = u'_';
    return n.toStdString();
}

inline std::vector<WalkCase> walkCases()
{
    using namespace reports;
    static const int kContractKinds[] = {0, 1, 2, 10, 11, 12, 13, 14};
    std::vector<WalkCase> out;
    for (const DispatchWindow &w : dispatchWindows()) {
        if (w.error)
            continue; // the window's message is what it shows, by design
        // From 2005 code "ZP" prints nothing: an insurer's statement is the document of
        // "ZP_RTF", and no item sends "ZP" any more.
        if (w.code == u"ZP" && w.from >= 200501)
            continue;
        const int period = periodIn(w);
        bool sent = false;
        for (const bool shortLayout : {false, true}) {
            if (shortLayout && w.shortRoutine.isEmpty())
                continue;
            for (const ReportLauncher &s : reportLaunchers()) {
                if (s.reportCode) {
                    if (w.code != QStringView(s.reportCode))
                        continue;
                    sent = true;
                    out.push_back({walkCaseName(QString::fromLatin1(s.id), w.code, period, shortLayout), &s, -1, w.code,
                                   period, shortLayout});
                } else {
                    for (const int kind : kContractKinds)
                        if (contractCode(kind) == w.code) {
                            sent = true;
                            out.push_back({walkCaseName(QString::fromLatin1(s.id), w.code, period, shortLayout), &s,
                                           kind, w.code, period, shortLayout});
                        }
                }
            }
            if (!sent)
                out.push_back({walkCaseName(QStringLiteral("kod"), w.code, period, shortLayout), nullptr, -1, w.code,
                               period, shortLayout});
        }
    }
    return out;
}

// Every file of the installation's output folders with its size and time, the firm's,
// year's and private data aside.
inline std::map<QString, std::pair<qint64, qint64>> outputFiles(const QString &root)
{
    std::map<QString, std::pair<qint64, qint64>> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString rel = f.filePath().mid(root.size());
        if (rel.startsWith(u"DATA") || rel.startsWith(u"PRIVATE") || rel.startsWith(u"COMMON"))
            continue;
        files[rel] = {f.size(), f.lastModified().toMSecsSinceEpoch()};
    }
    return files;
}

// Dates every file of the output folders back a day, so that whatever a run writes again
// stands out by its time.
inline void ageOutputFiles(const QString &root)
{
    for (const auto &[rel, stamp] : outputFiles(root)) {
        QFile f(root + rel);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QDateTime::fromMSecsSinceEpoch(stamp.second).addDays(-1), QFileDevice::FileModificationTime);
    }
}

// What one case showed, wrote and said.
struct CaseOutcome {
    std::optional<rpt::PreparedReport> shown; // the preview, when one came
    QStringList written;                      // files written or rewritten, relative to the root
    QStringList windows;                      // windows other than the payment order's parts
    QStringList messages;
    reports::TMyReportParam request;                // what the launcher and the report dialog sent
    int pages() const { return shown ? int(shown->pageCount()) : 0; }
};

class EveryReportRun : public EveryCaseFilings {
protected:
    using EveryCaseFilings::EveryCaseFilings;

    // Runs a case as its launcher runs it after its dialog; the firm's F_ODSTUP is put back
    // afterwards, so that cases may follow one another on one firm.
    CaseOutcome runCase(const WalkCase &c)
    {
        using namespace reports;
        copyMonth(c.period);
        const QVariant odstup = session.run("select f_odstup from \":tarix_data:inf\"").value(0, 0);
        const auto setOdstup = [&](const QVariant &v) {
            session.execute("update \":tarix_data:inf\" set f_odstup = :v", {{"v", v}});
            if (core::DM().TINF_.isActive())
                core::DM().TINF_.refresh();
        };
        if (c.shortLayout)
            setOdstup(1);
        scripted.clearEvents();

        TMyReportParam p = request(c.code, c.period);
        if (c.launcher) {
            LauncherState state;
            state.period = c.period;
            state.cardEmployee = kOrdinary;
            state.settlementEmployee = kHighEarner;
            state.settlementYear = c.period / 100;
            state.contractKind = c.contractKind;
            state.contractKey = c.contractKind >= 0 ? contractOfKind(c.contractKind) : 0;
            if (c.contractKind >= 0) {
                EXPECT_GT(state.contractKey, 0) << "no contract of kind " << c.contractKind;
            }
            const std::optional<TMyReportParam> sent = launcherRequest(*c.launcher, state, p);
            EXPECT_TRUE(sent.has_value());
            if (!sent)
                return {};
            p = *sent;
        }
        // What the report dialog adds: the insurer of a statement of one insurer, the stored
        // order of a payment order's print.
        if (p.Vyber_zp)
            p.Cislo = int(session
                              .run("select min(kzp) from \":tarix_data:vyp\" where v_obdobie = :p and kzp > 0",
                                   {{"p", c.period}})
                              .asInteger(0, 0));
        if (c.code == u"HP1" || c.code == u"HP2")
            p.Rezerva1 = kOrder;

        CaseOutcome out;
        out.request = p;
        // A file the case writes again with the same size within the file system's clock
        // tick would look untouched: every file already there is dated back first.
        ageOutputFiles(root());
        const auto before = outputFiles(root());
        const rpt::PreparedReport *shown = reports::fixtures::previewOf(previewHost, [&] {
            test::whileDialogs([&] { ParForm::Spusti_zostavu_podla_nazvu(p); },
                               [&](QWidget *w) {
                                   // The payment order's parts: all as the dialog offers them.
                                   if (auto *parts = qobject_cast<filings::TFormParHP *>(w)) {
                                       parts->Button1->click();
                                       return;
                                   }
                                   out.windows << QString::fromLatin1(w->metaObject()->className());
                                   w->close();
                               },
                               60000);
        });
        if (shown)
            out.shown = *shown;
        for (const auto &[file, stamp] : outputFiles(root())) {
            const auto old = before.find(file);
            if (old == before.end() || old->second != stamp)
                out.written << file;
        }
        out.messages = scripted.messages();
        if (c.shortLayout)
            setOdstup(odstup);
        return out;
    }
};

} // namespace tarix::filings::fixtures
