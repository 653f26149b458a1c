import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

SettingsCard {
    id: card

    required property RecognitionEngineViewModel engine
    required property LocalEngineViewModel localEngine
    required property CloudEngineViewModel cloudEngine

    title: "Recognition Engine"
    icon: "cpu"
    layeredIcon: true
    iconColors: [NorviTheme.blue, NorviTheme.cyan]

    RowLayout {
        spacing: 12

        EngineTabButton {
            text: "Local Model"
            emoji: "💾"
            featureLabel: "On-device"
            isSelected: card.engine.useLocalASR
            onClicked: card.engine.switchToLocalRecognition()
        }
        EngineTabButton {
            text: "Cloud Model"
            emoji: "☁️"
            featureLabel: "Online"
            isSelected: !card.engine.useLocalASR
            onClicked: card.engine.switchToOnlineRecognition()
        }
    }
    RowDivider {}
    CrossFade {
        current: local.isShown ? local : cloud

        LocalEngineContent {
            id: local
            width: parent.width
            engine: card.localEngine
            isShown: card.engine.useLocalASR
        }
        CloudEngineContent { id: cloud; width: parent.width; engine: card.cloudEngine; isShown: !local.isShown }
    }
}
