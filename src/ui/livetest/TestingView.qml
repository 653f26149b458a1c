import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.LiveTest

SystemSettingsPage {
    id: page

    required property TencentRealtimeTestViewModel viewModel

    component Line: SystemSettingsRow { showDivider: true }

    component Heading: Label {
        font.weight: Font.Medium
        Layout.leftMargin: 16
        Layout.topMargin: 14
        Layout.bottomMargin: 8
    }

    component Transcript: TextEditor {
        readOnly: true
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }

    title: "Live Recognition Test"
    subtitle: "Direct microphone live streaming to Tencent Realtime ASR V2, "
        + "bypassing global shortcuts and floating window."
    spacing: 20
    toolbar: [
        BusyIndicator { visible: page.viewModel.isRunning; Layout.margins: 6 },
        SystemSettingsToolbarButton {
            visible: !page.viewModel.isRunning
            systemName: "arrow.clockwise"
            toolTip: "Reset"
            onClicked: page.viewModel.reset()
        }
    ]

    SystemSettingsSection {
        title: "Tencent Realtime ASR V2"
        subtitle: "Credentials loaded from config. Clicking start connects WebSocket and streams audio slices."

        Line {
            title: "Credential Source"
            subtitle: "Loaded from project Config settings"

            Label {
                text: page.viewModel.credentialSummary
                font { family: NorviTheme.monospacedFamily; pixelSize: 11 }
                color: NorviTheme.systemSettingsSecondaryText
            }
        }
        Line {
            title: "Engine Type"
            subtitle: "Test standard engine first, or speaker diarization as needed"

            ComboBox {
                implicitWidth: 220
                model: page.viewModel.availableEngines
                Accessible.name: "Engine Type"
                onActivated: page.viewModel.engineModelType = currentText
            }
        }
        Line {
            title: "Audio Mode"
            subtitle: "Records microphone in real time, streaming 40ms audio chunks"

            Label { text: "Live Mic Input"; color: NorviTheme.blue }
        }
        SystemSettingsRow {
            title: "Execution"
            subtitle: "Connects WebSocket then starts recording; stop sends end frame"

            Button {
                text: "Start Test"
                prominent: true
                enabled: !page.viewModel.isRunning
                onClicked: page.viewModel.start()
            }
            Button { text: "Stop Test"; enabled: page.viewModel.isRunning; onClicked: page.viewModel.stop() }
        }
    }
    SystemSettingsSection {
        title: "Test Results"
        subtitle: "Displays realtime recognition status, duration, and final transcript."

        Line {
            title: "Status"
            subtitle: page.viewModel.statusText

            Label {
                text: page.viewModel.isRunning ? "Running" : "Idle"
                color: page.viewModel.isRunning ? NorviTheme.blue : NorviTheme.systemSettingsSecondaryText
            }
        }
        Line {
            title: "Session Info"
            subtitle: "voiceId: " + (page.viewModel.voiceId || "--")

            Label {
                text: "Duration: " + page.viewModel.elapsedText
                font { pixelSize: 12; weight: Font.Medium }
                color: NorviTheme.systemSettingsSecondaryText
            }
        }
        Line { title: "Stable Sentences"; subtitle: page.viewModel.stableSentenceCount }
        Heading { text: "Partial Text" }
        Transcript {
            implicitHeight: 110
            text: page.viewModel.partialText
            placeholderText: "Live recognition stream will appear here..."
        }
        Heading { text: "Final Transcript" }
        Transcript {
            implicitHeight: 140
            text: page.viewModel.finalText
            placeholderText: "Final recognition result will appear here..."
            Layout.bottomMargin: 14
        }
        Heading { visible: error.visible; text: "Error Info"; color: NorviTheme.red; Layout.topMargin: 0 }
        Label {
            id: error
            visible: text !== ""
            text: page.viewModel.errorText
            font.pixelSize: 12
            padding: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.topMargin: 0

            Rectangle { anchors.fill: parent; z: -1; radius: 10; color: Color.opacity(NorviTheme.red, 0.08) }
        }
    }
    SystemSettingsSection {
        title: "Notes"
        subtitle: "Technical testing tool for ASR verification."

        Label {
            text: "1. Starting verifies credentials and mic permissions, then connects WebSocket.\n"
                + "2. This test page does not interfere with standard typing or text injection.\n"
                + "3. To test speaker diarization, switch engine to 16k_zh_en_speaker_2.0.\n"
                + "4. If no result appears after stopping, verify the error text and voiceId."
            lineHeight: 1.3
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.margins: 16
        }
    }
}
