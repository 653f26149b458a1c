/*
 * Runs the viewer program on one screen at a time and reads it from outside, by the names of its
 * push buttons. Each test polls until the expected names turn up, and a failed wait prints the
 * last list it read.
 */
#include "support/ScreenReader.h"

#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"

namespace norvi {
namespace {

using namespace std::chrono_literals;

TEST(ScreenReaders, FindTheButtonsOfAWebPageByName)
{
    Program viewer(programPath("norvi-dev"), {"screen", "history"});
    ScreenReader reader(viewer.process().processId());
    QStringList buttons;
    EXPECT_TRUE(waitUntil(
        [&] {
            buttons = reader.namesOf("push button");
            return buttons.contains("上传音频") && buttons.contains("刷新");
        },
        60s))
        << buttons.join(", ").toStdString();
}

TEST(ScreenReaders, ReadOnlyTheSheetOverAPageAndPressItsButtons)
{
    Program viewer(programPath("norvi-dev"), {"screen", "sign-in"});
    ScreenReader reader(viewer.process().processId());
    QStringList buttons;
    ASSERT_TRUE(waitUntil(
        [&] {
            buttons = reader.namesOf("push button");
            return buttons.contains("Continue with Google");
        },
        60s))
        << buttons.join(", ").toStdString();
    // Both names belong to the page beneath the sheet. The list is the one that already held the
    // sheet's own button, so the sheet was open when it was read.
    EXPECT_FALSE(buttons.contains("View Journey")) << buttons.join(", ").toStdString();
    EXPECT_FALSE(buttons.contains("Hotwords")) << buttons.join(", ").toStdString();

    ASSERT_TRUE(reader.press("Close"));
    // Both halves count: the page's buttons must come back and the sheet's must go.
    EXPECT_TRUE(waitUntil([&] {
        buttons = reader.namesOf("push button");
        return buttons.contains("View Journey") && !buttons.contains("Continue with Google");
    })) << buttons.join(", ").toStdString();
}

} // namespace
} // namespace norvi
