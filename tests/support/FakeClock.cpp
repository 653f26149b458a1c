/*
 * Keeps pending actions sorted by their due time and runs them on the thread that calls advance().
 * An action whose context has been destroyed is dropped.
 */
#include "support/FakeClock.h"

namespace norvi {

FakeClock::FakeClock(QDateTime start)
    : m_start(std::move(start))
{
}

void FakeClock::after(Duration delay, QObject* context, std::function<void()> action)
{
    // A negative delay counts as none, but even then the action waits for the next advance().
    m_pending.emplace(m_elapsed.load() + std::max(delay, 0ms), Pending{context, std::move(action)});
}

void FakeClock::advance(Duration duration)
{
    const Duration end = m_elapsed.load() + duration;
    while (!m_pending.empty() && m_pending.begin()->first <= end) {
        const auto due = m_pending.extract(m_pending.begin());
        // Time stands at the action's own moment while it runs. During an advance of 100 ms, an
        // action due at 30 that asks for another after 50 has that one run at 80, in the same
        // loop.
        m_elapsed = due.key();
        if (due.mapped().context)
            due.mapped().action();
    }
    m_elapsed = end;
}

} // namespace norvi
