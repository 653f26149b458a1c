import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A pill. A prominent one is black on its fill with the symbol last; any other is white with the symbol first.
PlainButton {
    id: control

    property string symbol: "arrow.right"
    property bool prominent: true
    property color fill: "white"
    property color outline: "transparent"
    readonly property color textColor: prominent ? "black" : "white"

    implicitWidth: 200
    implicitHeight: 50
    radius: height / 2
    font.weight: Font.DemiBold
    // Its page fades as a whole.
    opacity: down ? 0.75 : 1

    Layout.alignment: Qt.AlignHCenter

    contentItem: Item {
        RowLayout {
            anchors.centerIn: parent
            spacing: 8
            layoutDirection: control.prominent ? Qt.RightToLeft : Qt.LeftToRight

            SymbolImage {
                name: control.symbol
                size: control.font.pixelSize
                weight: control.font.weight
                color: control.textColor
            }
            Label { text: control.text; font: control.font; color: control.textColor }
        }
    }

    background: Rectangle {
        radius: control.radius
        color: control.fill
        border.color: Qt.tint(control.fill, control.outline)

        Shadow { radius: control.radius; blur: 10; offsetY: 5; color: Color.opacity("black", 0.2) }
    }
}
