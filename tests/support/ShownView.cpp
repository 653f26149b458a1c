/*
 * Loads a view into a shown window and returns from the constructor once it is exposed.
 */
#include "support/ShownView.h"

#include "support/Testing.h"
#include "ui/kit/Look.h"

namespace norvi {

ShownView::ShownView(const QString& view, const QVariantMap& properties, QSize size)
{
    applyLook();
    m_window = std::make_unique<QQuickView>(&m_views.engine(), nullptr);
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_window->resize(size);
    // Must come before `setSource`, which creates the root object with these properties.
    m_window->setInitialProperties(properties);
    m_window->setSource(ViewLoader::urlOf(view));
    EXPECT_EQ(m_window->status(), QQuickView::Ready);
    m_window->show();
    EXPECT_TRUE(waitUntil([this] { return m_window->isExposed(); }));
}

} // namespace norvi
