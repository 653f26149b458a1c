/*
 * Covers the switches and pickers of the settings page: what they show for a stored value, what a
 * change writes, and how a change in one hotkey moves the others. Stored values are often set to
 * something the page does not know, to tell what is displayed from what is kept. The checks read
 * the settings, the fake login item and the controls' own properties.
 */
#include "SettingsPage.h"
#include "hotkeys/HotkeyDisplayHelper.h"

#include <QSignalSpy>

namespace norvi {
namespace {

using Preferences = SettingsPage;

constexpr auto kLaunch = "Launch at Login";
constexpr auto kVoice = "Voice Typing Shortcut";
constexpr auto kAssistant = "AI Assistant Shortcut";
constexpr auto kMiddleButton = "Middle Mouse Button Trigger";
constexpr auto kPosition = "Fixed Position / Fallback";

TEST_F(Preferences, EachSwitchStoresItsOwnSettingAsText)
{
    const std::vector<std::pair<QString, SwitchSetting>> switches{
        {"Sound Effects", kSoundEffects},
        {"Usage Analytics", kAnalyticsEnabled},
        {kMiddleButton, kMouseMiddleTrigger},
        {"Follow Text Cursor", kOverlayFollowsCursor},
        {"Claude Code Enhanced Mode", kLongPastePause},
        {"Over Over Trigger", kOverOverEnabled},
    };
    // A text that is neither true nor false makes each switch read as its fallback, so the first
    // click must store the opposite.
    for (const auto& [name, setting] : switches)
        settings.set(asText(setting), "maybe");
    open();
    for (const auto& [name, setting] : switches) {
        SCOPED_TRACE(qPrintable(name));
        EXPECT_EQ(isOn(name), setting.fallback);
        click(name);
        EXPECT_EQ(isOn(name), !setting.fallback);
        // A fresh Settings object shows that the value went to the store and not just to the
        // fixture's instance. A fallback of true is expected to be stored as false.
        EXPECT_EQ(Settings().stored(asText(setting)), setting.fallback ? "false" : "true");
    }
    EXPECT_TRUE(shows("Used when cursor position is unavailable"));
}

TEST_F(Preferences, LaunchAtLoginShowsWhatTheDesktopReallyDoes)
{
    open();
    EXPECT_FALSE(isOn(kLaunch));

    // After a refusal the switch must fall back to what the login item reports, and the failure is
    // logged once, not again when the switch is set back.
    loginItem.refuses = true;
    click(kLaunch);
    EXPECT_FALSE(isOn(kLaunch));
    EXPECT_EQ(log.text().count("Failed to enable launch at login: Read-only file system"), 1);

    loginItem.refuses = false;
    click(kLaunch);
    EXPECT_TRUE(isOn(kLaunch) && loginItem.isRegistered);
    EXPECT_THAT(log.text(), HasText("Successfully enabled launch at login"));

    // Registered but waiting for approval counts as off. The page finds out by itself within 500
    // ms, without a click.
    loginItem.awaitsApproval = true;
    clock.advance(500ms);
    EXPECT_FALSE(isOn(kLaunch));
    EXPECT_TRUE(loginItem.isRegistered);
}

// The replacement is the first of fn and fn_shift that is not the key just taken. In the first
// case voice takes ctrl_shift from the assistant, which gets fn; in the second it takes fn, so the
// assistant gets fn_shift.
TEST_F(Preferences, AHotkeyThatIsTakenMovesToTheFirstOtherOne)
{
    // Voice typing, assistant and recording mode.
    struct Case {
        QStringList before;
        const char* picker;
        QString choice;
        QStringList after;
    };
    const std::vector<Case> cases{
        {{"fn_shift", "ctrl_shift", "left_option"},
         kVoice,
         "ctrl_shift",
         {"ctrl_shift", "fn", "left_option"}},
        {{"ctrl_shift", "fn", "left_option"}, kVoice, "fn", {"fn", "fn_shift", "left_option"}},
        {{"fn", "fn_shift", "left_option"}, kVoice, "left_option", {"left_option", "fn_shift", "fn"}},
        {{"fn", "ctrl_shift", "left_option"}, kAssistant, "fn", {"fn_shift", "fn", "left_option"}},
        {{"fn", "fn_shift", "left_option"}, kAssistant, "left_option", {"fn", "left_option", "left_option"}},
        {{"ctrl_shift", "fn", "fn"}, kAssistant, "ctrl_shift", {"fn", "ctrl_shift", "fn_shift"}},
    };
    open();
    for (const auto& [before, picker, choice, after] : cases) {
        // The page stays open while the settings change under it, so its pickers have to follow
        // them too.
        settings.set(kGeneralHotkey, before[0]);
        settings.set(kAssistantHotkey, before[1]);
        settings.set(kRecordingHotkey, before[2]);
        choose(picker, HotkeyDisplayHelper::displayName(choice));
        EXPECT_EQ(QStringList({settings.get(kGeneralHotkey), settings.get(kAssistantHotkey),
                               settings.get(kRecordingHotkey)}),
                  after);
        EXPECT_EQ(shownIn(kVoice), HotkeyDisplayHelper::displayName(after[0]));
        EXPECT_EQ(shownIn(kAssistant), HotkeyDisplayHelper::displayName(after[1]));
    }
}

TEST_F(Preferences, TheMiddleButtonAsTheHotkeyOfOlderSettingsShowsAsTheSwitch)
{
    settings.set(kGeneralHotkey, "mouse_middle");
    open();
    EXPECT_EQ(shownIn(kVoice), "Fn+Shift (Super+Shift)");
    EXPECT_TRUE(isOn(kMiddleButton));
}

TEST_F(Preferences, AnUnknownValueShowsWhatNorviMakesOfItAndStaysStored)
{
    // The key picker is on the page just while this switch is on.
    settings.set(kOverOverEnabled, true);
    const std::vector<std::tuple<TextSetting, QString, QString>> pickers{
        {kGeneralHotkey, kVoice, "Fn+Shift (Super+Shift)"},
        {kAssistantHotkey, kAssistant, "Ctrl+Shift"},
        {kOverlayPosition, kPosition, "Bottom Center"},
        {kAsrProvider, "Engine Routing", "Auto (Smart Routing)"},
        {kOverOverKey, "Key Type", "Enter"},
        {kRecognitionType, "Recognition Language", "odd"},
    };
    for (const auto& [setting, picker, shown] : pickers)
        settings.set(setting, "odd");
    open();
    for (const auto& [setting, picker, shown] : pickers) {
        EXPECT_EQ(shownIn(picker), shown);
        EXPECT_EQ(settings.get(setting), "odd");
    }
    // The label names the position in use, yet no entry is selected, as none matches the stored
    // text.
    EXPECT_EQ(controlProperty(kPosition, "currentIndex"), -1);
}

TEST_F(Preferences, APickerWritesOnlyAChangeAndWorksByKeyboard)
{
    open();
    const QSignalSpy writes(&settings, &Settings::changed);
    // Both entries are the ones already shown, so picking them must leave the settings without a
    // stored value.
    choose(kPosition, "Bottom Center");
    choose(kAssistant, "Ctrl+Shift");
    EXPECT_FALSE(settings.stored(kOverlayPosition) || settings.stored(kAssistantHotkey));

    // Two Tabs from the control used last must reach the position picker, so this depends on the
    // page's tab order. Down then moves from the bottom centre to the next entry.
    driver->press("Tab");
    driver->press("Tab");
    driver->press("Down");
    EXPECT_EQ(settings.get(kOverlayPosition), "bottom_right");
    EXPECT_EQ(writes.size(), 1);
}

} // namespace
} // namespace norvi
