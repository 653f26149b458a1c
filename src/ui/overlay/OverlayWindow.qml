import QtQuick
import Norvi.Overlay

FloatingOverlayPanel {
    id: panel

    required property FloatingWindowViewModel viewModel

    title: "Norvi Overlay"

    FloatingWindowView {
        anchors.fill: parent
        radius: panel.cornerRadius
        viewModel: panel.viewModel
    }
}
