#include "platform/linux/PulseProbe.h"

#include "support/Desktop.h"
#include "support/Testing.h"

#include <QFile>

namespace norvi {
namespace {

bool isLoaded(const QByteArray& library)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// It comes with a dozen libraries of its own, and Norvi needs none of them before its window is drawn.
TEST(PulseProbe, LoadsLibpulseOnlyWhenItFirstAsks)
{
    EXPECT_FALSE(isLoaded("libpulse.so"));
    EXPECT_TRUE(PulseProbe().answers());
    EXPECT_TRUE(isLoaded("libpulse.so"));
}

TEST(PulseProbe, AnswersOnlyWhileTheSoundServerRuns)
{
    PulseProbe probe;
    EXPECT_TRUE(probe.answers());
    desktop::stop("sound");
    EXPECT_FALSE(probe.answers());
}

} // namespace
} // namespace norvi
