/*
 * Feeds invented key and button events to the hotkey services and compares what their handlers
 * noted. A test registers presets on the rig, sends events through the fake monitor and reads the
 * notes with take(), which also empties them, so an expectation covers just the events since the
 * previous take(). The handlers have run by the time the sending call returns, which is why
 * nothing here waits.
 */
#include "hotkeys/HotkeyDisplayHelper.h"
#include "hotkeys/HotkeyRig.h"
#include "hotkeys/KeyLabels.h"
#include "support/FakeInputMonitor.h"
#include "support/LogCapture.h"
#include "support/Testing.h"

namespace norvi {
namespace {

using enum KeyCode;

struct Hotkeys : testing::Test {
    void tap(KeyCode key, const KeyboardInfo& keyboard = {})
    {
        input.press(key, keyboard);
        input.release(key, keyboard);
    }

    // Declared before the rig, which refers to it: members are built in this order and destroyed
    // in reverse.
    FakeInputMonitor input;
    HotkeyRig rig{input};
};

TEST_F(Hotkeys, PressedWheneverTheModifiersBecomeExactlyItsOwn)
{
    rig.listenTo("fn");
    rig.listenTo("fn_shift");
    // Within one event the handlers answer in order of registration: shift going down gives "!fn
    // +fn_shift", shift coming up gives "+fn -fn_shift". The interrupted fn gets no "-fn" until
    // its second press ends.
    input.press(function);
    tap(shift);
    input.release(function);
    EXPECT_EQ(rig.take(), "+fn !fn +fn_shift +fn -fn_shift -fn");
}

TEST_F(Hotkeys, AModifierIsRightHandedOnlyInItsOwnEvent)
{
    rig.listenTo("fn_shift");
    input.press(function);
    // The right shift's own press does not count as shift. Below it is already down when fn
    // arrives, and then it does.
    tap(rightShift);
    input.release(function);
    EXPECT_EQ(rig.take(), "");

    input.press(rightShift);
    tap(function);
    EXPECT_EQ(rig.take(), "+fn_shift -fn_shift");
}

TEST_F(Hotkeys, PlatformFlagsHaveNoSides)
{
    EXPECT_EQ(ShortcutManager::platformFlags(ShortcutManager::rightOption | ShortcutManager::leftShift),
              Qt::AltModifier | Qt::ShiftModifier);
}

TEST_F(Hotkeys, AKeyShortcutNeedsItsExactModifiersAndCanBePaused)
{
    ShortcutManager::Shortcut shortcut(rig.manager, k, ShortcutManager::control, rig.note("+k"),
                                       rig.note("-k"));
    rig.manager.registerShortcut(shortcut);
    tap(k);
    // Control stays down to the end, so the last tap of k differs from the silent one before it
    // only in the pause.
    input.press(control);
    tap(j);
    shortcut.setPaused(true);
    tap(k);
    EXPECT_EQ(rig.take(), "");

    shortcut.setPaused(false);
    tap(k);
    EXPECT_EQ(rig.take(), "+k -k");
}

TEST_F(Hotkeys, AHandlerMayUnregisterEverything)
{
    // This handler empties the registry while the press of fn is still being handed out, so the
    // "fn" preset registered after it must stay silent for that same press.
    rig.presets.registerPreset(2, [this] { rig.presets.unregisterAll(); });
    rig.listenTo("fn");
    rig.listenToMiddleButton();
    tap(function);
    input.press(MouseButton::middle);
    EXPECT_EQ(rig.take(), "");
    EXPECT_FALSE(input.isMiddleButtonReserved);
}

TEST_F(Hotkeys, APresetWithoutHandlersPrintsAndAnUnknownOneIsIgnored)
{
    LogCapture log;
    rig.presets.registerPreset(7, rig.note("unknown"));
    rig.presets.registerPreset(3);
    tap(option);
    EXPECT_THAT(log.text(), HasText("left option 按下\nleft option 抬起"));
    EXPECT_EQ(rig.take(), "");
}

TEST_F(Hotkeys, OnlyRealExternalKeyboardsAreListedAndAChoiceRestrictsTheHotkeys)
{
    const KeyboardInfo desk{1234, 5678, "Desk"};
    const KeyboardInfo laptop{1452, 0x0221, "Laptop"};
    // Left out are vendor 0, vendor 65535 and a name containing "virtual" in capitals. The
    // laptop's entry becomes "built_in", and the desk's id is its vendor and product in decimal.
    input.attached = {laptop, {0, 1, "Power Button"}, {65535, 1, "Odd"}, {7, 7, "A VIRTUAL one"}, desk};
    rig.keyboards.refreshKeyboards();
    EXPECT_THAT(rig.keyboards.availableKeyboards(),
                testing::ElementsAre(KeyboardDevice{"built_in", "内置键盘", true},
                                     KeyboardDevice{"1234_5678", "Desk", false, true, 1234, 5678}));

    rig.listenTo("fn");
    tap(function, desk);
    EXPECT_EQ(rig.take(), "+fn -fn");
    rig.keyboards.selectKeyboard("1234_5678");
    tap(function, laptop);
    EXPECT_EQ(rig.take(), "");
    tap(function, desk);
    EXPECT_EQ(rig.take(), "+fn -fn");

    // Removes the desk keyboard, the last in the list. The selection lapses, but the stored id
    // survives for a manager built later on the same settings.
    input.attached.removeLast();
    emit input.keyboardsChanged();
    rig.keyboards.refreshKeyboards();
    EXPECT_EQ(rig.keyboards.selectedKeyboard(), std::nullopt);
    EXPECT_EQ(KeyboardManager(rig.monitor, rig.settings).selectedKeyboardID(), "1234_5678");
}

TEST_F(Hotkeys, LabelsNameTheKeyToPress)
{
    EXPECT_EQ(HotkeyDisplayHelper::displayName("ctrl_shift"), "Ctrl+Shift");
    EXPECT_EQ(HotkeyDisplayHelper::displayName("other"), "other");
    EXPECT_EQ(HotkeyDisplayHelper::startShortcutLabel({}, rig.settings), "Fn+Shift (Super+Shift)");
    rig.settings.set(kGeneralHotkey, "mouse_middle");
    EXPECT_EQ(HotkeyDisplayHelper::startShortcutLabel("mouse_middle", rig.settings),
              "Fn+Shift (Super+Shift) + Mouse Middle");
    EXPECT_EQ(displayLabel(keypad7), "Keypad 7");
}

} // namespace
} // namespace norvi
