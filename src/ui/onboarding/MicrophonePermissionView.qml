import QtQuick
import QtQuick.Layouts
import Norvi.Kit

PermissionStep {
    title: "Microphone Permission"
    hasPermission: onboarding.hasMicrophonePermission
    requestText: "Grant Microphone Access"
    requestSymbol: "mic.fill"
    hint: "Without it Norvi cannot hear you"
    onRequested: onboarding.requestMicrophonePermission()
    onContinued: onboarding.advanceFromMicrophone()

    SymbolImage {
        name: "waveform"
        size: 28
        color: Color.opacity(NorviTheme.blue, 0.5)
        Layout.alignment: Qt.AlignHCenter
    }
    OnboardingText {
        text: "We need microphone access for speech recognition"
        font.weight: Font.DemiBold
        strength: 0.9
    }
    OnboardingText {
        text: "Norvi records through PipeWire or PulseAudio, and neither answers.\n"
            + "Start your sound server, then click below."
        font.pixelSize: 12
        lineHeight: 1.25
        strength: 0.6
    }
}
