import QtQuick
import Norvi.Kit
import Norvi.Overlay

Item {
    id: view

    required property LiveRecordingViewModel viewModel

    NumberAnimation on opacity { from: 0; to: 1; duration: 200; easing.type: Easing.InQuad }

    AppIconView {
        id: icon
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: 24
        height: 24
        opacity: 0.6
        icon: view.viewModel.appIcon
    }

    LiveRecordingTextView {
        anchors { left: icon.right; leftMargin: 8; right: indicator.left; rightMargin: 12 }
        anchors.verticalCenter: parent.verticalCenter
        height: 24
        text: view.viewModel.displayedText
    }

    Rectangle {
        id: indicator
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        width: 6
        height: 6
        radius: 3
        color: view.viewModel.isProcessing ? NorviTheme.blue : NorviTheme.red
        opacity: processingPulse.running ? processingPulse.value : idlePulse.running ? idlePulse.value : 0.8
        scale: view.viewModel.indicatorScale

        Behavior on scale { NumberAnimation { duration: 60 } }
    }

    Pulse { id: idlePulse; running: view.viewModel.isPulsing; from: 0.8; to: 0.2; period: 800 }
    Pulse { id: processingPulse; running: view.viewModel.isProcessing; from: 0.95; to: 0.25; period: 500 }
}
