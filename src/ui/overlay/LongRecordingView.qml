import QtQuick
import Norvi.Kit
import Norvi.Overlay

Item {
    id: view

    required property LongRecordingViewModel viewModel
    readonly property bool isRecording: viewModel.status === LongRecordingViewModel.Recording
    readonly property bool isProcessing: viewModel.status === LongRecordingViewModel.Processing

    Rectangle {
        id: dot
        anchors { centerIn: parent; horizontalCenterOffset: -22 }
        width: 10
        height: 10
        radius: 5
        color: view.isRecording ? "#FFFAE6" : view.isProcessing ? NorviTheme.blue : NorviTheme.orange
        opacity: view.isRecording ? breathing.value : 1

        NumberAnimation on rotation {
            running: view.isProcessing
            from: 0; to: 360
            duration: 1500; loops: Animation.Infinite
        }

        Shadow { radius: dot.radius; blur: 4; color: Color.opacity("white", 0.8) }
    }

    Label {
        anchors { left: dot.right; leftMargin: 6; verticalCenter: parent.verticalCenter }
        text: view.viewModel.timeText
        color: Color.opacity("white", 0.7)
        font { family: NorviTheme.monospacedFamily; pixelSize: 10; weight: Font.Medium }
    }

    Pulse { id: breathing; running: view.isRecording; from: 0.4; to: 1; period: 2000; easingType: Easing.InOutQuad }
}
