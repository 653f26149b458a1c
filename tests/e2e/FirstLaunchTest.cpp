/*
 * Takes a new user through the first launch in two ways: by keys alone until the tutorial is
 * closed, and by the pointer through the sign-in to a first dictation, at two display scales. The
 * keyboard test finds windows through the desktop and sends keys with xdotool. The pointer test
 * finds buttons, fields and labels through a ScreenReader attached to the process. Both then read
 * the stored settings to see that the onboarding counts as completed.
 */
#include "config/Settings.h"
#include "support/Desktop.h"
#include "support/NorviProgram.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/ScreenReader.h"
#include "support/TargetField.h"
#include "support/Testing.h"

namespace norvi {
namespace {

TEST(FirstLaunch, TheKeyboardAloneLeadsThroughTheOnboardingAndTheTutorialWithoutTheWebEngine)
{
    Program norvi(programPath("norvi"));
    ASSERT_TRUE(desktop::waitForWindow("Norvi"));
    // --sync waits until the window is active. Without it the keys could go to whichever window
    // had the focus before.
    outputOf("xdotool",
             {"windowactivate", "--sync", desktop::findWindow("Norvi"), "key", "Escape", "Return", "Return"});
    ASSERT_TRUE(desktop::waitForWindow("Norvi Tutorial")) << norvi.output().toStdString();
    ASSERT_TRUE(desktop::closeByKey("Norvi Tutorial", "Escape"));
    ASSERT_TRUE(norvi.waitForOutput("dismissTutorial completed"));

    // The maps file lists the libraries in the process. Finding Qt6Quick also proves that the list
    // was read, as an empty one would pass the WebEngine check by itself.
    const QByteArray libraries = contentOf(QString("/proc/%1/maps").arg(processRunning(norvi, "norvi")));
    EXPECT_TRUE(libraries.contains("Qt6Quick") && !libraries.contains("WebEngine"));
    EXPECT_EQ(norvi.terminate(), 0);
    // Warnings from QML name their source by its qrc: address, so none in the output means that
    // the views had no complaint.
    EXPECT_THAT(norvi.output(), testing::Not(HasText("qrc:")));
    EXPECT_TRUE(Settings().get(kOnboardingCompleted));
}

/// At a scale factor of the display.
class ThePointerAlone : public testing::TestWithParam<const char*> {};

TEST_P(ThePointerAlone, LeadsANewUserFromTheWelcomeThroughTheSignInToAFirstDictation)
{
    const QString sentence = "good morning how are you today";
    NorviProgram norvi({.isFirstLaunch = true, .environment = {{"QT_SCALE_FACTOR", GetParam()}}});
    ScreenReader user(processRunning(norvi.program(), "norvi"));
    // Clicks a button and waits for the label that marks the next step. The extents are read
    // afterwards and serve the failure message alone. The result is returned because an ASSERT
    // cannot leave the test from inside a lambda, so the caller asserts it.
    const auto goesOn = [&](const QString& button, const QString& next) {
        const bool hasGoneOn = user.click("push button", button) && user.waitFor("label", next);
        const std::optional<QRect> extents = user.extentsOf("push button", button);
        const QString place = extents ? QString("at %1,%2 %3x%4 on the screen")
                                            .arg(extents->x())
                                            .arg(extents->y())
                                            .arg(extents->width())
                                            .arg(extents->height())
                                      : QString("not shown");
        EXPECT_TRUE(hasGoneOn) << QString("%1, %2, did not lead to %3; the labels shown: %4")
                                      .arg(button, place, next, user.namesOf("label").join(", "))
                                      .toStdString();
        return hasGoneOn;
    };

    // The desktop lets Norvi type and hear, so the setup goes from the welcome to its end.
    ASSERT_TRUE(user.waitFor("label", "Welcome to Norvi"));
    ASSERT_TRUE(goesOn("Get Started", "🎉 Setup Complete!"));
    // Three steps have a "Get Started" button, so it is the awaited label that tells which of them
    // has been left.
    ASSERT_TRUE(goesOn("Get Started", "Floating Window"));
    ASSERT_TRUE(goesOn("Next", "How to Use"));
    ASSERT_TRUE(goesOn("Next", "Try it Out"));
    ASSERT_TRUE(goesOn("Done", "Awesome!"));
    ASSERT_TRUE(goesOn("Get Started", "Sign In to Norvi"));
    EXPECT_TRUE(desktop::findWindow("Norvi Tutorial").isEmpty());

    ASSERT_TRUE(user.fill("Enter your email address", "ada@example.com"));
    ASSERT_TRUE(user.click("push button", "Send Code"));
    // The code is issued on "Send Code", so it can be read only after that click.
    ASSERT_TRUE(user.fill("Enter code", norvi.service().latestCode()));
    // The account is shown with its name cut to two letters: ada becomes ad***.
    ASSERT_TRUE(goesOn("Sign In", "ad***@example.com"));
    EXPECT_TRUE(Settings().get(kOnboardingCompleted));

    TargetField field;
    norvi.dictate(sentence);
    EXPECT_EQ(field.waitForText(sentence), sentence);
    EXPECT_EQ(norvi.program().terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(AtAScaleOf, ThePointerAlone, testing::Values("1", "2"),
                         [](const auto& each) { return std::string(each.param); });

} // namespace
} // namespace norvi
