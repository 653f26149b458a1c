#pragma once

#include "platform/KeySender.h"
#include "platform/linux/X11InputMonitor.h"

#include <map>

namespace norvi {

/// Sends keys through the XTest extension.
class X11KeySender final : public KeySender {
public:
    explicit X11KeySender(X11InputMonitor& monitor);
    /// Lets go of the keys that are still down.
    ~X11KeySender() override;

    bool isAvailable() override;
    bool canSend(SyntheticKey key) override;
    bool isModifierHeld() override;
    bool press(SyntheticKey key) override;
    bool release(SyntheticKey key) override;

private:
    std::optional<xcb_keycode_t> keyFor(SyntheticKey key);
    /// Holds until the next turn of the event loop: the keys of a shortcut are looked up one after the
    /// other, and each question is a round trip to the display server.
    quint16 keyboardState();
    bool send(xcb_keycode_t key, bool isDown);

    X11InputMonitor& m_monitor;
    X11Connection m_connection;
    std::map<SyntheticKey, xcb_keycode_t> m_pressed;
    std::optional<quint16> m_keyboardState;
    QObject m_turn;
};

} // namespace norvi
