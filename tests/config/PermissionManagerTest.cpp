#include "config/PermissionManager.h"

#include "support/FakeClock.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServerProbe.h"
#include "support/Testing.h"

namespace norvi {
namespace {

struct Permissions : testing::Test {
    Settings settings;
    FakeClock clock;
    FakeSoundServerProbe soundServer;
    FakeInputMonitor input;
    FakeKeySender keys;
    PermissionManager permissions{settings, clock, soundServer, input, keys};
};

TEST_F(Permissions, AGrantedMicrophoneIsRememberedForFiveMinutes)
{
    EXPECT_TRUE(permissions.checkMicrophonePermission());
    soundServer.isRunning = false;
    clock.advance(299s);
    EXPECT_TRUE(permissions.checkMicrophonePermission());
    clock.advance(1s);
    EXPECT_FALSE(permissions.checkMicrophonePermission());
}

TEST_F(Permissions, ASoundServerThatStartsLateIsNoticedAtOnce)
{
    soundServer.isRunning = false;
    EXPECT_FALSE(permissions.checkMicrophonePermission());
    soundServer.isRunning = true;
    EXPECT_TRUE(permissions.checkMicrophonePermission());
}

TEST_F(Permissions, ARequestAsksAfreshAndReplacesWhatWasRemembered)
{
    EXPECT_TRUE(permissions.checkMicrophonePermission());
    soundServer.isRunning = false;
    clock.advance(10s);

    std::optional<bool> answer;
    permissions.requestMicrophonePermission([&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(settings.get(kMicrophonePermission));
    EXPECT_EQ(settings.get(kMicrophoneCheckedTime), clock.dateTime());
}

TEST_F(Permissions, AccessibilityNeedsBothWatchingAndSendingKeys)
{
    for (const auto& [watches, sends] : {std::pair{true, true}, {true, false}, {false, true}}) {
        input.available = watches;
        keys.available = sends;
        EXPECT_EQ(permissions.checkAccessibilityPermission(), watches && sends);
        EXPECT_EQ(settings.get(kAccessibilityPermission), watches && sends);
    }
}

} // namespace
} // namespace norvi
