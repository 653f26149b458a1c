import QtQuick
import QtQuick.Layouts
import Norvi.Kit

Rectangle {
    id: row

    // An entry of the view model's hotWords.
    required property var modelData
    property bool isEditing

    signal deleteRequested

    radius: 10
    color: Color.opacity("white", 0.03)
    border.color: Color.opacity("white", 0.06)

    RowLayout {
        anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
        spacing: 8

        SymbolImage { name: "character.bubble"; color: NorviTheme.lime }
        Label { text: row.modelData.text; font.weight: Font.DemiBold; elide: Text.ElideRight; Layout.fillWidth: true }
        SystemSettingsValueBadge {
            title: row.modelData.weight
            tint: row.modelData.isHigh ? NorviTheme.lime : NorviTheme.systemSettingsSecondaryText
            color: row.modelData.isHigh ? Color.opacity(NorviTheme.lime, 0.15) : Color.opacity("white", 0.06)
            border.width: 0
            Layout.preferredHeight: 20
        }
        SymbolButton {
            visible: scale > 0
            scale: row.isEditing ? 1 : 0
            opacity: enabled ? scale : scale * 0.4
            enabled: !row.modelData.isDeleting
            text: "Delete " + row.modelData.text
            symbol: "minus.circle.fill"
            color: Color.opacity(NorviTheme.red, 0.85)
            onClicked: row.deleteRequested()

            Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
    }
}
