/*
 * Runs the whole application inside the test process and changes its settings through the window,
 * with real clicks and keys. Each test starts it through the fixture, which leaves the Settings
 * page open, and then checks the effect where it shows: in signals of the hotkey service, the log,
 * the overlay's frame, the sound server or files on disk. Starting a second time within a test
 * replaces the application object, so whatever still holds afterwards was stored. The fixture's
 * log, clock and local service live on across such restarts.
 */
#include "app/lumoraApp.h"
#include "platform/linux/AutostartEntry.h"
#include "support/Desktop.h"
#include "support/Keys.h"
#include "support/LocalServiceProgram.h"
#include "support/LogCapture.h"
#include "support/ScriptedHttpServer.h"
#include "support/SpokenAudio.h"
#include "support/TargetField.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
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
    // The service is a member and so already exists when this body runs. Its variables go into the
    // environment before the first Settings object and before the application is made, so both
    // find them set.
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
        // The old application goes before the lines are counted, so whatever it logs while closing
        // is in the count already.
        app.reset();
        const qsizetype registrations = log.text().count(kHotkeysRegistered);
        app.emplace(clock, [] { return Error(); });
        app->setup();
        // A higher count is needed, not just the presence of the line: after a restart the line of
        // the launch before is still in the log.
        ASSERT_TRUE(waitUntil([&] { return log.text().count(kHotkeysRegistered) > registrations; }));
        ASSERT_TRUE(desktop::waitForWindow("Norvi"));
        click("Settings");
        ASSERT_TRUE(user().sees("Version Info"));
    }

    // Made anew for each call, because a restart replaces the main window and a kept driver would
    // still refer to the old one.
    WindowDriver user() { return WindowDriver(*app->appDelegate().mainWindow()); }
    // Returns nothing, as ASSERT_TRUE demands. A failure leaves this helper, not the test that
    // called it.
    void click(const QString& name) { ASSERT_TRUE(user().click(name)) << qPrintable(name); }

    /// Null while it is hidden.
    static QRect overlayFrame()
    {
        // A window that is shown but fully transparent counts as hidden too.
        const QWindow* overlay = shownWindow("Norvi Overlay");
        return overlay && overlay->opacity() > 0 ? overlay->geometry() : QRect();
    }

    static bool isOverlayAtTopLeft()
    {
        // The null check matters: a null rectangle has x and y of 0 and would pass for one in the
        // corner.
        const QRect frame = overlayFrame();
        return !frame.isNull() && frame.x() < 200 && frame.y() < 200;
    }

    // These texts are compared with the log word for word, so they must change together with the
    // messages they match. The last is a prefix, which the recognised words follow.
    static constexpr auto kHotkeysRegistered = "所有热键注册完成";
    static constexpr auto kFirstChunk = "首个切片已到达";
    static constexpr auto kLiveText = "onPartialText 触发: ";

    LogCapture log;
    SystemClock clock;
    LocalServiceProgram service;
    // Declared last, so it is destroyed first, while the clock it was given and the service it
    // talks to still exist.
    std::optional<lumoraApp> app;
};

TEST_F(SettingsInUse, ANewHotkeyReplacesTheOldAtOnceMovesTheOneItTookAndSurvivesARestart)
{
    // The spies are made inside, since a restart brings a new hotkey object. The old pair is
    // tapped before the new one: once the new one has arrived, a count of 1 shows that the old one
    // set off nothing.
    const auto expectNewHotkeys = [&] {
        const QSignalSpy general(&app->services().hotkeys, &HotkeyRegistration::generalReleased);
        const QSignalSpy assistant(&app->services().hotkeys, &HotkeyRegistration::assistantReleased);
        desktop::tap({Key::leftShift, Key::leftSuper});
        desktop::tap({Key::leftControl, Key::leftShift});
        ASSERT_TRUE(waitUntil([&] { return general.contains(QVariantList{"ctrl_shift"}); }));
        EXPECT_EQ(general.size(), 1);

        // Counted only from here, so whatever the taps above added for the assistant doesn't
        // matter.
        const qsizetype before = assistant.size();
        desktop::tap({Key::leftSuper});
        EXPECT_TRUE(waitUntil([&] { return assistant.size() > before; }));
    };
    startAndOpenSettings();
    const QSignalSpy original(&app->services().hotkeys, &HotkeyRegistration::generalReleased);
    desktop::tap({Key::leftShift, Key::leftSuper});
    ASSERT_TRUE(waitUntil([&] { return !original.isEmpty(); }));

    ASSERT_TRUE(user().pick("Voice Typing Shortcut", "Ctrl+Shift"));
    // Voice typing has taken Ctrl+Shift, and the assistant is now on Super alone, which the helper
    // taps last.
    EXPECT_TRUE(user().sees("Fn (Super)"));
    expectNewHotkeys();
    startAndOpenSettings();
    expectNewHotkeys();
}

TEST_F(SettingsInUse, TheMiddleButtonStartsVoiceTypingWhileItsSwitchIsOn)
{
    const auto middleClick = [] {
        desktop::holdButton(2);
        desktop::releaseButton(2);
    };
    startAndOpenSettings();
    const QSignalSpy released(&app->services().hotkeys, &HotkeyRegistration::generalReleased);
    click("Middle Mouse Button Trigger");
    middleClick();
    ASSERT_TRUE(waitUntil([&] { return released.size() == 1; }));

    // The second click turns the switch off again. The count is 1 so far and the keys bring it to
    // 2; a middle click that still worked would make it 3.
    click("Middle Mouse Button Trigger");
    middleClick();
    // The keys come after the button, through the same monitor.
    desktop::tap({Key::leftShift, Key::leftSuper});
    // At least 2, not exactly 2, so that one signal too many fails the next check at once and not
    // by a timeout.
    ASSERT_TRUE(waitUntil([&] { return released.size() >= 2; }));
    EXPECT_EQ(released.size(), 2);
}

TEST_F(SettingsInUse, TheNewHotkeyDictatesIntoTheFocusedFieldWithTheOverlayAtItsCaret)
{
    const QList kNewHotkey{Key::leftControl, Key::leftShift};
    const QString kWords = "good morning how are you today";
    startAndOpenSettings();
    ASSERT_TRUE(user().pick("Voice Typing Shortcut", "Ctrl+Shift"));
    click("Follow Text Cursor");
    TargetField field;

    desktop::hold(kNewHotkey);
    // Nothing is spoken before the first chunk of sound has arrived, or the opening words could be
    // lost.
    ASSERT_TRUE(waitUntil([&] { return log.text().contains(kFirstChunk); }));
    ASSERT_TRUE(waitUntil([] { return !overlayFrame().isNull(); }));
    const QRect fieldFrame = desktop::windowFrame(field.window());
    const QRect overlay = overlayFrame();
    EXPECT_TRUE(overlay.center().x() > fieldFrame.left() && overlay.center().x() < fieldFrame.right());
    // The larger difference is the gap, whether the overlay is above or below. With its bottom at
    // 380, its top at 340 and a field from 400 to 430, the two are 20 and -90, so the gap is 20.
    // Where they overlap, both are negative and the check passes.
    EXPECT_LT(std::max(fieldFrame.top() - overlay.bottom(), overlay.top() - fieldFrame.bottom()), 50);

    // A busy machine recognises more slowly than the words are spoken, and Norvi waits little after the
    // release.
    speakIntoMicrophone(kWords);
    EXPECT_TRUE(waitUntil([&] { return log.text().contains(kLiveText + kWords); }, 60s));
    desktop::release(kNewHotkey);
    EXPECT_EQ(field.waitForText(kWords), kWords);
}

TEST_F(SettingsInUse, TheChosenMicrophoneIsTheOneRecordedAlsoAfterARestart)
{
    // Whatever is played into this sink comes out of its monitor, which the second module presents
    // as a microphone named Headset. That gives the test an input device whose sound it controls.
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
        // The sound is a repeated run of eight bytes in the sink's own format, so it can be looked
        // for as bytes. 800,000 bytes at 32,000 a second last 25 seconds, which leaves time for
        // the capture to hear it.
        const Program speaker(
            "paplay", {"--device=headset_feed", "--raw", "--format=s16le", "--rate=16000", "--channels=1",
                       writeHomeFile("spoken.raw", QByteArray("headset!").repeated(100'000))});
        // Searched in all the sound so far, since a single chunk may begin or end in the middle of
        // the marker.
        EXPECT_TRUE(waitUntil([&] { return heard.contains("headset!"); }));
        engine.stopCapture();
    };
    startAndOpenSettings();
    ASSERT_TRUE(user().pick("Input Device", "Headset"));
    expectHeadsetIsRecorded();

    startAndOpenSettings();
    EXPECT_TRUE(user().sees("Current: Headset"));
    expectHeadsetIsRecorded();
}

TEST_F(SettingsInUse, TheAnchorTheAutostartEntryAndDeveloperModeTakeEffectAndSurviveARestart)
{
    startAndOpenSettings();
    click("Launch at Login");
    // Norvi runs inside the test program, so the path in the entry is that of the test program.
    EXPECT_THAT(contentOf(AutostartEntry::path()), HasText(QCoreApplication::applicationFilePath().toUtf8()));
    EXPECT_FALSE(isOverlayAtTopLeft());
    ASSERT_TRUE(user().pick("Fixed Position / Fallback", "Top Left"));
    EXPECT_TRUE(waitUntil(isOverlayAtTopLeft));
    click("Current Version: " + productVersion()); // whether this one counts depends on the machine's load
    // The pointer still rests on the version row after the click above, so no position is given.
    outputOf("xdotool", {"click", "--repeat", "5", "1"});
    ASSERT_TRUE(user().sees("Developer / ASR Engine Provider"));

    startAndOpenSettings();
    EXPECT_TRUE(waitUntil(isOverlayAtTopLeft));
    EXPECT_TRUE(user().sees("Developer / ASR Engine Provider"));
    // The switch is still on from before the restart, so this click turns it off and the entry has
    // to go.
    click("Launch at Login");
    EXPECT_FALSE(QFile::exists(AutostartEntry::path()));

    // Following the cursor hides the overlay here. Switching it off must bring the overlay back to
    // the chosen corner, even after the page has been left and opened again.
    click("Follow Text Cursor");
    EXPECT_TRUE(waitUntil([] { return overlayFrame().isNull(); }));
    click("Dashboard");
    click("Settings");
    click("Follow Text Cursor");
    EXPECT_TRUE(waitUntil(isOverlayAtTopLeft));
}

TEST_F(SettingsInUse, EachPermissionRowOpensTheGuideAtItsPageAndClosingItReadsThePermissionsAgain)
{
    // Without a sound server the microphone counts as not granted, so its row offers to grant it.
    // It has to be down before the launch.
    desktop::stop("sound");
    startAndOpenSettings();
    click("Accessibility Permission: Granted");
    ASSERT_TRUE(user().sees("Permission Granted!"));
    EXPECT_FALSE(user().find("Welcome to Norvi"));
    click("Continue");
    ASSERT_TRUE(user().sees("Grant Microphone Access"));
    user().press("Escape");
    ASSERT_TRUE(user().seesNo("Grant Microphone Access"));

    click("Microphone Permission: Grant");
    ASSERT_TRUE(user().sees("Grant Microphone Access"));
    // The guide must open at the microphone's page, not at the one before it.
    EXPECT_FALSE(user().find("Permission Granted!"));
    // The sound server returns while the guide is open, so the row can only change once the
    // permissions are read again.
    desktop::start("sound");
    user().press("Escape");
    EXPECT_TRUE(user().sees("Microphone Permission: Granted"));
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
    // Deleting the box also closes it, so no modal window is left when the fixture is taken down.
    delete alert;
}

TEST_F(SettingsInUse, ASuccessfulDownloadTellsWhereTheModelWent)
{
    ScriptedHttpServer server;
    server.on("GET /model.onnx", {"weights"});
    const QString folder = QDir::homePath() + "/models/tiny";
    AvailableModel model{.id = "tiny", .name = "Tiny", .installPath = folder};
    model.files.push_back(
        {.name = "model.onnx", .url = server.url("/model.onnx").toString(), .required = true});
    startAndOpenSettings();
    // Handed straight to the download service, since this model is made up here.
    app->services().modelDownloads.downloadModel(model);

    QMessageBox* alert = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }));
    EXPECT_EQ(alert->text(), "Model Download Complete");
    EXPECT_THAT(alert->informativeText(), HasText(folder));
    EXPECT_THAT(alert->informativeText(), HasText("It has been automatically set as the active model."));
    // The pointer turns null only when the box is deleted, so the wait below asks for more than a
    // hidden window.
    const QPointer<QMessageBox> shown = alert;
    outputOf("xdotool", {"key", "Return"});
    EXPECT_TRUE(waitUntil([&] { return shown.isNull(); }));
}

} // namespace
} // namespace norvi
