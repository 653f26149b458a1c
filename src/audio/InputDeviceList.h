#pragma once

#include "audio/AudioInputDevice.h"
#include "platform/SoundServer.h"

namespace norvi {

inline constexpr auto kUnknownDeviceName = "未知设备";

/// A hash of the source's name. It is stored in the settings, so it must never change.
QString inputDeviceId(const QString& sourceName);

/// The sources that can be dictated into: those that are real, alive and, over Bluetooth, well connected.
std::vector<AudioInputDevice> listInputDevices(const SoundServer& server);

/// A sample rate as the log writes it: "48000.0".
QString sampleRateText(int rate);

} // namespace norvi
