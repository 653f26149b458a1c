/*
 * Turns the sound server's sources into the microphones a user can choose from. listInputDevices
 * drops virtual sources first and then those that cannot deliver sound, with stricter checks for
 * Bluetooth, and gives each remaining one an id computed from its name. Nothing is kept between
 * calls, so each list shows the server's sources as they are at that moment.
 */
#include "audio/InputDeviceList.h"

#include "util/Logger.h"

#include <algorithm>
#include <array>

namespace norvi {

namespace {

using Transport = SoundSource::Transport;

// Looked for anywhere in the description, with case respected: "BlackHole 2ch" matches,
// "blackhole" does not.
constexpr std::array kVirtualDeviceKeywords{
    "ZoomAudioDevice",     "Soundflower",        "BlackHole",        "Loopback Audio",      "VB-Audio",
    "Virtual Audio Cable", "OBS Virtual Camera", "Aggregate Device", "Multi-Output Device", "CADefaultDevice",
    "CADefault",
};
// Both limits are themselves accepted.
constexpr int kLowestBluetoothRate = 8000;
constexpr int kHighestBluetoothRate = 192000;

QString nameOf(const SoundSource& source)
{
    return source.description.isEmpty() ? kUnknownDeviceName : source.description;
}

// Either sign is enough, so a source whose transport is not marked virtual is still caught by its
// description.
bool isVirtualDevice(const SoundSource& source)
{
    const auto isNamed = [&](const char* keyword) { return source.description.contains(keyword); };
    return std::ranges::any_of(kVirtualDeviceKeywords, isNamed)
           || source.transport == Transport::virtualDevice;
}

// The first check that fails decides which line is logged. A source without a description is
// refused here, because nameOf gives it the placeholder name; over other transports it is listed
// under that placeholder.
bool isBluetoothDeviceConnected(const SoundSource& source)
{
    const QString name = nameOf(source);
    const QString rate = sampleRateText(source.rate) + " Hz";
    Logger::debug("[AudioInputManager] 检查蓝牙设备连接状态: " + inputDeviceId(source.name));
    if (!source.isAlive) {
        Logger::debug("[AudioInputManager] 蓝牙设备未存活: " + inputDeviceId(source.name));
    } else if (name == kUnknownDeviceName) {
        Logger::warning("[AudioInputManager] 蓝牙设备名称无效: " + name);
    } else if (source.channels == 0) {
        Logger::warning("[AudioInputManager] 蓝牙设备没有可用的输入流: " + name);
    } else if (source.rate < kLowestBluetoothRate || source.rate > kHighestBluetoothRate) {
        Logger::warning("[AudioInputManager] 蓝牙设备采样率异常: " + rate);
    } else {
        Logger::info("[AudioInputManager] 蓝牙设备连接正常: " + name + ", 采样率: " + rate);
        return true;
    }
    return false;
}

bool isDeviceUsable(const SoundSource& source)
{
    if (source.transport == Transport::bluetooth)
        return isBluetoothDeviceConnected(source);
    return source.isAlive && source.channels > 0;
}

} // namespace

QString inputDeviceId(const QString& sourceName)
{
    quint32 hash = 2166136261U; // FNV-1a
    // The cast matters where char is signed: a byte from 0x80 up would otherwise be sign-extended
    // and change the id of names that are not plain ASCII. The product wraps at 32 bits, so "a"
    // gives "3826002220".
    for (const char byte : sourceName.toUtf8())
        hash = (hash ^ quint8(byte)) * 16777619U;
    return QString::number(hash);
}

std::vector<AudioInputDevice> listInputDevices(const SoundServer& server)
{
    // Without a default source no device is marked as default.
    const std::optional<SoundSource> defaultSource = server.defaultSource();
    std::vector<AudioInputDevice> devices;
    for (const SoundSource& source : server.sources()) {
        if (isVirtualDevice(source) || !isDeviceUsable(source))
            continue;
        devices.push_back({
            .id = inputDeviceId(source.name),
            .name = nameOf(source),
            .isBuiltIn = source.transport == Transport::builtIn,
            .isDefault = defaultSource && defaultSource->name == source.name,
        });
    }
    return devices;
}

QString sampleRateText(int rate)
{
    return QString::number(double(rate), 'f', 1);
}

} // namespace norvi
