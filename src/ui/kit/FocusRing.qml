import QtQuick
import Norvi.Kit

// Marks the keyboard focus around its parent.
Rectangle {
    property real innerRadius: 7

    anchors.fill: parent
    anchors.margins: -3
    radius: innerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Color.opacity(NorviTheme.lime, 0.6)
}
