/*
 * Runs the hotkey services against a real X11 desktop, with keys and buttons sent from outside the
 * monitor. Events arrive some time after they are sent, so a test sends its input and then calls
 * heard(), which waits for a marker event before it takes the notes. The rig, its monitor and the
 * clipboard share one X11Desktop for the length of a test.
 */
#include "hotkeys/HotkeyRig.h"
#include "platform/linux/X11Desktop.h"
#include "support/Keys.h"
#include "support/TargetField.h"
#include "support/Testing.h"

namespace norvi {
namespace {

using namespace desktop;
using enum Key;

struct RealKeys : testing::Test {
    /// What was heard up to now. Events keep their order, so a last one marks the end.
    QString heard()
    {
        constexpr int kUnusedButton = 9;
        // Context of the connection: its destruction at return disconnects the lambda, which
        // refers to locals of this call.
        QObject listener;
        bool hasArrived = false;
        QObject::connect(
            &x11.inputMonitor, &InputMonitor::buttonChanged, &listener,
            [&](MouseButton button, bool isDown) { hasArrived = button == MouseButton::other && !isDown; });
        holdButton(kUnusedButton);
        // From here a true value can come only from an event handled after this line, so the wait
        // cannot end on an older one.
        hasArrived = false;
        releaseButton(kUnusedButton);
        EXPECT_TRUE(waitUntil([&] { return hasArrived; }));
        return rig.take();
    }

    SystemClock clock;
    X11Desktop x11{clock};
    HotkeyRig rig{x11.inputMonitor};
};

TEST_F(RealKeys, EachPresetAnswersOnceToItsOwnKeysWhateverIsLocked)
{
    const QMap<QString, QList<Key>> presets{
        {"fn_shift", {leftSuper, leftShift}},
        {"ctrl_shift", {leftControl, leftShift}},
        {"fn", {leftSuper}},
        {"left_option", {leftAlt}},
        {"right_command", {rightSuper}},
        {"left_control", {leftControl}},
        {"right_control", {rightControl}},
    };
    tap({capsLock, numLock});
    for (const auto& [code, keys] : presets.asKeyValueRange()) {
        rig.presets.unregisterAll();
        rig.listenTo(code);
        tap({rightAlt});
        // Two-key presets are skipped because their first key alone may rightly trigger the preset
        // under test: fn_shift begins with leftSuper, which is "fn".
        for (const QList<Key>& other : presets) {
            if (other.size() == 1 && other != keys)
                tap(other);
        }
        EXPECT_EQ(heard(), "");
        tap(keys);
        EXPECT_EQ(heard(), QString("+%1 -%1").arg(code));
    }
}

TEST_F(RealKeys, AnotherKeyOrButtonInterruptsAHeldHotkey)
{
    rig.listenTo("ctrl_shift");
    // The extra key interrupts at once, yet the release is still reported afterwards, so a handler
    // must expect "-" after "!".
    tap({leftControl, leftShift, t});
    EXPECT_EQ(heard(), "+ctrl_shift !ctrl_shift -ctrl_shift");

    hold({leftControl, leftShift});
    holdButton(1);
    releaseButton(1);
    release({leftControl, leftShift});
    EXPECT_EQ(heard(), "+ctrl_shift !ctrl_shift -ctrl_shift");
}

TEST_F(RealKeys, NorvisOwnKeysTriggerNothing)
{
    rig.listenTo("left_control");
    ASSERT_TRUE(x11.keySender.press(SyntheticKey::control));
    EXPECT_TRUE(x11.keySender.isModifierHeld());
    ASSERT_TRUE(x11.keySender.release(SyntheticKey::control));
    EXPECT_EQ(heard(), "");
    // The same key from outside is heard, so the silence above came from the sender and not from a
    // preset that fails to listen.
    tap({leftControl});
    EXPECT_EQ(heard(), "+left_control -left_control");
}

TEST_F(RealKeys, TheMiddleButtonTriggersInsteadOfPasting)
{
    TargetField field;
    // A middle click lands where the pointer is, so the pointer is first put over the field.
    outputOf("xdotool", {"mousemove", "--window", field.window(), "20", "5"});
    const auto middleClick = [this](const QString& highlighted) {
        bool isOffered = false;
        x11.clipboard.offer(
            Selection::primary, highlighted, &rig.manager, [&](bool done) { isOffered = done; }, [] {});
        // X11 pastes whatever the primary selection holds at the click, so the click has to wait
        // until the text is on offer. The wait also keeps isOffered alive for the callback.
        ASSERT_TRUE(waitUntil([&] { return isOffered; }));
        holdButton(2);
        releaseButton(2);
    };

    rig.listenToMiddleButton();
    middleClick("while on");
    EXPECT_EQ(heard(), "+middle -middle");
    rig.mouse.stop();
    middleClick("while off");
    EXPECT_EQ(field.waitForText("while off"), "while off");
    EXPECT_EQ(heard(), "");
}

TEST_F(RealKeys, KeysCarryTheIdsOfTheirKeyboard)
{
    rig.listenTo("fn");
    rig.keyboards.selectKeyboard("1234_5678");
    tap({leftSuper});
    EXPECT_EQ(heard(), "");

    // Gives the X server's test keyboard, the source of these keys, the vendor and product that
    // make up the selected id "1234_5678". The same tap is then accepted.
    outputOf("xinput", {"set-prop", "Virtual core XTEST keyboard", "--type=int", "--format=32",
                        "Device Product ID", "1234", "5678"});
    tap({leftSuper});
    EXPECT_EQ(heard(), "+fn -fn");
}

} // namespace
} // namespace norvi
