/*
 * Dictates into real text fields and compares what is typed, shown in the overlay, counted and
 * logged. The dictation tests start the program first and the target field after it, hold the
 * hotkey while speech or scripted server messages arrive, and release it to end the dictation. Two
 * parameterized suites run for both recognition providers, one with speech played to the end and
 * one with a connection that is cut. The others cover a terminal, a shortcut that begins like a
 * hotkey, and the demo script.
 */
#include "config/ServiceAddresses.h"
#include "config/SettingKeys.h"
#include "support/Desktop.h"
#include "support/NorviProgram.h"
#include "support/ScriptedSpeechServer.h"
#include "support/SpokenAudio.h"
#include "support/TargetField.h"
#include "support/Testing.h"
#include "ui/overlay/FloatingOverlayPanel.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace norvi {
namespace {

using desktop::Key;

const QString kSentence = "good morning how are you today";

/// The capsule is as wide as the text in it. Its window also holds its shadow, since there is a compositor.
int overlayWidth()
{
    return desktop::windowFrame(desktop::findWindow("Norvi Overlay")).width()
           - 2 * int(FloatingOverlayPanel::kShadowMargin);
}

struct Provider {
    // Both the stored value that selects the provider and the name of the test case, so it may
    // hold only letters, digits and underscores.
    const char* setting;
    const char* nameInLog;
};

class DictationThrough : public testing::TestWithParam<Provider> {};

TEST_P(DictationThrough, ShowsTheWordsLiveThenTypesAndCountsThem)
{
    // The width of the capsule is the outward sign of live text: below this bound before any
    // speech, above it afterwards.
    constexpr int kWiderThanWithoutText = 200;
    NorviProgram norvi({.settings = {{kAsrProvider.key, GetParam().setting}}});
    TargetField field;
    // Noted before the dictation, so that the later comparisons show that neither the overlay nor
    // the typing has moved the focus.
    const QString focus = outputOf("xdotool", {"getwindowfocus"});
    ASSERT_EQ(norvi.totalWords(), 0);

    norvi.beginDictation();
    EXPECT_LT(overlayWidth(), kWiderThanWithoutText);
    norvi.say(kSentence);
    EXPECT_TRUE(waitUntil([] { return overlayWidth() > kWiderThanWithoutText; })) << overlayWidth();
    EXPECT_EQ(outputOf("xdotool", {"getwindowfocus"}), focus);
    // The hotkey is still down: the words are on show in the overlay, but nothing may reach the
    // field before the release.
    EXPECT_EQ(field.text(), "");
    desktop::release(NorviProgram::kHotkey);

    EXPECT_EQ(field.waitForText(kSentence), kSentence);
    EXPECT_EQ(outputOf("xdotool", {"getwindowfocus"}), focus);
    // The total began at 0 and the sentence has six words: good, morning, how, are, you, today.
    EXPECT_TRUE(waitUntil([&] { return norvi.totalWords() == 6; })) << norvi.totalWords();
    EXPECT_THAT(norvi.program().output(), HasText(GetParam().nameInLog));
    EXPECT_EQ(norvi.program().terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(, DictationThrough,
                         testing::Values(Provider{"overseas", "路由至【Deepgram"},
                                         Provider{"domestic", "路由至【腾讯云"}),
                         [](const auto& each) { return std::string(each.param.setting); });

/// What a speech service says before its connection breaks, and what Norvi then shows.
struct Break {
    const char* setting;
    const char* addressVariable;
    // Sent in this order. The last message carries "every", which is never settled: it belongs to
    // liveText but must be neither typed nor counted.
    QStringList messages;
    const char* liveText;
    const char* brokenToast;
    // Expected from a later dictation, when nothing listens at the address any more.
    const char* unreachableToast;
};

class ABreakThrough : public testing::TestWithParam<Break> {};

TEST_P(ABreakThrough, TypesAndCountsTheSettledWordsAloneAndSaysThatTheConnectionBroke)
{
    constexpr auto kToast = "显示 Toast 提示: ";
    ScriptedSpeechServer server;
    NorviProgram norvi({.settings = {{kAsrProvider.key, GetParam().setting}},
                        .environment = {{GetParam().addressVariable, "ws://" + server.host()}}});
    TargetField field;

    norvi.beginDictation();
    server.accept();
    for (const QString& message : GetParam().messages)
        server.say(message);
    // The connection may break only after the program has taken in both texts. Cut earlier, it
    // could lose the settled words that the test expects in the field.
    ASSERT_TRUE(norvi.program().waitForOutput(QString("onPartialText 触发: ") + GetParam().liveText));
    // The hotkey is still held here, so the settled words are typed because of the break and not
    // because of the release further down.
    server.connection->abort();
    EXPECT_EQ(field.waitForText("good morning"), "good morning");
    EXPECT_TRUE(norvi.program().waitForOutput(kToast + QString(GetParam().brokenToast)));
    desktop::release(NorviProgram::kHotkey);
    // "good morning" makes two words. The unsettled "every" would have made it three.
    EXPECT_TRUE(waitUntil([&] { return norvi.totalWords() == 2; })) << norvi.totalWords();
    const QString output = norvi.program().output();
    // The larger position in the log means that the toast came after the words had been counted.
    EXPECT_GT(output.indexOf(kToast + QString(GetParam().brokenToast)),
              output.indexOf("识别文本字数统计: 2"));

    // From here on a new connection is refused, which leads to the other toast.
    server.listener.close();
    // Searching from this length on leaves out what the first dictation has logged.
    const qsizetype seen = norvi.program().output().size();
    // A press during the cooldown may start nothing, so the whole press is repeated for up to 60s,
    // with up to 5s for the toast each time. The hotkey is released on both outcomes, since a key
    // left down would spoil the next press.
    const auto isShownAfterPress = [&] {
        desktop::hold(NorviProgram::kHotkey);
        const bool isShown = waitUntil(
            [&] {
                return norvi.program().output().indexOf(kToast + QString(GetParam().unreachableToast), seen)
                       >= 0;
            },
            5s);
        desktop::release(NorviProgram::kHotkey);
        if (!isShown)
            QTest::qWait(250); // the cooldown, which every release begins anew
        return isShown;
    };
    EXPECT_TRUE(waitUntil(isShownAfterPress, 60s));
    // The attempts that could not connect must have added nothing.
    EXPECT_EQ(field.text(), "good morning");
    EXPECT_EQ(norvi.program().terminate(), 0);
}

// In the first case is_final tells settled text from interim text, in the second slice_type does:
// 2 for the settled "good morning", 1 for the interim "every".
INSTANTIATE_TEST_SUITE_P(
    , ABreakThrough,
    testing::Values(
        Break{
            "overseas",
            kDeepgramUrlVariable,
            {R"({"type":"Results","is_final":true,"channel":{"alternatives":[{"transcript":"good morning"}]}})",
             R"({"type":"Results","is_final":false,"channel":{"alternatives":[{"transcript":"every"}]}})"},
            "good morning every",
            "识别会话已关闭",
            "连接 Deepgram 语音服务失败: Could not connect to the server."},
        Break{
            "domestic",
            kTencentUrlVariable,
            {R"({"code":0})",
             R"({"code":0,"result":{"index":0,"slice_type":2,"start_time":0,"end_time":1,"voice_text_str":"good morning"}})",
             R"({"code":0,"result":{"index":1,"slice_type":1,"start_time":1,"end_time":2,"voice_text_str":"every"}})"},
            "good morning every",
            "Recognition failed: network error (The network connection was lost.)",
            "Recognition failed: network error (Could not connect to the server.)"}),
    [](const auto& each) { return std::string(each.param.setting); });

TEST(Dictation, PastesIntoATerminal)
{
    NorviProgram norvi;
    TargetField terminal(TargetField::Kind::vte);
    norvi.dictate(kSentence);
    EXPECT_EQ(terminal.waitForText(kSentence), kSentence);
}

TEST(Dictation, AShortcutThatBeginsWithAHotkeyTypesNothing)
{
    const QList kAssistantHotkey{Key::leftControl, Key::leftShift};
    NorviProgram norvi;
    TargetField field;

    // Both modifiers go down first and T joins them, so a dictation has begun by the time the keys
    // turn out to be a shortcut. It has to be dropped without text or toast.
    norvi.beginDictation(kAssistantHotkey);
    desktop::tap({Key::t});
    speakIntoMicrophone("we will meet again next week");
    desktop::release(kAssistantHotkey);
    // A width of 30 or less counts as rest. Waiting for it puts the checks below after the end of
    // the dropped dictation, where a late toast or text would show.
    ASSERT_TRUE(waitUntil([] { return overlayWidth() <= 30; })) << "the overlay rests";
    EXPECT_EQ(desktop::findWindow("Norvi Toast"), "");
    EXPECT_THAT(norvi.program().output(), testing::Not(HasText("next week")));

    // Whatever the shortcut had typed would stand before this.
    norvi.dictate(kSentence);
    EXPECT_EQ(field.waitForText(kSentence), kSentence);
}

TEST(Dictation, TheDemoPrintsWhatWasTypedAndSavesTheScreen)
{
    const QString screenshot = QDir::home().filePath("demo.png");
    // env -u takes NORVI_DESKTOP out of the script's environment, while the other variables are
    // still inherited.
    Program demo("env", {"-u", "NORVI_DESKTOP", sourcePath("scripts/demo"), programPath({}), screenshot});
    EXPECT_EQ(demo.wait(), 0);
    EXPECT_THAT(demo.output(), HasText("Typed:   " + kSentence));
    // A QImage is null when its file is missing or cannot be decoded, so this asks for a readable
    // picture and not just for a file.
    EXPECT_FALSE(QImage(screenshot).isNull());
}

} // namespace
} // namespace norvi
