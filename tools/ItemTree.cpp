#include "tools/ItemTree.h"

#include <QAccessible>

#include <algorithm>

namespace norvi::items {

namespace {

constexpr qreal kMargin = 16;

struct Found {
    /// What the keyboard can reach.
    QList<QQuickItem*> controls;
    QList<QQuickItem*> labels;
};

// This, `collect` and the other walks also meet the items of the web engine, which have no type information:
// UBSan would take them for damaged objects.
[[clang::no_sanitize("vptr")]] void collect(QQuickItem& item, const QString& name, Found& found)
{
    if (!isShown(item))
        return;
    if (isNamed(item, name))
        (item.activeFocusOnTab() ? found.controls : found.labels).append(&item);
    for (QQuickItem* child : stackedChildren(item))
        collect(*child, name, found);
}

} // namespace

[[clang::no_sanitize("vptr")]] bool isShown(const QQuickItem& item)
{
    return item.isVisible() && item.opacity() > 0;
}

[[clang::no_sanitize("vptr")]] bool isNamed(QQuickItem& item, const QString& name)
{
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    return item.objectName() == name || item.property("text") == name
           || (accessible && accessible->text(QAccessible::Name) == name);
}

QQuickItem* find(QQuickItem& root, const QString& name)
{
    Found found;
    collect(root, name, found);
    if (!found.controls.isEmpty())
        return found.controls.last();
    return found.labels.isEmpty() ? nullptr : found.labels.last();
}

void scrollTo(const QQuickItem& item)
{
    for (QQuickItem* view = item.parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        const QRectF place = item.mapRectToItem(view, item.boundingRect());
        // With some room around it, clear of a scroll bar, and no further than the content goes.
        const auto scroll = [&](const char* position, const char* size, qreal start, qreal end,
                                qreal length) {
            const qreal distance = std::min(start - kMargin, std::max(0.0, end + kMargin - length));
            const qreal furthest = std::max(0.0, view->property(size).toReal() - length);
            view->setProperty(position,
                              std::clamp(view->property(position).toReal() + distance, 0.0, furthest));
        };
        scroll("contentX", "contentWidth", place.left(), place.right(), view->width());
        scroll("contentY", "contentHeight", place.top(), place.bottom(), view->height());
    }
}

[[clang::no_sanitize("vptr")]] QList<QQuickItem*> stackedChildren(const QQuickItem& item)
{
    // Each z read here, where the sanitizer lets the web engine's items be.
    QList<std::pair<qreal, QQuickItem*>> stacked;
    for (QQuickItem* child : item.childItems())
        stacked.append({child->z(), child});
    std::ranges::stable_sort(stacked, {}, &std::pair<qreal, QQuickItem*>::first);
    QList<QQuickItem*> children;
    for (const auto& [z, child] : stacked)
        children.append(child);
    return children;
}

} // namespace norvi::items
