#include "support/Paths.h"
#include "support/Program.h"
#include "support/ScreenReader.h"
#include "support/Testing.h"

namespace norvi {
namespace {

using namespace std::chrono_literals;

struct DisabledControl {
    const char* screen;
    QString role;
    QString name;
    /// What any of its actions would have done. The program has done it before it answers the action.
    std::function<bool(ScreenReader&)> hasActed;
};

void PrintTo(const DisabledControl& control, std::ostream* out)
{
    *out << control.screen << ": " << control.name.toStdString();
}

const DisabledControl kDisabledControls[] = {
    // The countdown's button, greyed until an address is typed or the countdown has run out.
    {"sign-in", "push button", "Send Code",
     [](ScreenReader& reader) {
         return reader.find("label", "Please enter a valid email address.").has_value();
     }},
    {"kit", "push button", "Disabled",
     [](ScreenReader& reader) { return reader.find("label", "Delete this group?").has_value(); }},
    {"kit", "check box", "Locked",
     [](ScreenReader& reader) {
         return reader.statesOf("check box", "Locked").contains(atspi::State::checked);
     }},
};

class DisabledControls : public testing::TestWithParam<DisabledControl> {};

TEST_P(DisabledControls, SayTheyAreDisabledAndDoNothingWhenAScreenReaderActsOnThem)
{
    const DisabledControl& control = GetParam();
    Program viewer(programPath("norvi-dev"), {"screen", control.screen});
    ScreenReader reader(viewer.process().processId());
    const std::optional<AtspiElement> element = reader.waitFor(control.role, control.name);
    ASSERT_TRUE(element);
    const QList<atspi::State> states = element->states();
    EXPECT_FALSE(states.contains(atspi::State::enabled));
    EXPECT_FALSE(states.contains(atspi::State::sensitive));

    const QStringList actions = element->actionNames().value_or(QStringList());
    EXPECT_FALSE(actions.isEmpty());
    for (const QString& action : actions) {
        element->performAction(action);
        EXPECT_FALSE(control.hasActed(reader)) << action.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DisabledControls, testing::ValuesIn(kDisabledControls));

// A tool that clicks where AT-SPI says a control is, at the middle of its extents in the screen's pixels.
TEST(AccessibleExtents, LeadAClickToTheControlAtEveryScale)
{
    for (const QString scale : {"1", "2"}) {
        SCOPED_TRACE(scale.toStdString());
        Program viewer(programPath("norvi-dev"), {"screen", "kit"}, {{"QT_SCALE_FACTOR", scale}});
        ScreenReader reader(viewer.process().processId());
        ASSERT_TRUE(reader.waitFor("push button", "Delete"));
        const std::optional<QRect> extents = reader.extentsOf("push button", "Delete");
        ASSERT_TRUE(extents);
        EXPECT_EQ(extents->height() % scale.toInt(), 0) << "a button is drawn in whole pixels of Qt's own";

        ASSERT_TRUE(reader.click("check box", "Off"));
        EXPECT_TRUE(
            waitUntil([&] { return reader.statesOf("check box", "Off").contains(atspi::State::checked); }));
        // Its alert makes a curtain over the rest.
        ASSERT_TRUE(reader.click("push button", "Delete"));
        EXPECT_TRUE(reader.waitFor("label", "Delete this group?"));
    }
}

// The web engine makes the interfaces of a page's elements itself, and they lie where the page draws them
// too.
TEST(AccessibleExtents, LeadAClickToTheButtonOfAWebPageAtEveryScale)
{
    for (const QString scale : {"1", "2"}) {
        SCOPED_TRACE(scale.toStdString());
        Program viewer(programPath("norvi-dev"), {"screen", "history"}, {{"QT_SCALE_FACTOR", scale}});
        ScreenReader reader(viewer.process().processId());
        std::optional<AtspiElement> button;
        ASSERT_TRUE(
            waitUntil([&] { return (button = reader.find("push button", "上传音频")).has_value(); }, 60s));
        const std::optional<QRect> extents = button->rectAttribute(atspi::kFrame);
        ASSERT_TRUE(extents);
        EXPECT_EQ(extents->height() % scale.toInt(), 0)
            << "a button is drawn in whole pixels of the page's own";
        // What a screen reader finds at the point, asking the row that holds it.
        const std::optional<AtspiElement> row = button->elementAttribute(atspi::kParent);
        ASSERT_TRUE(row);
        const std::optional<AtspiElement> pointedAt = row->elementAtPosition(extents->center());
        EXPECT_EQ(pointedAt ? pointedAt->path() : QString(), button->path());

        // It asks for a file to upload.
        ASSERT_TRUE(reader.click("push button", "上传音频"));
        EXPECT_TRUE(reader.waitFor("dialog", "上传音频"));
    }
}

} // namespace
} // namespace norvi
