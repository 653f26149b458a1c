import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A scrolling page of the main window. Its children are laid out in a column under the heading.
PageBackground {
    id: page

    property alias title: heading.title
    property alias subtitle: heading.subtitle
    property alias toolbar: toolbarRow.data
    property alias spacing: body.spacing
    default property alias content: body.data

    data: [
        ScrollView {
            anchors.fill: parent
            contentHeight: column.height + 2 * column.y

            ColumnLayout {
                id: column
                x: Math.round((page.width - width) / 2)
                y: 28
                width: Math.min(960, page.width - 64)
                spacing: 22

                RowLayout {
                    spacing: 16
                    Layout.bottomMargin: 4

                    TitleBlock {
                        id: heading
                        spacing: 5
                        titleFont { pixelSize: 26; weight: Font.Bold }
                        subtitleSize: 13
                    }
                    RowLayout { id: toolbarRow; spacing: 8; Layout.alignment: Qt.AlignTop; Layout.fillWidth: false }
                }
                ColumnLayout { id: body; spacing: 22 }
            }
        }
    ]
}
