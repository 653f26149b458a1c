import QtQuick
import Norvi.Kit

PlainButton {
    id: row

    required property var modelData
    property bool isSelected

    text: modelData.name
    padding: 10
    radius: 8

    Accessible.role: Accessible.CheckBox
    Accessible.checked: isSelected

    contentItem: AppLine {
        app: row.modelData
        iconSize: 32

        SymbolImage { visible: row.isSelected; name: "checkmark.circle.fill"; size: 15; color: NorviTheme.blue }
    }
    background: Rectangle {
        radius: row.radius
        color: row.isSelected ? Color.opacity(NorviTheme.blue, 0.1) : "transparent"
        border.color: row.isSelected ? NorviTheme.blue : Color.opacity(NorviTheme.gray, 0.2)
    }
}
