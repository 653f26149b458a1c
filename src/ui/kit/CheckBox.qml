import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

T.CheckBox {
    id: control

    implicitWidth: implicitContentWidth
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight)
    spacing: text === "" ? 0 : 8
    font { family: NorviTheme.fontFamily; pixelSize: 13 }
    opacity: enabled ? 1 : 0.4

    indicator: Rectangle {
        y: (control.height - height) / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: 4
        color: control.checked ? NorviTheme.lime : NorviTheme.controlFill
        border.width: control.checked ? 0 : 1
        border.color: Color.opacity("white", 0.25)

        SymbolImage {
            anchors.centerIn: parent
            visible: control.checked
            name: "checkmark"
            size: 10
            weight: Font.Black
            color: NorviTheme.background
        }

        FocusRing { visible: control.visualFocus; innerRadius: 4 }
    }

    contentItem: Label {
        leftPadding: control.implicitIndicatorWidth + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.text
        font: control.font
    }
}
