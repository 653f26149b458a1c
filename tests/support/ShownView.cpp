#include "support/ShownView.h"

#include "support/Testing.h"
#include "ui/kit/Look.h"

#include <QQuickItem>
#include <QTest>

namespace norvi {

namespace {

// The items of the web engine have no type information, which UBSan takes for a damaged object.
[[clang::no_sanitize("vptr")]] QQuickItem* findTextIn(QQuickItem& item, const QString& text)
{
    if (!item.isVisible() || item.opacity() == 0)
        return nullptr;
    if (item.property("text") == text)
        return &item;
    for (QQuickItem* child : item.childItems()) {
        if (QQuickItem* found = findTextIn(*child, text))
            return found;
    }
    return nullptr;
}

} // namespace

QQuickItem* findText(QQuickWindow& window, const QString& text)
{
    return findTextIn(*window.contentItem(), text);
}

bool waitForText(QQuickWindow& window, const QString& text)
{
    return waitUntil([&] { return findText(window, text) != nullptr; });
}

bool clickText(QQuickWindow& window, const QString& text)
{
    if (!waitForText(window, text))
        return false;
    window.grabWindow(); // lays out what has only just appeared
    const QQuickItem* item = findText(window, text);
    QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(item->boundingRect().center()).toPoint());
    return true;
}

ShownView::ShownView(const QString& view, const QVariantMap& properties, QSize size)
{
    applyLook();
    m_window = std::make_unique<QQuickView>(&m_views.engine(), nullptr);
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_window->resize(size);
    m_window->setInitialProperties(properties);
    m_window->setSource(ViewLoader::urlOf(view));
    EXPECT_EQ(m_window->status(), QQuickView::Ready);
    m_window->show();
    EXPECT_TRUE(waitUntil([this] { return m_window->isExposed(); }));
}

} // namespace norvi
