#include "ui/kit/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>

#include <algorithm>

namespace norvi {

namespace {

/// Qt scales a screen about its top-left corner, which keeps its place in both kinds of pixels.
QRect toScreenPixels(const QRect& rect, const QScreen& screen)
{
    const QPointF origin = screen.geometry().topLeft();
    const qreal scale = screen.devicePixelRatio();
    const QRectF scaled((QPointF(rect.topLeft()) - origin) * scale + origin, QSizeF(rect.size()) * scale);
    return scaled.toAlignedRect();
}

QPoint fromScreenPixels(const QPoint& point, const QScreen& screen)
{
    const QPointF origin = screen.geometry().topLeft();
    return ((QPointF(point) - origin) / screen.devicePixelRatio() + origin).toPoint();
}

/// An item's own interface from Qt, with what it leaves out added; or one of the elements of a web page that
/// such an item shows. The item's children, parent and neighbours are asked for by Qt, and so are as wrapped
/// as this one. The web engine makes the interfaces of a page's elements itself, hands them out as its view's
/// children and may delete them at any time: each is wrapped once, by the first interface that names it, and
/// its neighbours as they are named.
class ControlInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ControlInterface(QQuickItem& item, QAccessibleInterface& qt)
        : ControlInterface(item, qt, true)
    {
    }

    ~ControlInterface() override
    {
        everyOne().remove(this);
        // Qt keeps its own interface of an item too, under an id of its own, which nothing else knows.
        if (m_ownsQt && isLive())
            QAccessible::deleteAccessibleInterface(m_qtId);
    }

    /// Ours, or null. The web engine's interfaces carry no type that could be asked for.
    static ControlInterface* ours(const QAccessibleInterface* interface)
    {
        return everyOne().contains(interface)
                   ? static_cast<ControlInterface*>(const_cast<QAccessibleInterface*>(interface))
                   : nullptr;
    }

    /// Whether the interface from Qt is still there.
    bool isLive() const { return QAccessible::accessibleInterface(m_qtId) == m_qt; }

    bool isValid() const override { return m_item && isLive() && m_qt->isValid(); }
    /// Ours of an element has none, so that Qt files it under no object: the engine's is filed under one.
    QObject* object() const override { return m_ownsQt && isLive() ? m_qt->object() : nullptr; }
    QWindow* window() const override { return isLive() ? m_qt->window() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> related;
        if (isLive()) {
            for (const auto& [other, relation] : m_qt->relations(match))
                related.append({wrapped(other), relation});
        }
        return related;
    }
    QAccessibleInterface* focusChild() const override
    {
        return isLive() ? wrapped(m_qt->focusChild()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isLive())
            return nullptr;
        const QScreen* screen = screenOf();
        const QPoint point = screen ? fromScreenPixels({x, y}, *screen) : QPoint(x, y);
        return wrapped(m_qt->childAt(point.x(), point.y()));
    }
    QAccessibleInterface* parent() const override { return isLive() ? wrapped(m_qt->parent()) : nullptr; }
    QAccessibleInterface* child(int index) const override
    {
        return isLive() ? wrapped(m_qt->child(index)) : nullptr;
    }
    int childCount() const override { return isLive() ? m_qt->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The web engine takes any interface that it is asked about for one of its own.
        const ControlInterface* element = ours(child);
        return isLive() ? m_qt->indexOfChild(element && !element->m_ownsQt ? element->m_qt : child) : -1;
    }
    QString text(QAccessible::Text kind) const override { return isLive() ? m_qt->text(kind) : QString(); }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (isLive())
            m_qt->setText(kind, text);
    }
    /// An item's mapped whole, as it is drawn: Qt places the item's corner but gives its own size, without
    /// the scale of the item or of those around it. An element of a page is placed by the engine.
    QRect rect() const override
    {
        if (!isLive())
            return {};
        const QScreen* screen = screenOf();
        if (!screen)
            return m_qt->rect();
        if (!m_ownsQt)
            return toScreenPixels(m_qt->rect(), *screen);
        const QRectF inWindow = m_item->mapRectToScene(QRectF(QPointF(), m_item->size()));
        const QRect onScreen = inWindow.translated(m_item->window()->mapToGlobal(QPoint())).toAlignedRect();
        return toScreenPixels(onScreen, *screen);
    }
    QAccessible::Role role() const override { return isLive() ? m_qt->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isLive()) {
            state.invalid = true;
            return state;
        }
        state = m_qt->state();
        if (m_item && !m_item->isEnabled())
            state.disabled = true;
        return state;
    }
    QColor foregroundColor() const override { return isLive() ? m_qt->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return isLive() ? m_qt->backgroundColor() : QColor(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (!isLive())
            return nullptr;
        if (type == QAccessible::ActionInterface)
            return actions() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
        return m_qt->interface_cast(type);
    }

    QStringList actionNames() const override { return actions() ? actions()->actionNames() : QStringList(); }
    QString localizedActionName(const QString& name) const override
    {
        return actions() ? actions()->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return actions() ? actions()->localizedActionDescription(name) : QString();
    }
    /// A disabled item does nothing, as it would for the pointer and the keys, and neither does the page that
    /// it shows.
    void doAction(const QString& name) override
    {
        if (actions() && m_item && m_item->isEnabled())
            actions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return actions() ? actions()->keyBindingsForAction(name) : QStringList();
    }

private:
    /// An item's own, or an element's of a page that `item` shows.
    ControlInterface(QQuickItem& item, QAccessibleInterface& qt, bool ownsQt)
        : m_item(&item)
        , m_qt(&qt)
        , m_qtId(QAccessible::uniqueId(&qt))
        , m_ownsQt(ownsQt)
    {
        everyOne().insert(this);
    }

    static QSet<const QAccessibleInterface*>& everyOne()
    {
        static QSet<const QAccessibleInterface*> interfaces;
        return interfaces;
    }

    /// Ours of an interface that this one names. Those of items are the factory's, or the web view's that
    /// installAccessibleWebView() files; a window lies where it says, and the engine's elements are of
    /// objects of its own.
    QAccessibleInterface* wrapped(QAccessibleInterface* found) const
    {
        if (!found || ours(found) || !m_item)
            return found;
        const QObject* object = found->object();
        if (qobject_cast<const QQuickItem*>(object) || (object && object->isWindowType()) || object == qApp)
            return found;
        const QAccessible::Id foundId = QAccessible::uniqueId(found);
        ControlInterface* known = ours(QAccessible::accessibleInterface(elements().value(foundId)));
        if (known && known->m_qt == found)
            return known;
        if (elements().size() >= sweepAt())
            forgetGoneElements();
        auto* ours = new ControlInterface(*m_item, *found, false);
        elements().insert(foundId, QAccessible::registerAccessibleInterface(ours));
        return ours;
    }

    /// The id of ours of each element, by the id of the web engine's.
    static QHash<QAccessible::Id, QAccessible::Id>& elements()
    {
        static QHash<QAccessible::Id, QAccessible::Id> elements;
        return elements;
    }
    static qsizetype& sweepAt()
    {
        static qsizetype count = 0;
        return count;
    }
    /// Deletes ours of the elements that the web engine has deleted, once as many are known again as were
    /// there at the last sweep, so that each wrapping costs little however many pages come and go.
    static void forgetGoneElements()
    {
        for (auto element = elements().begin(); element != elements().end();) {
            const ControlInterface* wrapper = ours(QAccessible::accessibleInterface(element.value()));
            if (wrapper && wrapper->isLive()) {
                ++element;
                continue;
            }
            if (wrapper)
                QAccessible::deleteAccessibleInterface(element.value());
            element = elements().erase(element);
        }
        constexpr qsizetype kFewest = 64;
        sweepAt() = std::max(kFewest, 2 * elements().size());
    }

    QAccessibleActionInterface* actions() const { return isLive() ? m_qt->actionInterface() : nullptr; }
    const QScreen* screenOf() const
    {
        return m_item && m_item->window() ? m_item->window()->screen() : nullptr;
    }

    QPointer<QQuickItem> m_item;
    QAccessibleInterface* const m_qt;
    const QAccessible::Id m_qtId;
    /// Qt's interface of an item is ours to delete; the web engine deletes those of a page's elements.
    const bool m_ownsQt;
};

/// Set while Qt is asked for its own interface of an item.
bool isAskingQt = false;

QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || isAskingQt)
        return nullptr;
    isAskingQt = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(item);
    isAskingQt = false;
    return qt ? new ControlInterface(*item, *qt) : nullptr;
}

} // namespace

void installAccessibleControls()
{
    QAccessible::installFactory(controlFactory);
}

void installAccessibleWebView(QQuickItem& view)
{
    // Filed under the view in the engine's place, so that its window and its page's elements name ours.
    QAccessibleInterface* engine = QAccessible::queryAccessibleInterface(&view);
    if (engine && !ControlInterface::ours(engine))
        QAccessible::registerAccessibleInterface(new ControlInterface(view, *engine));
}

} // namespace norvi
