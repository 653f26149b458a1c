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

    // A fresh view for each presentation. Not a Loader, which in Qt 6.4 cannot make a bound component.
    Repeater {
        model: sheet.visible ? 1 : 0

        PermissionOnboardingView { onboarding: sheet.onboarding }
    }
}
