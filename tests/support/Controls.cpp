/*
 * Finds controls in a Qt Quick window by name and works them as a user would. A click waits for
 * the control, scrolls it into sight and then goes to its centre, through xdotool and the X server
 * on xcb and through QTest elsewhere. The search walks the visual tree and falls back to plain
 * text when no control has the name.
 */
#include "support/Controls.h"

#include "support/Program.h"
#include "support/ShownView.h"
#include "support/Testing.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>

namespace norvi {

namespace {

/// From the front to the back, so that an open popup comes before what it covers.
QQuickItem* findControlIn(QQuickItem& item, const QString& name)
{
    // Leaves out the whole subtree, so nothing inside a hidden or disabled item is found.
    if (!item.isVisible() || !item.isEnabled())
        return nullptr;
    if (item.inherits("QQuickAbstractButton") || item.inherits("QQuickComboBox")) {
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
        if (item.property("text") == name || (accessible && accessible->text(QAccessible::Name) == name))
            return &item;
    }
    QList<QQuickItem*> children = item.childItems();
    // The sort is stable, so siblings of equal z keep their order and the later one, drawn on top,
    // is tried first. Children a, b and c with z 0, 1 and 0 are sorted as a, c, b and visited as
    // b, c, a.
    std::ranges::stable_sort(children, {}, &QQuickItem::z);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (QQuickItem* found = findControlIn(**child, name))
            return found;
    }
    return nullptr;
}

void scrollIntoSight(const QQuickItem& item)
{
    // Goes on to the outer views after the first. The position is mapped anew for each, since
    // scrolling an inner view moves the item within the outer ones.
    for (QQuickItem* view = item.parentItem(); view; view = view->parentItem()) {
        const qreal y = item.mapToItem(view, item.boundingRect().center()).y();
        if (!view->inherits("QQuickFlickable") || (y >= 0 && y < view->height()))
            continue;
        // With contentY 100, a view 400 high and the item at y 500, the new contentY is 100 + 500
        // - 200 = 400, which puts the item in the middle. Content shorter than its view makes the
        // end negative, and the outer max then gives 0.
        const qreal centred = view->property("contentY").toReal() + y - view->height() / 2;
        const qreal end = view->property("contentHeight").toReal() - view->height();
        view->setProperty("contentY", std::max(0.0, std::min(centred, end)));
    }
}

/// Through the X server, and so only where nothing covers the window.
bool clickOnDesktop(QQuickWindow& window, QPoint position)
{
    struct Watcher : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Only watches: returning false lets the window handle the event as usual.
            hasArrived |= event->type() == QEvent::MouseButtonRelease;
            return false;
        }

        bool hasArrived = false;
    } click;
    window.installEventFilter(&click);
    const QString id = QString::number(window.winId());
    outputOf("xdotool", {"windowactivate", "--sync", id, "mousemove", "--window", id,
                         QString::number(position.x()), QString::number(position.y()), "click", "1"});
    return waitUntil([&] { return click.hasArrived; });
}

} // namespace

QQuickItem* findControl(QQuickWindow& window, const QString& name)
{
    QQuickItem* control = findControlIn(*window.contentItem(), name);
    return control ? control : findText(window, name);
}

bool clickControl(QQuickWindow& window, const QString& name)
{
    if (!waitUntil([&] { return findControl(window, name) != nullptr; }))
        return false;
    window.grabWindow(); // lays out what has only just appeared
    // Searched for again, because the layout just done may have changed what is found.
    const QQuickItem* item = findControl(window, name);
    scrollIntoSight(*item);
    const QPoint centre = item->mapToScene(item->boundingRect().center()).toPoint();
    if (QGuiApplication::platformName() == "xcb")
        return clickOnDesktop(window, centre);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
    return true;
}

bool pick(QQuickWindow& window, const QString& picker, const QString& entry)
{
    // Looks for controls only, so a plain text that reads like the entry does not end the wait
    // before the list is open.
    const auto isListed = [&] { return findControlIn(*window.contentItem(), entry) != nullptr; };
    return clickControl(window, picker) && waitUntil(isListed) && clickControl(window, entry);
}

} // namespace norvi
