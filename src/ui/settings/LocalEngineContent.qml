pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

Fading {
    id: panel

    required property LocalEngineViewModel engine

    FeatureBox {
        emoji: "🎁"

        FeatureRow {
            icon: "lock.shield.fill"
            color: NorviTheme.blue
            title: "Private"
            subtitle: "Processed locally on device, never uploaded"
        }
        FeatureRow {
            icon: "bolt.fill"
            color: NorviTheme.orange
            title: "Offline Ready"
            subtitle: "No internet required, instant response"
        }
        Caption { text: "Dictation always streams to the speech service."; font.pixelSize: 11; strength: 0.7 }
    }
    RowDivider {}
    ColumnLayout {
        spacing: 12

        Caption { text: "Model Management"; font.weight: Font.Medium; strength: 0.8 }
        Repeater {
            model: panel.engine.availableModels

            ModelDownloadCard { engine: panel.engine }
        }
    }
}
