import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// One row of a card: a title (or any `leading` items) on the left, its children on the right.
Item {
    id: row

    property alias title: heading.title
    property alias subtitle: heading.subtitle
    property alias showDivider: divider.visible
    property alias leading: leadingRow.data
    default property alias trailing: trailingRow.data

    implicitHeight: line.implicitHeight + 28
    Layout.fillWidth: true

    data: [
        RowLayout {
            id: line
            x: 16
            y: 14
            width: row.width - 32
            spacing: 16

            RowLayout { id: leadingRow; visible: children.length > 0; spacing: 12; Layout.fillWidth: !heading.visible }
            TitleBlock { id: heading; visible: title !== "" }
            Item { Layout.fillWidth: !heading.visible; Layout.minimumWidth: 12 }
            RowLayout { id: trailingRow; spacing: 8; Layout.fillWidth: false }
        },
        Divider {
            id: divider
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16 }
            visible: false
        }
    ]
}
