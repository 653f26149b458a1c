/*
 * Checks which microphones are offered, which one is selected and when a change is announced.
 * Tests plug sources in and out of a fake sound server that already has one called "Microphone".
 * The manager reacts to a change once the fake clock has moved 300 ms, or at once when it is asked
 * to refresh or to give a device for recording.
 */
#include "audio/AudioInputManager.h"

#include "audio/InputDeviceList.h"
#include "config/Settings.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"
#include "support/Testing.h"

#include <QSignalSpy>

namespace norvi {
namespace {

using Transport = SoundSource::Transport;

class InputDevices : public testing::Test {
protected:
    void plugIn(const QString& name, Transport transport = Transport::other)
    {
        server.plugIn(FakeSoundServer::source(name, transport));
    }

    void choose(const QString& name) { inputs.selectDevice({.id = inputDeviceId(name), .name = name}); }
    // Empty when nothing is selected.
    QString selected() const { return inputs.selectedDevice().value_or(AudioInputDevice()).name; }
    QString systemDefault() const { return server.defaultSource().value_or(SoundSource()).name; }

    FakeClock clock;
    Settings settings;
    FakeSoundServer server;
    AudioInputManager inputs{server, settings, clock};
};

TEST_F(InputDevices, ListsOnlyRealAndHealthySources)
{
    // A virtual source is left out by its transport and "BlackHole 2ch" by its name, though plain
    // "blackhole" stays. The 384000 Hz headset and the socket marked false are dropped as well.
    plugIn("Echo filter", Transport::virtualDevice);
    plugIn("BlackHole 2ch");
    plugIn("blackhole");
    plugIn("Headset", Transport::bluetooth);
    server.plugIn({"odd", "Odd headset", Transport::bluetooth, true, 384000, 1});
    server.plugIn({"jack", "Empty socket", Transport::builtIn, false, 48000, 2});
    inputs.start();

    QStringList names;
    for (const AudioInputDevice& device : inputs.availableDevices())
        names << device.name;
    EXPECT_THAT(names, testing::ElementsAre("Microphone", "blackhole", "Headset"));
    EXPECT_EQ(selected(), "Microphone");
}

TEST_F(InputDevices, RestoresTheSavedChoiceWithoutTouchingTheDefault)
{
    plugIn("a");
    settings.set(kSelectedInputDevice, "3826002220"); // as an earlier version stored it
    inputs.start();
    EXPECT_EQ(selected(), "a");
    // Restoring a choice only selects it. The system default moves when a fallback is made, as the
    // next test shows.
    EXPECT_EQ(systemDefault(), "Microphone");
}

TEST_F(InputDevices, FallsBackToTheLastWorkingDeviceThenTheBuiltInOne)
{
    plugIn("Webcam");
    plugIn("Headset");
    inputs.start();
    choose("Webcam");
    choose("Headset");

    server.unplug("Headset");
    clock.advance(300ms);
    EXPECT_EQ(selected(), "Webcam");
    EXPECT_EQ(systemDefault(), "Webcam");

    server.unplug("Webcam");
    // Refreshing by hand does not wait for the 300 ms. With both earlier choices gone the built-in
    // microphone is taken, and that choice is saved.
    EXPECT_EQ(inputs.refreshDeviceListAndSyncSelection().message, "Webcam不可用，已切换到Microphone");
    EXPECT_EQ(settings.get(kSelectedInputDevice), inputDeviceId("Microphone"));

    plugIn("Headset");
    clock.advance(300ms);
    // A device that returns does not win back the selection.
    EXPECT_EQ(selected(), "Microphone");

    server.unplug("Microphone");
    EXPECT_EQ(inputs.getDeviceForRecording().message, "未检测到可用的麦克风设备");
    // With no device left, the selection keeps its last value.
    EXPECT_EQ(selected(), "Microphone");
}

TEST_F(InputDevices, AnnouncesABurstOnceAndAnInvisibleChangeNotAtAll)
{
    inputs.start();
    const QSignalSpy announced(&inputs, &AudioInputManager::audioInputDevicesDidChange);
    for (const char* name : {"One", "Two", "Three"}) {
        plugIn(name);
        // Each change starts the wait again. Counted from the first change, the announcement would
        // come during the second round.
        clock.advance(299ms);
    }
    EXPECT_EQ(announced.size(), 0);
    clock.advance(1ms);
    EXPECT_EQ(announced.size(), 1);

    // A virtual source is not listed, so the visible list stays the same.
    plugIn("Monitor", Transport::virtualDevice);
    clock.advance(1s);
    EXPECT_EQ(announced.size(), 1);
}

} // namespace
} // namespace norvi
