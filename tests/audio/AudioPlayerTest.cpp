/*
 * Checks that a sound that is missing or cannot be read is logged and never reaches the sound
 * server.
 */
#include "audio/AudioPlayer.h"

#include "support/FakeSoundServer.h"
#include "support/LogCapture.h"
#include "support/Testing.h"

namespace norvi {
namespace {

TEST(Sounds, AMissingOrDamagedSoundIsLoggedAndNotPlayed)
{
    LogCapture log;
    FakeSoundServer server;
    AudioPlayer player(server);

    player.playSound("none", "wav");
    // The 26 bytes kept are fewer than a WAV header takes, so the file exists but cannot be
    // decoded.
    player.playFromURL(writeHomeFile("cut.wav", contentOf(":/norvi/sounds/ber.wav").first(26)));

    EXPECT_TRUE(server.played.empty());
    EXPECT_THAT(log.text(), HasText("Audio file not found: none.wav"));
    EXPECT_THAT(log.text(), HasText("Failed to play audio from URL: "));
}

} // namespace
} // namespace norvi
