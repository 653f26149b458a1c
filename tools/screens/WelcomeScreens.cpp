/*
 * Shows what a new user meets: the permission steps, the tutorial and the account page. Each
 * helper returns a function that builds its model or controller on the stage, drives it to the
 * wanted step through its own methods and returns the window. Closing the tutorial or the account
 * window ends the event loop.
 */
#include "app/AccountWindow.h"
#include "tools/Screens.h"
#include "ui/onboarding/OnboardingViewModel.h"
#include "ui/tutorial/TutorialMVPManager.h"

#include <QGuiApplication>
#include <QScreen>

namespace norvi::dev {

namespace {

using Show = std::function<QQuickWindow&(Stage&)>;

/// Runs twenty times as fast, so that the tutorial's opening is over before a picture is taken.
class HastyClock final : public Clock {
public:
    // Only delays are shortened; the time told is the real one.
    Instant now() const override { return m_clock.now(); }
    QDateTime dateTime() const override { return m_clock.dateTime(); }
    void after(Duration delay, QObject* context, std::function<void()> action) override
    {
        // A delay of 1000 ms becomes 50 ms.
        m_clock.after(delay / 20, context, std::move(action));
    }

private:
    SystemClock m_clock;
};

/// `state` overrides properties of the view model, which this desktop would answer otherwise.
Show onboarding(const QString& initialStep, const QVariantMap& state = {},
                const std::function<void(OnboardingViewModel&)>& advance = {})
{
    return [=](Stage& stage) -> QQuickWindow& {
        Services& services = stage.services();
        services.settings.set(kWasAccessibilityJustSet, true);
        // The last argument stands in for restarting the application: it restarts nothing and
        // reports an error, which "onboarding-restart-failed" puts on show.
        auto& model =
            stage.keep<OnboardingViewModel>(services.settings, services.permissions, stage.clock(),
                                            [] { return Error{.description = "Permission denied"}; });
        model.present(initialStep);
        if (advance)
            advance(model);
        // Applied last, because present() and `advance` may set the same properties from the real
        // state of the desktop. Thus "onboarding-granted" shows the microphone as permitted even
        // where it is not.
        for (const auto& [name, value] : state.asKeyValueRange())
            model.setProperty(qPrintable(name), value);
        return stage.showSheet("Norvi.Onboarding/PermissionOnboardingView",
                               {{"onboarding", QVariant::fromValue(&model)}});
    };
}

Show tutorial(int steps)
{
    return [steps](Stage& stage) -> QQuickWindow& {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect overlay(screen.center().x() - 40, screen.bottom() - 56, 80, 16);
        // The clock is kept while the arguments are evaluated, so it enters the stage's list ahead
        // of the manager and outlives it.
        auto& manager = stage.keep<TutorialMVPManager>(
            stage.services().settings, stage.keep<HastyClock>(), stage.views(),
            TutorialSurroundings{[overlay] { return overlay; }, [] { return false; }});
        manager.showTutorial(true);
        // Connected once the tutorial is up, so that its opening can't count as the change that
        // ends the program.
        QObject::connect(&manager, &TutorialMVPManager::isShowingChanged, [] { QGuiApplication::exit(); });
        // The window must exist by now, as it is used unchecked. With 0 steps the tutorial stays
        // on its first page; "tutorial-celebration" moves on three times.
        for (int step = 0; step < steps; ++step)
            manager.tutorialWindow()->property("tutorial").value<TutorialViewModel*>()->handleNext();
        return *manager.tutorialWindow();
    };
}

/// Shows the page of NORVI_SITE_URL, as under norvi-local; without one, the failure.
Show account(bool isSignedIn)
{
    return [isSignedIn](Stage& stage) -> QQuickWindow& {
        // Must precede the first call of services(), which hands the addresses over when it builds
        // them.
        stage.addresses = ServiceAddresses::fromEnvironment();
        // The token is saved before the window is built, so that the window finds the user signed
        // in.
        if (isSignedIn)
            stage.services().userManager.saveToken("sample-token", [](const Result<>&) {});
        auto& window = stage.keep<AccountWindow>(stage.services(), stage.views());
        QObject::connect(&window, &AccountWindow::closed, [] { QGuiApplication::exit(); });
        return window.open(nullptr);
    };
}

} // namespace

Screens welcomeScreens()
{
    return {
        {"onboarding-welcome", onboarding("welcome")},
        {"onboarding-accessibility", onboarding("accessibility", {{"hasAccessibilityPermission", false}})},
        {"onboarding-microphone", onboarding("microphone", {{"hasMicrophonePermission", false}})},
        {"onboarding-granted", onboarding("microphone", {{"hasMicrophonePermission", true}})},
        {"onboarding-restart", onboarding("microphone", {}, &OnboardingViewModel::advanceFromMicrophone)},
        {"onboarding-restart-failed", onboarding("microphone", {},
                                                 [](OnboardingViewModel& model) {
                                                     model.advanceFromMicrophone();
                                                     model.restartApplication();
                                                 })},
        {"onboarding-complete", onboarding("welcome", {}, &OnboardingViewModel::skipRestart)},
        {"tutorial-discover", tutorial(0)},
        {"tutorial-learn", tutorial(1)},
        {"tutorial-practice", tutorial(2)},
        {"tutorial-celebration", tutorial(3)},
        {"account-page", account(true)},
        {"account-signed-out", account(false)},
    };
}

} // namespace norvi::dev
