#pragma once

#include <QList>

/// The user's hands in the private desktop. Keys go by their codes: by name, xdotool presses extra ones.
namespace norvi::desktop {

enum class Key {
    t = 28,
    enter = 36,
    leftControl = 37,
    leftShift = 50,
    rightShift = 62,
    leftAlt = 64,
    capsLock = 66,
    numLock = 77,
    rightControl = 105,
    rightAlt = 108,
    leftSuper = 133,
    rightSuper = 134,
};

void hold(const QList<Key>& keys);
/// In the opposite order.
void release(const QList<Key>& keys);
void tap(const QList<Key>& keys);

/// 1 is the left button, 2 the middle one.
void holdButton(int button);
void releaseButton(int button);

} // namespace norvi::desktop
