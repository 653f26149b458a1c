#pragma once

#include <QQuickWindow>

namespace norvi {

/// Works a window of this process as a user would. In the private desktop it goes through the X server's own
/// pointer and keyboard; off screen it hands the window events of its own, and cannot type. While a modal
/// window is open it works that one. An item is named by its accessible name, its text or its object name.
class WindowDriver {
public:
    explicit WindowDriver(QQuickWindow& window);

    QQuickWindow& topWindow() const;
    /// The topmost visible item of that name, a control before a label; null when there is none.
    QQuickItem* find(const QString& name) const;

    [[nodiscard]] bool sees(const QString& name) const;
    [[nodiscard]] bool seesNo(const QString& name) const;

    /// Waits until the item is there, enabled and at rest, scrolls to it, and returns once the window has the
    /// click.
    [[nodiscard]] bool click(const QString& name) const;
    /// A point of the top window, in its own coordinates.
    [[nodiscard]] bool clickAt(QPoint point) const;
    /// Opens a picker and clicks one of its entries.
    [[nodiscard]] bool pick(const QString& picker, const QString& entry) const;
    /// Clicks a field, types over what it holds, and waits until the field shows `shown`: by default the
    /// text, but a field that cuts what is typed shows less.
    [[nodiscard]] bool fill(const QString& name, const QString& text, const QString& shown = {}) const;
    /// Keys as xdotool names them, such as "Escape" or "ctrl+a". What they cause is still to be waited for.
    void press(const QString& key) const;

private:
    QQuickWindow& m_window;
};

/// The visible window of this process that has the title; null while there is none.
QQuickWindow* shownWindow(const QString& title);

} // namespace norvi
