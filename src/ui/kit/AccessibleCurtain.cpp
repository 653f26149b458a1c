#include "ui/kit/AccessibleCurtain.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace norvi {

namespace {

/// How many curtains hide each item. Qt asks a plain function for interfaces, so the count cannot belong to
/// a curtain; it is only ever used on the GUI thread.
QHash<QObject*, int>& hiddenItems()
{
    static QHash<QObject*, int> items;
    return items;
}

/// An item with nothing in it that anyone can see.
class HiddenItem final : public QAccessibleObject {
public:
    explicit HiddenItem(QQuickItem* item)
        : QAccessibleObject(item)
    {
    }

    QAccessibleInterface* parent() const override
    {
        const QQuickItem* item = qobject_cast<QQuickItem*>(object());
        return item && item->window() ? QAccessible::queryAccessibleInterface(item->window()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Pane; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        state.offscreen = true;
        return state;
    }
};

QAccessibleInterface* hiddenItemFactory(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    return item && hiddenItems().value(item) > 0 ? new HiddenItem(item) : nullptr;
}

/// Has Qt ask again for the item's interface, and tells the bridge that what the window holds has changed.
void forgetInterface(QQuickItem& item)
{
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(&item))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    if (item.window()) {
        QAccessibleEvent reordered(item.window(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
    }
}

} // namespace

AccessibleCurtain::AccessibleCurtain(QObject* parent)
    : QObject(parent)
{
    static const bool isInstalled = [] {
        QAccessible::installFactory(hiddenItemFactory);
        return true;
    }();
    Q_UNUSED(isInstalled)
}

AccessibleCurtain::~AccessibleCurtain()
{
    open();
}

void AccessibleCurtain::setWithin(QQuickItem* within)
{
    if (within == m_within)
        return;
    open();
    if (m_within)
        disconnect(m_within, nullptr, this, nullptr);
    m_within = within;
    if (m_within) {
        connect(m_within, &QQuickItem::windowChanged, this, [this] {
            open();
            update();
        });
    }
    update();
    emit withinChanged();
}

void AccessibleCurtain::setClosed(bool isClosed)
{
    if (isClosed == m_isClosed)
        return;
    m_isClosed = isClosed;
    update();
    emit closedChanged();
}

void AccessibleCurtain::update()
{
    QQuickWindow* window = m_within ? m_within->window() : nullptr;
    if (!m_isClosed || !window) {
        open();
        return;
    }
    if (!m_hidden.isEmpty())
        return;
    for (QQuickItem* item : window->contentItem()->childItems()) {
        if (item->inherits("QQuickOverlay"))
            continue;
        // Qt reads an item's own interface only once it takes part in accessibility; the rest it passes by.
        QQmlProperty(item, "Accessible.ignored", qmlContext(item)).write(false);
        if (++hiddenItems()[item] == 1) {
            // Another object may come to lie at the same address.
            connect(item, &QObject::destroyed, QCoreApplication::instance(),
                    [item] { hiddenItems().remove(item); });
        }
        m_hidden.append(item);
        forgetInterface(*item);
    }
}

void AccessibleCurtain::open()
{
    for (const QPointer<QQuickItem>& item : std::exchange(m_hidden, {})) {
        if (!item)
            continue;
        if (--hiddenItems()[item] <= 0)
            hiddenItems().remove(item);
        forgetInterface(*item);
    }
}

} // namespace norvi
