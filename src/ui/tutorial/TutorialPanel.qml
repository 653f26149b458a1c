import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A dark card around a centred column. It springs in and out as `shown` changes. It is opaque: under a
// compositor whatever lies behind the tutorial's window would show through its text. In a room too small for
// it, smaller as a whole rather than cut.
Rectangle {
    id: panel

    default property alias content: column.data
    property bool shown
    property real padding: 24
    // What it has to stay within, if anything, and how far from its edges.
    property size room
    property real margin: 16
    readonly property real fit: room.width > 0 && width > 0 && height > 0
        ? Math.max(0.1, Math.min(1, (room.width - 2 * margin) / width, (room.height - 2 * margin) / height)) : 1

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    radius: 16
    color: "#0e0e10"
    border.color: Color.opacity("white", 0.15)
    visible: opacity > 0
    enabled: shown
    opacity: shown ? 1 : 0
    scale: (shown ? 1 : 0.8) * fit
    // As a sheet is while scaled, so that its rounded rectangles show no seams.
    rotation: scale < 1 ? 0.001 : 0

    Behavior on opacity { NumberAnimation { duration: 300 } }
    Behavior on scale { NumberAnimation { duration: 500; easing.type: Easing.OutBack } }

    Shadow { radius: panel.radius; blur: 20; offsetY: 10; color: Color.opacity("black", 0.3) }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: panel.padding
        spacing: 20
    }
}
