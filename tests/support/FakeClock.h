#pragma once

#include "util/Clock.h"

#include <QPointer>

#include <atomic>
#include <map>

namespace norvi {

/// Time that stands still until the test moves it. Any thread may read it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime({2026, 3, 14}, {9, 30}));

    Instant now() const override { return Instant(1h) + m_elapsed.load(); }
    QDateTime dateTime() const override { return m_start.addMSecs(m_elapsed.load().count()); }
    void after(Duration delay, QObject* context, std::function<void()> action) override;

    /// Runs what falls due on the way, each action at its own time.
    void advance(Duration duration);

private:
    struct Pending {
        QPointer<QObject> context;
        std::function<void()> action;
    };

    const QDateTime m_start;
    std::atomic<Duration> m_elapsed = 0ms;
    std::multimap<Duration, Pending> m_pending;
};

} // namespace norvi
