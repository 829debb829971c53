// The check a restore makes of a dump's SQL before it runs it, on a large firm's dump: its
// time, and the memory it takes beside the text (counter `memory_per_sql_byte`: the peak of
// the text and the check together, per byte of SQL; a restore holds the text once more in
// libpq's buffer while it sends it).
#include "bench_size.h"
#include "core/dump_sql_check.h"
#include "support/large_dump.h"

#include <benchmark/benchmark.h>

#include <QFile>

using namespace tarix;

namespace {

// A line of the kernel's account of this process, in bytes ("VmHWM", "VmRSS").
qint64 statusBytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Starts the peak of resident memory anew (Linux 4.0 and later).
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

void BM_RestoreCheck(benchmark::State &state)
{
    // Megabytes of SQL (a smaller dump in CI's run that only shows the benchmark runs through).
    const QByteArray sql = test::largeFirmDump(qint64(bench::benchSize(int(state.range(0)))) * 1024 * 1024);
    const QStringList others{QStringLiteral("rok2007"), QStringLiteral("data02")};
    const core::SessionSettings session = core::programSessionSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(core::restoreSqlProblem(sql, QStringLiteral("data01"), others, session));
    state.SetBytesProcessed(state.iterations() * sql.size());
    state.counters["sql_MB"] = double(sql.size()) / (1024 * 1024);
    if (resetPeak()) {
        const qint64 before = statusBytes("VmRSS");
        const QString problem = core::restoreSqlProblem(sql, QStringLiteral("data01"), others, session);
        const qint64 peak = statusBytes("VmHWM");
        const std::string refused = problem.toStdString();
        if (!problem.isEmpty())
            state.SkipWithError(refused.c_str());
        state.counters["memory_per_sql_byte"] = double(qMax<qint64>(0, peak - before) + sql.size()) / double(sql.size());
    }
}
BENCHMARK(BM_RestoreCheck)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
