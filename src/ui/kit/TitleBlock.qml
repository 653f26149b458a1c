import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A title, over a subtitle if there is one.
ColumnLayout {
    id: block

    property alias title: titleLabel.text
    property alias titleFont: titleLabel.font
    property alias titleColor: titleLabel.color
    property alias subtitle: subtitleLabel.text
    property int subtitleSize: 12

    spacing: 3
    Layout.fillWidth: true

    Label {
        id: titleLabel
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        id: subtitleLabel
        visible: text !== ""
        font.pixelSize: block.subtitleSize
        color: NorviTheme.systemSettingsSecondaryText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
