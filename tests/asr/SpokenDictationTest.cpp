/*
 * Plays synthesized speech through a real sound server and expects the words back from a local
 * speech service. It runs on the system clock, so progress is awaited by polling and not by moving
 * time. Each test brings the recording into some state, such as warm, ended or restarted, and then
 * shares one path: wait for audio, play the phrase, see partial text, stop, and check the ending.
 */
#include "asr/Recognition.h"
#include "platform/linux/PulseSoundServer.h"
#include "support/Desktop.h"
#include "support/LocalServiceProgram.h"
#include "support/SpokenAudio.h"

#include <QDir>
#include <QLocalSocket>
#include <QRegularExpression>

namespace norvi {
namespace {

// True when any listed recording is corked, the sound server's word for paused. A closed recording
// is not listed, so it does not count as paused.
bool isMicrophonePaused()
{
    return outputOf("pactl", {"list", "source-outputs"}).contains("Corked: yes");
}

/// The sound server's number for the program's recording; empty when there is none.
QString recordingId()
{
    // The short listing has one line for each recording, with tabs between its fields. The
    // multiline option lets ^ match at each of them, and the first line that names the native
    // protocol gives its leading number.
    static const QRegularExpression ours(R"(^(\d+)\t.*protocol-native)", QRegularExpression::MultilineOption);
    return ours.match(outputOf("pactl", {"list", "short", "source-outputs"})).captured(1);
}

/// Has the sound server end a recording, as it does when another program asks it to.
void endRecording(const QString& id)
{
    const QString path = QDir::home().filePath("sound-commands");
    // Loading prints the module's number, which is needed to unload it below.
    const QString module = outputOf("pactl", {"load-module", "module-cli-protocol-unix", "socket=" + path});
    QLocalSocket commands;
    commands.connectToServer(path);
    ASSERT_TRUE(waitUntil([&] { return commands.state() == QLocalSocket::ConnectedState; }));
    commands.write("kill-source-output " + id.toUtf8() + '\n');
    // The command is only queued by write(), so the module must stay loaded until the recording is
    // seen to be gone.
    EXPECT_TRUE(waitUntil([&] { return recordingId() != id; }));
    outputOf("pactl", {"unload-module", module});
}

// The recognition refers to the clock and the sound server, so it is declared after them and
// destroyed first.
struct SpokenDictation : testing::Test {
    SpokenDictation() { asr.pointAt(service.variables()); }

    void waitForAudio()
    {
        // Counting from the present total proves that audio flows now and not merely that some
        // came earlier.
        const qint64 before = asr.recognizer->totalChunksPushed();
        ASSERT_TRUE(waitUntil([&] { return asr.recognizer->totalChunksPushed() > before; }, 60s));
    }

    void speakAndRelease()
    {
        waitForAudio();
        // Waiting for the player to finish keeps stop() from cutting off the phrase.
        Program("paplay", {"--device=microphone_feed", writeHomeFile("words.wav", spokenWav("good morning"))})
            .wait();
        EXPECT_TRUE(waitUntil([&] { return asr.partialTexts.join(' ').contains("morning"); }));
        asr.recognizer->stop();
        EXPECT_THAT(asr.ending().toLower(), HasText("good morning"));
        // The recording is paused and not closed, which lets the next dictation start warm.
        EXPECT_TRUE(waitUntil(isMicrophonePaused));
    }

    LocalServiceProgram service;
    SystemClock clock;
    PulseSoundServer soundServer{clock};
    Recognition asr{clock, soundServer};
};

TEST_F(SpokenDictation, BothServicesHearTheMicrophoneColdAndWarm)
{
    const QStringList hotwords{"Norvi", "语音 输入"};
    asr.start("overseas", hotwords);
    speakAndRelease();

    // The provider setting would choose a Chinese engine, which norvi-local refuses.
    asr.recognizer = asr.factory.createTencentRecognizer("16k_en", asr.newCallbacks(), hotwords);
    asr.start();
    speakAndRelease();
}

TEST_F(SpokenDictation, GoesOnHearingWhenTheSoundServerEndsItsRecording)
{
    asr.start("overseas");
    waitForAudio();
    const QString ended = recordingId();
    endRecording(ended);
    // Between the old recording and its successor there may be none, so an empty number must not
    // pass for a new one.
    ASSERT_TRUE(waitUntil([&] { return !recordingId().isEmpty() && recordingId() != ended; }));
    speakAndRelease();
}

TEST_F(SpokenDictation, WorksAgainAfterTheSoundServerRestarts)
{
    asr.engine.prewarm();
    ASSERT_TRUE(waitUntil(isMicrophonePaused));
    desktop::stop("sound");
    // The loss has to be noticed before the server is started again, or the dictation could begin
    // on the old connection's state.
    ASSERT_TRUE(waitUntil([&] { return !soundServer.defaultSource(); }));
    desktop::start("sound");

    asr.start("overseas");
    speakAndRelease();
}

} // namespace
} // namespace norvi
