import QtQuick
import QtQuick.Layouts
import Norvi.Kit

// A dark card around a centred column. It springs in and out as `shown` changes. It is opaque: under a
// compositor whatever lies behind the tutorial's window would show through its text.
Rectangle {
    id: panel

    default property alias content: column.data
    property bool shown
    property real padding: 24

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    radius: 16
    color: "#0e0e10"
    border.color: Color.opacity("white", 0.15)
    visible: opacity > 0
    enabled: shown
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.8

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
