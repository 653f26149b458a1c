import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A rounded ground under a column of its children.
Rectangle {
    id: plate

    property real horizontalPadding: 12
    property real verticalPadding: 12
    property alias spacing: column.spacing
    default property alias content: column.data

    implicitHeight: column.implicitHeight + 2 * verticalPadding
    radius: 10
    color: Color.opacity("white", 0.05)
    Layout.fillWidth: true

    data: ColumnLayout {
        id: column
        x: plate.horizontalPadding
        y: plate.verticalPadding
        width: plate.width - 2 * x
        spacing: 8
    }
}
