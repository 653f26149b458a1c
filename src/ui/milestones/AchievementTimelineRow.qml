import QtQuick
import QtQuick.Layouts
import Norvi.Kit

RowLayout {
    id: row

    // An entry of the journey's timeline.
    required property var modelData
    readonly property bool isUnlocked: modelData.isUnlocked

    spacing: 12
    Layout.topMargin: 4
    Layout.bottomMargin: 4

    Rectangle {
        implicitWidth: 10
        implicitHeight: 10
        radius: 5
        color: row.isUnlocked ? Color.hex("7ED321") : Color.opacity("white", 0.16)
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 6
    }
    ColumnLayout {
        spacing: 4

        RowLayout {
            Label {
                text: row.modelData.title
                font { pixelSize: 15; weight: Font.DemiBold }
                color: Color.opacity("white", row.isUnlocked ? 1 : 0.45)
                Layout.fillWidth: true
            }
            Label { text: row.modelData.status; font.pixelSize: 11; color: Color.opacity("white", 0.45) }
        }
        Label {
            text: row.modelData.tagline
            font.pixelSize: 12
            color: Color.opacity("white", row.isUnlocked ? 0.62 : 0.32)
        }
        Label { text: row.modelData.threshold; font.pixelSize: 11; color: Color.opacity("white", 0.35) }
    }
}
