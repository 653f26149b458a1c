#include "config/Settings.h"
#include "support/Desktop.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"

namespace norvi {
namespace {

TEST(FirstLaunch, TheKeyboardAloneLeadsThroughTheOnboardingAndTheTutorialWithoutTheWebEngine)
{
    Program norvi(programPath("norvi"));
    ASSERT_TRUE(desktop::waitForWindow("Norvi"));
    outputOf("xdotool",
             {"windowactivate", "--sync", desktop::findWindow("Norvi"), "key", "Escape", "Return", "Return"});
    ASSERT_TRUE(desktop::waitForWindow("Norvi Tutorial")) << norvi.output().toStdString();
    ASSERT_TRUE(desktop::closeByKey("Norvi Tutorial", "Escape"));
    ASSERT_TRUE(norvi.waitForOutput("dismissTutorial completed"));

    const QByteArray libraries = contentOf(QString("/proc/%1/maps").arg(processRunning(norvi, "norvi")));
    EXPECT_TRUE(libraries.contains("Qt6Quick") && !libraries.contains("WebEngine"));
    EXPECT_EQ(norvi.terminate(), 0);
    EXPECT_THAT(norvi.output(), testing::Not(HasText("qrc:")));
    EXPECT_TRUE(Settings().get(kOnboardingCompleted));
}

} // namespace
} // namespace norvi
