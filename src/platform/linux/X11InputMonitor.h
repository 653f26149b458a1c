#pragma once

#include "platform/InputMonitor.h"
#include "platform/linux/X11Keymap.h"

#include <QMap>

namespace norvi {

/// Raw XInput 2 events: they come whoever has the focus or a grab, name their device, and do not repeat.
class X11InputMonitor final : public InputMonitor {
public:
    bool isAvailable() override;
    bool start() override;
    QList<KeyboardInfo> keyboards() override;
    void setMiddleButtonReserved(bool reserved) override;

    /// Keeps quiet about a key event that Norvi has just sent.
    void ignoreOwnKey(xcb_keycode_t key, bool isDown);
    /// The keyboard's mapping, kept until the display server tells of a new one.
    const X11Keymap& keymap();

private:
    void handleEvent(const xcb_generic_event_t& event);
    void handleKey(xcb_keycode_t key, bool isDown, int device);
    QMap<int, KeyboardInfo> queryKeyboards();
    KeyboardInfo describe(int device, const QString& name);

    X11Connection m_connection{[this](const xcb_generic_event_t& event) { handleEvent(event); }};
    /// Apart, since a client that holds a grab gets no raw events.
    X11Connection m_grabConnection;
    bool m_isStarted = false;
    /// The server's version of the input extension holds for as long as the connection does.
    std::optional<bool> m_isAvailable;
    std::optional<X11Keymap> m_keymap;
    QMap<int, KeyboardInfo> m_keyboards;
    QList<std::pair<xcb_keycode_t, bool>> m_ownKeys;
};

} // namespace norvi
