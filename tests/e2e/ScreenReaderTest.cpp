#include "platform/linux/AtspiFocusFinder.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"

namespace norvi {
namespace {

using namespace std::chrono_literals;

/// What a screen reader finds in another program: the names of the elements of a role, such as "push button".
class ScreenReader {
public:
    explicit ScreenReader(qint64 processId)
        : m_calls(m_finder.beginCalls(QDeadlineTimer(60s)))
        , m_processId(processId)
    {
    }

    QStringList namesOf(const QString& role)
    {
        QStringList names;
        const std::optional<AtspiElement> application =
            AtspiFocusFinder::getAppRootElement(m_calls, m_processId);
        if (application)
            collect(*application, role, names, 0);
        return names;
    }

private:
    void collect(const AtspiElement& element, const QString& role, QStringList& names, int depth)
    {
        if (depth > 40)
            return;
        if (element.textAttribute(atspi::kRole) == role)
            names.append(element.textAttribute(atspi::kTitle));
        for (const AtspiElement& child :
             element.elementsAttribute(atspi::kChildren).value_or(QList<AtspiElement>()))
            collect(child, role, names, depth + 1);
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

} // namespace
} // namespace norvi
