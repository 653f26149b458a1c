import QtQuick
import Norvi.Overlay

FloatingOverlayPanel {
    id: panel

    required property FloatingWindowViewModel viewModel

    title: "Norvi Overlay"

    FloatingWindowView {
        anchors { fill: parent; margins: panel.shadowMargin }
        radius: panel.cornerRadius
        hasShadow: panel.shadowMargin > 0
        viewModel: panel.viewModel
    }
}
