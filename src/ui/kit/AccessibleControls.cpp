#include "ui/kit/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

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

/// An item's own interface from Qt, with what it leaves out added. The item's children, parent and
/// neighbours are asked for by Qt, and so are as wrapped as this one.
class ControlInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ControlInterface(QQuickItem& item, QAccessibleInterface& qt)
        : m_item(&item)
        , m_qt(&qt)
        , m_qtId(QAccessible::uniqueId(&qt))
    {
    }

    ~ControlInterface() override
    {
        // Qt keeps its own interface too, under an id of its own, which nothing else knows.
        if (QAccessible::accessibleInterface(m_qtId) == m_qt)
            QAccessible::deleteAccessibleInterface(m_qtId);
    }

    bool isValid() const override { return m_item && m_qt->isValid(); }
    QObject* object() const override { return m_qt->object(); }
    QWindow* window() const override { return m_qt->window(); }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_qt->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_qt->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QScreen* screen = screenOf();
        const QPoint point = screen ? fromScreenPixels({x, y}, *screen) : QPoint(x, y);
        return m_qt->childAt(point.x(), point.y());
    }
    QAccessibleInterface* parent() const override { return m_qt->parent(); }
    QAccessibleInterface* child(int index) const override { return m_qt->child(index); }
    int childCount() const override { return m_qt->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_qt->indexOfChild(child); }
    QString text(QAccessible::Text kind) const override { return m_qt->text(kind); }
    void setText(QAccessible::Text kind, const QString& text) override { m_qt->setText(kind, text); }
    /// Mapped whole, as it is drawn: Qt places the item's corner but gives its own size, without the scale
    /// of the item or of those around it.
    QRect rect() const override
    {
        const QScreen* screen = screenOf();
        if (!screen)
            return m_qt->rect();
        const QRectF inWindow = m_item->mapRectToScene(QRectF(QPointF(), m_item->size()));
        const QRect onScreen = inWindow.translated(m_item->window()->mapToGlobal(QPoint())).toAlignedRect();
        return toScreenPixels(onScreen, *screen);
    }
    QAccessible::Role role() const override { return m_qt->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State state = m_qt->state();
        if (m_item && !m_item->isEnabled())
            state.disabled = true;
        return state;
    }
    QColor foregroundColor() const override { return m_qt->foregroundColor(); }
    QColor backgroundColor() const override { return m_qt->backgroundColor(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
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
    /// A disabled item does nothing, as it would for the pointer and the keys.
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
    QAccessibleActionInterface* actions() const { return m_qt->actionInterface(); }
    const QScreen* screenOf() const
    {
        return m_item && m_item->window() ? m_item->window()->screen() : nullptr;
    }

    QPointer<QQuickItem> m_item;
    QAccessibleInterface* const m_qt;
    const QAccessible::Id m_qtId;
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

} // namespace norvi
