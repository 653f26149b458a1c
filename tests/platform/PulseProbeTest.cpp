#include "platform/linux/PulseProbe.h"

#include "support/Desktop.h"
#include "support/Testing.h"

namespace norvi {
namespace {

TEST(PulseProbe, AnswersOnlyWhileTheSoundServerRuns)
{
    PulseProbe probe;
    EXPECT_TRUE(probe.answers());
    desktop::stop("sound");
    EXPECT_FALSE(probe.answers());
}

} // namespace
} // namespace norvi
