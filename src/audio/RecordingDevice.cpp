/*
 * Turns the user's choice of microphone into a sound source to record from, and logs what is known
 * about the devices. The selection itself lives in AudioInputManager, which also maps a device to
 * its source; the sound server is told to make that source the default. With no usable selection,
 * recording falls back to the server's default source. The one thing remembered here is the last
 * sample rate found, together with its device ID.
 */
#include "audio/RecordingDevice.h"

#include "audio/InputDeviceList.h"
#include "util/Logger.h"
#include "util/Text.h"

namespace norvi {

namespace {

QString yesOrNo(bool value)
{
    return value ? "是" : "否";
}

} // namespace

RecordingDevice::RecordingDevice(SoundServer& server, AudioInputManager& inputs)
    : m_server(server)
    , m_inputs(inputs)
{
}

void RecordingDevice::logCurrentAudioDeviceInfo()
{
    if (const auto& device = m_inputs.selectedDevice()) {
        Logger::info(QString("[AudioRecorder] 当前音频输入设备:\n- 名称: %1\n- ID: %2\n- 是否内置设备: %3"
                             "\n- 是否默认设备: %4\n- 是否活跃: %5")
                         .arg(device->name, device->id, yesOrNo(device->isBuiltIn),
                              yesOrNo(device->isDefault), yesOrNo(device->isActive)));
    } else {
        Logger::warning("[AudioRecorder] 未选择音频输入设备，将使用系统默认");
    }

    // The fetched list replaces the one held by m_inputs, and the count and the numbered lines
    // below are taken from that new list.
    m_inputs.setAvailableDevices(m_inputs.fetchInputDevices());
    Logger::info(QString("[AudioRecorder] 可用音频输入设备数量: %1").arg(m_inputs.availableDevices().size()));
    int number = 0;
    for (const AudioInputDevice& device : m_inputs.availableDevices()) {
        Logger::debug(QString("  %1. %2 (ID: %3, 内置: %4, 默认: %5)")
                          .arg(QString::number(++number), device.name, device.id, boolText(device.isBuiltIn),
                               boolText(device.isDefault)));
    }
}

// An empty result means that neither the selected device nor the server's default gave a source.
// The server's refusal to change its default does not lead to the fallback, since that answer
// comes later and is only logged.
std::optional<SoundSource> RecordingDevice::applySelectedAudioInputDevice()
{
    const std::optional<AudioInputDevice> device = m_inputs.selectedDevice();
    if (!device)
        Logger::info("[AudioRecorder] 没有选定的音频输入设备，使用系统默认设备");
    else if (const auto source = setAudioInputDevice(*device))
        return source;
    else
        Logger::warning("[AudioRecorder] 音频输入设备设置失败，使用默认设备");
    return m_server.defaultSource();
}

int RecordingDevice::getActualDeviceSampleRate()
{
    const std::optional<AudioInputDevice>& device = m_inputs.selectedDevice();
    if (!device) {
        Logger::warning("[AudioRecorder] 无法获取选中设备ID");
        return 0;
    }
    // The cached rate is reused as long as the selected ID stays the same. Before the first
    // successful query m_lastDeviceID is empty and so equals no ID.
    if (m_lastDeviceID == device->id) {
        Logger::debug("[AudioRecorder] 📦 使用缓存的采样率: " + sampleRateText(m_cachedDeviceSampleRate)
                      + " Hz");
        return m_cachedDeviceSampleRate;
    }

    Logger::debug(
        QString("[AudioRecorder] 🔍 查询设备 %1 (ID: %2) 的采样率...").arg(device->name, device->id));
    const QString identity = QString("\n- 设备名称: %1\n- 设备ID: %2").arg(device->name, device->id);
    const std::optional<SoundSource> source = m_inputs.sourceOf(*device);
    if (!source) {
        Logger::warning("[AudioRecorder] ⚠️ 无法获取设备采样率:" + identity
                        + "\n- 错误描述: 无效的设备对象\n- 将使用默认格式");
        return 0;
    }
    // ID and rate are stored together, and only once a source was found, so a failed query leaves
    // the earlier pair intact and is tried again next time.
    m_lastDeviceID = device->id;
    m_cachedDeviceSampleRate = source->rate;
    Logger::info("\n[AudioRecorder] 设备采样率查询成功:" + identity
                 + QString("\n- 采样率: %1 Hz\n- 是否为蓝牙: %2\n- 已缓存供下次使用")
                       .arg(sampleRateText(source->rate), boolText(!device->isBuiltIn)));
    return source->rate;
}

std::optional<SoundSource> RecordingDevice::setAudioInputDevice(const AudioInputDevice& device)
{
    std::optional<SoundSource> source = m_inputs.sourceOf(device);
    if (!source) {
        Logger::error("[AudioRecorder] 无效的设备ID: " + device.id);
        return std::nullopt;
    }
    // The recording names its source, so it need not wait for the answer.
    m_server.setDefaultSource(source->name, [name = device.name](const Result<>& outcome) {
        if (outcome)
            Logger::info("[AudioRecorder] 成功设置音频输入设备: " + name);
        else
            Logger::error(QString("[AudioRecorder] 设置音频输入设备失败: %1").arg(outcome.error().code));
    });
    return source;
}

} // namespace norvi
