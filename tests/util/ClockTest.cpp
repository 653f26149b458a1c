#include "support/FakeClock.h"
#include "support/Testing.h"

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
        timer.reset();
        ran << "latest";
    });

    ASSERT_TRUE(waitUntil([&] { return !timer; }));
    EXPECT_THAT(ran, ElementsAre("latest"));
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

    clock.advance(2500ms);
    EXPECT_EQ(ticks, 2);
    clock.advance(10s);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.isActive());
}

} // namespace
} // namespace norvi
