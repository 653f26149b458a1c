import QtQuick
import Norvi.Overlay

// Whichever face is wanted pushes the other out from below.
Item {
    id: view

    required property CustomContentViewModel viewModel
    readonly property bool showingFront: viewModel.showingFront
    // How much of the push is still to come, from 1 to 0.
    property real remaining: 0

    function offsetOf(isWanted: bool): real {
        return (isWanted ? remaining : remaining - 1) * height;
    }

    clip: true
    Component.onCompleted: showingFrontChanged.connect(push.restart)

    NumberAnimation {
        id: push
        target: view; property: "remaining"
        from: 1; to: 0
        duration: 300; easing.type: Easing.InOutQuad
    }

    FrontLabelView {
        y: view.offsetOf(view.showingFront)
        width: view.width
        height: view.height
        visible: view.showingFront || push.running
        text: view.viewModel.frontText
        waveformViewModel: view.viewModel.waveformViewModel
    }

    BackLabelView {
        y: view.offsetOf(!view.showingFront)
        width: view.width
        height: view.height
        visible: !view.showingFront || push.running
        text: view.viewModel.backText
    }
}
