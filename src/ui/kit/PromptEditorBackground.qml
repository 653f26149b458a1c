import QtQuick
import Norvi.Kit

// The frame of text fields and editors.
Rectangle {
    property bool focused

    radius: 10
    color: NorviTheme.systemSettingsSubtleFill
    border.color: focused ? Color.opacity(NorviTheme.lime, 0.5) : Color.opacity(NorviTheme.systemSettingsBorder, 0.45)
}
