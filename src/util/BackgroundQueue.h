#pragma once

#include <QObject>
#include <QThreadPool>

namespace norvi {

/// Runs slow work that keeps nothing between jobs on other threads, in the order given, and hands each result
/// back to the queue's own thread. With more than one thread, the next job starts before the last one ends.
/// Destroying the queue waits for all the work and drops the results.
class BackgroundQueue {
public:
    explicit BackgroundQueue(int threadCount = 1) { m_threads.setMaxThreadCount(threadCount); }

    /// Calls `done` with what `work` returned.
    template <typename Work, typename Done>
    void run(Work work, Done done)
    {
        m_threads.start([this, work = std::move(work), done = std::move(done)]() mutable {
            QMetaObject::invokeMethod(
                &m_receiver, [result = work(), done = std::move(done)]() mutable { done(std::move(result)); },
                Qt::QueuedConnection);
        });
    }

private:
    QObject m_receiver;
    QThreadPool m_threads;
};

} // namespace norvi
