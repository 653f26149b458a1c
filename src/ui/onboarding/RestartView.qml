import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Onboarding

ColumnLayout {
    id: view

    required property OnboardingViewModel onboarding

    spacing: 30

    OnboardingText { text: "Restart Required"; font { pixelSize: 32; weight: Font.Bold } }

    OnboardingCard {
        horizontalPadding: 100
        color: Color.opacity(NorviTheme.orange, 0.1)
        border.color: Color.opacity(NorviTheme.orange, 0.3)

        SymbolImage {
            name: "info.circle.fill"
            size: 20
            color: NorviTheme.orange
            Layout.alignment: Qt.AlignHCenter
        }
        OnboardingText {
            text: "Accessibility permission has been granted"
            font.weight: Font.DemiBold
            strength: 0.9
        }
        OnboardingText {
            text: "Please restart Norvi for the new permissions to take effect"
            font.pixelSize: 12
            strength: 0.7
        }
    }

    OnboardingButton {
        text: "Restart Now"
        symbol: "arrow.clockwise"
        focus: true
        prominent: false
        fill: Color.opacity(NorviTheme.orange, 0.8)
        onClicked: view.onboarding.restartApplication()
    }

    ColumnLayout {
        visible: view.onboarding.failureMessage !== ""
        spacing: 10
        Layout.alignment: Qt.AlignHCenter

        OnboardingText { text: view.onboarding.failureMessage; font.pixelSize: 12; color: NorviTheme.orange }
        Button {
            text: "Continue Without Restarting"
            flat: true
            Layout.alignment: Qt.AlignHCenter
            onClicked: view.onboarding.skipRestart()
        }
    }
}
