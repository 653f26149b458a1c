/*
 * Opens an xcb connection on first use and deals with its requests, replies and events on the
 * thread that uses it. Requests go through get(), which also queues a run of handleEvents() to
 * flush the output and drain events that xcb read while waiting for a reply. The handler is thus
 * called from handleEvents() or, during a blocking wait, from waitFor(). Atoms and their names are
 * cached to save round trips.
 */
#include "platform/linux/X11Connection.h"

#include <QGuiApplication>

#include <poll.h>
#include <xcb/res.h>

#include <cstring>

namespace norvi {

QList<quint32> X11Property::values() const
{
    // xcb packs format 32 into four bytes each, so 12 bytes give 3 values. Other formats give an
    // empty list.
    QList<quint32> values(format == 32 ? data.size() / 4 : 0);
    if (!values.isEmpty())
        std::memcpy(values.data(), data.constData(), values.size() * sizeof(quint32));
    return values;
}

X11Connection::X11Connection(EventHandler handler)
    : m_handler(std::move(handler))
{
}

X11Connection::~X11Connection()
{
    // The notifier goes first because xcb_disconnect closes the descriptor it watches. Calls of
    // handleEvents() still queued on it vanish too.
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11Connection::open()
{
    // A run that is off screen must leave the display alone, even if it has one.
    int screenNumber = 0;
    // xcb_connect does not return null on failure but a connection in an error state, which xcb's
    // functions accept. m_connection is therefore set either way, and get() does not try to open
    // again.
    m_connection =
        xcb_connect(QGuiApplication::platformName() == "xcb" ? nullptr : "no display", &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;

    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (; screenNumber > 0; --screenNumber)
        xcb_screen_next(&screen);
    m_root = screen.data->root;

    m_notifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { handleEvents(); });
}

// A burst of requests queues one run only, as the flag stays set until handleEvents() begins.
// Without a display there is no notifier and nothing is queued.
xcb_connection_t* X11Connection::get()
{
    if (!m_connection)
        open();
    // Waiting for a reply also takes events off the socket, and the notifier would never tell of those.
    if (m_notifier && !std::exchange(m_isHandlingScheduled, true))
        QMetaObject::invokeMethod(
            m_notifier.get(), [this] { handleEvents(); }, Qt::QueuedConnection);
    return m_connection;
}

void X11Connection::handleEvents()
{
    // Cleared before the handler runs, so that requests made by the handler queue another run,
    // which flushes them.
    m_isHandlingScheduled = false;
    xcb_flush(m_connection);
    while (const XcbPointer<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
        if (m_handler)
            m_handler(*event);
    }
    // The socket of a broken connection stays readable, and the notifier would fire without end.
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false);
}

bool X11Connection::hasExtension(xcb_extension_t& extension)
{
    // xcb keeps this reply for itself, so it must not be freed; hence no XcbPointer.
    const xcb_query_extension_reply_t* reply = xcb_get_extension_data(get(), &extension);
    return reply && reply->present;
}

xcb_window_t X11Connection::root()
{
    get();
    return m_root;
}

bool X11Connection::succeeds(xcb_void_cookie_t request)
{
    // The check also returns null when the connection is broken, so a null error alone does not
    // prove success.
    return !XcbPointer<xcb_generic_error_t>(xcb_request_check(get(), request)) && isOpen();
}

bool X11Connection::waitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                            QDeadlineTimer deadline)
{
    // A broken connection makes the flush fail and ends the wait. Events are polled before the
    // deadline is checked, so one that has already arrived is found even with no time left.
    while (xcb_flush(get()) > 0) {
        if (const XcbPointer<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
            if (wanted(*event))
                return true;
            if (m_handler)
                m_handler(*event);
        } else if (deadline.hasExpired()) {
            break;
        } else {
            pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            // A deadline that never expires gives -1, which poll takes as no limit. An early
            // return just leads round the loop again.
            poll(&socket, 1, static_cast<int>(deadline.remainingTime()));
        }
    }
    return false;
}

xcb_atom_t X11Connection::atom(const QByteArray& name)
{
    if (!m_atoms.contains(name)) {
        const auto reply = ask(xcb_intern_atom, xcb_intern_atom_reply, false, name.size(), name.constData());
        m_atoms[name] = reply ? reply->atom : XCB_NONE;
    }
    return m_atoms[name];
}

QByteArray X11Connection::atomName(xcb_atom_t atom)
{
    if (const auto known = m_atomNames.constFind(atom); known != m_atomNames.cend())
        return *known;
    const auto reply = ask(xcb_get_atom_name, xcb_get_atom_name_reply, atom);
    if (!reply)
        return {};
    QByteArray name(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    m_atomNames.insert(atom, name);
    return name;
}

namespace {

// The protocol counts this length in units of four bytes: 536870911 units are 2147483644 bytes,
// which still fits a signed 32-bit number.
constexpr quint32 kWholeProperty = std::numeric_limits<qint32>::max() / 4;

X11Property propertyOf(const XcbPointer<xcb_get_property_reply_t>& reply)
{
    if (!reply)
        return {};
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
    // The length is in bytes whatever the format, and the data is copied because the reply is
    // freed afterwards.
    return {reply->type, reply->format, {data, xcb_get_property_value_length(reply.get())}};
}

} // namespace

X11Property X11Connection::property(xcb_window_t window, xcb_atom_t name, bool remove)
{
    return propertyOf(ask(xcb_get_property, xcb_get_property_reply, remove, window, name,
                          XCB_GET_PROPERTY_TYPE_ANY, 0, kWholeProperty));
}

QList<X11Property> X11Connection::properties(xcb_window_t window, const QList<const char*>& names)
{
    QList<xcb_get_property_cookie_t> requests;
    // A name not met before costs a round trip of its own in atom(); later calls take it from the
    // cache.
    for (const char* name : names)
        requests << xcb_get_property(get(), false, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0,
                                     kWholeProperty);
    QList<X11Property> properties;
    for (const xcb_get_property_cookie_t request : requests)
        properties << propertyOf(
            XcbPointer<xcb_get_property_reply_t>(xcb_get_property_reply(get(), request, nullptr)));
    return properties;
}

void X11Connection::watchProperties(xcb_window_t window)
{
    // This replaces whatever event mask this connection had set on the window before.
    const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    succeeds(xcb_change_window_attributes_checked(get(), window, XCB_CW_EVENT_MASK, &mask));
}

xcb_window_t X11Connection::activeWindow()
{
    return property(root(), "_NET_ACTIVE_WINDOW").values().value(0, XCB_NONE);
}

qint64 X11Connection::processOf(xcb_window_t window)
{
    if (window == XCB_NONE)
        return 0;
    // The server knows best: a sandboxed program names its process by a number that only holds inside.
    if (hasExtension(xcb_res_id)) {
        const xcb_res_client_id_spec_t client{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const auto reply = ask(xcb_res_query_client_ids, xcb_res_query_client_ids_reply, 1, &client);
        if (reply && reply->num_ids > 0)
            return *xcb_res_client_id_value_value(xcb_res_query_client_ids_ids_iterator(reply.get()).data);
    }
    return property(window, "_NET_WM_PID").values().value(0);
}

bool X11Connection::belongsToActiveApplication(xcb_window_t window)
{
    const xcb_window_t active = activeWindow();
    if (active == XCB_NONE || window == XCB_NONE)
        return false;
    // The server gives each client its own range of ids, told apart by the bits outside the mask.
    // With a mask of 0x1FFFFF, 0x3400007 and 0x3400012 both reduce to 0x3400000 and share a
    // client, while 0x3600001 does not.
    const quint32 clientBits = ~xcb_get_setup(get())->resource_id_mask;
    if ((window & clientBits) == (active & clientBits))
        return true;
    // One program may hold several connections, so the processes are compared as well. An unknown
    // process, 0, must not match another unknown one.
    const qint64 process = processOf(window);
    return process != 0 && process == processOf(active);
}

} // namespace norvi
