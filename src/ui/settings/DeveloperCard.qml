import QtQuick
import Norvi.Kit
import Norvi.Settings

// Slides in from the top when developer mode is unlocked.
SettingsCard {
    id: card

    required property DeveloperModeViewModel developerMode
    required property DeveloperASRViewModel asr

    title: "Developer / ASR Engine Provider"
    subtitle: "Multi-provider cloud ASR switching & credentials"
    icon: "hammer.fill"
    layeredIcon: true
    iconColors: [NorviTheme.green, NorviTheme.mint]
    visible: opacity > 0
    opacity: developerMode.isUnlocked ? 1 : 0
    transform: Translate { y: -24 * (1 - card.opacity) }

    Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

    DeveloperASRSettingsContent { asr: card.asr; onLock: card.developerMode.hideDeveloperSettings() }
}
