#pragma once

#include "ui/kit/ViewLoader.h"

#include <QQuickView>

namespace norvi {

/// The item on screen whose `text` is exactly this; null when there is none.
QQuickItem* findText(QQuickWindow& window, const QString& text);
[[nodiscard]] bool waitForText(QQuickWindow& window, const QString& text);
/// Waits for the text, then clicks it with the mouse.
[[nodiscard]] bool clickText(QQuickWindow& window, const QString& text);

/// A view that is no window, such as "Norvi.Web/WebView", in a window of its own with Norvi's look.
class ShownView {
public:
    ShownView(const QString& view, const QVariantMap& properties, QSize size = {900, 640});

    QQuickWindow& window() { return *m_window; }

private:
    ViewLoader m_views;
    std::unique_ptr<QQuickView> m_window;
};

} // namespace norvi
