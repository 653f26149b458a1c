#include "platform/linux/X11InputMonitor.h"

#include <xcb/xinput.h>

namespace norvi {

namespace {

struct EventMask {
    xcb_input_event_mask_t header;
    quint32 bits;
};

// Each event is reported by its device and by that device's master; listening to the masters gives it once.
constexpr std::array kEventMasks{
    EventMask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
              XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE
                  | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE},
    EventMask{{XCB_INPUT_DEVICE_ALL, 1},
              XCB_INPUT_XI_EVENT_MASK_HIERARCHY | XCB_INPUT_XI_EVENT_MASK_PROPERTY},
};

// The first is refused as a whole when a window manager holds one combination; the rest then cover the locks.
constexpr std::array<quint16, 5> kGrabbedModifiers{XCB_MOD_MASK_ANY, 0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                   XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

} // namespace

bool X11InputMonitor::isAvailable()
{
    if (!m_isAvailable) {
        const auto version =
            m_connection.hasExtension(xcb_input_id)
                ? m_connection.ask(xcb_input_xi_query_version, xcb_input_xi_query_version_reply, 2, 2)
                : nullptr;
        m_isAvailable =
            version && std::pair<int, int>(version->major_version, version->minor_version) >= std::pair(2, 2);
    }
    return *m_isAvailable;
}

bool X11InputMonitor::start()
{
    if (!m_isStarted && isAvailable()) {
        m_isStarted = m_connection.succeeds(xcb_input_xi_select_events_checked(
            m_connection.get(), m_connection.root(), kEventMasks.size(), &kEventMasks.front().header));
        m_keyboards = queryKeyboards();
    }
    return m_isStarted;
}

QList<KeyboardInfo> X11InputMonitor::keyboards()
{
    return isAvailable() ? queryKeyboards().values() : QList<KeyboardInfo>();
}

void X11InputMonitor::setMiddleButtonReserved(bool reserved)
{
    xcb_connection_t* connection = m_grabConnection.get();
    const xcb_window_t root = m_grabConnection.root();
    if (!reserved) {
        m_grabConnection.succeeds(
            xcb_ungrab_button_checked(connection, XCB_BUTTON_INDEX_2, root, XCB_MOD_MASK_ANY));
        return;
    }
    for (const quint16 modifiers : kGrabbedModifiers) {
        m_grabConnection.succeeds(
            xcb_grab_button_checked(connection, false, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                                    XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_BUTTON_INDEX_2, modifiers));
    }
}

void X11InputMonitor::ignoreOwnKey(xcb_keycode_t key, bool isDown)
{
    if (m_isStarted)
        m_ownKeys.emplace_back(key, isDown);
}

void X11InputMonitor::handleEvent(const xcb_generic_event_t& event)
{
    if (eventAs<xcb_mapping_notify_event_t>(event, XCB_MAPPING_NOTIFY))
        m_keymap.reset();

    // Keys and buttons share one layout, and no other extension sends generic events here.
    const auto* raw = eventAs<xcb_input_raw_key_press_event_t>(event, XCB_GE_GENERIC);
    if (!raw)
        return;
    switch (raw->event_type) {
    case XCB_INPUT_RAW_KEY_PRESS:
    case XCB_INPUT_RAW_KEY_RELEASE:
        handleKey(raw->detail, raw->event_type == XCB_INPUT_RAW_KEY_PRESS, raw->sourceid);
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS:
    case XCB_INPUT_RAW_BUTTON_RELEASE:
        emit buttonChanged(raw->detail == XCB_BUTTON_INDEX_2 ? MouseButton::middle : MouseButton::other,
                           raw->event_type == XCB_INPUT_RAW_BUTTON_PRESS);
        break;
    default:
        if (const auto keyboards = queryKeyboards(); std::exchange(m_keyboards, keyboards) != keyboards)
            emit keyboardsChanged();
    }
}

void X11InputMonitor::handleKey(xcb_keycode_t key, bool isDown, int device)
{
    const KeyboardInfo keyboard = m_keyboards.value(device);
    if (keyboard.name.contains("XTEST") && m_ownKeys.removeOne(std::pair(key, isDown)))
        return;
    emit keyChanged({keymap().keyCodeOf(key), isDown, keyboard});
}

const X11Keymap& X11InputMonitor::keymap()
{
    if (!m_keymap)
        m_keymap.emplace(m_connection);
    return *m_keymap;
}

QMap<int, KeyboardInfo> X11InputMonitor::queryKeyboards()
{
    const auto reply =
        m_connection.ask(xcb_input_xi_query_device, xcb_input_xi_query_device_reply, XCB_INPUT_DEVICE_ALL);
    if (!reply)
        return {};
    QMap<int, KeyboardInfo> keyboards;
    for (auto device = xcb_input_xi_query_device_infos_iterator(reply.get()); device.rem > 0;
         xcb_input_xi_device_info_next(&device)) {
        if (device.data->type != XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD || !device.data->enabled)
            continue;
        const QString name =
            QString::fromUtf8(xcb_input_xi_device_info_name(device.data), device.data->name_len);
        keyboards[device.data->deviceid] = describe(device.data->deviceid, name);
    }
    return keyboards;
}

KeyboardInfo X11InputMonitor::describe(int device, const QString& name)
{
    const auto reply =
        m_connection.ask(xcb_input_xi_get_property, xcb_input_xi_get_property_reply, device, false,
                         m_connection.atom("Device Product ID"), XCB_GET_PROPERTY_TYPE_ANY, 0, 2);
    if (!reply || reply->format != 32 || reply->num_items != 2)
        return {.name = name};
    const auto* ids = static_cast<const qint32*>(xcb_input_xi_get_property_items(reply.get()));
    return {ids[0], ids[1], name};
}

} // namespace norvi
