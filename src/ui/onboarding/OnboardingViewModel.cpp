/*
 * Runs the permission flow as a small state machine in which `show` is the one place that changes
 * the step. Permissions are read when the flow is presented and when the welcome page is left, and
 * accessibility is also polled while its page waits for it. A fresh accessibility grant is
 * remembered, in the settings too, and turns the end of the microphone step into a restart page.
 * Short pauses between steps run on a timer that `show` and `dismiss` both stop.
 */
#include "ui/onboarding/OnboardingViewModel.h"

#include "hotkeys/HotkeyDisplayHelper.h"
#include "ui/overlay/AnchorPoint.h"

namespace norvi {

namespace {

constexpr auto kPollingInterval = 500ms;
constexpr auto kPause = 500ms; // lets the user see the grant, or the sheet close

} // namespace

OnboardingViewModel::OnboardingViewModel(Settings& settings, PermissionManager& permissions, Clock& clock,
                                         Relaunch relaunch)
    : m_settings(settings)
    , m_permissions(permissions)
    , m_clock(clock)
    , m_relaunch(std::move(relaunch))
{
}

QString OnboardingViewModel::currentShortcutLabel() const
{
    return HotkeyDisplayHelper::displayName(m_settings.get(kGeneralHotkey));
}

QString OnboardingViewModel::floatingWindowPositionLabel() const
{
    return anchorLabel(anchorPointFromPosition(m_settings.get(kOverlayPosition)));
}

void OnboardingViewModel::present(const QString& initialStep)
{
    const OnboardingStep step = initialStep == "accessibility" ? Accessibility
                                : initialStep == "microphone"  ? Microphone
                                                               : Welcome;
    // Has to come before `checkPermissions`, which may set it again from the stored flag.
    m_wasAccessibilityJustSet = false;
    checkPermissions();
    m_isPresented = true;
    m_isDismissible = step != Welcome;
    show(step);
}

void OnboardingViewModel::dismiss()
{
    if (!std::exchange(m_isPresented, false))
        return;
    // Otherwise a pending advance or poll could still change the step after closing.
    m_advance.stop();
    m_polling.stop();
    emit changed();
    emit dismissed();
}

void OnboardingViewModel::advanceFromWelcome()
{
    checkPermissions();
    // Goes to the first permission that is missing, or to the end if both are there.
    show(!m_hasAccessibilityPermission ? Accessibility : !m_hasMicrophonePermission ? Microphone : Complete);
}

void OnboardingViewModel::recheckAccessibility()
{
    // A grant found here schedules the advance just as a timed poll does; only a missing one
    // leaves a message.
    pollAccessibilityPermission();
    if (!m_hasAccessibilityPermission)
        fail("The X server still does not let Norvi watch and send keys.");
}

void OnboardingViewModel::advanceFromAccessibility()
{
    show(Microphone);
}

void OnboardingViewModel::requestMicrophonePermission()
{
    m_permissions.requestMicrophonePermission([this](bool granted) {
        m_hasMicrophonePermission = granted;
        if (!granted)
            return fail("There is still no answer from a sound server.");
        emit changed();
        // Leaving the step within the pause cancels this, since `show` stops the timer.
        m_advance.start(kPause, [this] { advanceFromMicrophone(); });
    });
}

void OnboardingViewModel::advanceFromMicrophone()
{
    show(m_wasAccessibilityJustSet ? Restart : Complete);
}

void OnboardingViewModel::restartApplication()
{
    // Set beforehand because a successful relaunch does not return. The lines after the call
    // therefore run only on failure, and take the flag back.
    m_settings.set(kNeedsRestartAfterPermissions, true);
    const Error error = m_relaunch();
    m_settings.remove(kNeedsRestartAfterPermissions);
    fail("Norvi could not restart: " + error.description + ". Please quit and start it again.");
}

void OnboardingViewModel::skipRestart()
{
    show(Complete);
}

void OnboardingViewModel::finishOnboarding()
{
    m_settings.set(kOnboardingCompleted, true);
    m_settings.remove(kWasAccessibilityJustSet);
    // Has its own timer, as `dismiss` stops `m_advance`. Starting it first means
    // `isTutorialPending` is already true when `dismissed` is emitted.
    m_tutorialPause.start(kPause, [this] {
        emit tutorialDue();
        emit changed();
    });
    dismiss();
}

void OnboardingViewModel::checkPermissions()
{
    m_hasAccessibilityPermission = m_permissions.checkAccessibilityPermission();
    m_hasMicrophonePermission = m_permissions.isMicrophoneAuthorized();
    // Moves the flag from the settings into this presentation, so that it is used once.
    if (m_settings.get(kWasAccessibilityJustSet)) {
        m_wasAccessibilityJustSet = true;
        m_settings.remove(kWasAccessibilityJustSet);
    }
}

void OnboardingViewModel::pollAccessibilityPermission()
{
    // With the grant already known, a further check must not restart the pause before the advance.
    if (m_hasAccessibilityPermission || !m_permissions.checkAccessibilityPermission())
        return;
    m_polling.stop();
    m_hasAccessibilityPermission = true;
    m_wasAccessibilityJustSet = true;
    // Stored so that a flow cut short here still knows of the grant when it is next presented.
    m_settings.set(kWasAccessibilityJustSet, true);
    emit changed();
    m_advance.start(kPause, [this] { advanceFromAccessibility(); });
}

void OnboardingViewModel::show(OnboardingStep step)
{
    // Timers of the step being left must not act on the new one. Polling starts again only where
    // accessibility is still missing.
    m_advance.stop();
    m_polling.stop();
    if (step == Accessibility && !m_hasAccessibilityPermission)
        m_polling.startRepeating(kPollingInterval, [this] { pollAccessibilityPermission(); });
    m_currentStep = step;
    m_failureMessage.clear();
    emit changed();
}

void OnboardingViewModel::fail(const QString& message)
{
    m_failureMessage = message;
    emit changed();
}

} // namespace norvi
