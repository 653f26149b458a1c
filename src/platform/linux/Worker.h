#pragma once

#include <QPointer>
#include <QThread>

#include <optional>

namespace norvi {

/// A `State` that lives on a thread of its own, where jobs run on it in order and may block.
/// Both come into being with the first job. The state is what a `BackgroundQueue` lacks: a connection that
/// only the thread which made it may use.
template <typename State>
class Worker {
public:
    Worker() { m_inbox.moveToThread(&m_thread); }

    ~Worker()
    {
        if (!m_thread.isRunning())
            return;
        QMetaObject::invokeMethod(&m_inbox, [this] {
            m_state.reset();
            m_thread.quit();
        });
        m_thread.wait();
    }

    template <typename Job>
    void run(Job job)
    {
        if (!m_thread.isRunning())
            m_thread.start();
        QMetaObject::invokeMethod(&m_inbox, [this, job = std::move(job)]() mutable {
            job(m_state ? *m_state : m_state.emplace());
        });
    }

    /// Hands the job's result to `done` on the calling thread, unless `context` is destroyed first.
    template <typename Job, typename Done>
    void run(Job job, QObject* context, Done done)
    {
        run([job = std::move(job), reply = replyTo(context, std::move(done))](State& state) {
            reply(job(state));
        });
    }

    /// A function for the worker's thread, each call of which calls `receiver` on this one.
    template <typename Receiver>
    auto replyTo(QObject* context, Receiver receiver)
    {
        return [this, guard = QPointer(context), receiver = std::move(receiver)](auto... values) {
            QMetaObject::invokeMethod(&m_outbox, [guard, receiver, values...] {
                if (guard)
                    receiver(values...);
            });
        };
    }

private:
    QThread m_thread;
    QObject m_inbox;
    QObject m_outbox;
    std::optional<State> m_state;
};

} // namespace norvi
