#pragma once

#include <QRect>
#include <QString>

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

} // namespace norvi::desktop
