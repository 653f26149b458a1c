#include "support/FakeClock.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServerProbe.h"
#include "support/ShownView.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "ui/onboarding/OnboardingViewModel.h"

#include <QSignalSpy>

namespace norvi {
namespace {

struct Onboarding : testing::Test {
    Onboarding() { model.present("welcome"); }

    bool click(const QString& text) { return user.click(text); }
    /// Waits until the earlier page has faded out.
    bool arrivesAt(const QString& text, const QString& earlier)
    {
        return user.sees(text) && user.seesNo(earlier);
    }

    Settings settings;
    FakeClock clock;
    FakeSoundServerProbe soundServer;
    FakeInputMonitor input;
    FakeKeySender keys;
    PermissionManager permissions{settings, clock, soundServer, input, keys};
    bool wasMarkedAtRelaunch = false;
    OnboardingViewModel model{settings, permissions, clock, [this] {
                                  wasMarkedAtRelaunch = settings.get(kNeedsRestartAfterPermissions);
                                  return Error{.description = "No such file"};
                              }};
    QSignalSpy tutorialDue{&model, &OnboardingViewModel::tutorialDue};
    ShownView view{"Norvi.Onboarding/PermissionOnboardingView",
                   {{"onboarding", QVariant::fromValue(&model)}}};
    WindowDriver user{view.window()};
};

TEST_F(Onboarding, WithBothPermissionsItPassesStraightThroughToTheTutorial)
{
    settings.set(kWasAccessibilityJustSet, true);
    settings.set(kOverlayPosition, "top_right");
    ASSERT_TRUE(click("Get Started") && arrivesAt("Top Right", "Welcome to Norvi") && click("Get Started"));

    EXPECT_FALSE(model.isPresented());
    EXPECT_TRUE(settings.get(kOnboardingCompleted));
    EXPECT_FALSE(settings.get(kWasAccessibilityJustSet));
    clock.advance(499ms);
    EXPECT_EQ(tutorialDue.size(), 0);
    clock.advance(1ms);
    EXPECT_EQ(tutorialDue.size(), 1);
}

TEST_F(Onboarding, LateGrantsLeadToTheRestartWhoseFailureIsToldAndSurvived)
{
    keys.available = false;
    soundServer.isRunning = false;
    ASSERT_TRUE(click("Get Started") && click("Check Again"));
    EXPECT_THAT(model.failureMessage(), HasText("X server"));

    keys.available = true;
    clock.advance(1s);
    ASSERT_TRUE(click("Grant Microphone Access"));
    clock.advance(1s);
    EXPECT_THAT(model.failureMessage(), HasText("sound server"));

    soundServer.isRunning = true;
    ASSERT_TRUE(click("Grant Microphone Access"));
    clock.advance(500ms);
    ASSERT_TRUE(click("Restart Now"));
    EXPECT_TRUE(wasMarkedAtRelaunch);
    EXPECT_FALSE(settings.get(kNeedsRestartAfterPermissions));
    EXPECT_THAT(model.failureMessage(), HasText("No such file"));
    ASSERT_TRUE(click("Continue Without Restarting"));
    EXPECT_EQ(model.currentStep(), OnboardingViewModel::Complete);
}

TEST_F(Onboarding, AMissingPermissionIsNoDeadEnd)
{
    const QSignalSpy quit(&model, &OnboardingViewModel::quitRequested);
    soundServer.isRunning = false;
    ASSERT_TRUE(click("Get Started") && click("Quit Norvi") && click("Not Now"));

    clock.advance(1s);
    EXPECT_EQ(quit.size(), 1);
    EXPECT_FALSE(model.isPresented());
    EXPECT_FALSE(settings.get(kOnboardingCompleted));
    EXPECT_EQ(tutorialDue.size(), 0);
}

TEST_F(Onboarding, AStepOpenedByNameWaitsForContinue)
{
    model.present("Microphone");
    EXPECT_EQ(model.currentStep(), OnboardingViewModel::Welcome);
    model.present("accessibility");
    clock.advance(5s);
    EXPECT_EQ(model.currentStep(), OnboardingViewModel::Accessibility);
    ASSERT_TRUE(click("Continue"));
    EXPECT_EQ(model.currentStep(), OnboardingViewModel::Microphone);
}

} // namespace
} // namespace norvi
