import QtQuick
import Norvi.Kit

// A square icon button. Its toolTip is also its accessible name.
PlainButton {
    id: control

    property string systemName

    implicitWidth: 28
    implicitHeight: 28
    radius: 8

    contentItem: SymbolImage { name: control.systemName; weight: Font.Medium }

    background: Rectangle {
        radius: control.radius
        color: control.hovered ? NorviTheme.controlFill : NorviTheme.systemSettingsCardBackground
        border.color: Color.opacity(NorviTheme.systemSettingsBorder, 0.5)
    }
}
