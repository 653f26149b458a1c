import QtQuick
import Norvi.Kit
import Norvi.Overlay

Rectangle {
    id: capsule

    required property FloatingWindowViewModel viewModel
    property bool hasShadow

    color: viewModel.backgroundColor
    opacity: viewModel.alphaValue

    Shadow {
        visible: capsule.hasShadow
        radius: capsule.radius
        blur: 12
        offsetY: 4
        color: Color.opacity("black", 0.4)
    }

    Loader { id: inner; anchors.fill: parent }

    Rectangle {
        anchors.fill: parent
        radius: capsule.radius
        color: "transparent"
        border { width: 1; color: NorviTheme.foregroundFaint }
    }

    // Unloading an inner view also ends its animations, which would run on in a hidden one.
    Connections {
        target: capsule.viewModel

        function onInnerViewChanged() {
            if (capsule.viewModel.liveRecordingView)
                inner.setSource("LiveRecordingView.qml", { viewModel: capsule.viewModel.liveRecordingView });
            else if (capsule.viewModel.longRecordingView)
                inner.setSource("LongRecordingView.qml", { viewModel: capsule.viewModel.longRecordingView });
            else if (capsule.viewModel.customContentView)
                inner.setSource("CustomContentView.qml", { viewModel: capsule.viewModel.customContentView });
            else
                inner.source = "";
        }
    }
}
