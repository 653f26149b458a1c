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
        anchors.fill: parent
        radius: panel.cornerRadius
        message: panel.message
        scale: 0.95 + 0.05 * panel.opacity
    }
}
