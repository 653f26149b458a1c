/*
 * Checks that a timer's new start replaces the action still pending, that stopping cancels it, and
 * that an action may stop or destroy its own timer. The single runs use the real clock with short
 * delays, the repeating one a clock moved by hand.
 */
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QDir>

namespace norvi {
namespace {

using testing::ElementsAre;

TEST(Timer, RunsOnlyTheLatestActionAndNoneOnceStopped)
{
    SystemClock clock;
    QStringList ran;
    Timer stopped(clock);
    stopped.start(1ms, [&] { ran << "stopped"; });
    stopped.stop();
    auto timer = std::make_unique<Timer>(clock);
    timer->start(1ms, [&] { ran << "replaced"; });
    timer->start(5ms, [&] {
        // Destroys the timer from within its own action, which goes on to use its captures.
        timer.reset();
        ran << "latest";
    });

    ASSERT_TRUE(waitUntil([&] { return !timer; }));
    EXPECT_THAT(ran, ElementsAre("latest"));
}

TEST(Timer, ExactlyRunsOnlyTheLatestActionAndGivesBackWhatItHeld)
{
    SystemClock clock;
    // Listing the directory opens a descriptor too, but does so in both counts.
    const auto descriptors = [] { return QDir("/proc/self/fd").count(); };
    const qsizetype before = descriptors();
    QStringList ran;
    Timer stopped(clock);
    stopped.startExactly(1ms, [&] { ran << "stopped"; });
    stopped.stop();
    Timer timer(clock);
    timer.startExactly(1ms, [&] { ran << "replaced"; });
    timer.startExactly(5ms, [&] { ran << "latest"; });

    ASSERT_TRUE(waitUntil([&] { return !timer.isActive(); }));
    EXPECT_THAT(ran, ElementsAre("latest"));
    EXPECT_TRUE(waitUntil([&] { return descriptors() == before; }));
}

TEST(Timer, RepeatsUntilItsActionStopsIt)
{
    FakeClock clock;
    Timer timer(clock);
    int ticks = 0;
    timer.startRepeating(1s, [&] {
        if (++ticks == 3)
            timer.stop();
    });

    // Ticks fall at 1 s and 2 s; the third, at 3 s, stops the timer.
    clock.advance(2500ms);
    EXPECT_EQ(ticks, 2);
    clock.advance(10s);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.isActive());
}

} // namespace
} // namespace norvi
