import QtQuick
import Norvi.Overlay

FloatingOverlayPanel {
    id: panel

    required property string message
    readonly property size preferredSize: Qt.size(toast.implicitWidth, toast.implicitHeight)

    title: "Norvi Toast"
    cornerRadius: 8

    ToastView {
        id: toast
        anchors { fill: parent; margins: panel.shadowMargin }
        radius: panel.cornerRadius
        hasShadow: panel.shadowMargin > 0
        message: panel.message
        scale: 0.95 + 0.05 * panel.opacity
    }
}
