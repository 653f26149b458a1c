#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace norvi {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;
using Instant = std::chrono::time_point<std::chrono::steady_clock, Duration>;

/// Time, handed to whoever reads or awaits it, so that a test can move it by hand.
class Clock {
public:
    virtual ~Clock() = default;

    /// For measuring: never jumps.
    virtual Instant now() const = 0;
    /// For storing and showing.
    virtual QDateTime dateTime() const = 0;
    /// Runs `action` from the calling thread's event loop, unless `context` is destroyed first.
    virtual void after(Duration delay, QObject* context, std::function<void()> action) = 0;
    /// The same, but on time to the microsecond rather than as late as the next whole millisecond: for a
    /// wait that the user waits through.
    virtual void afterExactly(Duration delay, QObject* context, std::function<void()> action)
    {
        after(delay, context, std::move(action));
    }
};

class SystemClock final : public Clock {
public:
    Instant now() const override;
    QDateTime dateTime() const override;
    void after(Duration delay, QObject* context, std::function<void()> action) override;
    /// Holds a descriptor of the system's while it waits.
    void afterExactly(Duration delay, QObject* context, std::function<void()> action) override;
};

/// At most one pending action: starting replaces it; stopping or destroying the timer drops it.
/// The action itself may do any of the three.
class Timer {
public:
    explicit Timer(Clock& clock);

    void start(Duration delay, std::function<void()> action);
    /// As `start`, with `Clock::afterExactly`.
    void startExactly(Duration delay, std::function<void()> action);
    void startRepeating(Duration interval, std::function<void()> action);
    void stop() { m_pending.reset(); }
    bool isActive() const { return m_pending != nullptr; }

private:
    Q_DISABLE_COPY_MOVE(Timer)

    using Wait = void (Clock::*)(Duration, QObject*, std::function<void()>);
    void startBy(Wait wait, Duration delay, std::function<void()> action);

    Clock& m_clock;
    std::unique_ptr<QObject> m_pending;
};

} // namespace norvi
