import QtQuick
import Norvi.Kit

Rectangle {
    id: bar

    required property real fraction

    height: 6
    radius: 3
    color: Color.opacity("white", 0.1)

    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Setup progress"

    Behavior on fraction { NumberAnimation { duration: 500; easing { type: Easing.OutBack; overshoot: 0.6 } } }

    Rectangle {
        width: bar.width * Math.min(1, bar.fraction)
        height: bar.height
        radius: bar.radius
        color: Color.opacity("white", 0.8)
    }
}
