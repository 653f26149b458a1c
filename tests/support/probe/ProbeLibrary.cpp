// Loaded into a program by LD_PRELOAD, it lets a test look into the program's windows without the program
// knowing. The programs that one starts inherit it, and it stays idle in those that show no windows; it is
// built without the sanitizers, so that it loads into any of them. It answers on the local socket that
// NORVI_LAYOUT_PROBE names, one request to a line, each answer ended by an empty line:
//   check        the faults of the layout of every window that is shown, one to a line
//   find NAME    where the item of that name is on the screen, in the X server's pixels: "X Y", once it was
//                scrolled into view; nothing when no window shows one
#include "tools/ItemTree.h"
#include "tools/LayoutCheck.h"

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>

namespace norvi {

namespace {

/// The window on top first: a modal one, then the one with the keyboard.
QList<QQuickWindow*> shownWindows()
{
    QList<QQuickWindow*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        if (quickWindow && quickWindow->isVisible())
            windows.append(quickWindow);
    }
    const auto rank = [](const QQuickWindow* window) {
        return window == QGuiApplication::modalWindow()   ? 0
               : window == QGuiApplication::focusWindow() ? 1
                                                          : 2;
    };
    std::ranges::stable_sort(windows, {}, rank);
    return windows;
}

QStringList placeOf(const QString& name)
{
    for (QQuickWindow* window : shownWindows()) {
        if (const QQuickItem* item = items::find(*window->contentItem(), name)) {
            items::scrollTo(*item);
            const QPointF centre = item->mapToScene(QRectF(0, 0, item->width(), item->height()).center());
            const QPointF place = QPointF(window->mapToGlobal(centre.toPoint())) * window->devicePixelRatio();
            return {QString("%1 %2").arg(qRound(place.x())).arg(qRound(place.y()))};
        }
    }
    return {};
}

QStringList answer(const QString& request)
{
    if (request == "check")
        return layoutFaultsOfShownWindows();
    if (request.startsWith("find "))
        return placeOf(request.sliced(5));
    return {"unknown request: " + request};
}

void serve(QLocalSocket* socket)
{
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        while (socket->canReadLine()) {
            const QString request = QString::fromUtf8(socket->readLine()).chopped(1);
            for (const QString& line : answer(request))
                socket->write(line.toUtf8() + '\n');
            socket->write("\n");
        }
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

void startProbe()
{
    const QString path = qEnvironmentVariable("NORVI_LAYOUT_PROBE");
    if (path.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // A program that replaces itself, as Norvi does behind a service of its own, starts the probe again: the
    // newest one answers.
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(QCoreApplication::instance());
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection())
            serve(socket);
    });
    if (!server->listen(path))
        qWarning("The layout probe cannot listen on %s: %s", qPrintable(path),
                 qPrintable(server->errorString()));
}

Q_COREAPP_STARTUP_FUNCTION(startProbe)

} // namespace

} // namespace norvi
