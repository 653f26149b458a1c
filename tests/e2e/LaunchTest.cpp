#include "config/Settings.h"
#include "support/Desktop.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"
#include "util/Files.h"

namespace norvi {
namespace {

TEST(Launch, AFirstStartWritesTheDefaultsAndTheLogAndQuitsCleanly)
{
    Program norvi(programPath("norvi"));
    ASSERT_TRUE(desktop::waitForWindow("Norvi")) << norvi.output().toStdString();
    EXPECT_EQ(norvi.terminate(), 0);

    const Settings settings;
    for (const TextSetting& setting : kStartupDefaults)
        EXPECT_EQ(settings.stored(setting), setting.fallback) << setting.key;
    const QString log = documentsDirectory() + QDate::currentDate().toString("'/lumora-'yyyy-MM'.log'");
    EXPECT_THAT(contentOf(log), HasText("init app..."));
}

TEST(Launch, ASecondStartReopensTheClosedWindowOfTheFirst)
{
    writeHomeFile(".config/lumora/settings.json", R"({"OnboardingCompleted": true})");
    Program first(programPath("norvi"));
    ASSERT_TRUE(desktop::waitForWindow("Norvi"));
    // Closed by the window manager's own request, as its title bar's button sends it. An alt+F4 right after
    // the window was activated was now and then lost before it reached the window manager.
    outputOf("wmctrl", {"-i", "-c", desktop::findWindow("Norvi")});
    ASSERT_TRUE(waitUntil([] { return desktop::findWindow("Norvi").isEmpty(); }));

    EXPECT_EQ(Program(programPath("norvi")).wait(), 0);
    EXPECT_TRUE(desktop::waitForWindow("Norvi"));
    EXPECT_TRUE(first.isRunning());
}

TEST(Launch, AKilledInstanceDoesNotBlockTheNext)
{
    Program killed(programPath("norvi"));
    ASSERT_TRUE(killed.waitForOutput("init app..."));
    killed.process().kill();
    killed.wait();

    EXPECT_TRUE(Program(programPath("norvi")).waitForOutput("init app..."));
}

TEST(Launch, WithoutADisplayItSaysSo)
{
    Program norvi(programPath("norvi"), {}, {{"DISPLAY", ""}});
    EXPECT_EQ(norvi.wait(), 1);
    EXPECT_THAT(norvi.output(), HasText("needs an X11 display"));
}

} // namespace
} // namespace norvi
