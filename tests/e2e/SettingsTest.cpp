#include "app/lumoraApp.h"
#include "platform/linux/AutostartEntry.h"
#include "support/Controls.h"
#include "support/Desktop.h"
#include "support/Keys.h"
#include "support/LocalServiceProgram.h"
#include "support/LogCapture.h"
#include "support/ShownView.h"
#include "support/Testing.h"
#include "ui/kit/Look.h"
#include "util/Files.h"
#include "util/Product.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>

namespace norvi {
namespace {

using desktop::Key;

/// All of Norvi, signed in to norvi-local. It runs in this process so that its controls can be found; the
/// clicks and the keys come from the X server.
class SettingsInUse : public testing::Test {
protected:
    SettingsInUse()
    {
        applyLook();
        for (const auto& [name, value] : service.variables().asKeyValueRange())
            qputenv(qPrintable(name), value.toUtf8());
        Settings settings;
        settings.set(kOnboardingCompleted, true);
        settings.set(TextSetting{kLoginToken.key}, service.signIn());
    }

    /// Quits first, if Norvi is running.
    void startAndOpenSettings()
    {
        app.reset();
        const qsizetype registrations = log.text().count(kHotkeysRegistered);
        app.emplace(clock, [] { return Error(); });
        app->setup();
        ASSERT_TRUE(waitUntil([&] { return log.text().count(kHotkeysRegistered) > registrations; }));
        ASSERT_TRUE(desktop::waitForWindow("Norvi"));
        click("Settings");
        ASSERT_TRUE(waitForText(window(), "Version Info"));
    }

    QQuickWindow& window() { return *app->appDelegate().mainWindow(); }
    void click(const QString& name) { ASSERT_TRUE(clickControl(window(), name)) << qPrintable(name); }

    /// Null while it is hidden.
    static QRect overlayFrame()
    {
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->title() == "Norvi Overlay" && window->isVisible() && window->opacity() > 0)
                return window->geometry();
        }
        return {};
    }

    static bool isOverlayAtTopLeft()
    {
        const QRect frame = overlayFrame();
        return !frame.isNull() && frame.x() < 200 && frame.y() < 200;
    }

    static constexpr auto kHotkeysRegistered = "所有热键注册完成";

    LogCapture log;
    SystemClock clock;
    LocalServiceProgram service;
    std::optional<lumoraApp> app;
};

TEST_F(SettingsInUse, ANewHotkeyReplacesTheOldAtOnceMovesTheOneItTookAndSurvivesARestart)
{
    const auto expectNewHotkeys = [&] {
        const QSignalSpy general(&app->services().hotkeys, &HotkeyRegistration::generalReleased);
        const QSignalSpy assistant(&app->services().hotkeys, &HotkeyRegistration::assistantReleased);
        desktop::tap({Key::leftShift, Key::leftSuper});
        desktop::tap({Key::leftControl, Key::leftShift});
        ASSERT_TRUE(waitUntil([&] { return general.contains(QVariantList{"ctrl_shift"}); }));
        EXPECT_EQ(general.size(), 1);

        const qsizetype before = assistant.size();
        desktop::tap({Key::leftSuper});
        EXPECT_TRUE(waitUntil([&] { return assistant.size() > before; }));
    };
    startAndOpenSettings();
    const QSignalSpy original(&app->services().hotkeys, &HotkeyRegistration::generalReleased);
    desktop::tap({Key::leftShift, Key::leftSuper});
    ASSERT_TRUE(waitUntil([&] { return !original.isEmpty(); }));

    ASSERT_TRUE(pick(window(), "Voice Typing Shortcut", "Ctrl+Shift"));
    EXPECT_TRUE(waitForText(window(), "Fn (Super)"));
    expectNewHotkeys();
    startAndOpenSettings();
    expectNewHotkeys();
}

TEST_F(SettingsInUse, TheChosenMicrophoneIsTheOneRecordedAlsoAfterARestart)
{
    outputOf("pactl", {"load-module", "module-null-sink", "sink_name=headset_feed", "format=s16le",
                       "rate=16000", "channels=1", "norewinds=1"});
    outputOf("pactl",
             {"load-module", "module-remap-source", "source_name=headset", "master=headset_feed.monitor",
              R"(source_properties="device.class=sound device.description=Headset")"});
    const auto expectHeadsetIsRecorded = [&] {
        ASSERT_TRUE(waitUntil([] { return outputOf("pactl", {"get-default-source"}) == "headset"; }));
        RealtimeAudioCaptureEngine& engine = app->services().captureEngine;
        QByteArray heard;
        ASSERT_TRUE(engine.startCapture([&](const QByteArray& chunk) { heard += chunk; }, [](float) {}));
        const Program speaker(
            "paplay", {"--device=headset_feed", "--raw", "--format=s16le", "--rate=16000", "--channels=1",
                       writeHomeFile("spoken.raw", QByteArray("headset!").repeated(100'000))});
        EXPECT_TRUE(waitUntil([&] { return heard.contains("headset!"); }));
        engine.stopCapture();
    };
    startAndOpenSettings();
    ASSERT_TRUE(pick(window(), "Input Device", "Headset"));
    expectHeadsetIsRecorded();

    startAndOpenSettings();
    EXPECT_TRUE(waitForText(window(), "Current: Headset"));
    expectHeadsetIsRecorded();
}

TEST_F(SettingsInUse, TheAnchorTheAutostartEntryAndDeveloperModeTakeEffectAndSurviveARestart)
{
    startAndOpenSettings();
    click("Launch at Login");
    EXPECT_THAT(contentOf(AutostartEntry::path()), HasText(QCoreApplication::applicationFilePath().toUtf8()));
    EXPECT_FALSE(isOverlayAtTopLeft());
    ASSERT_TRUE(pick(window(), "Fixed Position / Fallback", "Top Left"));
    EXPECT_TRUE(waitUntil(isOverlayAtTopLeft));
    click("Current Version: " + productVersion()); // whether this one counts depends on the machine's load
    outputOf("xdotool", {"click", "--repeat", "5", "1"});
    ASSERT_TRUE(waitForText(window(), "Developer / ASR Engine Provider"));

    startAndOpenSettings();
    EXPECT_TRUE(waitUntil(isOverlayAtTopLeft));
    EXPECT_TRUE(waitForText(window(), "Developer / ASR Engine Provider"));
    click("Launch at Login");
    EXPECT_FALSE(QFile::exists(AutostartEntry::path()));

    click("Follow Text Cursor");
    EXPECT_TRUE(waitUntil([] { return overlayFrame().isNull(); }));
    click("Dashboard");
    click("Settings");
    click("Follow Text Cursor");
    EXPECT_TRUE(waitUntil(isOverlayAtTopLeft));
}

TEST_F(SettingsInUse, EachPermissionRowOpensTheGuideAtItsPageAndClosingItReadsThePermissionsAgain)
{
    desktop::stop("sound");
    startAndOpenSettings();
    click("Accessibility Permission: Granted");
    ASSERT_TRUE(waitForText(window(), "Permission Granted!"));
    EXPECT_FALSE(findText(window(), "Welcome to Norvi"));
    click("Continue");
    ASSERT_TRUE(waitForText(window(), "Grant Microphone Access"));
    outputOf("xdotool", {"key", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return !findText(window(), "Grant Microphone Access"); }));

    click("Microphone Permission: Grant");
    ASSERT_TRUE(waitForText(window(), "Grant Microphone Access"));
    EXPECT_FALSE(findText(window(), "Permission Granted!"));
    desktop::start("sound");
    outputOf("xdotool", {"key", "Escape"});
    EXPECT_TRUE(
        waitUntil([&] { return findControl(window(), "Microphone Permission: Granted") != nullptr; }));
}

TEST_F(SettingsInUse, AFailedDownloadRaisesAnAlert)
{
    // With a file in the folder's place, it fails before it reaches for the network.
    const AvailableModel model = AvailableModelsManager().getAvailableModels().front();
    ASSERT_TRUE(writePrivateFile(model.resolvedInstallPath(), {}));
    startAndOpenSettings();
    click("Download " + model.name);
    const auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Download Failed");
    delete alert;
}

} // namespace
} // namespace norvi
