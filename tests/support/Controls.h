#pragma once

#include <QQuickItem>
#include <QQuickWindow>

namespace norvi {

/// The button, switch or picker with this accessible name, else the text; null when none is shown.
QQuickItem* findControl(QQuickWindow& window, const QString& name);
/// Waits for it, scrolls it into sight and clicks it with the mouse.
[[nodiscard]] bool clickControl(QQuickWindow& window, const QString& name);
/// Opens a picker and clicks one of its entries.
[[nodiscard]] bool pick(QQuickWindow& window, const QString& picker, const QString& entry);

} // namespace norvi
