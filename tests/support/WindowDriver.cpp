#include "support/WindowDriver.h"

#include "support/Program.h"
#include "support/Testing.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>

#include <algorithm>

namespace norvi {

namespace {

bool isNamed(QQuickItem& item, const QString& name)
{
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    return item.objectName() == name || item.property("text") == name
           || (accessible && accessible->text(QAccessible::Name) == name);
}

/// From the bottom to the top.
void collect(QQuickItem& item, const QString& name, QList<QQuickItem*>& found)
{
    if (!item.isVisible() || item.opacity() == 0)
        return;
    if (isNamed(item, name))
        found.append(&item);
    QList<QQuickItem*> children = item.childItems();
    std::ranges::stable_sort(children, {}, &QQuickItem::z);
    for (QQuickItem* child : std::as_const(children))
        collect(*child, name, found);
}

void scrollTo(const QQuickItem& item)
{
    for (QQuickItem* view = item.parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        const QRectF place = item.mapRectToItem(view, item.boundingRect());
        const qreal distance = std::min(place.top(), std::max(0.0, place.bottom() - view->height()));
        view->setProperty("contentY", view->property("contentY").toReal() + distance);
    }
}

} // namespace

WindowDriver::WindowDriver(QQuickWindow& window)
    : m_window(window)
{
}

QQuickWindow& WindowDriver::topWindow() const
{
    auto* modal = qobject_cast<QQuickWindow*>(QGuiApplication::modalWindow());
    return modal ? *modal : m_window;
}

QQuickItem* WindowDriver::find(const QString& name) const
{
    QList<QQuickItem*> found;
    collect(*topWindow().contentItem(), name, found);
    std::ranges::stable_sort(found, {}, &QQuickItem::activeFocusOnTab);
    return found.isEmpty() ? nullptr : found.last();
}

bool WindowDriver::sees(const QString& name) const
{
    return waitUntil([&] { return find(name) != nullptr; });
}

bool WindowDriver::seesNo(const QString& name) const
{
    return waitUntil([&] { return find(name) == nullptr; });
}

bool WindowDriver::click(const QString& name) const
{
    const auto isReady = [&] {
        const QQuickItem* item = find(name);
        return item && item->isEnabled() && topWindow().isExposed()
               && QGuiApplication::focusWindow() == &topWindow();
    };
    if (!waitUntil(isReady))
        return false;
    topWindow().grabWindow(); // lays out what has only just appeared
    const QQuickItem* item = find(name);
    scrollTo(*item);
    const QPoint point = item->mapToScene(item->boundingRect().center()).toPoint();
    outputOf("xdotool", {"mousemove", "--window", QString::number(topWindow().winId()),
                         QString::number(point.x()), QString::number(point.y()), "click", "1"});
    QGuiApplication::sync();
    return true;
}

bool WindowDriver::fill(const QString& name, const QString& text) const
{
    // Like a person, it looks at what arrived and types again if that is wrong. A field that cuts its text
    // never matches, so the last attempt stands.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!click(name))
            return false;
        press("ctrl+a");
        outputOf("xdotool", {"type", "--", text});
        QGuiApplication::sync();
        if (const QQuickItem* field = topWindow().activeFocusItem(); field && field->property("text") == text)
            break;
    }
    return true;
}

void WindowDriver::press(const QString& key) const
{
    outputOf("xdotool", {"key", key});
    QGuiApplication::sync();
}

} // namespace norvi
