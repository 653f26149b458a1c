import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Correction

Rectangle {
    id: row

    required property GroupEditorViewModel viewModel
    required property var modelData

    implicitHeight: line.implicitHeight + 16
    radius: 6
    color: viewModel.isNew ? NorviTheme.systemSettingsCardBackground : Color.opacity(NorviTheme.gray, 0.1)
    Layout.fillWidth: true

    AppLine {
        id: line
        x: 10
        y: 8
        width: row.width - 18
        app: row.modelData

        SymbolButton {
            text: "Remove " + row.modelData.name
            symbol: "trash"
            size: 13
            color: NorviTheme.red
            onClicked: row.viewModel.toggleApp(row.modelData.id, row.modelData.name)
        }
    }
}
