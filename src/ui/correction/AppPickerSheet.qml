pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Correction

// Covers the editor, whose applications it changes at once: there is nothing to confirm or to cancel.
Sheet {
    id: picker

    required property GroupEditorViewModel viewModel
    readonly property var chosenApps: viewModel.apps

    gap: 0
    padding: 24
    background: Rectangle { color: NorviTheme.systemSettingsWindowBackground }
    onAboutToShow: viewModel.loadInstalledApps()
    onOpened: search.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 16

        SheetHeader { title: "Select Apps"; onCloseRequested: picker.close() }
        TextField {
            id: search
            text: picker.viewModel.searchText
            placeholderText: "Search application name or Bundle ID"
            Layout.fillWidth: true
            onTextChanged: picker.viewModel.searchText = text
        }
        ScrollList {
            id: list
            spacing: 8
            model: picker.viewModel.filteredApps
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.rightMargin: -gutter

            delegate: AppPickerRow {
                width: list.rowWidth
                isSelected: picker.chosenApps.some(app => app.id === modelData.id)
                onClicked: picker.viewModel.toggleApp(modelData.id, modelData.name)
            }
        }
        Button { text: "Done"; prominent: true; Layout.alignment: Qt.AlignHCenter; onClicked: picker.close() }
    }
}
