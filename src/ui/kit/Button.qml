pragma ComponentBehavior: Bound

import QtQuick
import Norvi.Kit

PlainButton {
    id: control

    property string symbol
    // A picture of its own in the symbol's place.
    property alias mark: markRow.data
    // Shows a spinner instead of either.
    property bool isBusy
    // The main action of its view: filled with the tint.
    property bool prominent
    property bool destructive
    property bool small
    property color tint: destructive ? NorviTheme.red : NorviTheme.lime
    property color textColor: prominent && enabled ? NorviTheme.background
        : destructive ? tint : NorviTheme.systemSettingsPrimaryText

    horizontalPadding: small ? 10 : 12
    verticalPadding: small ? 4 : 6
    font.pixelSize: small ? 12 : 13
    font.weight: prominent ? Font.DemiBold : Font.Medium

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6

            Repeater {
                model: control.isBusy ? 1 : 0

                BusyIndicator { y: (row.height - height) / 2; size: 14; color: control.textColor }
            }
            Row { id: markRow; anchors.verticalCenter: parent.verticalCenter; visible: !control.isBusy }
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                visible: name !== "" && !control.isBusy
                name: control.symbol
                size: control.font.pixelSize - 1
                weight: control.font.weight
                color: control.textColor
            }
            Label { text: control.text; font: control.font; color: control.textColor }
        }
    }

    background: Rectangle {
        readonly property color fill: control.prominent && control.enabled ? control.tint
            : control.flat ? "transparent" : NorviTheme.controlFill

        radius: control.radius
        color: control.hovered ? Qt.tint(fill, NorviTheme.systemSettingsBorder) : fill
    }
}
