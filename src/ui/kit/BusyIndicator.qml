pragma ComponentBehavior: Bound

import QtQuick
import Norvi.Kit

Item {
    id: indicator

    property real size: 16
    property color color: NorviTheme.systemSettingsPrimaryText
    readonly property int spokes: 8
    property int step

    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.Indicator
    Accessible.name: "Loading"

    Timer {
        interval: 100
        repeat: true
        running: indicator.visible && indicator.Window.visibility !== Window.Hidden
        onTriggered: indicator.step = (indicator.step + 1) % indicator.spokes
    }

    Repeater {
        model: indicator.spokes

        Item {
            id: spoke

            required property int index

            anchors.centerIn: parent
            width: indicator.size / 8
            height: indicator.size
            rotation: 360 * (index + indicator.step) / indicator.spokes
            opacity: 0.2 + 0.8 * index / indicator.spokes

            Rectangle {
                width: spoke.width
                height: 0.3 * spoke.height
                radius: width / 2
                color: indicator.color
                antialiasing: true
            }
        }
    }
}
