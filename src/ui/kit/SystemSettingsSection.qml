import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A titled card. Its children, usually rows, are laid out in a column. It is no layout itself: in Qt 6.4 a nested
// one can keep the places it gave out before its heading was wrapped anew.
Item {
    id: section

    property alias title: heading.title
    property alias subtitle: heading.subtitle
    default property alias content: rows.data

    implicitHeight: card.y + card.height
    Layout.fillWidth: true

    data: [
        TitleBlock {
            id: heading
            x: 4
            width: section.width - x
            titleFont { pixelSize: 14; weight: Font.DemiBold; capitalization: Font.AllUppercase; letterSpacing: 0.6 }
            titleColor: Color.opacity(NorviTheme.systemSettingsPrimaryText, 0.92)
        },
        Card {
            id: card
            y: heading.height + 12
            width: section.width
            height: rows.implicitHeight

            ColumnLayout { id: rows; width: parent.width; spacing: 0 }
        }
    ]
}
