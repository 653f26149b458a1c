pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Norvi.Kit

T.MenuItem {
    id: control

    property string symbol
    // Small notes after the text, each with a text and a color.
    property var marks: []
    property bool destructive
    readonly property color textColor: highlighted ? NorviTheme.background
        : destructive ? NorviTheme.red : NorviTheme.systemSettingsPrimaryText

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 28
    horizontalPadding: 10
    opacity: enabled ? 1 : 0.4

    contentItem: RowLayout {
        spacing: 8

        SymbolImage { visible: name !== ""; name: control.symbol; size: 12; color: control.textColor }
        Label { text: control.text; color: control.textColor; elide: Text.ElideRight; Layout.fillWidth: true }
        Repeater {
            model: control.marks

            Label {
                required property var modelData

                text: modelData.text
                font.pixelSize: 11
                color: control.highlighted ? control.textColor : modelData.color
            }
        }
        SymbolImage { visible: control.checked; name: "checkmark"; size: 11; color: control.textColor }
    }

    background: Rectangle { radius: 5; color: control.highlighted ? NorviTheme.lime : "transparent" }
}
