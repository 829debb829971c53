// Speed (wall-clock time) of the payroll data module on a month of a large firm: 10,000 generated employees
// (copies of the demo firm's ten kinds, with their standing deductions) in an installation
// made in a temporary folder. items_per_second is payroll records per second of
//  - CreateMonth: a new payroll record per employee (defaults, averages, deductions copied,
//    computed) posted through the payroll table by a run without typing, as the month's
//    creation, bulk entry and the import make them: each payroll stored with its copies by
//    one commit (0), or the whole month in one transaction (1);
//  - RecalculateMonth: the batch recalculation of the month after a change of the year's
//    health rate, so that every record is computed and stored again (target: the month of
//    10,000 records in under 2 seconds);
//  - RecalculateUnchangedMonth: the same run when nothing changed (nothing to store);
//  - RawSqliteUpdate: the floor the two above are measured against: the same rows of the
//    payroll table, every stored column, updated through the SQLite C API with one prepared
//    statement in one transaction, on a copy of the firm's database file in its journal mode;
//  - RawSqliteCommits: the same rows each updated in a transaction of its own: the commit
//    cost CreateMonth/0 (each record posted on its own) pays beside CreateMonth/1;
//  - OpenFirmYear: opening the firm and year (registered tables opened, upgrades checked,
//    parameters loaded) on the demo firm (0) and on the generated firm (1).
// CreateMonth/1 and RecalculateMonth run again as ".../server" on the same firm made on the
// database server of TARIX_TEST_PG (tools/pg_test_cluster.sh: a local socket; that cluster
// runs without fsync, so its commits cost less than the embedded ones on disk); without
// the variable they are skipped. There round_trips_per_record counts the exchanges with the
// server and server_cpu_s the server process's processor time per run. RawServerUpdate is
// the server's floor beside them: the month's rows read as the recalculation reads them and
// each stored again, through bare libpq.
// Every benchmark reports peak_rss_MB: the process's peak resident set during its runs.
#include "bench_main.h"
#include "payroll_firm.h"

#include <libpq-fe.h>

#include <QtEndian>

#include <cstring>
#include <deque>

using namespace tarix;
using namespace tarix::bench;

namespace {

Firm &firm()
{
    static Firm f;
    return f;
}

// The same firm on the test cluster's server; null (and the benchmark skipped) without one.
Firm *serverFirm(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("TARIX_TEST_PG")) {
        state.SkipWithError("no PostgreSQL test server: TARIX_TEST_PG is not set");
        return nullptr;
    }
    static Firm f(test::Backend::Server);
    return &f;
}

// One timed run, entered and left with the timing paused; the server process's processor
// time in it is added to the firm's (server_cpu_s).
template <class Run>
void timedRun(benchmark::State &state, Firm &f, Run run)
{
    const double cpu = f.serverCpuSeconds();
    state.ResumeTiming();
    run();
    state.PauseTiming();
    f.serverCpu += f.serverCpuSeconds() - cpu;
}

// server_cpu_s: the server process's processor time in the timed runs, per run (0 when the
// server's process is not readable from here).
void reportServerCpu(benchmark::State &state, Firm &f)
{
    state.counters["server_cpu_s"] = f.serverCpu / double(state.iterations());
    f.serverCpu = 0;
}

void createMonth(benchmark::State &state, Firm &f, bool oneTransaction)
{
    const PeakMemory peak;
    for (auto _ : state) {
        state.PauseTiming();
        f.clearMonth();
        timedRun(state, f, [&] { f.makeMonth(oneTransaction); });
        state.ResumeTiming();
    }
    peak.report(state);
    state.SetItemsProcessed(state.iterations() * kEmployees);
    state.SetLabel(oneTransaction ? "items_per_second = payroll records created/second, one transaction"
                                  : "items_per_second = payroll records created/second, each posted on its own");
}

void BM_CreateMonth(benchmark::State &state) { createMonth(state, firm(), state.range(0) != 0); }
BENCHMARK(BM_CreateMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void recalculateMonth(benchmark::State &state, Firm &f)
{
    if (!f.monthMade)
        f.makeMonth(true);
    const PeakMemory peak;
    int rate = 4;
    for (auto _ : state) {
        state.PauseTiming();
        rate = rate == 4 ? 5 : 4;
        f.session.execute("update \":tarix_comm:setup\" set f_zdravot = :r", {{"r", rate}});
        timedRun(state, f, [&] { f.recalculate(); });
        state.ResumeTiming();
    }
    peak.report(state);
    state.SetItemsProcessed(state.iterations() * kEmployees);
    state.SetLabel("items_per_second = payroll records recalculated and stored/second");
}

void BM_RecalculateMonth(benchmark::State &state) { recalculateMonth(state, firm()); }
BENCHMARK(BM_RecalculateMonth)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();


void BM_RecalculateUnchangedMonth(benchmark::State &state)
{
    Firm &f = firm();
    if (!f.monthMade)
        f.makeMonth(true);
    const PeakMemory peak;
    for (auto _ : state)
        f.recalculate();
    peak.report(state);
    state.SetItemsProcessed(state.iterations() * kEmployees);
    state.SetLabel("items_per_second = payroll records recalculated/second");
}
BENCHMARK(BM_RecalculateUnchangedMonth)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The month's rows stored again through the raw copy, the health rate changed at each
// run; one transaction for the whole month or one for each row.
void rawUpdates(benchmark::State &state, bool transactionPerRow)
{
    RawCopy raw(state, firm());
    if (!raw.conn)
        return;
    const PeakMemory peak;
    double rate = 0.04;
    for (auto _ : state) {
        rate = rate == 0.04 ? 0.05 : 0.04;
        raw.storeMonth(state, rate, transactionPerRow);
    }
    peak.report(state);
    raw.report(state);
}

// The raw floor: the month's rows of the payroll table, every stored column bound, updated
// by rowid through one prepared statement in one transaction of a plain SQLite connection.
void BM_RawSqliteUpdate(benchmark::State &state) { rawUpdates(state, false); }
BENCHMARK(BM_RawSqliteUpdate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The commit cost of the month posted one record at a time (CreateMonth/0): the same rows,
// each updated in a transaction of its own, so each pays the database's commit (the
// journal written and synced, the file synced, the journal removed) and nothing else.
void BM_RawSqliteCommits(benchmark::State &state) { rawUpdates(state, true); }
BENCHMARK(BM_RawSqliteCommits)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Opening a firm and year as the program does, after its start-up's wiring: the registered
// tables opened, the data upgrades checked, the year's parameters loaded. 0: the demo firm of a fresh installation;
// 1: the generated firm of 10,000 employees.
void BM_OpenFirmYear(benchmark::State &state)
{
    test::DemoOptions options = firmOpening();
    // The generated firm is closed for both: its data modules would stand in the way of the
    // demo's payrolls, which are made only while no data module exists.
    Firm *big = &firm();
    big->closeFirm();
    std::unique_ptr<test::Installation> demoFirm;
    if (state.range(0) == 0) {
        demoFirm = std::make_unique<test::Installation>();
        demoFirm->install({true, 2007, 2007});
    }
    const test::Installation &where = demoFirm ? *demoFirm : big->dir;
    ui::ScriptedUserInterface answers;
    ui::ScopedUserInterface scope(answers);
    const PeakMemory peak;
    for (auto _ : state) {
        test::DemoContext context(where);
        context.open(where, options);
        state.PauseTiming();
        context.close();
        state.ResumeTiming();
    }
    peak.report(state);
    big->reopenFirm();
    state.SetLabel(state.range(0) ? "10,000-employee firm" : "demo firm");
}
BENCHMARK(BM_OpenFirmYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same two on the database server, named after the embedded ones; registered last, so
// that they run after every benchmark of the embedded firm (the firm on the server becomes
// the data modules' session).
// round_trips_per_record: exchanges with the server per payroll record; server_cpu_s beside it.
void countRoundTrips(benchmark::State &state, Firm &f, qint64 before)
{
    const qint64 trips = f.session.serverConnection()->roundTrips() - before;
    state.counters["round_trips_per_record"] = double(trips) / double(state.iterations() * kEmployees);
    reportServerCpu(state, f);
}

const auto *const kServerCreate =
    benchmark::RegisterBenchmark("BM_CreateMonth/1/server", [](benchmark::State &state) {
        if (Firm *f = serverFirm(state)) {
            const qint64 before = f->session.serverConnection()->roundTrips();
            createMonth(state, *f, true);
            countRoundTrips(state, *f, before);
        }
    })->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
const auto *const kServerRecalculate =
    benchmark::RegisterBenchmark("BM_RecalculateMonth/server", [](benchmark::State &state) {
        if (Firm *f = serverFirm(state)) {
            if (!f->monthMade)
                f->makeMonth(true);
            const qint64 before = f->session.serverConnection()->roundTrips();
            recalculateMonth(state, *f);
            countRoundTrips(state, *f, before);
        }
    })->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The server's floor for the same month (RawServerUpdate): the month's rows of the payroll
// table read as a recalculation reads them (every column in binary, 256 rows at a time by
// row identity, locked for update) and each stored again with its health rate changed (the
// server writes the whole row anew; binding every column instead would cost the server far
// more than the recalculation's updates of the values that changed), through libpq on the
// firm's own connection in one transaction. Nothing is waited for but the rows: each next
// batch's read is sent before the current batch's updates, a flush request after each read,
// and the answers are taken in as they come.
class RawServer {
public:
    RawServer(benchmark::State &state, Firm &f) : m_state(state), m_conn(f.session.serverConnection()->handle())
    {
        const QString table = f.session.schemaOf(core::kAliasData) + ".vyp";
        PGresult *shape = PQexec(m_conn, QString("SELECT * FROM %1 LIMIT 0").arg(table).toUtf8().constData());
        QStringList columns;
        for (int c = 0; c < PQnfields(shape); ++c) {
            const QString name = QString::fromUtf8(PQfname(shape, c));
            if (name != "rowid")
                columns << '"' + name + '"';
        }
        PQclear(shape);
        m_columns = int(columns.size());
        const QString read = QString("SELECT %1, rowid FROM %2 WHERE rowid = ANY($1::bigint[]) ORDER BY rowid FOR NO KEY UPDATE")
                                 .arg(columns.join(", "), table);
        const QString update = QString("UPDATE %1 SET f_zdravot = $1 WHERE rowid = $2").arg(table);
        if (!ok(PQprepare(m_conn, "raw_read", read.toUtf8().constData(), 1, nullptr))
            || !ok(PQprepare(m_conn, "raw_update", update.toUtf8().constData(), 0, nullptr)))
            return;
        PGresult *ids = PQexec(m_conn, QString("SELECT rowid FROM %1 WHERE v_obdobie = 200701 ORDER BY code_emp").arg(table).toUtf8().constData());
        for (int r = 0; r < PQntuples(ids); ++r) {
            if (r % kBatch == 0)
                m_batches.emplace_back("{");
            m_batches.back() += (r % kBatch ? "," : "") + std::string(PQgetvalue(ids, r, 0));
            ++m_rows;
        }
        PQclear(ids);
        for (std::string &b : m_batches)
            b += "}";
        m_ready = true;
    }
    ~RawServer()
    {
        PQclear(PQexec(m_conn, "DEALLOCATE raw_read; DEALLOCATE raw_update"));
    }
    RawServer(const RawServer &) = delete;
    RawServer &operator=(const RawServer &) = delete;

    bool ready() const { return m_ready; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    void storeMonth(double rate)
    {
        if (!ok(PQexec(m_conn, "BEGIN")))
            return;
        // The rate as the server's binary double: eight bytes, most significant first.
        quint64 bits;
        std::memcpy(&bits, &rate, sizeof bits);
        const quint64 rateValue = qToBigEndian(bits);
        PQenterPipelineMode(m_conn);
        std::deque<bool> waiting; // true: a read, false: an update, in the order sent
        const auto sendRead = [&](size_t b) {
            const char *value = m_batches[b].c_str();
            PQsendQueryPrepared(m_conn, "raw_read", 1, &value, nullptr, nullptr, 1);
            PQsendFlushRequest(m_conn);
            waiting.push_back(true);
        };
        const char *values[2] = {reinterpret_cast<const char *>(&rateValue), nullptr};
        const int lengths[2] = {8, 8}, formats[2] = {1, 1};
        sendRead(0);
        for (size_t b = 0; b < m_batches.size() && m_ready; ++b) {
            if (b + 1 < m_batches.size())
                sendRead(b + 1);
            PGresult *rows = takeUpToRead(waiting);
            for (int r = 0; rows && r < PQntuples(rows); ++r) {
                values[1] = PQgetvalue(rows, r, m_columns);
                PQsendQueryPrepared(m_conn, "raw_update", 2, values, lengths, formats, 0);
                waiting.push_back(false);
                PQconsumeInput(m_conn);
            }
            PQclear(rows);
        }
        PQpipelineSync(m_conn);
        while (!waiting.empty() && m_ready)
            PQclear(takeUpToRead(waiting));
        // Up to the sync point.
        while (PGresult *r = PQgetResult(m_conn)) {
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync)
                break;
        }
        PQexitPipelineMode(m_conn);
        ok(PQexec(m_conn, m_ready ? "COMMIT" : "ROLLBACK"));
    }

private:
    static constexpr int kBatch = 256;

    bool ok(PGresult *r)
    {
        const ExecStatusType st = PQresultStatus(r);
        const bool good = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
        if (!good) {
            m_state.SkipWithError(PQresultErrorMessage(r));
            m_ready = false;
        }
        PQclear(r);
        return good;
    }

    // The answers in order up to the next read's rows (null when none is waiting): each
    // update must have stored its one row.
    PGresult *takeUpToRead(std::deque<bool> &waiting)
    {
        while (!waiting.empty() && m_ready) {
            const bool read = waiting.front();
            waiting.pop_front();
            PGresult *answer = PQgetResult(m_conn);
            while (PGresult *end = PQgetResult(m_conn))
                PQclear(end);
            const ExecStatusType st = PQresultStatus(answer);
            if (read && st == PGRES_TUPLES_OK)
                return answer;
            if (read || st != PGRES_COMMAND_OK || std::strcmp(PQcmdTuples(answer), "1") != 0) {
                m_state.SkipWithError((std::string("the raw pass failed: ") + PQresultErrorMessage(answer)).c_str());
                m_ready = false;
            }
            PQclear(answer);
        }
        return nullptr;
    }

    benchmark::State &m_state;
    PGconn *m_conn;
    std::vector<std::string> m_batches; // the month's row identities, as array texts
    int m_rows = 0;
    int m_columns = 0;
    bool m_ready = false;
};

const auto *const kServerRaw =
    benchmark::RegisterBenchmark("BM_RawServerUpdate", [](benchmark::State &state) {
        Firm *f = serverFirm(state);
        if (!f)
            return;
        if (!f->monthMade)
            f->makeMonth(true);
        RawServer raw(state, *f);
        if (!raw.ready())
            return;
        const PeakMemory peak;
        double rate = 0.04;
        for (auto _ : state) {
            state.PauseTiming();
            rate = rate == 0.04 ? 0.05 : 0.04;
            timedRun(state, *f, [&] { raw.storeMonth(rate); });
            state.ResumeTiming();
        }
        peak.report(state);
        state.counters["rows"] = raw.rows();
        state.counters["columns"] = raw.columns();
        reportServerCpu(state, *f);
        state.SetItemsProcessed(state.iterations() * raw.rows());
    })->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return tarix::bench::runBenchmarks(argc, argv); }
