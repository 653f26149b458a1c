#pragma once

#include "support/Program.h"

#include <QDir>
#include <QPoint>
#include <QStringList>

#include <optional>

namespace norvi {

/// Looks into the windows of a program that runs with its environment, by a library preloaded into it.
class LayoutProbe {
public:
    /// For the program, laid over its own; name norvi-layout-probe among the test's PROGRAMS.
    Program::Environment environment() const;

    /// The faults of the layout of every window that the program shows, once two checks in a row agree: a
    /// sheet that is still opening, or a page that is still loading, would be judged by a passing state.
    QStringList faults();
    /// Waits until an item of that name is shown in one of the program's windows.
    [[nodiscard]] bool sees(const QString& name);
    /// Clicks the item with the X server's pointer, once it is at rest, as a person does.
    [[nodiscard]] bool click(const QString& name);

private:
    /// Waits for the program to listen. Empty when it does not answer.
    QStringList ask(const QString& request);
    std::optional<QPoint> placeOf(const QString& name);

    const QString m_path = QDir::home().filePath("layout-probe");
};

} // namespace norvi
