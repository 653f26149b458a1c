#include "asr/Recognition.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"

namespace norvi {
namespace {

constexpr qsizetype kChunk = RealtimeAudioCaptureEngine::kChunkSize;

struct CaptureEngine : testing::Test {
    Result<> start()
    {
        return asr.engine.startCapture([this](const QByteArray& chunk) { chunks.append(chunk); },
                                       [this](float level) { levels.append(level); },
                                       [this](const Error& error) { endings.append(error.description); });
    }

    FakeClock clock;
    FakeSoundServer sound;
    Recognition asr{clock, sound};
    QByteArrayList chunks;
    QList<float> levels;
    QStringList endings;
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

TEST_F(CaptureEngine, AStreamThatTheServerEndsIsReplaced)
{
    ASSERT_TRUE(start());
    sound.record("before");
    sound.endStreams();
    sound.record(" after");
    EXPECT_EQ(asr.engine.stopCapture(), "before after");

    sound.endStreams();
    EXPECT_EQ(sound.openStreams().size(), 1U) << "the next dictation starts warm";
    EXPECT_FALSE(sound.isRecording());
    EXPECT_THAT(endings, testing::IsEmpty());
}

TEST_F(CaptureEngine, ACaptureThatLosesItsMicrophoneEndsWithTheReason)
{
    sound.setState(SoundServer::State::connecting);
    ASSERT_TRUE(start());
    sound.unplug("Microphone");
    sound.setState(SoundServer::State::connected);
    EXPECT_THAT(endings, testing::ElementsAre(HasText("未检测到可用的麦克风")));
    EXPECT_FALSE(sound.isRecording());

    sound.plugIn(FakeSoundServer::source("Microphone"));
    ASSERT_TRUE(start());
    sound.endStreams();
    sound.endStreams(); // before the new stream delivered anything
    EXPECT_THAT(endings, testing::ElementsAre(testing::_, HasText("ended the recording")));
    sound.record(QByteArray(kChunk, 'x'));
    EXPECT_THAT(chunks, testing::IsEmpty());
}

} // namespace
} // namespace norvi
