import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Onboarding

ColumnLayout {
    id: view

    required property OnboardingViewModel onboarding

    spacing: 30

    OnboardingText { text: "Welcome to Norvi"; font { pixelSize: 36; weight: Font.Bold } }
    OnboardingText { text: "Transform your voice into text effortlessly"; font.pixelSize: 15; strength: 0.8 }
    OnboardingText { text: "To ensure seamless operation, please grant the required permissions"; strength: 0.6 }

    OnboardingCard {
        horizontalPadding: 80
        spacing: 20
        border.color: Color.opacity("white", 0.1)

        PermissionItem {
            icon: "lock.shield.fill"
            title: "Accessibility Permission"
            description: "Required to simulate keyboard input"
        }
        PermissionItem {
            icon: "mic.fill"
            title: "Microphone Permission"
            description: "Required for speech recognition"
        }
    }

    OnboardingButton { text: "Get Started"; focus: true; onClicked: view.onboarding.advanceFromWelcome() }
}
