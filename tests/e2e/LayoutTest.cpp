/*
 * Looks for layout faults in the program's windows at two display scales. EveryScreen lets
 * norvi-dev show one screen per run and judge it itself, so the exit code is the verdict.
 * TheProgram runs the application with a LayoutProbe in it, which works the interface through sees
 * and click and also reports the faults. Its tests move to a state, wait until it is there and
 * only then check, so that a fault is reported under the name of the right page.
 */
#include "config/SettingKeys.h"
#include "support/Desktop.h"
#include "support/LayoutProbe.h"
#include "support/NorviProgram.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"
#include "tools/Screens.h"

#include <QGuiApplication>
#include <QScreen>

// Built twice, for a screen of 1440x900 and one of 1024x640. Each case looks at a scale of one and of two.
namespace norvi {

namespace dev {

// GoogleTest finds this function through the namespace of Screen, so it has to stay in dev.
// Without it a failing case would print its parameter as raw bytes.
void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name.toStdString();
}

} // namespace dev

namespace {

// Kept as text, because the values go unchanged into QT_SCALE_FACTOR and into the names of the
// tests.
constexpr std::array kScales{"1", "2"};

// Opens the failure messages. The size is the one that the test's own process sees, so the scale
// given to the tested program does not alter it: the larger screen at a scale of two reads "on
// 1440x900 at a scale of 2:".
std::string onScreen(const char* scale)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QString("on %1x%2 at a scale of %3:\n")
        .arg(screen.width())
        .arg(screen.height())
        .arg(scale)
        .toStdString();
}

class EveryScreen : public testing::TestWithParam<dev::Screen> {};

TEST_P(EveryScreen, IsLaidOutRight)
{
    for (const char* scale : kScales) {
        Program viewer(programPath("norvi-dev"), {"screen", GetParam().name, "--check-layout"},
                       {{"QT_SCALE_FACTOR", scale}});
        // EXPECT does not leave the loop, so a fault at the first scale still lets the second one
        // be checked.
        EXPECT_EQ(viewer.wait(), 0) << onScreen(scale) << viewer.output().toStdString();
    }
}

// Test names may hold only letters, digits and underscores, so a screen called "my-screen" becomes
// "my_screen".
INSTANTIATE_TEST_SUITE_P(Dev, EveryScreen, testing::ValuesIn(dev::allScreens()), [](const auto& test) {
    return QString(test.param.name).replace('-', '_').toStdString();
});

/// The real program, with the probe preloaded.
class TheProgram : public testing::TestWithParam<const char*> {
protected:
    // Adds the scale to the variables that the probe needs. A program started without them would
    // not carry the probe, and sees, click and faults would have nothing to work on.
    Program::Environment environment() const
    {
        Program::Environment environment = probe.environment();
        environment.insert("QT_SCALE_FACTOR", GetParam());
        return environment;
    }

    /// Fails with the faults, and with the window that shows them.
    void expectLaidOutRight(const char* where)
    {
        EXPECT_THAT(probe.faults(), testing::IsEmpty()) << onScreen(GetParam()) << where;
    }

    // Each test gets a probe of its own, which outlives the program started in the test's body.
    LayoutProbe probe;
};

TEST_P(TheProgram, LaysOutTheMainWindowOnEachPageWithItsSheets)
{
    NorviProgram norvi({.environment = environment()});
    ASSERT_TRUE(probe.sees("Dashboard"));
    expectLaidOutRight("the dashboard");

    ASSERT_TRUE(probe.click("View Journey") && desktop::waitForWindow("Voice Milestones"));
    expectLaidOutRight("the milestones");
    ASSERT_TRUE(desktop::closeByKey("Voice Milestones", "Escape"));

    ASSERT_TRUE(probe.click("Vavov Arodur") && probe.sees("New Group"));
    expectLaidOutRight("the groups");
    // "New Group" is first the button on the page and then the title of the window that it opens.
    ASSERT_TRUE(probe.click("New Group") && desktop::waitForWindow("New Group"));
    expectLaidOutRight("a new group");
    ASSERT_TRUE(probe.click("Select Apps") && probe.sees("Done"));
    expectLaidOutRight("the picker of applications");
    // "Done" leaves the picker and "Cancel" the group, in that order. The wait below makes sure
    // that the next check meets the page alone.
    ASSERT_TRUE(probe.click("Done") && probe.click("Cancel"));
    ASSERT_TRUE(waitUntil([] { return desktop::findWindow("New Group").isEmpty(); }));

    ASSERT_TRUE(probe.click("Hotwords") && probe.sees("Add Hotword"));
    expectLaidOutRight("the hot words");
    ASSERT_TRUE(probe.click("Settings") && probe.sees("Launch at Login"));
    expectLaidOutRight("the settings");

    // Signing out comes last, because it replaces the pages checked before it with the sign-in.
    ASSERT_TRUE(probe.click("Account Menu") && probe.click("Sign Out") && probe.sees("Send Code"));
    expectLaidOutRight("the sign-in");
}

TEST_P(TheProgram, LaysOutTheCapsuleWhileItListens)
{
    NorviProgram norvi({.environment = environment()});
    ASSERT_TRUE(desktop::waitForWindow("Norvi Overlay"));
    expectLaidOutRight("the idle capsule");
    // The hotkey stays down from here to the end of the test, so the capsule is still listening
    // when it is checked.
    norvi.beginDictation();
    expectLaidOutRight("the capsule that listens");
    norvi.say("good morning how are you today");
    expectLaidOutRight("the capsule with the live text");
    desktop::release(NorviProgram::kHotkey);
}

TEST_P(TheProgram, LaysOutTheWelcomeAndTheTutorialOnAFreshHome)
{
    // Started through Program and not through NorviProgram, which goes past the welcome unless
    // isFirstLaunch is set.
    Program norvi(programPath("norvi"), {}, environment());
    ASSERT_TRUE(desktop::waitForWindow("Norvi"));
    ASSERT_TRUE(probe.sees("Get Started"));
    expectLaidOutRight("the welcome");

    outputOf("xdotool",
             {"windowactivate", "--sync", desktop::findWindow("Norvi"), "key", "Escape", "Return", "Return"});
    ASSERT_TRUE(desktop::waitForWindow("Norvi Tutorial")) << norvi.output().toStdString();
    expectLaidOutRight("the tutorial");
    ASSERT_TRUE(desktop::closeByKey("Norvi Tutorial", "Escape"));
}

INSTANTIATE_TEST_SUITE_P(, TheProgram, testing::ValuesIn(kScales),
                         [](const auto& test) { return std::string("AtAScaleOf") + test.param; });

} // namespace

} // namespace norvi
