pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit

Item {
    id: view

    signal completed

    Component.onCompleted: card.shown = true

    Repeater {
        model: 30

        CelebrationParticle { area: Qt.size(view.width, view.height) }
    }

    TutorialPanel {
        id: card

        anchors.centerIn: parent
        room: Qt.size(view.width, view.height)
        padding: 40
        radius: 20
        border.color: Color.opacity("white", 0.2)

        Label { text: "🎉"; font.pixelSize: 64; Layout.alignment: Qt.AlignHCenter }
        Label {
            text: "Awesome!"
            font { pixelSize: 32; weight: Font.Bold }
            color: "white"
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: "You're ready to start voice typing"
            font.pixelSize: 16
            color: Color.opacity("white", 0.8)
            Layout.alignment: Qt.AlignHCenter
        }
        TutorialButton {
            text: "Get Started"
            font.pixelSize: 16
            horizontalPadding: 32
            verticalPadding: 12
            radius: 8
            enabled: scale > 0
            opacity: Math.min(1, scale)
            onClicked: view.completed()

            SequentialAnimation on scale {
                PropertyAction { value: 0 }
                PauseAnimation { duration: 1000 }
                NumberAnimation { to: 1; duration: 500; easing.type: Easing.OutBack }
            }
        }
    }
}
