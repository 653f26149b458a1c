pragma ComponentBehavior: Bound

import QtQuick
import Norvi.Kit

// A soft shadow behind its parent, stacked from plain rectangles: the software renderer has no blur.
Item {
    id: shadow

    property real radius
    property real blur: 8
    property real offsetY
    property color color: NorviTheme.systemSettingsShadow
    readonly property int steps: 6

    x: 0
    y: offsetY
    z: -1
    width: parent.width
    height: parent.height

    Repeater {
        model: shadow.steps

        Rectangle {
            required property int index
            readonly property real spread: shadow.blur * (1.25 * (index + 1) / shadow.steps - 0.25)

            anchors.fill: parent
            anchors.margins: -spread
            radius: shadow.radius + spread
            color: Color.opacity(shadow.color, 1 / shadow.steps)
        }
    }
}
