#pragma once

#include "ui/kit/ViewLoader.h"

#include <QQuickView>

namespace norvi {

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
