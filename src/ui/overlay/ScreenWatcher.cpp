/*
 * Joins the signals of the application and of its screens into one `changed`, which carries no
 * detail.
 */
#include "ui/overlay/ScreenWatcher.h"

#include <QGuiApplication>
#include <QScreen>

namespace norvi {

ScreenWatcher::ScreenWatcher()
{
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit changed();
    });
    // Nothing to undo for the screen itself: Qt drops a QObject's connections when it is
    // destroyed.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenWatcher::changed);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenWatcher::changed);
}

void ScreenWatcher::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenWatcher::changed);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenWatcher::changed);
}

} // namespace norvi
