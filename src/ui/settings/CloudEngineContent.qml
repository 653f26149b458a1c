import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

Fading {
    id: panel

    required property CloudEngineViewModel engine

    FeatureBox {
        emoji: "✨"

        FeatureRow {
            icon: "brain"
            color: NorviTheme.purple
            title: "Vavov Arodur"
            subtitle: "Auto error-correction & tone refinement"
        }
        FeatureRow {
            icon: "globe"
            color: NorviTheme.blue
            title: "Multilingual"
            subtitle: "English, Chinese, Japanese & more"
        }
        FeatureRow {
            icon: "checkmark.seal.fill"
            color: NorviTheme.green
            title: "High Accuracy"
            subtitle: "Cloud LLM-powered speech recognition"
        }
    }
    RowDivider {}
    PickerRow { title: "Recognition Language"; choice: panel.engine.recognitionLanguage; pickerWidth: 160 }
    RowDivider {}
    ColumnLayout {
        spacing: 8

        PickerRow {
            title: "Engine Routing"
            caption: "Auto: Tencent for Chinese, Deepgram for English & others"
            choice: panel.engine.asrProvider
            pickerWidth: 170
        }
        Chip {
            symbol: "bolt.fill"
            symbolTint: Color.hex("10b981")
            text: "Active: " + panel.engine.activeEngineLabel
            weight: Font.Medium
            tint: Color.opacity("white", 0.75)
            color: Color.opacity("white", 0.04)
            spacing: 6
            horizontalPadding: 10
            verticalPadding: 6
            Layout.fillWidth: true
        }
    }
    RowDivider {}
    PickerRow { title: "Output Language"; choice: panel.engine.outputLanguage; pickerWidth: 130 }
    RowDivider {}
    SwitchRow {
        title: "Over Over Trigger"
        titleSize: 14
        caption: "Simulate keypress when speech ends with 'over over'"
        switchScale: 0.9
        isOn: panel.engine.enableOverOver
        onToggled: on => panel.engine.enableOverOver = on
    }
    RowDivider { visible: panel.engine.enableOverOver }
    PickerRow {
        visible: panel.engine.enableOverOver
        title: "Key Type"
        titleSize: 14
        choice: panel.engine.overOverKeyType
        pickerWidth: 110
    }
}
