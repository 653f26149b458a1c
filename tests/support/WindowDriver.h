#pragma once

#include <QQuickWindow>

namespace norvi {

/// Works a window of this process as a user would, through the private desktop's own pointer and keyboard.
/// While a modal window is open it works that one. An item is named by its accessible name, its text or its
/// object name.
class WindowDriver {
public:
    explicit WindowDriver(QQuickWindow& window);

    QQuickWindow& topWindow() const;
    /// The topmost visible item of that name, a control before a label; null when there is none.
    QQuickItem* find(const QString& name) const;

    [[nodiscard]] bool sees(const QString& name) const;
    [[nodiscard]] bool seesNo(const QString& name) const;

    /// Waits until the item is there and enabled, and scrolls to it.
    [[nodiscard]] bool click(const QString& name) const;
    /// Clicks a field, and types over what it holds.
    [[nodiscard]] bool fill(const QString& name, const QString& text) const;
    /// Keys as xdotool names them, such as "Escape" or "ctrl+a".
    void press(const QString& key) const;

private:
    QQuickWindow& m_window;
};

} // namespace norvi
