import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Onboarding

// The page of one permission: its instructions with a button and a way out, or that it is granted.
ColumnLayout {
    id: step

    default property alias instructions: instructionColumn.data
    required property OnboardingViewModel onboarding
    required property bool hasPermission
    property alias title: titleText.text
    property alias requestText: request.text
    property alias requestSymbol: request.symbol
    // Stands under the button until there is a failure to tell.
    property string hint

    signal requested
    signal continued

    spacing: hasPermission ? 30 : 20

    OnboardingText { id: titleText; font { pixelSize: 32; weight: Font.Bold } }

    ColumnLayout {
        visible: step.hasPermission
        spacing: 15
        opacity: step.hasPermission ? 1 : 0
        scale: opacity
        Layout.alignment: Qt.AlignHCenter

        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

        SymbolImage {
            name: "checkmark.circle.fill"
            size: 28
            color: NorviTheme.green
            Layout.alignment: Qt.AlignHCenter
        }
        OnboardingText { text: "Permission Granted!"; font.pixelSize: 17; color: NorviTheme.green }
    }
    OnboardingButton {
        visible: step.hasPermission
        focus: step.hasPermission
        text: "Continue"
        fill: NorviTheme.green
        onClicked: step.continued()
    }

    ColumnLayout {
        visible: !step.hasPermission
        spacing: 14
        Layout.alignment: Qt.AlignHCenter

        ColumnLayout { id: instructionColumn; spacing: 16; Layout.alignment: Qt.AlignHCenter }
        OnboardingButton {
            id: request
            implicitWidth: 240
            focus: !step.hasPermission
            prominent: false
            fill: Qt.tint(NorviTheme.systemSettingsWindowBackground, Color.opacity("white", 0.16))
            outline: Color.opacity("white", 0.3)
            Layout.topMargin: 8
            onClicked: step.requested()
        }
        OnboardingText {
            text: step.onboarding.failureMessage || step.hint
            font.pixelSize: 11
            color: step.onboarding.failureMessage ? NorviTheme.orange : Color.opacity("white", 0.5)
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter

            Button { text: "Not Now"; flat: true; onClicked: step.onboarding.dismiss() }
            Button { text: "Quit Norvi"; flat: true; onClicked: step.onboarding.quitRequested() }
        }
    }
}
