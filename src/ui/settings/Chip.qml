import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A symbol, a text or both, on a rounded ground. It shrinks by eliding the text.
Rectangle {
    id: chip

    property string symbol
    property string text
    property int size: 11
    property int weight: Font.Normal
    property color tint: Color.opacity("white", 0.8)
    property color symbolTint: tint
    property alias spacing: row.spacing
    property alias layoutDirection: row.layoutDirection
    property int wrapMode: Text.NoWrap
    property real horizontalPadding
    property real verticalPadding

    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: row.implicitHeight + 2 * verticalPadding
    radius: 6
    color: "transparent"
    Layout.maximumWidth: Math.ceil(implicitWidth)

    RowLayout {
        id: row
        x: chip.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Math.ceil(chip.width - 2 * x)
        spacing: 4

        SymbolImage { visible: name !== ""; name: chip.symbol; size: chip.size; color: chip.symbolTint }
        Label {
            visible: text !== ""
            text: chip.text
            font { pixelSize: chip.size; weight: chip.weight }
            color: chip.tint
            wrapMode: chip.wrapMode
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
