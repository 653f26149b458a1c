#pragma once

#include "audio/AudioInputDevice.h"
#include "platform/SoundServer.h"

namespace norvi {

class Settings;

/// The microphones that can be dictated into, and the user's choice among them. The choice reaches a
/// recording by being made the desktop's default source.
class AudioInputManager : public QObject {
    Q_OBJECT

public:
    using Devices = std::vector<AudioInputDevice>;

    AudioInputManager(SoundServer& server, Settings& settings, Clock& clock);

    /// Connects to the sound server, restores the saved choice and follows the devices from then on. The list
    /// is empty for the few milliseconds that takes; `ready` runs once it is known, or the server has failed
    /// to answer. May be called again, and a refresh calls it too.
    void start(std::function<void()> ready = {});

    const Devices& availableDevices() const { return m_availableDevices; }
    void setAvailableDevices(Devices devices);
    const std::optional<AudioInputDevice>& selectedDevice() const { return m_selectedDevice; }

    Devices fetchInputDevices() const;
    /// Also true for a selected device that has gone.
    bool hasAvailableInputDevice() const;
    /// The source behind a device: its name on the server, its rate and its channels.
    std::optional<SoundSource> sourceOf(const AudioInputDevice& device) const;

    /// When the chosen device has gone, its replacement becomes the default source.
    InputDeviceSelection refreshDeviceListAndSyncSelection(std::optional<Devices> prefetchedDevices = {});
    /// Falls back in the same way, but leaves the default source alone.
    InputDeviceSelection getDeviceForRecording();
    void selectDevice(AudioInputDevice device);
    void updateLastWorkingDevice();

signals:
    void availableDevicesChanged();
    void selectedDeviceChanged();
    /// The list or the choice changed without having been asked to.
    void audioInputDevicesDidChange();

private:
    void handleServerState();
    void loadSelectedDevice();
    void startMonitoringDeviceChanges();
    void scheduleDeviceRefresh(const QString& reason);
    void performAutomaticRefresh(const QString& reason);

    InputDeviceSelection findBestAvailableDevice(const std::optional<QString>& preferredDeviceID);
    std::optional<AudioInputDevice> deviceWithId(const std::optional<QString>& id) const;
    std::optional<AudioInputDevice> firstDeviceThat(bool AudioInputDevice::*flag) const;
    std::optional<QString> selectedId() const;

    void setSelectedDevice(const std::optional<AudioInputDevice>& device);
    void storeSelection(const AudioInputDevice& device);
    void saveLastWorkingDevice(const AudioInputDevice& device);
    void setSystemDefaultInputDevice(const AudioInputDevice& device);

    SoundServer& m_server;
    Settings& m_settings;
    Devices m_availableDevices;
    std::optional<AudioInputDevice> m_selectedDevice;
    Timer m_pendingRefresh;
    std::vector<std::function<void()>> m_awaitingDevices;
    bool m_isStarted = false;
    bool m_isMonitoringDeviceChanges = false;
};

} // namespace norvi
