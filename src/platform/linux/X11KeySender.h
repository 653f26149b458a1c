#pragma once

#include "platform/KeySender.h"
#include "platform/linux/X11InputMonitor.h"
#include "platform/linux/X11Keymap.h"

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
    quint16 keyboardState();
    const X11Keymap& keymap();
    /// What is asked of the keyboard holds until the next turn of the event loop: the keys of a shortcut are
    /// looked up one after the other, and each question is a round trip to the display server.
    void forgetAtNextTurn();
    bool send(xcb_keycode_t key, bool isDown);

    X11InputMonitor& m_monitor;
    X11Connection m_connection;
    std::map<SyntheticKey, xcb_keycode_t> m_pressed;
    std::optional<quint16> m_keyboardState;
    std::optional<X11Keymap> m_keymap;
    QObject m_turn;
};

} // namespace norvi
