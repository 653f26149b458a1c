import QtQuick
import QtQuick.Layouts
import Norvi.Kit

RowLayout {
    id: header

    property alias title: label.text

    signal closeRequested

    Label { id: label; font { pixelSize: 20; weight: Font.Bold } Layout.fillWidth: true }
    SymbolButton { text: "Close"; symbol: "xmark.circle.fill"; onClicked: header.closeRequested() }
}
