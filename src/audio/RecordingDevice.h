#pragma once

#include "audio/AudioInputManager.h"

namespace norvi {

/// Prepares the selected microphone for a recording to a file.
class RecordingDevice {
public:
    RecordingDevice(SoundServer& server, AudioInputManager& inputs);

    /// Also refreshes the list of devices.
    void logCurrentAudioDeviceInfo();
    /// Makes the selected device the desktop's default, and gives the source to record from: that device, or
    /// failing that the default.
    std::optional<SoundSource> applySelectedAudioInputDevice();
    /// For the log only; 0 when it is unknown.
    int getActualDeviceSampleRate();

private:
    std::optional<SoundSource> setAudioInputDevice(const AudioInputDevice& device);

    SoundServer& m_server;
    AudioInputManager& m_inputs;
    std::optional<QString> m_lastDeviceID;
    int m_cachedDeviceSampleRate = 0;
};

} // namespace norvi
