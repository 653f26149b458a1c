#include "audio/AudioRecorder.h"
#include "config/PermissionManager.h"
#include "local_asr/LocalModel.h"
#include "media/AudioPreprocessor.h"
#include "platform/linux/PulseSoundServer.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServerProbe.h"
#include "support/Program.h"
#include "support/Testing.h"
#include "support/ToneModel.h"

#include <QDir>

namespace norvi {
namespace {

TEST(RecordingTheMicrophone, GivesAnAacFileOfWhatWasSaid)
{
    SystemClock clock;
    Settings settings;
    PulseSoundServer server(clock);
    FakeSoundServerProbe probe;
    FakeInputMonitor inputMonitor;
    FakeKeySender keySender;
    PermissionManager permissions(settings, clock, probe, inputMonitor, keySender);
    AudioInputManager inputs(server, settings, clock);
    AudioRecorder recorder(server, inputs, permissions, clock);
    inputs.start();
    ASSERT_TRUE(waitUntil([&] { return inputs.hasAvailableInputDevice(); }));
    const auto recordsOn = [&recorder](Duration more) {
        return waitUntil(
            [&, end = recorder.recordedDuration() + more] { return recorder.recordedDuration() > end; });
    };

    const QString path = QDir::homePath() + "/take.m4a";
    const QString speech =
        writeHomeFile("speech.wav", tones::audioFile("middle high low", {AudioCodec::linearPcm}));
    ASSERT_TRUE(recorder.startRecording(path));
    ASSERT_TRUE(recordsOn(0ms));
    ASSERT_EQ(Program("paplay", {"--device=microphone_feed", speech}).wait(), 0);
    ASSERT_TRUE(recordsOn(300ms));
    ASSERT_TRUE(recorder.stopRecording());

    EXPECT_TRUE(contentOf(path).contains("mp4a"));
    const QByteArray pcm = AudioPreprocessor::convertToPCM(contentOf(path)).value();
    EXPECT_NEAR(double(pcm.size()) / 32000, recorder.recordedDuration().count(), 0.07);
    EXPECT_EQ(LocalModel(tones::modelFile("model_quant.onnx")).runInference(pcm), "middle high low");
}

} // namespace
} // namespace norvi
