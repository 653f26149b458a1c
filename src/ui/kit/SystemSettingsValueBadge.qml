import QtQuick
import Norvi.Kit

Rectangle {
    id: badge

    property alias title: label.text
    property color tint: NorviTheme.systemSettingsAccent

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: height / 2
    color: Color.opacity(tint, 0.12)
    border.color: Color.opacity(tint, 0.24)

    Label {
        id: label
        anchors.centerIn: parent
        font { pixelSize: 11; weight: Font.Medium }
        color: badge.tint
    }
}
