import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A faint rounded ground around a column.
Rectangle {
    id: card

    default property alias content: column.data
    property alias spacing: column.spacing
    property real horizontalPadding: 60
    property real verticalPadding: 20

    implicitWidth: column.implicitWidth + 2 * horizontalPadding
    implicitHeight: column.implicitHeight + 2 * verticalPadding
    radius: 15
    color: Color.opacity("white", 0.05)

    Layout.alignment: Qt.AlignHCenter

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: card.width - 2 * card.horizontalPadding
        spacing: 15
    }
}
