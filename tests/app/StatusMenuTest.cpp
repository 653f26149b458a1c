#include "app/StatusMenu.h"

#include "app/Services.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/Program.h"
#include "support/Testing.h"

#include <QMenu>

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

// However late it is drawn, each comes whole, at either density.
TEST_F(TrayMenu, EveryLanguageHasItsPicture)
{
    QMenu& languages = *item({"Output Language"}).menu();
    ASSERT_FALSE(languages.actions().isEmpty());
    for (QAction* language : languages.actions()) {
        if (language->isSeparator())
            continue;
        for (const qreal density : {1.0, 2.0}) {
            const QImage picture = language->icon().pixmap(QSize(16, 16), density).toImage();
            ASSERT_EQ(picture.size(), QSize(16, 16) * density) << language->text().toStdString();
            bool isDrawn = false;
            for (int y = 0; y < picture.height() && !isDrawn; ++y)
                for (int x = 0; x < picture.width() && !isDrawn; ++x)
                    isDrawn = qAlpha(picture.pixel(x, y)) > 0;
            EXPECT_TRUE(isDrawn) << language->text().toStdString() << " at " << density;
        }
    }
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
