#pragma once
// The threads a long report is laid out and written with.
//
// A task works on its own part of the output (a page) and stores its result by its own
// index, so the result is the same whichever thread runs which task and however many there
// are: one thread and eight give the same pages and the same bytes. Each worker thread owns
// one `Local` (its text measurer, its shaped texts), made in that thread and used only there.
// The workers are QThreads: Qt's font cache of a thread keeps a timer, which only a QThread
// may have.
#include <QThread>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tarix::rpt {

// How many threads a report uses: the machine's cores unless set. One runs every task in
// the calling thread, in the order given.
int reportThreads();
// 0 restores the machine's cores. Stays a setter: a test seam and a limit for a shared
// machine, in platform/ below the core's registries.
void setReportThreads(int threads);

template <class Local>
class WorkerGroup {
public:
    using Task = std::function<void(Local &local)>;

    explicit WorkerGroup(int threads = reportThreads()) : m_maxWorkers(threads > 1 ? threads - 1 : 0) {}
    ~WorkerGroup()
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.clear();
            m_closing = true;
        }
        m_wake.notify_all();
        for (std::unique_ptr<QThread> &t : m_threads)
            t->wait();
    }
    WorkerGroup(const WorkerGroup &) = delete;
    WorkerGroup &operator=(const WorkerGroup &) = delete;

    // Queues a task. Without worker threads it runs here and now; a failure is kept for
    // wait() either way.
    void submit(Task task)
    {
        if (m_maxWorkers == 0) {
            run(task, callerLocal());
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(task));
            // A new thread only while more tasks wait than threads are free to take them.
            if (int(m_queue.size()) > m_idle && int(m_threads.size()) < m_maxWorkers) {
                m_threads.emplace_back(QThread::create([this] { work(); }));
                m_threads.back()->start();
            }
        }
        m_wake.notify_one();
    }

    // Runs what is still queued here too, waits for the rest, and raises the first failure.
    void wait()
    {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                if (!m_queue.empty()) {
                    task = std::move(m_queue.front());
                    m_queue.pop_front();
                } else {
                    m_done.wait(lock, [this] { return m_running == 0; });
                    break;
                }
                ++m_running;
            }
            run(task, callerLocal());
            finishOne();
        }
        std::lock_guard lock(m_mutex);
        if (m_failure) {
            std::exception_ptr failure = std::exchange(m_failure, nullptr);
            std::rethrow_exception(failure);
        }
    }

private:
    Local &callerLocal()
    {
        if (!m_callerLocal)
            m_callerLocal = std::make_unique<Local>();
        return *m_callerLocal;
    }

    void run(Task &task, Local &local)
    {
        try {
            task(local);
        } catch (...) {
            std::lock_guard lock(m_mutex);
            if (!m_failure)
                m_failure = std::current_exception();
        }
    }

    void finishOne()
    {
        std::lock_guard lock(m_mutex);
        if (--m_running == 0 && m_queue.empty())
            m_done.notify_all();
    }

    void work()
    {
        Local local;
        for (;;) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
                --m_idle;
                if (m_queue.empty())
                    return;
                task = std::move(m_queue.front());
                m_queue.pop_front();
                ++m_running;
            }
            run(task, local);
            finishOne();
        }
    }

    int m_maxWorkers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Task> m_queue;
    std::vector<std::unique_ptr<QThread>> m_threads;
    std::unique_ptr<Local> m_callerLocal;
    std::exception_ptr m_failure;
    int m_idle = 0;
    int m_running = 0;
    bool m_closing = false;
};

// Runs task(local, i) for every i in [0, count) on the report's threads.
template <class Local, class Task>
void forEachIndex(int count, Task task, int threads = reportThreads())
{
    WorkerGroup<Local> group(threads);
    for (int i = 0; i < count; ++i)
        group.submit([&task, i](Local &local) { task(local, i); });
    group.wait();
}

} // namespace tarix::rpt
