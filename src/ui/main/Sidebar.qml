pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Main

Rectangle {
    id: sidebar

    required property ContentViewModel viewModel

    gradient: Gradient {
        GradientStop {
            position: 0
            color: Qt.tint(NorviTheme.systemSettingsControlBackground, Color.opacity("white", 0.03))
        }
        GradientStop { position: 1; color: NorviTheme.systemSettingsControlBackground }
    }

    Rectangle { x: sidebar.width - 1; width: 1; height: sidebar.height; color: NorviTheme.systemSettingsBorder }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            spacing: 12
            Layout.margins: 18
            Layout.topMargin: 22
            Layout.bottomMargin: 16

            NorviLogoView {
                Shadow { radius: 6; blur: 6; offsetY: 2; color: Color.opacity(NorviTheme.lime, 0.25) }
            }
            TitleBlock {
                title: "Norvi"
                subtitle: "Voice Assistant"
                titleFont { pixelSize: 15; weight: Font.Bold }
                subtitleSize: 11
                spacing: 1
            }
        }
        Repeater {
            model: sidebar.viewModel.menuItems

            MenuItemView {
                required property var modelData

                text: modelData.title
                symbol: modelData.icon
                isSelected: sidebar.viewModel.selectedMenuItem === modelData.item
                Layout.fillWidth: true
                Layout.margins: 10
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                onClicked: sidebar.viewModel.select(modelData.item)
            }
        }
        Item { Layout.fillHeight: true }
        AccountRow { viewModel: sidebar.viewModel; Layout.fillWidth: true; Layout.margins: 12; Layout.bottomMargin: 14 }
    }
}
