#include "config/Settings.h"
#include "support/LocalServiceProgram.h"
#include "support/Paths.h"
#include "support/SpokenAudio.h"
#include "support/TargetField.h"
#include "support/Testing.h"
#include "support/ToneModel.h"

namespace norvi {
namespace {

/// Runs the command while the file plays into the microphone, and gives what it says it has typed.
QString typedFrom(const QString& audioPath, const Program::Environment& environment = {})
{
    Program command(programPath("norvi-dev"), {"record", "10"}, environment);
    EXPECT_TRUE(command.waitForOutput("音频引擎启动成功"));
    EXPECT_EQ(Program("paplay", {"--device=microphone_feed", audioPath}).wait(), 0);
    EXPECT_EQ(command.wait(), 0) << command.output().toStdString();
    return command.output().section("Typed: ", 1).section('\n', 0, 0);
}

TEST(RecordCommand, TypesWhatTheInstalledModelHears)
{
    tones::installModel();
    const QString words = "high low middle low high middle";
    TargetField field;
    EXPECT_EQ(
        typedFrom(writeHomeFile("tones.wav", tones::audioFile(words, {.codec = AudioCodec::linearPcm}))),
        words);
    EXPECT_EQ(field.waitForText(words), words);
}

TEST(RecordCommand, TypesWhatTheCloudHears)
{
    LocalServiceProgram local;
    // The token is moved into the keyring at the start.
    writeHomeFile(".config/lumora/settings.json",
                  encodeJson({{kLocalAsrEnabled.key, "false"}, {kLoginToken.key, local.signIn()}}));
    // Long enough for the file not to count as too short.
    const QString words = "good morning how are you today I hope that you have a very good day at the office";
    TargetField field;
    const QString typed = typedFrom(writeHomeFile("speech.wav", spokenWav(words)), local.variables());
    EXPECT_THAT(typed.toLower(), HasText("morning"));
    EXPECT_EQ(field.waitForText(typed), typed);
}

TEST(RecordCommand, FailsWithTheToastOfASilentRecording)
{
    Program command(programPath("norvi-dev"), {"record", "1"});
    EXPECT_EQ(command.wait(), EXIT_FAILURE);
    EXPECT_THAT(command.output(),
                testing::AnyOf(HasText("Speech was too short"), HasText("Volume was too low")));
}

} // namespace
} // namespace norvi
