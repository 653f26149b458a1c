import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// Stands in the page's place: a symbol, a title, a sentence and one button.
ColumnLayout {
    id: notice

    property alias symbol: image.name
    property alias symbolSize: image.size
    property alias symbolColor: image.color
    property alias title: titleLabel.text
    property real titleSize: 15
    property alias message: messageLabel.text
    property alias action: button.text

    signal triggered

    anchors.centerIn: parent
    spacing: 14

    SymbolImage { id: image; Layout.alignment: Qt.AlignHCenter }
    Label {
        id: titleLabel
        font { pixelSize: notice.titleSize; weight: Font.DemiBold }
        color: "white"
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        id: messageLabel
        font.pixelSize: 12
        color: Color.opacity("white", 0.6)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 520
    }
    Button {
        id: button
        prominent: true
        focus: notice.visible
        Layout.alignment: Qt.AlignHCenter
        onClicked: notice.triggered()
    }
}
