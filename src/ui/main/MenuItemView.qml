import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// One page in the sidebar.
PlainButton {
    id: row

    property string symbol
    property bool isSelected
    readonly property color textColor: isSelected || hovered ? NorviTheme.systemSettingsPrimaryText
        : NorviTheme.systemSettingsSecondaryText

    horizontalPadding: 10
    verticalPadding: 8
    radius: 10

    Accessible.role: Accessible.PageTab
    Accessible.selected: isSelected

    contentItem: RowLayout {
        spacing: 12

        Rectangle {
            implicitWidth: 3.5
            implicitHeight: 16
            radius: width / 2
            color: NorviTheme.lime
            opacity: row.isSelected ? 1 : 0

            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        }
        SymbolImage {
            name: row.symbol
            size: 14
            weight: row.isSelected ? Font.DemiBold : Font.Medium
            color: row.isSelected ? NorviTheme.lime : row.textColor
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
        }
        Label {
            text: row.text
            font.weight: row.isSelected ? Font.DemiBold : Font.Normal
            color: row.textColor
            Layout.fillWidth: true
        }
        SymbolImage {
            name: "chevron.right"
            size: 10
            weight: Font.Bold
            color: NorviTheme.lime
            opacity: row.isSelected ? 0.8 : 0

            Behavior on opacity { NumberAnimation { duration: 280; easing.type: Easing.OutCubic } }
        }
    }

    background: Rectangle {
        radius: row.radius
        color: row.isSelected ? Color.opacity(NorviTheme.lime, 0.12) : Color.opacity("white", row.hovered ? 0.06 : 0)
        border.color: row.isSelected ? Color.opacity(NorviTheme.lime, 0.24)
            : Color.opacity("white", row.hovered ? 0.08 : 0)

        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    }
}
