import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// Stands in a section for the rows that it does not have yet.
ColumnLayout {
    id: state

    property alias symbol: image.name
    property alias symbolColor: image.color
    property alias title: titleLabel.text
    property alias hint: hintLabel.text
    // A button under the hint, when it has a text.
    property alias action: button.text

    signal triggered

    spacing: 12
    Layout.margins: 28

    SymbolImage { id: image; size: 28; color: NorviTheme.systemSettingsTertiaryText; Layout.fillWidth: true }
    Label {
        id: titleLabel
        font { pixelSize: 14; weight: Font.Medium }
        color: NorviTheme.systemSettingsSecondaryText
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        id: hintLabel
        visible: text !== ""
        font.pixelSize: 12
        color: NorviTheme.systemSettingsTertiaryText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Button {
        id: button
        visible: text !== ""
        prominent: true
        small: true
        Layout.alignment: Qt.AlignHCenter
        onClicked: state.triggered()
    }
}
