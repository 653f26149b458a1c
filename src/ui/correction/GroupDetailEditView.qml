pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Correction

SystemSettingsPage {
    id: page

    required property TextCorrectionViewModel viewModel
    readonly property var group: viewModel.openedGroup

    title: group.name
    spacing: 18
    toolbar: Button {
        id: back
        text: "Back"
        symbol: "chevron.left"
        onClicked: page.viewModel.closeGroup()
    }
    Component.onCompleted: back.forceActiveFocus()
    Keys.onEscapePressed: viewModel.closeGroup()

    SystemSettingsSection {
        title: "Basic Information"

        SystemSettingsRow {
            title: "Group Name"
            showDivider: true

            Label { text: page.group.name; elide: Text.ElideRight; Layout.maximumWidth: 280 }
        }
        SystemSettingsRow {
            title: "Type"

            Label {
                text: page.group.isPreset ? "System Preset" : "Custom"
                color: page.group.isPreset ? NorviTheme.blue : NorviTheme.green
            }
        }
    }
    SystemSettingsSection {
        title: "Applications"

        Label {
            visible: apps.count === 0
            text: "No applications added"
            color: NorviTheme.systemSettingsSecondaryText
            Layout.margins: 16
        }
        Repeater {
            id: apps
            model: page.group.apps

            AppLine {
                required property var modelData
                required property int index

                app: modelData
                Layout.margins: 16
                Layout.topMargin: index === 0 ? 12 : 0
                Layout.bottomMargin: 12
            }
        }
    }
    SystemSettingsSection {
        title: "Prompt"

        TextEdit {
            text: page.group.prompt
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.pixelSize: 13
            color: NorviTheme.systemSettingsPrimaryText
            selectionColor: NorviTheme.lime
            selectedTextColor: NorviTheme.background
            Layout.fillWidth: true
            Layout.margins: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    RowLayout {
        spacing: 12
        Layout.alignment: Qt.AlignHCenter

        Button { text: "Edit Group"; prominent: true; onClicked: page.viewModel.editOpenedGroup() }
        Button {
            text: "Delete Group"
            destructive: true
            isBusy: page.group.isDeleting
            enabled: !page.group.isPreset && !page.group.isDeleting
            onClicked: deleteAlert.open()
        }
    }

    Alert {
        id: deleteAlert
        title: "Delete Group"
        message: `Are you sure you want to delete group "${page.group.name}"? This action cannot be undone.`
        acceptText: "Delete"
        cancelText: "Cancel"
        destructive: true
        onAccepted: page.viewModel.deleteOpenedGroup()
    }
}
