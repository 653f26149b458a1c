#include "audio/AudioInputManager.h"

#include "audio/InputDeviceList.h"
#include "config/Settings.h"
#include "util/Logger.h"

#include <algorithm>
#include <utility>

namespace norvi {

namespace {

constexpr auto kRefreshDelay = 300ms; // plugging in a device is a burst of changes

} // namespace

AudioInputManager::AudioInputManager(SoundServer& server, Settings& settings, Clock& clock)
    : m_server(server)
    , m_settings(settings)
    , m_pendingRefresh(clock)
{
}

void AudioInputManager::start(std::function<void()> ready)
{
    if (!std::exchange(m_isStarted, true))
        connect(&m_server, &SoundServer::stateChanged, this, &AudioInputManager::handleServerState);
    if (ready)
        m_awaitingDevices.push_back(std::move(ready));
    m_server.connectToServer();
    handleServerState();
}

void AudioInputManager::handleServerState()
{
    if (m_server.state() == SoundServer::State::connecting)
        return;
    if (m_server.state() == SoundServer::State::connected && !m_isMonitoringDeviceChanges) {
        startMonitoringDeviceChanges();
        setAvailableDevices(fetchInputDevices());
        loadSelectedDevice();
        emit audioInputDevicesDidChange();
    }
    for (const auto& ready : std::exchange(m_awaitingDevices, {}))
        ready();
}

void AudioInputManager::loadSelectedDevice()
{
    const std::optional<QString> saved = m_settings.stored(kSelectedInputDevice);
    setSelectedDevice(saved ? deviceWithId(saved) : firstDeviceThat(&AudioInputDevice::isDefault));
}

void AudioInputManager::startMonitoringDeviceChanges()
{
    connect(&m_server, &SoundServer::sourcesChanged, this, [this] { scheduleDeviceRefresh("设备列表变化"); });
    connect(&m_server, &SoundServer::defaultSourceChanged, this,
            [this] { scheduleDeviceRefresh("默认输入设备变化"); });
    m_isMonitoringDeviceChanges = true;
    Logger::info("[AudioInputManager] 已启动音频设备变化监听");
}

void AudioInputManager::scheduleDeviceRefresh(const QString& reason)
{
    m_pendingRefresh.start(kRefreshDelay, [this, reason] { performAutomaticRefresh(reason); });
}

void AudioInputManager::performAutomaticRefresh(const QString& reason)
{
    const auto visibleState = [this] { return std::pair(m_availableDevices, selectedId()); };
    const auto before = visibleState();
    const InputDeviceSelection selection = refreshDeviceListAndSyncSelection();
    if (visibleState() == before)
        return Logger::debug("[AudioInputManager] 自动刷新后状态无变化，跳过菜单栏更新");

    const QString detected = "[AudioInputManager] 检测到" + reason;
    if (!selection.device)
        Logger::warning(detected + "，但未找到可用输入设备");
    else if (selection.message)
        Logger::info(detected + "，已自动刷新: " + *selection.message);
    else
        Logger::info(detected + "，已自动刷新，当前设备: " + selection.device->name);
    emit audioInputDevicesDidChange();
}

AudioInputManager::Devices AudioInputManager::fetchInputDevices() const
{
    return listInputDevices(m_server);
}

bool AudioInputManager::hasAvailableInputDevice() const
{
    return m_selectedDevice || !m_availableDevices.empty() || m_server.defaultSource();
}

std::optional<SoundSource> AudioInputManager::sourceOf(const AudioInputDevice& device) const
{
    for (const SoundSource& source : m_server.sources()) {
        if (inputDeviceId(source.name) == device.id)
            return source;
    }
    return std::nullopt;
}

InputDeviceSelection
AudioInputManager::refreshDeviceListAndSyncSelection(std::optional<Devices> prefetchedDevices)
{
    start();
    const bool hadSelection = m_selectedDevice.has_value();
    const std::optional<QString> preferredId =
        hadSelection ? selectedId() : m_settings.stored(kSelectedInputDevice);
    setAvailableDevices(prefetchedDevices ? *std::move(prefetchedDevices) : fetchInputDevices());

    const std::optional<AudioInputDevice> preferred = deviceWithId(preferredId);
    if (!preferred) {
        const InputDeviceSelection fallback = findBestAvailableDevice(preferredId);
        if (fallback.device)
            setSystemDefaultInputDevice(*fallback.device);
        return fallback;
    }
    if (hadSelection) {
        setSelectedDevice(preferred);
        Logger::debug("[AudioInputManager] 刷新后当前设备仍可用: " + preferred->name);
        return {preferred};
    }
    storeSelection(*preferred);
    Logger::info("[AudioInputManager] 刷新后恢复已选设备: " + preferred->name);
    return {preferred, true, "已恢复到" + preferred->name};
}

InputDeviceSelection AudioInputManager::getDeviceForRecording()
{
    start();
    setAvailableDevices(fetchInputDevices());
    return findBestAvailableDevice(selectedId());
}

InputDeviceSelection
AudioInputManager::findBestAvailableDevice(const std::optional<QString>& preferredDeviceID)
{
    if (const auto preferred = deviceWithId(preferredDeviceID); preferred && preferred->isActive) {
        setSelectedDevice(preferred);
        Logger::info("[AudioInputManager] 当前设备可用: " + preferred->name);
        return {preferred};
    }

    const QString missing = m_selectedDevice ? m_selectedDevice->name : kUnknownDeviceName;
    Logger::warning("[AudioInputManager] 当前设备不可用: " + missing);
    const auto switchTo = [&](const AudioInputDevice& device, const QString& how) {
        storeSelection(device);
        Logger::info("[AudioInputManager] " + how + device.name);
        return InputDeviceSelection{device, true, missing + "不可用，已切换到" + device.name};
    };
    if (const auto spare = deviceWithId(m_settings.stored(kLastWorkingInputDevice)); spare && spare->isActive)
        return switchTo(*spare, "切换到备用设备: ");
    if (const auto builtIn = firstDeviceThat(&AudioInputDevice::isBuiltIn))
        return switchTo(*builtIn, "降级到内置麦克风: ");

    Logger::error("[AudioInputManager] 未找到可用的麦克风设备");
    return {std::nullopt, false, "未检测到可用的麦克风设备"};
}

void AudioInputManager::selectDevice(AudioInputDevice device)
{
    if (m_selectedDevice)
        saveLastWorkingDevice(*m_selectedDevice);
    storeSelection(device);
    setSystemDefaultInputDevice(device);
}

void AudioInputManager::updateLastWorkingDevice()
{
    if (!m_selectedDevice)
        return;
    saveLastWorkingDevice(*m_selectedDevice);
    Logger::info("[AudioInputManager] 录音成功，更新备用设备: " + m_selectedDevice->name);
}

std::optional<AudioInputDevice> AudioInputManager::deviceWithId(const std::optional<QString>& id) const
{
    const auto found = std::find_if(m_availableDevices.begin(), m_availableDevices.end(),
                                    [&](const AudioInputDevice& device) { return device.id == id; });
    return found == m_availableDevices.end() ? std::nullopt : std::optional(*found);
}

std::optional<AudioInputDevice> AudioInputManager::firstDeviceThat(bool AudioInputDevice::*flag) const
{
    const auto found = std::ranges::find(m_availableDevices, true, flag);
    return found == m_availableDevices.end() ? std::nullopt : std::optional(*found);
}

std::optional<QString> AudioInputManager::selectedId() const
{
    return m_selectedDevice ? std::optional(m_selectedDevice->id) : std::nullopt;
}

void AudioInputManager::setAvailableDevices(Devices devices)
{
    if (devices == m_availableDevices)
        return;
    m_availableDevices = std::move(devices);
    emit availableDevicesChanged();
}

void AudioInputManager::setSelectedDevice(const std::optional<AudioInputDevice>& device)
{
    if (device == m_selectedDevice)
        return;
    m_selectedDevice = device;
    emit selectedDeviceChanged();
}

void AudioInputManager::storeSelection(const AudioInputDevice& device)
{
    m_settings.set(kSelectedInputDevice, device.id);
    setSelectedDevice(device);
}

void AudioInputManager::saveLastWorkingDevice(const AudioInputDevice& device)
{
    m_settings.set(kLastWorkingInputDevice, device.id);
    Logger::info("[AudioInputManager] 保存备用设备: " + device.name);
}

void AudioInputManager::setSystemDefaultInputDevice(const AudioInputDevice& device)
{
    const std::optional<SoundSource> source = sourceOf(device);
    if (!source)
        return Logger::print("无效的设备ID: " + device.id);
    m_server.setDefaultSource(source->name, [name = device.name](const Result<>& outcome) {
        Logger::print(outcome ? "成功设置默认输入设备: " + name
                              : "设置默认输入设备失败: " + QString::number(outcome.error().code));
    });
}

} // namespace norvi
