import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

SettingsCard {
    id: card

    required property DeviceViewModel devices
    property alias pickerTitle: picker.title
    property alias pickerWidth: picker.pickerWidth
    readonly property color statusColor: devices.isActive ? NorviTheme.green : NorviTheme.red

    PickerRow { id: picker; choice: card.devices.choice }
    RowDivider {}
    PreferenceRow {
        title: "Refresh Devices"
        titleSize: 14

        ChipButton {
            toolTip: "Refresh " + card.title
            radius: 8
            chip { symbol: "arrow.clockwise"; size: 13; horizontalPadding: 14; verticalPadding: 8 }
            onClicked: card.devices.refreshDevices()
        }
    }
    RowDivider { visible: card.devices.hasSelection }
    Plate {
        visible: card.devices.hasSelection
        radius: 8
        horizontalPadding: 16

        RowLayout {
            Caption { text: "Current: " + card.devices.name; font.pixelSize: 11; strength: 0.8 }
            Label { text: "●"; font.pixelSize: 10; color: card.statusColor; Layout.alignment: Qt.AlignTop }
        }
        Caption {
            visible: card.devices.deviceId !== ""
            text: "Device ID: " + card.devices.deviceId
            font.pixelSize: 10
            strength: 0.6
        }
        Label {
            text: "Status: " + (card.devices.isActive ? "Connected" : "Disconnected")
            font.pixelSize: 10
            color: card.statusColor
        }
    }
}
