import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A numbered instruction.
RowLayout {
    id: item

    required property int number
    property alias text: instruction.text
    property bool compact

    spacing: compact ? 10 : 15

    Rectangle {
        implicitWidth: item.compact ? 18 : 28
        implicitHeight: implicitWidth
        radius: width / 2
        color: Color.opacity("white", item.compact ? 0.15 : 0.2)

        Label {
            anchors.centerIn: parent
            text: item.number
            font { pixelSize: item.compact ? 11 : 14; weight: Font.Bold }
            color: Color.opacity("white", item.compact ? 0.8 : 1)
        }
    }
    Label { id: instruction; color: Color.opacity("white", item.compact ? 0.85 : 0.9) }
}
