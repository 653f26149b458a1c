/*
 * Records made-up samples from a fake sound server into real files and decodes them again to check
 * length and content. Each test plugs in a microphone of some rate and channel count, starts the
 * recorder, hands it sample bytes and stops it. Failures are read from the recorder's last reason,
 * its signals and the log. A recorder that has stopped or failed must leave no stream open.
 */
#include "audio/AudioRecorder.h"

#include "config/PermissionManager.h"
#include "media/AudioPreprocessor.h"
#include "support/FakeClock.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServer.h"
#include "support/FakeSoundServerProbe.h"
#include "support/LogCapture.h"
#include "support/Testing.h"
#include "support/ToneModel.h"

#include <QDir>
#include <QSignalSpy>

namespace norvi {
namespace {

using namespace testing;
using Reason = AudioRecorder::RecordingFailureReason;

// Hands over the floats as they lie in memory, with the channels of each frame side by side.
QByteArray bytesOf(const std::vector<float>& samples)
{
    return {reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(float))};
}

/// At the 16 kHz that it is decoded to.
double secondsIn(const QString& path)
{
    // Decoded sound has 2 bytes a sample, so 16000 samples or 32000 bytes make a second. A file
    // that cannot be decoded counts as 0 seconds.
    return double(AudioPreprocessor::convertToPCM(contentOf(path)).value_or("").size()) / 32000;
}

class Recorder : public Test {
protected:
    Recorder() { inputs.start(); }

    void useMicrophone(int rate, int channels)
    {
        const QString name = QString("USB %1 %2").arg(rate).arg(channels);
        server.plugIn({.name = name, .description = name, .rate = rate, .channels = channels});
        // Takes the last device in the list, so the new source has to pass the manager's filter
        // and come after the others.
        inputs.selectDevice(inputs.fetchInputDevices().back());
    }

    LogCapture log;
    FakeClock clock;
    Settings settings;
    FakeSoundServer server;
    FakeSoundServerProbe probe;
    FakeInputMonitor inputMonitor;
    FakeKeySender keySender;
    PermissionManager permissions{settings, clock, probe, inputMonitor, keySender};
    AudioInputManager inputs{server, settings, clock};
    // Optional, so that a test can destroy the recorder in the middle of a recording.
    std::optional<AudioRecorder> recorder{std::in_place, server, inputs, permissions, clock};
    // The dot inside the name shows that only the last suffix is treated as the extension.
    const QString path = QDir::homePath() + "/take.1.m4a";
};

TEST_F(Recorder, AFormatThatTheEncoderRefusesFallsBackToTheNext)
{
    // Each row names the file and the marker expected inside it: AAC for ordinary sound, lossless
    // ALAC at 192000 Hz, and plain WAV for 16 channels. The requested .caf ending is replaced to
    // match.
    const std::tuple<int, int, const char*, const char*> cases[]{{48000, 2, "take.1.m4a", "mp4a"},
                                                                 {192000, 1, "take.1.m4a", "alac"},
                                                                 {20000, 16, "take.1.wav", "WAVE"}};
    for (const auto& [rate, channels, name, marker] : cases) {
        SCOPED_TRACE(marker);
        useMicrophone(rate, channels);
        ASSERT_TRUE(recorder->startRecording(QDir::homePath() + "/take.1.caf"));
        const QString used = recorder->currentRecordingPath();
        server.record(bytesOf(tones::speak("low", rate, channels)));
        // This second half is still with the server at the stop. Only if it is fetched does the
        // file last a whole second.
        server.undelivered = bytesOf(tones::speak("high", rate, channels));
        ASSERT_TRUE(recorder->stopRecording());

        EXPECT_EQ(used, QDir::home().filePath(name));
        EXPECT_TRUE(contentOf(used).contains(marker));
        EXPECT_TRUE(isPrivate(used));
        // Encoders may pad the sound a little, hence the tolerance.
        EXPECT_NEAR(secondsIn(used), 1, 0.03);
        EXPECT_EQ(recorder->recordedDuration(), 1s);
        EXPECT_NEAR(recorder->maxObservedPeak(), 0.3, 0.01);
        EXPECT_THAT(server.openStreams(), IsEmpty());
    }
}

TEST_F(Recorder, TheBitRateFollowsTheFormatUnlessTheCallerSetsIt)
{
    const auto adapt = [](int rate, int channels, const AudioSettings& wanted = {}) {
        return getAdaptedAudioSettings({SoundFormat::Sample::float32, rate, channels}, wanted);
    };
    // The third value steps from 64 to 96 just above 16000 Hz, as the rows for 16000 and 16001
    // show.
    EXPECT_EQ(adapt(8000, 4), (AudioSettings{8000, 4, 64, 64000}));
    EXPECT_EQ(adapt(16000, 1), (AudioSettings{16000, 1, 64, 24000}));
    EXPECT_EQ(adapt(16001, 1), (AudioSettings{16001, 1, 96, 32000}));
    EXPECT_EQ(adapt(44100, 2), (AudioSettings{44100, 2, 96, 96000}));
    // Rate and channels follow the input whatever the caller asks, while the last two values are
    // the caller's. The two differences are logged, one for the rate and one for the channels.
    EXPECT_EQ(adapt(48000, 2, {8000, 1, 32, 50000}), (AudioSettings{48000, 2, 32, 50000}));
    EXPECT_EQ(log.text().count("与输入格式不匹配"), 2);
}

TEST_F(Recorder, EachBufferGivesTheWaveformOfItsFirstChannel)
{
    useMicrophone(48000, 2);
    ASSERT_TRUE(recorder->startRecording(path));
    const QSignalSpy waveforms(&*recorder, &AudioRecorder::audioSamplesReceived);
    // Stops from inside the signal of the first buffer. The 4 frames after the first 1024 must
    // still give a waveform of their own.
    QObject::connect(&*recorder, &AudioRecorder::audioSamplesReceived, [this] { recorder->stopRecording(); });
    std::vector<float> samples(2 * 1024);
    // 1024 frames become 100 points of 10 frames each, so frame 990 of the first channel falls in
    // the last point. Scaled to the loudest, its 0.5 becomes 1.
    samples[2 * 990] = 0.5f;
    // The first channel reads 0.014, -0.015, 0.05 and 0.08. The first of these counts as silence,
    // the sign of the second does not matter, and the loudest becomes 1. The 0.9 is in the second
    // channel, so it shows in the peak but not in the waveform.
    samples.insert(samples.end(), {0.014f, 0.9f, -0.015f, 0, 0.05f, 0, 0.08f, 0});
    server.record(bytesOf(samples));

    QList<double> first(100);
    first.last() = 1;
    ASSERT_EQ(waveforms.count(), 2);
    EXPECT_EQ(waveforms[0][0].value<QList<double>>(), first);
    EXPECT_THAT(waveforms[1][0].value<QList<double>>(), Pointwise(DoubleNear(0.01), {0.0, 0.61, 0.88, 1.0}));
    EXPECT_EQ(recorder->maxObservedPeak(), 0.9f);
}

TEST_F(Recorder, TheFirstBufferIsTracedAndThenOnlyEveryFiftiethAndHundredth)
{
    useMicrophone(16000, 1);
    ASSERT_TRUE(recorder->startRecording(path));
    // Becomes the delay that is logged with the first buffer.
    clock.advance(120ms);
    for (int buffer = 0; buffer < 100; ++buffer)
        server.record(bytesOf(std::vector<float>(1024)));
    recorder->stopRecording();

    const QString text = log.text();
    EXPECT_EQ(text.count("收到第一个音频缓冲区"), 1);
    EXPECT_THAT(text, HasText("- 延迟: 0.120秒\n- 帧长度: 1024\n- 格式: 16000.0 Hz, 1 通道"));
    EXPECT_EQ(text.count("录音进度"), 1);
    // 102400 frames at 16000 Hz are 6.4 seconds, logged as 6.
    EXPECT_THAT(text, HasText("- 缓冲区数: 100\n- 总帧数: 102400\n- 录音时长: 6秒"));
    // The buffers are all zeros, and the 50th and the 100th report it.
    EXPECT_EQ(text.count("检测到极低音量: 0.000000"), 2);
}

TEST_F(Recorder, AStopWithoutAUsableFileSaysWhy)
{
    // A stop without a start fails in the same way as a recording that is too short.
    EXPECT_FALSE(recorder->stopRecording());
    EXPECT_EQ(recorder->lastFailureReason(), Reason::speechTooShort);

    useMicrophone(16000, 1);
    // The limit is half a second: at 16000 Hz, 7999 frames fall short of it. 8000 are long enough
    // but silent, so they fail for their volume.
    for (const auto& [frames, reason] :
         {std::pair{7999, Reason::speechTooShort}, {8000, Reason::voiceTooSmall}}) {
        ASSERT_TRUE(recorder->startRecording(path));
        EXPECT_EQ(recorder->lastFailureReason(), std::nullopt);
        server.record(bytesOf(std::vector<float>(frames)));
        EXPECT_FALSE(recorder->stopRecording());
        EXPECT_EQ(recorder->lastFailureReason(), reason);
    }

    ASSERT_TRUE(recorder->startRecording(path));
    // The file vanishes during the recording, which neither length nor volume explains, so the
    // reason is the general one.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(recorder->stopRecording());
    EXPECT_EQ(recorder->lastFailureReason(), Reason::generic);
}

TEST_F(Recorder, AFailedStartReleasesWhatItHadOpened)
{
    // Whatever stage fails, no stream, path or file may remain.
    const auto expectToFail = [this](const QString& target, std::optional<Reason> reason) {
        EXPECT_FALSE(recorder->startRecording(target));
        EXPECT_EQ(recorder->lastFailureReason(), reason);
        EXPECT_THAT(server.openStreams(), IsEmpty());
        EXPECT_EQ(recorder->currentRecordingPath(), "");
        EXPECT_FALSE(QFile::exists(target));
    };
    // A folder that does not exist is not the microphone's fault, so no reason is given.
    expectToFail("/no/folder/take.m4a", std::nullopt);
    server.refusesToStart = true;
    expectToFail(path, Reason::microphoneUnavailable);
    server.refusesToStart = false;
    server.unplug("Microphone");
    expectToFail(path, Reason::microphoneUnavailable);
}

TEST_F(Recorder, AMissingDeviceIsReplacedWithAToastAndASecondStartChangesNothing)
{
    useMicrophone(16000, 1);
    // The clock does not move afterwards, so the start itself has to find out that the selected
    // device is gone.
    server.unplug("USB 16000 1");
    probe.isRunning = false; // a refused permission is only logged
    const QSignalSpy toasts(&*recorder, &AudioRecorder::toastRequested);

    ASSERT_TRUE(recorder->startRecording(path));
    // A start during a recording reports success, but the first path and the single stream stay.
    EXPECT_TRUE(recorder->startRecording(path + ".other"));

    EXPECT_EQ(recorder->currentRecordingPath(), path);
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_THAT(toasts[0][0].toString(), HasText("已切换到Microphone"));
    EXPECT_THAT(server.openStreams(), ElementsAre(Field(&CaptureStream::Request::sourceName, "Microphone")));
    EXPECT_EQ(server.defaultSource().value().name, "Microphone");
}

TEST_F(Recorder, LosingTheMicrophoneOrQuittingKeepsWhatWasRecorded)
{
    ASSERT_TRUE(recorder->startRecording(path));
    server.record(bytesOf(tones::speak("low", 48000)));
    // Plays the part of the sound server reporting the loss. The recorder then finishes the file
    // without a call to stopRecording().
    server.openStreams().at(0).onLost();
    EXPECT_FALSE(recorder->isRecording());

    const QString second = QDir::homePath() + "/second";
    ASSERT_TRUE(recorder->startRecording(second));
    server.record(bytesOf(tones::speak("low high", 48000)));
    // Destroying the recorder has to complete the file, or it could not be decoded below.
    recorder.reset();

    EXPECT_NEAR(secondsIn(path), 0.5, 0.03);
    // A path without an extension is given one.
    EXPECT_NEAR(secondsIn(second + ".m4a"), 1, 0.03);
}

} // namespace
} // namespace norvi
