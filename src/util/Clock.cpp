#include "util/Clock.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

namespace norvi {

namespace {

/// A descriptor that becomes readable once `delay` has passed, or -1.
int alarmAfter(Duration delay)
{
    const int alarm = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(delay);
    const itimerspec time{.it_interval = {},
                          .it_value = {.tv_sec = seconds.count(),
                                       .tv_nsec = std::chrono::nanoseconds(delay - seconds).count()}};
    if (alarm >= 0 && timerfd_settime(alarm, 0, &time, nullptr) != 0) {
        close(alarm);
        return -1;
    }
    return alarm;
}

} // namespace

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

void SystemClock::afterExactly(Duration delay, QObject* context, std::function<void()> action)
{
    // A QTimer wakes the event loop only on a whole millisecond. The system's timer wakes it on time.
    const int alarm = delay > 0ms ? alarmAfter(delay) : -1;
    if (alarm < 0)
        return after(delay, context, std::move(action));
    auto* notifier = new QSocketNotifier(alarm, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QObject::destroyed, [alarm] { close(alarm); });
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier, action = std::move(action)] {
        notifier->setEnabled(false);
        notifier->setParent(nullptr); // the action may destroy the context
        notifier->deleteLater();
        action();
    });
}

Timer::Timer(Clock& clock)
    : m_clock(clock)
{
}

void Timer::start(Duration delay, std::function<void()> action)
{
    startBy(&Clock::after, delay, std::move(action));
}

void Timer::startExactly(Duration delay, std::function<void()> action)
{
    startBy(&Clock::afterExactly, delay, std::move(action));
}

void Timer::startRepeating(Duration interval, std::function<void()> action)
{
    start(interval, [this, interval, action = std::move(action)] {
        startRepeating(interval, action);
        action();
    });
}

void Timer::startBy(Wait wait, Duration delay, std::function<void()> action)
{
    m_pending = std::make_unique<QObject>();
    (m_clock.*wait)(delay, m_pending.get(), [this, action = std::move(action)] {
        stop();
        action();
    });
}

} // namespace norvi
