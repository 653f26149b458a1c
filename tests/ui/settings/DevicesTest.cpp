/*
 * Drives the device, permission and recordings parts of the settings page by clicks, changing the
 * fake hardware behind them. Each test checks both what the page shows and what reached the
 * settings, the sound server or the desktop.
 */
#include "SettingsPage.h"
#include "util/Files.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

namespace norvi {
namespace {

using Devices = SettingsPage;

TEST_F(Devices, AKeyboardIsFoundByRefreshingAndLosesItsDetailsWhenUnplugged)
{
    open();
    EXPECT_TRUE(shows("Current: 内置键盘"));
    EXPECT_FALSE(shows("Device ID: built_in"));

    // Attaching alone changes nothing on the page until the refresh. The markup in the name must
    // come through literally for the entry to be found.
    input.attached = {{.vendorID = 1452, .productID = 641, .name = "<i>Clacker</i>"}};
    click("Refresh Keyboard Devices");
    EXPECT_EQ(controlProperty("Primary Keyboard", "currentIndex"), 0);
    choose("Primary Keyboard", "<i>Clacker</i>");
    // The ID joins vendor and product with an underscore: 1452 and 641 give 1452_641.
    EXPECT_TRUE(shows("Device ID: 1452_641"));
    EXPECT_EQ(settings.get(kSelectedKeyboard), "1452_641");

    input.attached.clear();
    click("Refresh Keyboard Devices");
    EXPECT_EQ(controlProperty("Primary Keyboard", "currentIndex"), -1);
    EXPECT_FALSE(shows("Status: Connected"));
}

TEST_F(Devices, AChosenMicrophoneBecomesTheDefaultAndTheCardFollowsTheServer)
{
    soundServer.plugIn(FakeSoundServer::source("Headset"));
    audioInputs.start();
    open();
    click("Input Device");
    EXPECT_TRUE(comesToShow("(Built-in)") && shows("(Default)"));
    click("Headset");
    EXPECT_EQ(soundServer.defaultSource().value().name, "Headset");
    EXPECT_TRUE(shows("Current: Headset"));

    soundServer.unplug("Headset");
    // The card learns of the unplugged source as the clock moves on, and then shows the one that
    // is left.
    clock.advance(1s);
    EXPECT_EQ(shownIn("Input Device"), "Microphone");
}

TEST_F(Devices, APermissionOpensTheGuideAtItsStepAndIsReadAgainWhenNorviComesBack)
{
    soundProbe.isRunning = false;
    open();
    const QSignalSpy steps(page->permissions(), &PermissionsViewModel::guideRequested);
    click("Microphone Permission: Grant");
    click("Accessibility Permission: Granted");
    EXPECT_EQ(steps, QList<QVariantList>({{"microphone"}, {"accessibility"}}));

    soundProbe.isRunning = true;
    QWindow elsewhere;
    elsewhere.show();
    elsewhere.requestActivate();
    // The page must really lose the focus first, or the later activation would be no change and
    // would not cause the permission to be read again.
    ASSERT_TRUE(waitUntil([&] { return !view->window().isActive(); }));
    EXPECT_FALSE(shows("Microphone Permission: Granted"));
    view->window().requestActivate();
    EXPECT_TRUE(comesToShow("Microphone Permission: Granted"));
}

TEST_F(Devices, TheRecordingsDirectoryIsCopiedAndOpened)
{
    open();
    click("Click to copy path");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), documentsDirectory());
    EXPECT_TRUE(shows("Copied to clipboard"));
    // The notice about the copy goes by itself within two seconds.
    clock.advance(2s);
    EXPECT_FALSE(shows("Copied to clipboard"));

    click("Open the recordings directory");
    EXPECT_THAT(desktop.opened, testing::ElementsAre("file://" + documentsDirectory()));
}

} // namespace
} // namespace norvi
