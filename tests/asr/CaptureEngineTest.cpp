#include "asr/Recognition.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"

namespace norvi {
namespace {

struct CaptureEngine : testing::Test {
    Result<> start()
    {
        return asr.engine.startCapture([this](const QByteArray& chunk) { chunks.append(chunk); },
                                       [this](float level) { levels.append(level); });
    }

    FakeClock clock;
    FakeSoundServer sound;
    Recognition asr{clock, sound};
    QByteArrayList chunks;
    QList<float> levels;
};

TEST_F(CaptureEngine, RecordsWholeChunksAndOnlyDuringADictation)
{
    asr.engine.prewarm();
    ASSERT_TRUE(waitUntil([&] { return sound.openStreams().size() == 1; }));
    EXPECT_FALSE(sound.isRecording());

    ASSERT_TRUE(start());
    sound.record(QByteArray(1000, 0));
    sound.record(QByteArray(1600, 'x'));
    EXPECT_EQ(asr.engine.stopCapture(), QByteArray(40, 'x'));
    EXPECT_THAT(chunks,
                testing::ElementsAre(QByteArray(1000, 0) + QByteArray(280, 'x'), QByteArray(1280, 'x')));
    EXPECT_THAT(levels, testing::ElementsAre(0, 1));
    EXPECT_FALSE(sound.isRecording());
}

TEST_F(CaptureEngine, FailsWithoutAUsableMicrophoneAndThenRecovers)
{
    asr.probe.isRunning = false;
    EXPECT_EQ(start().error().description, "麦克风权限未授权");
    asr.probe.isRunning = true;
    sound.unplug("Microphone");
    EXPECT_THAT(start().error().description, HasText("未检测到可用的麦克风"));
    sound.plugIn(FakeSoundServer::source("Microphone"));
    sound.refusesToStart = true;
    EXPECT_FALSE(start());
    sound.refusesToStart = false;
    EXPECT_TRUE(start());
    EXPECT_TRUE(sound.isRecording());
}

TEST_F(CaptureEngine, ADictationOutlivesARestartOfTheSoundServer)
{
    ASSERT_TRUE(start());
    sound.record("before");
    sound.setState(SoundServer::State::disconnected);
    EXPECT_FALSE(sound.isRecording());
    sound.setState(SoundServer::State::connected);
    sound.record(" after");
    EXPECT_EQ(asr.engine.stopCapture(), "before after");
}

} // namespace
} // namespace norvi
