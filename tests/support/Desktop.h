#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWindow>

/// The private desktop that a DESKTOP test runs in.
namespace norvi::desktop {

/// `piece` is "compositor", "tray", "accessibility", "keyring" or "sound".
void stop(const QString& piece);
void start(const QString& piece);
/// As a screen locker does. Nothing in the desktop could answer the prompt of an unlock by a program.
void lockKeyring();
/// As the login does.
void unlockKeyring();

/// The id of the window on screen with exactly this title; empty when there is none.
QString findWindow(const QString& title);
[[nodiscard]] bool waitForWindow(const QString& title);
/// Activates the window and presses the key, and lets it go only once the window has closed: Qt's
/// accessibility holds each key until the registry has seen it, and never frees a release whose window has
/// gone by then. False when the window stays.
[[nodiscard]] bool closeByKey(const QString& title, const QString& key);
/// Where a window is on screen, by its id.
QRect windowFrame(const QString& window);
/// Moves the pointer there, in the screen's pixels, and clicks its first button, as a person does.
void clickAt(QPoint place);

/// Gives the screen another size, as a change of monitor or of its resolution does.
void setScreenSize(QSize size);
/// Puts a monitor of this geometry in the place of the screen's own, as a change of monitors does.
void replaceMonitor(const QRect& geometry);

/// A panel along the bottom of the screen, which the window manager takes out of the work area for as long
/// as the panel lives.
class Panel {
public:
    explicit Panel(int height);

private:
    QWindow m_window;
};

} // namespace norvi::desktop
