#include "platform/linux/X11KeySender.h"

#include <X11/keysym.h>
#include <xcb/xtest.h>

namespace norvi {

namespace {

/// In the order of `SyntheticKey`.
constexpr std::array<xcb_keysym_t, 5> kSymbols{XK_Return, XK_Shift_L, XK_Control_L, XK_Insert, XK_v};

/// Shift, Control, Alt, Super and AltGr; not the locks.
constexpr quint16 kHeldModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

int layoutOf(quint16 keyboardState)
{
    return (keyboardState >> 13) & 3;
}

} // namespace

X11KeySender::X11KeySender(X11InputMonitor& monitor)
    : m_monitor(monitor)
{
}

X11KeySender::~X11KeySender()
{
    while (!m_pressed.empty())
        release(m_pressed.begin()->first);
}

bool X11KeySender::isAvailable()
{
    return m_connection.hasExtension(xcb_test_id);
}

bool X11KeySender::canSend(SyntheticKey key)
{
    return keyFor(key).has_value();
}

bool X11KeySender::isModifierHeld()
{
    return (keyboardState() & kHeldModifiers) != 0;
}

bool X11KeySender::press(SyntheticKey key)
{
    const std::optional<xcb_keycode_t> code = keyFor(key);
    if (!code || m_pressed.contains(key) || !send(*code, true))
        return false;
    m_pressed[key] = *code;
    return true;
}

bool X11KeySender::release(SyntheticKey key)
{
    const auto pressed = m_pressed.extract(key);
    return pressed && send(pressed.mapped(), false);
}

std::optional<xcb_keycode_t> X11KeySender::keyFor(SyntheticKey key)
{
    if (!isAvailable())
        return std::nullopt;
    // Only letters move from one layout to the next.
    const int layout = key == SyntheticKey::v ? layoutOf(keyboardState()) : 0;
    return m_monitor.keymap().keyFor(kSymbols.at(static_cast<size_t>(key)), layout);
}

quint16 X11KeySender::keyboardState()
{
    if (!m_keyboardState) {
        const auto pointer =
            m_connection.ask(xcb_query_pointer, xcb_query_pointer_reply, m_connection.root());
        m_keyboardState = pointer ? pointer->mask : 0;
        QMetaObject::invokeMethod(
            &m_turn, [this] { m_keyboardState.reset(); }, Qt::QueuedConnection);
    }
    return *m_keyboardState;
}

bool X11KeySender::send(xcb_keycode_t key, bool isDown)
{
    const bool sent = m_connection.succeeds(
        xcb_test_fake_input_checked(m_connection.get(), isDown ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key,
                                    XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0));
    if (sent)
        m_monitor.ignoreOwnKey(key, isDown);
    return sent;
}

} // namespace norvi
