pragma ComponentBehavior: Bound

import QtQuick
import Norvi.Kit
import Norvi.Tutorial

// The veil with its hole, the sweep that finds the hole, and the rings and glow once it has.
Item {
    id: view

    required property rect spotlightFrame
    required property real scanningProgress
    required property bool isRevealed
    required property real overlayOpacity
    property real glowPhase
    property real lockOnRipple

    onIsRevealedChanged: {
        if (isRevealed)
            lockOnEffect.start()
    }

    NumberAnimation on lockOnRipple {
        id: lockOnEffect
        running: false
        from: 0
        to: 1
        duration: 1000
        easing.type: Easing.OutQuad
    }

    NumberAnimation on glowPhase {
        running: view.isRevealed && view.visible
        from: 0
        to: 2 * Math.PI
        duration: 2000
        loops: Animation.Infinite
    }

    SpotlightMaskShape {
        id: veil
        anchors.fill: parent
        spotlightFrame: view.spotlightFrame
        opacity: view.overlayOpacity
    }

    ScanningSpotlight {
        visible: !view.isRevealed && progress > 0
        progress: view.scanningProgress
        target: Qt.point(hole.x + hole.width / 2, hole.y + hole.height / 2)
    }

    Item {
        id: hole

        x: view.spotlightFrame.x - veil.margin
        y: view.spotlightFrame.y - veil.margin
        width: view.spotlightFrame.width + 2 * veil.margin
        height: view.spotlightFrame.height + 2 * veil.margin

        Repeater {
            model: lockOnEffect.running ? 3 : 0

            Rectangle {
                required property int index

                anchors.centerIn: parent
                width: 280 + 80 * (index + 1) * view.lockOnRipple
                height: width
                radius: width / 2
                color: "transparent"
                border { width: 2; color: Color.opacity(NorviTheme.blue, 0.6 - 0.3 * view.lockOnRipple) }
                opacity: 1 - view.lockOnRipple
            }
        }

        Item {
            anchors.fill: parent
            opacity: view.isRevealed ? 1 : 0

            Behavior on opacity { NumberAnimation { duration: 300 } }

            // Ever wider outlines add up to a blurred one.
            Repeater {
                model: 6

                Rectangle {
                    required property int index
                    readonly property int spread: 2 * index + 1

                    anchors.fill: parent
                    anchors.margins: -spread
                    radius: veil.cornerRadius + spread
                    color: "transparent"
                    border { width: spread + 1; color: Color.opacity(NorviTheme.blue, 0.16) }
                    opacity: 0.5 + 0.3 * Math.sin(view.glowPhase)
                }
            }
        }
    }
}
