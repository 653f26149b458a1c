/*
 * Reads a program's windows through the accessibility tree and operates them as a user would. Each
 * question walks the tree afresh and collects the elements of one role by their titles, so an
 * element found earlier may be out of date. press() invokes the button's own action, while click()
 * and fill() go through the desktop's pointer and keyboard.
 */
#include "support/ScreenReader.h"

#include "support/Desktop.h"
#include "support/Program.h"
#include "support/Testing.h"

namespace norvi {

namespace {

using namespace std::chrono_literals;

constexpr auto kQuestionLimit = 20s;
// Bounds the recursion in collect(), which a tree that leads back to itself would otherwise keep
// going.
constexpr int kDeepest = 40;

} // namespace

// m_calls is made from m_finder, which therefore has to be declared before it.
ScreenReader::ScreenReader(qint64 processId)
    : m_calls(m_finder.beginCalls(QDeadlineTimer(kQuestionLimit)))
    , m_processId(processId)
{
}

QStringList ScreenReader::namesOf(const QString& role)
{
    // Sorted by name, not by place in the window, and a name that several elements share is
    // repeated.
    return elementsOf(role).keys();
}

std::optional<AtspiElement> ScreenReader::find(const QString& role, const QString& name)
{
    const QList<AtspiElement> found = elementsOf(role).values(name);
    // QMultiMap gives the last one inserted first.
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

std::optional<AtspiElement> ScreenReader::waitFor(const QString& role, const QString& name)
{
    std::optional<AtspiElement> found;
    return waitUntil([&] { return (found = find(role, name)).has_value(); }) ? found : std::nullopt;
}

QList<atspi::State> ScreenReader::statesOf(const QString& role, const QString& name)
{
    const std::optional<AtspiElement> element = find(role, name);
    return element ? element->states() : QList<atspi::State>();
}

std::optional<QRect> ScreenReader::extentsOf(const QString& role, const QString& name)
{
    const std::optional<AtspiElement> element = find(role, name);
    return element ? element->rectAttribute(atspi::kFrame) : std::nullopt;
}

bool ScreenReader::press(const QString& button)
{
    // Tries once: a button that has not appeared yet gives false, so wait for it first.
    const std::optional<AtspiElement> found = find("push button", button);
    return found && found->performAction("Press");
}

bool ScreenReader::click(const QString& role, const QString& name)
{
    std::optional<QRect> lastExtents;
    const auto isAtRest = [&] {
        const std::optional<AtspiElement> element = find(role, name);
        if (!element || !element->states().contains(atspi::State::enabled))
            return false;
        const std::optional<QRect> extents = element->rectAttribute(atspi::kFrame);
        // The first extents are compared with nothing and fail, so a click needs the same extents
        // twice in a row. This keeps it from landing where a moving element has just been.
        return extents && !extents->isEmpty() && std::exchange(lastExtents, extents) == extents;
    };
    if (!waitUntil(isAtRest))
        return false;
    desktop::clickAt(lastExtents->center());
    return true;
}

bool ScreenReader::fill(const QString& field, const QString& text)
{
    constexpr auto kRole = "text";
    const auto isFocused = [&] { return statesOf(kRole, field).contains(atspi::State::focused); };
    // xdotool types into whatever has the focus, so the field must have it before the first key.
    if (!click(kRole, field) || !waitUntil(isFocused))
        return false;
    // Selects the old text, so that typing replaces it.
    outputOf("xdotool", {"key", "ctrl+a"});
    // The "--" keeps text that begins with a dash from being read as an option.
    outputOf("xdotool", {"type", "--", text});
    return waitUntil([&] {
        const std::optional<AtspiElement> element = find(kRole, field);
        // The range from 0 to -1 asks for the whole text. It is polled because the program may
        // handle the keys after xdotool has ended.
        const auto held =
            element ? element->parameterizedAttributeValue(atspi::kText, {0, -1}) : std::nullopt;
        return held && held->value(0).toString() == text;
    });
}

QMultiMap<QString, AtspiElement> ScreenReader::elementsOf(const QString& role)
{
    QMultiMap<QString, AtspiElement> elements;
    // Without an application element the map stays empty, which callers cannot tell from a role
    // that is absent.
    if (const auto application = m_finder.getAppRootElement(calls(), m_processId))
        collect(*application, role, elements, 0);
    return elements;
}

void ScreenReader::collect(const AtspiElement& element, const QString& role,
                           QMultiMap<QString, AtspiElement>& elements, int depth)
{
    // The application element itself is exempt from the check. Below it, an element that is not
    // showing hides its whole subtree.
    if (depth > kDeepest || (depth > 0 && !element.states().contains(atspi::State::showing)))
        return;
    if (element.textAttribute(atspi::kRole) == role)
        elements.insert(element.textAttribute(atspi::kTitle), element);
    for (const AtspiElement& child :
         element.elementsAttribute(atspi::kChildren).value_or(QList<AtspiElement>()))
        collect(child, role, elements, depth + 1);
}

AtspiCalls& ScreenReader::calls()
{
    // The deadline runs from here, so each walk has 20 seconds of its own rather than a share of
    // what the constructor began.
    m_calls = m_finder.beginCalls(QDeadlineTimer(kQuestionLimit));
    return m_calls;
}

} // namespace norvi
