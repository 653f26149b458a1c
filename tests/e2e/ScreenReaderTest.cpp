#include "platform/linux/AtspiFocusFinder.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"

namespace norvi {
namespace {

using namespace std::chrono_literals;

/// What a screen reader finds in another program, and what it can do there.
class ScreenReader {
public:
    explicit ScreenReader(qint64 processId)
        : m_calls(m_finder.beginCalls(QDeadlineTimer(60s)))
        , m_processId(processId)
    {
    }

    /// Of the elements of a role, such as "push button", that are shown.
    QStringList namesOf(const QString& role) { return elementsOf(role).keys(); }

    /// Presses a button of that name, as a screen reader's user would.
    bool press(const QString& button)
    {
        const QMultiMap<QString, AtspiElement> buttons = elementsOf("push button");
        const auto found = buttons.find(button);
        return found != buttons.end() && found->performAction("Press");
    }

private:
    QMultiMap<QString, AtspiElement> elementsOf(const QString& role)
    {
        QMultiMap<QString, AtspiElement> elements;
        if (const auto application = m_finder.getAppRootElement(m_calls, m_processId))
            collect(*application, role, elements, 0);
        return elements;
    }

    void collect(const AtspiElement& element, const QString& role, QMultiMap<QString, AtspiElement>& elements,
                 int depth)
    {
        if (depth > 40 || (depth > 0 && !element.states().contains(atspi::State::showing)))
            return;
        if (element.textAttribute(atspi::kRole) == role)
            elements.insert(element.textAttribute(atspi::kTitle), element);
        for (const AtspiElement& child :
             element.elementsAttribute(atspi::kChildren).value_or(QList<AtspiElement>()))
            collect(child, role, elements, depth + 1);
    }

    AtspiFocusFinder m_finder;
    AtspiCalls m_calls;
    qint64 m_processId;
};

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
    EXPECT_FALSE(buttons.contains("View Journey")) << buttons.join(", ").toStdString();
    EXPECT_FALSE(buttons.contains("Hotwords")) << buttons.join(", ").toStdString();

    ASSERT_TRUE(reader.press("Close"));
    EXPECT_TRUE(waitUntil([&] {
        buttons = reader.namesOf("push button");
        return buttons.contains("View Journey") && !buttons.contains("Continue with Google");
    })) << buttons.join(", ").toStdString();
}

} // namespace
} // namespace norvi
