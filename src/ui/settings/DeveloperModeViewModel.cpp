/*
 * Counts quick taps and, on the fifth, flips developer mode in Settings. Taps and the hide command
 * both end in `setUnlocked`, which stores the mode and shows a message for a while.
 */
#include "ui/settings/DeveloperModeViewModel.h"

namespace norvi {

namespace {

constexpr int kTapsToToggle = 5;
constexpr auto kLongestTapGap = 1500ms;
constexpr auto kToggleMessageTime = 2500ms;
constexpr auto kHideMessageTime = 2s;

} // namespace

DeveloperModeViewModel::DeveloperModeViewModel(Settings& settings, Clock& clock)
    : m_settings(settings)
    , m_clock(clock)
{
}

void DeveloperModeViewModel::handleVersionTap()
{
    const Instant now = m_clock.now();
    // Measured from the previous tap, not the first, so five taps 1.4 s apart still count although
    // they take 5.6 s.
    const Duration gap = now - std::exchange(m_lastVersionTapTime, now);
    m_versionTapCount = gap > kLongestTapGap ? 1 : m_versionTapCount + 1;
    if (m_versionTapCount < kTapsToToggle)
        return;

    // The next toggle needs five fresh taps.
    m_versionTapCount = 0;
    if (isUnlocked())
        setUnlocked(false, "🔒 开发者模式已隐藏", kToggleMessageTime);
    else
        setUnlocked(true, "🛠 开发者模式已解锁，已显示 ASR 模型设置", kToggleMessageTime);
}

void DeveloperModeViewModel::hideDeveloperSettings()
{
    setUnlocked(false, "🔒 开发者设置已隐藏", kHideMessageTime);
}

void DeveloperModeViewModel::setUnlocked(bool unlocked, const QString& message, Duration messageTime)
{
    // Stored before the signal, so that its readers find the new mode.
    m_settings.set(kDeveloperMode, unlocked);
    m_toastMessage = message;
    emit changed();
    m_clock.after(messageTime, this, [this] {
        m_toastMessage.clear();
        emit changed();
    });
}

} // namespace norvi
