import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A titled card. Its children, usually rows, are laid out in a column.
ColumnLayout {
    id: section

    property alias title: heading.title
    property alias subtitle: heading.subtitle
    default property alias content: rows.data

    spacing: 12
    Layout.fillWidth: true

    data: [
        TitleBlock {
            id: heading
            titleFont { pixelSize: 14; weight: Font.DemiBold; capitalization: Font.AllUppercase; letterSpacing: 0.6 }
            titleColor: Color.opacity(NorviTheme.systemSettingsPrimaryText, 0.92)
            Layout.leftMargin: 4
        },
        Card {
            implicitHeight: rows.implicitHeight
            Layout.fillWidth: true

            ColumnLayout { id: rows; width: parent.width; spacing: 0 }
        }
    ]
}
