import QtQuick
import Norvi.Onboarding

FocusScope {
    id: view

    required property OnboardingViewModel onboarding

    // Cross-fades with its neighbours, and holds the focus while it is the current one.
    component Page: FocusScope {
        required property bool isCurrent

        anchors.fill: parent
        focus: isCurrent
        enabled: isCurrent
        visible: opacity > 0
        opacity: isCurrent ? 1 : 0

        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
    }

    implicitWidth: 700
    implicitHeight: 550
    focus: true

    OnboardingProgressBar {
        id: progressBar
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 40; topMargin: 30 }
        fraction: view.onboarding.progress
    }

    Item {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors { top: progressBar.bottom; topMargin: 20 }

        NumberAnimation on opacity { from: 0; to: 1; duration: 500; easing.type: Easing.OutQuad }
        NumberAnimation on scale { from: 0.95; to: 1; duration: 500; easing.type: Easing.OutQuad }

        Page {
            isCurrent: view.onboarding.currentStep === OnboardingViewModel.Welcome
            WelcomeView { anchors.centerIn: parent; onboarding: view.onboarding }
        }
        Page {
            isCurrent: view.onboarding.currentStep === OnboardingViewModel.Accessibility
            AccessibilityPermissionView { anchors.centerIn: parent; onboarding: view.onboarding }
        }
        Page {
            isCurrent: view.onboarding.currentStep === OnboardingViewModel.Microphone
            MicrophonePermissionView { anchors.centerIn: parent; onboarding: view.onboarding }
        }
        Page {
            isCurrent: view.onboarding.currentStep === OnboardingViewModel.Restart
            RestartView { anchors.centerIn: parent; onboarding: view.onboarding }
        }
        Page {
            isCurrent: view.onboarding.currentStep === OnboardingViewModel.Complete
            CompleteView { anchors.fill: parent; onboarding: view.onboarding }
        }
    }
}
