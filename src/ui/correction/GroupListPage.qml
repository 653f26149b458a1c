pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Correction

SystemSettingsPage {
    id: page

    required property TextCorrectionViewModel viewModel

    title: "Vavov Arodur"
    subtitle: "Automatically clean up, format, and enhance transcribed text"
    spacing: 20
    toolbar: Button {
        text: "New Group"
        symbol: "plus"
        prominent: true
        radius: 8
        font.pixelSize: 12
        onClicked: page.viewModel.createGroup()
    }

    SystemSettingsSection {
        title: "Feature Status"

        SystemSettingsRow {
            leading: [
                SymbolTile {
                    symbol: "wand.and.stars"
                    symbolWeight: Font.DemiBold
                    color: Color.opacity(NorviTheme.lime, 0.15)
                },
                Label { text: feature.text; font.weight: Font.DemiBold }
            ]

            Switch {
                id: feature
                text: "Enable Vavov Arodur"
                checked: page.viewModel.isEnabled
                onToggled: page.viewModel.isEnabled = checked
            }
        }
    }
    SystemSettingsSection {
        title: "App Groups"
        subtitle: page.viewModel.groupCount + " customized configurations"

        EmptyState {
            visible: page.viewModel.groupCount === 0
            symbol: "folder.badge.plus"
            title: "No app groups created yet"
        }
        Repeater {
            id: rows
            model: page.viewModel.groups

            PlainButton {
                id: row

                required property var modelData
                required property int index

                text: modelData.name
                horizontalPadding: 16
                verticalPadding: 12
                radius: 14
                Layout.fillWidth: true
                onClicked: page.viewModel.openGroup(modelData.id)

                contentItem: RowLayout {
                    spacing: 14

                    SymbolTile { symbol: "folder.fill" }
                    TitleBlock {
                        title: row.text
                        subtitle: row.modelData.apps.length + " applications configured"
                        titleFont { pixelSize: 13; weight: Font.DemiBold }
                        subtitleSize: 11
                        spacing: 2
                    }
                    SymbolImage {
                        name: "chevron.right"
                        size: 11
                        weight: Font.Bold
                        color: Color.opacity(NorviTheme.systemSettingsSecondaryText, 0.6)
                    }
                }

                Divider { visible: row.index < rows.count - 1; x: 62; y: row.height - 1; width: row.width - x; opacity: 0.4 }
            }
        }
    }
}
