#pragma once

#include "platform/linux/AtspiFocusFinder.h"

#include <QMultiMap>

namespace norvi {

/// What a screen reader finds in another program over AT-SPI, and what it can do there. It reads the shown
/// elements afresh on each question, so it follows the program.
class ScreenReader {
public:
    explicit ScreenReader(qint64 processId);

    /// Of the elements of a role, such as "push button", that are shown.
    QStringList namesOf(const QString& role);
    /// The shown element of that role and name; the last one in the tree where there are several.
    std::optional<AtspiElement> find(const QString& role, const QString& name);
    /// Waits for it to be shown.
    std::optional<AtspiElement> waitFor(const QString& role, const QString& name);

    /// Read afresh; none when there is no such element.
    QList<atspi::State> statesOf(const QString& role, const QString& name);
    /// Where it is on the screen, in the screen's pixels, by its Component interface.
    std::optional<QRect> extentsOf(const QString& role, const QString& name);

    /// Presses a button of that name by its action, as a screen reader's user would.
    bool press(const QString& button);
    /// Clicks the middle of its extents with the pointer, as a person would, once it is shown, enabled and
    /// at rest: a control on a sheet that is still opening would be missed.
    bool click(const QString& role, const QString& name);
    /// Clicks a text field of that name and types the text into it by the keyboard. True once it holds it.
    bool fill(const QString& field, const QString& text);

private:
    QMultiMap<QString, AtspiElement> elementsOf(const QString& role);
    void collect(const AtspiElement& element, const QString& role, QMultiMap<QString, AtspiElement>& elements,
                 int depth);

    /// Each question gets a deadline of its own, so that a long test never runs past one.
    AtspiCalls& calls();

    AtspiFocusFinder m_finder;
    AtspiCalls m_calls;
    const qint64 m_processId;
};

} // namespace norvi
