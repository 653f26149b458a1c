import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A short message with one button, or a question with two.
Sheet {
    id: alert

    property string title
    property string message
    property string acceptText: "OK"
    property string cancelText
    property bool destructive

    signal accepted

    width: 340
    padding: 20
    onOpened: (destructive && cancel.visible ? cancel : accept).forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 8

        Accessible.role: Accessible.AlertMessage
        Accessible.name: alert.title

        Label {
            text: alert.title
            font { pixelSize: 15; weight: Font.DemiBold }
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            visible: text !== ""
            text: alert.message
            color: NorviTheme.systemSettingsSecondaryText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 8
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 10

            Button {
                id: cancel
                visible: text !== ""
                text: alert.cancelText
                onClicked: alert.close()
            }
            Button {
                id: accept
                text: alert.acceptText
                prominent: true
                destructive: alert.destructive
                Layout.minimumWidth: 64
                onClicked: {
                    alert.accepted()
                    alert.close()
                }
            }
        }
    }
}
