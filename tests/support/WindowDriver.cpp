/*
 * Finds items by name in a Quick window and works them as a user would. On the private desktop the
 * pointer and keys go through the X server by xdotool; elsewhere QTest hands the events straight
 * to the window. Every lookup starts from `topWindow`, and `click` waits for its item, so steps
 * can follow one another without waits between them.
 */
#include "support/WindowDriver.h"

#include "support/Program.h"
#include "support/Testing.h"
#include "tools/ItemTree.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <utility>

namespace norvi {

namespace {

bool isOnDesktop()
{
    return QGuiApplication::platformName() == "xcb";
}

QPoint centreOf(const QQuickItem& item)
{
    return item.mapToScene(item.boundingRect().center()).toPoint();
}

/// The X server hands a click on to the window in its own time.
struct ReleaseWatcher : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        hasArrived |= event->type() == QEvent::MouseButtonRelease;
        // Only watches: the event goes on to the window.
        return false;
    }

    bool hasArrived = false;
};

} // namespace

WindowDriver::WindowDriver(QQuickWindow& window)
    : m_window(window)
{
}

QQuickWindow& WindowDriver::topWindow() const
{
    // An open modal window blocks the others, so while there is one, names are looked up and
    // clicks land there.
    auto* modal = qobject_cast<QQuickWindow*>(QGuiApplication::modalWindow());
    return modal ? *modal : m_window;
}

QQuickItem* WindowDriver::find(const QString& name) const
{
    return items::find(*topWindow().contentItem(), name);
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
        return item && item->isEnabled() && topWindow().isExposed();
    };
    // A control that is still on its way in, as on a card that springs open, would be missed.
    QPoint lastCentre(-1, -1);
    const auto isAtRest = [&] {
        topWindow().grabWindow(); // also lays out what has only just appeared
        const QQuickItem* item = find(name);
        const QPoint centre = item ? centreOf(*item) : QPoint(-1, -1);
        // At rest means the same centre in two looks running: (40, 90), (40, 70), (40, 70) passes
        // at the third. An item that vanishes starts the count again.
        return item && std::exchange(lastCentre, centre) == centre;
    };
    if (!waitUntil(isReady) || !waitUntil(isAtRest))
        return false;
    // Looked up afresh, since the waits ran the event loop and the earlier item may be gone. Its
    // centre is taken after the scrolling, which can move it.
    const QQuickItem* item = find(name);
    items::scrollTo(*item);
    return clickAt(centreOf(*item));
}

bool WindowDriver::clickAt(QPoint point) const
{
    QQuickWindow& window = topWindow();
    if (!isOnDesktop()) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, point);
        return true;
    }
    ReleaseWatcher release;
    // Installed before the click is sent, or the release could be missed. The filter goes when
    // `release` is destroyed.
    window.installEventFilter(&release);
    outputOf("xdotool", {"mousemove", "--window", QString::number(window.winId()), QString::number(point.x()),
                         QString::number(point.y()), "click", "1"});
    return waitUntil([&] { return release.hasArrived; });
}

bool WindowDriver::pick(const QString& picker, const QString& entry) const
{
    // The entry needn't exist yet: the second click waits for the opened list to show it.
    return click(picker) && click(entry);
}

bool WindowDriver::fill(const QString& name, const QString& text, const QString& shown) const
{
    if (!isOnDesktop()) {
        ADD_FAILURE() << "Typing needs the private desktop: the test is to be marked DESKTOP.";
        return false;
    }
    // xdotool types into whichever window has the focus, so typing waits until that is ours.
    if (!click(name) || !waitUntil([this] { return QGuiApplication::focusWindow() == &topWindow(); }))
        return false;
    // Selects the old text, so that typing replaces it.
    press("ctrl+a");
    // The "--" lets the text begin with a dash.
    outputOf("xdotool", {"type", "--", text});
    return waitUntil([&] {
        const QQuickItem* field = topWindow().activeFocusItem();
        // `shown` is for a field that displays something other than what was typed.
        return field && field->property("text") == (shown.isNull() ? text : shown);
    });
}

void WindowDriver::press(const QString& key) const
{
    if (!isOnDesktop()) {
        QTest::keySequence(&topWindow(), QKeySequence::fromString(key));
        return;
    }
    outputOf("xdotool", {"key", key});
    // Lets Qt take in what the X server has sent before the caller goes on.
    QGuiApplication::sync();
}

QQuickWindow* shownWindow(const QString& title)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Hidden windows are passed over, and the first visible one with the title decides; the
        // result is null if that is no Quick window.
        if (window->title() == title && window->isVisible())
            return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
}

} // namespace norvi
