import QtQuick
import Norvi.Kit

// A symbol on a small rounded square, at the head of a row.
Rectangle {
    property alias symbol: image.name
    property alias symbolSize: image.size
    property alias symbolWeight: image.weight
    property alias tint: image.color

    implicitWidth: 32
    implicitHeight: 32
    radius: 8
    color: Color.opacity("white", 0.06)

    SymbolImage { id: image; anchors.centerIn: parent; size: 15; color: NorviTheme.lime }
}
