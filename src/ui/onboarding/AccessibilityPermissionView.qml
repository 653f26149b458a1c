import QtQuick

PermissionStep {
    title: "Accessibility Permission"
    hasPermission: onboarding.hasAccessibilityPermission
    requestText: "Check Again"
    requestSymbol: "arrow.clockwise"
    hint: "Changes will be detected automatically"
    onRequested: onboarding.recheckAccessibility()
    onContinued: onboarding.advanceFromAccessibility()

    OnboardingText { text: "This desktop does not let Norvi watch the shortcut or type for you"; strength: 0.6 }
    OnboardingText {
        text: "Please follow these steps to grant permission"
        font.weight: Font.DemiBold
        strength: 0.9
    }
    OnboardingCard {
        horizontalPadding: 40

        StepItem { number: 1; text: "Switch on the X server's XTEST and XInput 2 extensions" }
        StepItem { number: 2; text: "Log out, then log in to an X11 (Xorg) session on this computer" }
        StepItem { number: 3; text: "Start Norvi again" }
    }
}
