pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Norvi.Kit
import Norvi.Onboarding

// On screen for as long as its view model is presented.
Sheet {
    id: sheet

    required property OnboardingViewModel onboarding

    width: 700
    height: 550
    visible: onboarding.isPresented
    closePolicy: onboarding.isDismissible ? T.Popup.CloseOnEscape : T.Popup.NoAutoClose
    onClosed: onboarding.dismiss()

    Loader {
        anchors.fill: parent
        active: sheet.visible
        focus: true
        sourceComponent: PermissionOnboardingView { onboarding: sheet.onboarding }
    }
}
