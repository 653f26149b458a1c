#include "dictation/DictationFeedback.h"

#include "audio/AudioPlayer.h"
#include "config/Settings.h"

namespace norvi {

namespace {

constexpr auto kToastDuration = 2500ms;

} // namespace

DictationFeedback::DictationFeedback(const Settings& settings, AudioPlayer& player)
    : m_settings(settings)
    , m_player(player)
{
}

void DictationFeedback::showToast(const QString& message)
{
    emit toastRequested(message, kToastDuration);
}

void DictationFeedback::playSound()
{
    if (m_settings.get(kSoundEffects))
        m_player.playSound(kStartSoundName, kStartSoundExtension);
}

} // namespace norvi
