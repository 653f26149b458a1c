/*
 * Finds out whether recording and key handling are possible by asking the platform objects, and
 * stores the answers in the settings. For the microphone, the stored answer and its time also
 * serve as a cache, which checkMicrophonePermission consults and requestMicrophonePermission
 * bypasses. Both refresh it through storeMicrophonePermission.
 */
#include "config/PermissionManager.h"

#include "util/Logger.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr auto kCacheLifetime = 300s;

// The numbers by which the log knows the two states.
constexpr int kDenied = 2;
constexpr int kAuthorized = 3;

} // namespace

PermissionManager::PermissionManager(Settings& settings, const Clock& clock, SoundServerProbe& soundServer,
                                     InputMonitor& inputMonitor, KeySender& keySender)
    : m_settings(settings)
    , m_clock(clock)
    , m_soundServer(soundServer)
    , m_inputMonitor(inputMonitor)
    , m_keySender(keySender)
{
}

bool PermissionManager::checkMicrophonePermission()
{
    // A refusal is not reused: a sound server that starts a moment after Norvi must not cost five minutes.
    const std::optional<QDateTime> checked = m_settings.get(kMicrophoneCheckedTime);
    // A grant stored 299 seconds ago is reused; at 300 seconds the sound server is asked again.
    // Without a stored time nothing counts as fresh.
    const bool isFresh = checked && Duration(checked->msecsTo(m_clock.dateTime())) < kCacheLifetime;
    if (isFresh && m_settings.get(kMicrophonePermission)) {
        Logger::debug("[PermissionManager] 使用缓存的麦克风权限状态: true");
        return true;
    }

    const bool granted = isMicrophoneAuthorized();
    storeMicrophonePermission(granted);
    Logger::info("[PermissionManager] 重新检查麦克风权限状态: " + boolText(granted));
    return granted;
}

void PermissionManager::requestMicrophonePermission(const std::function<void(bool)>& completion)
{
    const bool granted = isMicrophoneAuthorized();
    Logger::info(
        QString("[PermissionManager] 请求麦克风权限，当前状态: %1").arg(granted ? kAuthorized : kDenied));
    // Stored before `completion` runs, so a check made from there already sees the new answer.
    storeMicrophonePermission(granted);
    if (granted)
        Logger::info("[PermissionManager] 麦克风已授权");
    else
        Logger::warning("[PermissionManager] 麦克风权限被拒绝或受限");
    completion(granted);
}

bool PermissionManager::checkAccessibilityPermission()
{
    // Both are needed, and the key sender is not asked when the monitor is unavailable. The stored
    // result is not read back here, so each call asks anew.
    const bool granted = m_inputMonitor.isAvailable() && m_keySender.isAvailable();
    m_settings.set(kAccessibilityPermission, granted);
    return granted;
}

// The answer and its time belong together: a grant stored without a new time could be taken for
// expired.
void PermissionManager::storeMicrophonePermission(bool granted)
{
    m_settings.set(kMicrophonePermission, granted);
    m_settings.set(kMicrophoneCheckedTime, m_clock.dateTime());
}

} // namespace norvi
