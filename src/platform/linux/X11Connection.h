#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace norvi {

struct XcbDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

template <typename T>
using XcbPointer = std::unique_ptr<T, XcbDeleter>;

/// The event as a `T`, if it is of that `type`.
template <typename T>
const T* eventAs(const xcb_generic_event_t& event, int type)
{
    constexpr int kTypeMask = 0x7F; // the top bit marks an event that a client sent
    return (event.response_type & kTypeMask) == type ? reinterpret_cast<const T*>(&event) : nullptr;
}

struct X11Property {
    xcb_atom_t type = XCB_NONE;
    quint8 format = 8;
    QByteArray data;

    /// The data as atoms, windows or numbers.
    QList<quint32> values() const;
};

/// A connection to the X server beside Qt's own, for the thread that makes it. It opens at its first use.
/// Without a display, requests do nothing and replies are null.
class X11Connection {
public:
    using EventHandler = std::function<void(const xcb_generic_event_t&)>;

    explicit X11Connection(EventHandler handler = {});
    ~X11Connection();

    /// What is asked through it is sent, at the latest, when control returns to the event loop.
    xcb_connection_t* get();
    bool isOpen() { return xcb_connection_has_error(get()) == 0; }
    bool hasExtension(xcb_extension_t& extension);
    xcb_window_t root();

    /// Sends a request and waits for the server's reply, which is null after an error.
    template <typename Reply, typename Cookie, typename... Parameters, typename... Arguments>
    XcbPointer<Reply> ask(Cookie (*request)(xcb_connection_t*, Parameters...),
                          Reply* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                          Arguments... arguments)
    {
        return XcbPointer<Reply>(reply(get(), request(get(), arguments...), nullptr));
    }

    /// Waits until the server has carried out a "checked" request.
    bool succeeds(xcb_void_cookie_t request);
    /// Hands the handler the events that have come in, without waiting for more.
    void handleEvents();
    /// Blocks until an event is `wanted`. The others go to the handler meanwhile.
    bool waitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted, QDeadlineTimer deadline);

    xcb_atom_t atom(const QByteArray& name);
    QByteArray atomName(xcb_atom_t atom);
    X11Property property(xcb_window_t window, xcb_atom_t name, bool remove = false);
    X11Property property(xcb_window_t window, const char* name) { return property(window, atom(name)); }
    /// Asks for all of them before waiting for any, so that they take one round trip rather than one each.
    QList<X11Property> properties(xcb_window_t window, const QList<const char*>& names);
    void watchProperties(xcb_window_t window);

    xcb_window_t activeWindow();
    /// 0 when it is not known.
    qint64 processOf(xcb_window_t window);
    bool belongsToActiveApplication(xcb_window_t window);

private:
    Q_DISABLE_COPY_MOVE(X11Connection)

    void open();

    const EventHandler m_handler;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_isHandlingScheduled = false;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    /// An atom means the same for as long as the server runs.
    QHash<xcb_atom_t, QByteArray> m_atomNames;
};

} // namespace norvi
