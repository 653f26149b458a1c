import QtQuick
import Norvi.Kit
import Norvi.Settings

SettingsCard {
    id: card

    required property GeneralPreferencesViewModel general
    required property HotkeySettingsViewModel hotkeys

    component HotkeyRow: PickerRow { titleSize: 14; captionSize: 12; pickerWidth: 190 }

    title: "General Preferences"
    icon: "gear"
    layeredIcon: true
    iconColors: [NorviTheme.blue, NorviTheme.purple]

    SwitchRow {
        title: "Launch at Login"
        isOn: card.general.launchAtLogin
        onToggled: on => card.general.launchAtLogin = on
    }
    RowDivider {}
    PreferenceRow {
        title: "Sound Effects"

        CheckBox {
            checked: card.general.enableSoundEffects
            Accessible.name: "Sound Effects"
            onToggled: card.general.enableSoundEffects = checked
        }
    }
    RowDivider {}
    SwitchRow {
        title: "Usage Analytics"
        caption: "Help improve Norvi by sharing anonymous usage statistics"
        captionSize: 12
        isOn: card.general.enableAnalytics
        onToggled: on => card.general.enableAnalytics = on
    }
    RowDivider {}
    HotkeyRow {
        title: "Voice Typing Shortcut"
        caption: "Hold to speak, release to type"
        choice: card.hotkeys.selectedHotkey
    }
    RowDivider {}
    SwitchRow {
        title: "Middle Mouse Button Trigger"
        titleSize: 14
        caption: "Allow middle mouse button press to trigger voice typing"
        captionSize: 12
        switchScale: 0.9
        isOn: card.hotkeys.enableMouseMiddleTrigger
        onToggled: on => card.hotkeys.enableMouseMiddleTrigger = on
    }
    RowDivider {}
    HotkeyRow {
        title: "AI Assistant Shortcut"
        caption: "Shortcut to activate AI assistant"
        choice: card.hotkeys.selectedAssistantHotkey
    }
    RowDivider {}
    SwitchRow {
        title: "Follow Text Cursor"
        caption: "Dock floating capsule near active typing cursor"
        captionStrength: 0.5
        switchScale: 0.85
        isOn: card.general.followCursor
        onToggled: on => card.general.followCursor = on
    }
    RowDivider {}
    PickerRow {
        title: "Fixed Position / Fallback"
        titleStrength: card.general.followCursor ? 0.6 : 0.9
        caption: card.general.followCursor ? "Used when cursor position is unavailable" : ""
        captionStrength: 0.4
        choice: card.general.floatingWindowPosition
    }
    RowDivider {}
    SwitchRow {
        title: "Claude Code Enhanced Mode"
        titleSize: 14
        caption: "Enhanced integration for Claude Code AI development tool"
        switchScale: 0.9
        isOn: card.general.enableClaudeCodeEnhancement
        onToggled: on => card.general.enableClaudeCodeEnhancement = on
    }
}
