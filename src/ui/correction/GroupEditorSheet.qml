pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Correction

// Creates a group, or edits one.
SheetWindow {
    id: sheet

    required property GroupEditorViewModel viewModel

    function showAppPicker() {
        picker.open()
    }

    title: viewModel.isNew ? "New Group" : "Edit Group"
    width: 500
    height: 600
    onDismissed: viewModel.dismissRequested()

    AppPickerSheet { id: picker; width: sheet.width; height: sheet.height; viewModel: sheet.viewModel }

    ColumnLayout {
        anchors { fill: parent; margins: 24 }
        spacing: 20

        SheetHeader { title: sheet.title; onCloseRequested: sheet.dismissed() }
        ScrollView {
            id: scroller
            contentHeight: form.height + 4
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: -form.x
            Layout.rightMargin: -form.x

            ColumnLayout {
                id: form
                x: 12
                width: scroller.width - 2 * x
                spacing: 8

                Label { text: "Group Name"; font.weight: Font.Medium }
                TextField {
                    text: sheet.viewModel.groupName
                    placeholderText: "Enter group name"
                    focus: true
                    Layout.fillWidth: true
                    onTextChanged: sheet.viewModel.groupName = text
                }
                Label { text: "Prompt"; font.weight: Font.Medium; Layout.topMargin: 8 }
                TextEditor {
                    implicitHeight: 120
                    text: sheet.viewModel.prompt
                    accessibleName: "Prompt"
                    Layout.fillWidth: true
                    onTextChanged: sheet.viewModel.prompt = text
                }
                Label { text: "Applications"; font.weight: Font.Medium; Layout.topMargin: 8 }
                PlainButton {
                    id: select
                    text: "Select Apps"
                    padding: 10
                    radius: 8
                    Layout.fillWidth: true
                    onClicked: sheet.showAppPicker()

                    contentItem: RowLayout {
                        spacing: 8

                        SymbolImage { name: "plus.circle.fill" }
                        Label { text: select.text; Layout.fillWidth: true }
                    }
                    background: Rectangle {
                        radius: select.radius
                        color: sheet.viewModel.isNew ? Color.opacity(NorviTheme.systemSettingsAccentWash, 0.16)
                            : Color.opacity(NorviTheme.blue, 0.1)
                        border.color: sheet.viewModel.isNew ? "transparent" : Color.opacity(NorviTheme.blue, 0.3)
                    }
                }
                Repeater {
                    model: sheet.viewModel.apps

                    SelectedAppRow { viewModel: sheet.viewModel }
                }
            }
        }
        // Outside what scrolls, so that a long list of applications cannot hide it.
        Label {
            objectName: "saveError"
            visible: text !== ""
            text: sheet.viewModel.errorMessage
            font.pixelSize: 12
            color: NorviTheme.red
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 12
            Layout.alignment: Qt.AlignHCenter

            Button { text: "Cancel"; onClicked: sheet.dismissed() }
            Button {
                text: "Save"
                prominent: true
                isBusy: sheet.viewModel.isSaving
                enabled: sheet.viewModel.canSave
                onClicked: sheet.viewModel.save()
            }
        }
    }
}
