/*
 * Holds the report's thread count in a relaxed atomic: a positive setting wins, otherwise the
 * machine's ideal count, never below one.
 */
#include "platform/report/worker_group.h"

#include <algorithm>
#include <atomic>

namespace tarix::rpt {

namespace {
std::atomic<int> g_threads{0};
} // namespace

int reportThreads()
{
    const int set = g_threads.load(std::memory_order_relaxed);
    if (set > 0)
        return set;
    return std::max(1, QThread::idealThreadCount());
}

// A negative count is stored as 0, which means unset.
void setReportThreads(int threads) { g_threads.store(std::max(0, threads), std::memory_order_relaxed); }

} // namespace tarix::rpt
