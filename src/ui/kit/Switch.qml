import QtQuick
import QtQuick.Templates as T
import Norvi.Kit

// The text is the accessible name only: a row shows the title.
T.Switch {
    id: control

    property color tint: NorviTheme.lime

    implicitWidth: 38
    implicitHeight: 22
    opacity: enabled ? 1 : 0.4

    indicator: Rectangle {
        width: control.width
        height: control.height
        radius: height / 2
        color: control.checked ? control.tint : Color.opacity("white", 0.16)

        Rectangle {
            x: 3 + control.visualPosition * (parent.width - parent.height)
            y: 3
            width: height
            height: parent.height - 6
            radius: height / 2
            color: control.checked ? NorviTheme.background : NorviTheme.foreground

            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
        }

        FocusRing { visible: control.visualFocus; innerRadius: control.height / 2 }
    }
}
