#include "config/SettingKeys.h"
#include "support/Desktop.h"
#include "support/NorviProgram.h"
#include "support/SpokenAudio.h"
#include "support/TargetField.h"
#include "support/Testing.h"
#include "ui/overlay/FloatingOverlayPanel.h"

#include <QDir>
#include <QImage>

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
    const char* setting;
    const char* nameInLog;
};

class DictationThrough : public testing::TestWithParam<Provider> {};

TEST_P(DictationThrough, ShowsTheWordsLiveThenTypesAndCountsThem)
{
    constexpr int kWiderThanWithoutText = 200;
    NorviProgram norvi({.settings = {{kAsrProvider.key, GetParam().setting}}});
    TargetField field;
    const QString focus = outputOf("xdotool", {"getwindowfocus"});
    ASSERT_EQ(norvi.totalWords(), 0);

    norvi.beginDictation();
    EXPECT_LT(overlayWidth(), kWiderThanWithoutText);
    norvi.say(kSentence);
    EXPECT_TRUE(waitUntil([] { return overlayWidth() > kWiderThanWithoutText; })) << overlayWidth();
    EXPECT_EQ(outputOf("xdotool", {"getwindowfocus"}), focus);
    EXPECT_EQ(field.text(), "");
    desktop::release(NorviProgram::kHotkey);

    EXPECT_EQ(field.waitForText(kSentence), kSentence);
    EXPECT_EQ(outputOf("xdotool", {"getwindowfocus"}), focus);
    EXPECT_TRUE(waitUntil([&] { return norvi.totalWords() == 6; })) << norvi.totalWords();
    EXPECT_THAT(norvi.program().output(), HasText(GetParam().nameInLog));
    EXPECT_EQ(norvi.program().terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(, DictationThrough,
                         testing::Values(Provider{"overseas", "路由至【Deepgram"},
                                         Provider{"domestic", "路由至【腾讯云"}),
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

    norvi.beginDictation(kAssistantHotkey);
    desktop::tap({Key::t});
    speakIntoMicrophone("we will meet again next week");
    desktop::release(kAssistantHotkey);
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
    Program demo("env", {"-u", "NORVI_DESKTOP", sourcePath("scripts/demo"), programPath({}), screenshot});
    EXPECT_EQ(demo.wait(), 0);
    EXPECT_THAT(demo.output(), HasText("Typed:   " + kSentence));
    EXPECT_FALSE(QImage(screenshot).isNull());
}

} // namespace
} // namespace norvi
