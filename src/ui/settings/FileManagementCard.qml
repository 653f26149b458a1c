import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

SettingsCard {
    id: card

    required property FileManagementViewModel files
    readonly property bool isCopied: files.directoryPathCopied

    title: "File Management"
    icon: "folder"
    spacing: 12

    Label { text: "Recordings Directory:"; color: NorviTheme.systemSettingsSecondaryText }
    RowLayout {
        spacing: 12

        PlainButton {
            toolTip: card.isCopied ? "Copied to clipboard" : "Click to copy path"
            Layout.fillWidth: true
            onClicked: card.files.copyPath()

            contentItem: RowLayout {
                spacing: 6

                Label {
                    text: card.files.directory
                    font { family: NorviTheme.monospacedFamily; pixelSize: 12 }
                    elide: Text.ElideMiddle
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                }
                SymbolImage {
                    name: card.isCopied ? "checkmark" : "doc.on.doc"
                    size: 12
                    color: card.isCopied ? NorviTheme.green : NorviTheme.systemSettingsSecondaryText
                }
                Item { Layout.fillWidth: true }
            }
        }
        Button {
            text: "Open"
            prominent: true
            font.pixelSize: 12
            verticalPadding: 4
            Accessible.name: "Open the recordings directory"
            onClicked: card.files.openDirectory()
        }
    }
    Label { visible: card.isCopied; text: "Copied to clipboard"; font.pixelSize: 10; color: NorviTheme.green }
}
