#include "util/Clock.h"

#include <QTimer>

namespace norvi {

Instant SystemClock::now() const
{
    return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

QDateTime SystemClock::dateTime() const
{
    return QDateTime::currentDateTime();
}

void SystemClock::after(Duration delay, QObject* context, std::function<void()> action)
{
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->callOnTimeout([timer, action = std::move(action)] {
        timer->setParent(nullptr); // the action may destroy the context
        timer->deleteLater();
        action();
    });
    timer->start(std::max(delay, 0ms));
}

Timer::Timer(Clock& clock)
    : m_clock(clock)
{
}

void Timer::start(Duration delay, std::function<void()> action)
{
    m_pending = std::make_unique<QObject>();
    m_clock.after(delay, m_pending.get(), [this, action = std::move(action)] {
        stop();
        action();
    });
}

void Timer::startRepeating(Duration interval, std::function<void()> action)
{
    start(interval, [this, interval, action = std::move(action)] {
        startRepeating(interval, action);
        action();
    });
}

} // namespace norvi
