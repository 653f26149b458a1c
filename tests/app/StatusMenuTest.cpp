#include "app/StatusMenu.h"

#include "app/Services.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/Program.h"
#include "support/Testing.h"

namespace norvi {
namespace {

struct TrayMenu : testing::Test {
    /// Opens the menu, and follows the beginnings of titles down to an item.
    QAction& item(const QStringList& path)
    {
        emit status.menu().aboutToShow();
        QAction* found = status.menu().menuAction();
        for (const QString& title : path) {
            const QList<QAction*> items = found->menu()->actions();
            found = items.at(
                std::ranges::find_if(items, [&](QAction* each) { return each->text().startsWith(title); })
                - items.begin());
        }
        return *found;
    }

    FakeClock clock;
    Services services{clock, ServiceAddresses::fromEnvironment(), std::make_unique<MemoryVault>()};
    StatusMenu status{services};
};

TEST_F(TrayMenu, AChosenHotkeyWorksAtOnce)
{
    QStringList heard;
    QObject::connect(&services.hotkeys, &HotkeyRegistration::generalPressed,
                     [&](auto code) { heard << '+' + code; });
    QObject::connect(&services.hotkeys, &HotkeyRegistration::generalReleased,
                     [&](auto code) { heard << '-' + code; });
    services.hotkeys.registerShortcuts();
    item({"Shortcuts", "General Mode", "Right Control"}).trigger();

    outputOf("xdotool", {"keydown", "105", "keyup", "105"});
    ASSERT_TRUE(waitUntil([&] { return heard.size() >= 2; }));
    EXPECT_EQ(heard.join(' '), "+right_control -right_control");
    EXPECT_TRUE(item({"Shortcuts", "General Mode", "Right Control"}).isChecked());
}

TEST_F(TrayMenu, TheRetiredMouseHotkeyBecomesTheMiddleButtonOption)
{
    services.settings.set(kGeneralHotkey, "mouse_middle");
    services.hotkeys.registerShortcuts();
    EXPECT_EQ(services.settings.get(kGeneralHotkey), "fn_shift");
    EXPECT_TRUE(services.mouseMiddleTrigger.isMonitoring());

    item({"Shortcuts", "General Mode", "Support Middle"}).trigger();
    EXPECT_FALSE(services.mouseMiddleTrigger.isMonitoring());
}

TEST_F(TrayMenu, TicksTheChosenPositionAndNoOther)
{
    item({"Floating Window Position", "Top Right"}).trigger();
    EXPECT_EQ(services.settings.get(kOverlayPosition), "top_right");
    for (const QAction* each : item({"Floating Window Position"}).menu()->actions()) {
        EXPECT_EQ(each->isChecked(), each->text() == "Top Right");
        EXPECT_NE(each->isIconVisibleInMenu(), each->isChecked());
    }
}

} // namespace
} // namespace norvi
