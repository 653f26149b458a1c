import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

// Its text is the engine's name. Tabs in one row share its width equally.
PlainButton {
    id: tab

    required property string emoji
    required property string featureLabel
    required property bool isSelected

    radius: 10
    horizontalPadding: 8
    verticalPadding: 12
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Accessible.role: Accessible.PageTab
    Accessible.checked: isSelected

    contentItem: Column {
        spacing: 6

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 20
            spacing: 6

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: tab.emoji
                font { family: "Noto Color Emoji"; pixelSize: 16 }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: tab.text
                font { pixelSize: 14; weight: Font.Medium }
                color: Color.opacity("white", tab.isSelected ? 1 : 0.7)
            }
        }
        Chip {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tab.isSelected ? "✓ Active" : tab.featureLabel
            size: 10
            weight: Font.Medium
            tint: tab.isSelected ? NorviTheme.green : Color.opacity("white", 0.5)
            color: tab.isSelected ? Color.opacity(NorviTheme.green, 0.15) : Color.opacity("white", 0.05)
            radius: 4
            horizontalPadding: 8
            height: 20
        }
    }

    background: Rectangle {
        radius: tab.radius
        color: Color.opacity(NorviTheme.blue, tab.isSelected ? 0.2 : 0)
        border.width: tab.isSelected ? 2 : 1
        border.color: tab.isSelected ? NorviTheme.blue : Color.opacity("white", 0.2)

        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }
}
