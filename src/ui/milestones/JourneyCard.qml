import QtQuick
import QtQuick.Layouts
import Norvi.Kit

Rectangle {
    id: card

    property alias spacing: column.spacing
    default property alias content: column.data

    implicitHeight: column.implicitHeight + 40
    radius: 18
    color: Color.opacity(NorviTheme.material, 0.6)
    border.color: Color.opacity("white", 0.08)
    Layout.fillWidth: true

    data: ColumnLayout { id: column; x: 20; y: 20; width: card.width - 40 }
}
