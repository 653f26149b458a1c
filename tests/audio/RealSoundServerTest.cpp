#include "audio/AudioInputManager.h"
#include "audio/AudioPlayer.h"
#include "config/Settings.h"
#include "platform/linux/PulseSoundServer.h"
#include "support/Desktop.h"
#include "support/Program.h"
#include "support/Testing.h"

namespace norvi {
namespace {

class RealSoundServer : public testing::Test {
protected:
    void SetUp() override
    {
        inputs.start();
        ASSERT_TRUE(waitUntil([&] { return inputs.selectedDevice().has_value(); }));
    }

    /// Records until audio flows.
    void listenTo(const QString& sourceName = {})
    {
        heard.clear();
        auto opened = server.openCapture({
            .format = {.rate = 16000, .channels = 1},
            .sourceName = sourceName,
            .onSamples = [this](const QByteArray& samples) { heard += samples; },
            .onLost = [this] { isLost = true; },
        });
        ASSERT_TRUE(opened);
        stream = *std::move(opened);
        ASSERT_TRUE(stream->start());
        ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    }

    static bool waitForList(const QString& kind, const QString& part, bool isListed = true)
    {
        return waitUntil([&] { return outputOf("pactl", {"list", kind}).contains(part) == isListed; });
    }

    SystemClock clock;
    Settings settings;
    PulseSoundServer server{clock};
    AudioInputManager inputs{server, settings, clock};
    QByteArray heard;
    bool isLost = false;
    std::unique_ptr<CaptureStream> stream;
};

TEST_F(RealSoundServer, RecordsBitForBitAndLetsGoOfTheMicrophone)
{
    QByteArray spoken;
    for (int number = 0; spoken.size() < 16000; ++number)
        spoken += QByteArray::number(number).rightJustified(4, '-');
    listenTo();
    const Program speaker("paplay", {"--device=microphone_feed", "--raw", "--format=s16le", "--rate=16000",
                                     "--channels=1", writeHomeFile("spoken.raw", spoken)});
    EXPECT_TRUE(waitUntil([&] { return heard.contains(spoken); }));

    stream->stop();
    EXPECT_TRUE(waitForList("source-outputs", "Corked: yes"));
    stream.reset();
    EXPECT_TRUE(waitForList("source-outputs", "\"Voice\"", false));
}

TEST_F(RealSoundServer, FallsBackWhenTheChosenSourceIsUnplugged)
{
    ASSERT_EQ(inputs.availableDevices().size(), 1U) << "monitors are not listed";
    const QString module =
        outputOf("pactl", {"load-module", "module-remap-source", "source_name=headset",
                           "master=speakers.monitor", "source_properties=device.class=sound"});
    ASSERT_TRUE(waitUntil([&] { return inputs.availableDevices().size() == 2; }));
    inputs.selectDevice(inputs.availableDevices().back());
    ASSERT_TRUE(waitUntil([] { return outputOf("pactl", {"get-default-source"}) == "headset"; }));

    outputOf("pactl", {"unload-module", module});
    EXPECT_TRUE(waitUntil([&] { return inputs.selectedDevice()->name == "Microphone"; }));
    EXPECT_EQ(outputOf("pactl", {"get-default-source"}), "microphone");

    outputOf("pactl", {"unload-module", "module-remap-source"});
    EXPECT_TRUE(waitUntil([&] { return !server.defaultSource(); })) << "the speakers are no microphone";
    desktop::stop("sound");
    desktop::start("sound");
}

TEST_F(RealSoundServer, RecordsAgainAfterTheServerRestarts)
{
    listenTo();
    desktop::stop("sound");
    ASSERT_TRUE(waitUntil([&] { return isLost; }));
    EXPECT_FALSE(stream->start());

    desktop::start("sound");
    ASSERT_TRUE(waitUntil([&] { return server.defaultSource().has_value(); }, 60s));
    listenTo();
}

TEST_F(RealSoundServer, PlaysTheStartSoundAndLetsGoOfTheSpeakers)
{
    listenTo("speakers.monitor");
    AudioPlayer player(server);
    player.playSound(kStartSoundName, kStartSoundExtension);
    player.playSound(kStartSoundName, kStartSoundExtension); // replaces one that has not begun

    EXPECT_TRUE(waitUntil([&] { return heard.size() - heard.count('\0') > 1000; }));
    EXPECT_TRUE(waitForList("sink-inputs", "Sound effect", false));
}

} // namespace
} // namespace norvi
