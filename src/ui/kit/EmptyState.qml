import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// Stands in a section for the rows that it does not have yet.
ColumnLayout {
    property alias symbol: image.name
    property alias title: titleLabel.text
    property alias hint: hintLabel.text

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
}
