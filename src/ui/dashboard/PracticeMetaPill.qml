import QtQuick
import QtQuick.Layouts
import Norvi.Kit

Rectangle {
    property alias title: titleLabel.text
    property alias value: valueLabel.text
    property alias valueColor: valueLabel.color

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    radius: height / 2
    color: NorviTheme.systemSettingsCardBackground
    border.color: Color.opacity(NorviTheme.systemSettingsBorder, 0.5)

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Label { id: titleLabel; font.pixelSize: 10; color: NorviTheme.systemSettingsSecondaryText }
        Label { id: valueLabel; font { pixelSize: 11; weight: Font.Medium } }
    }
}
