/*
 * Makes sure that an X server answers before Qt is told to use it, and tells whether the session
 * is a Wayland one.
 */
#include "platform/linux/DisplayServer.h"

#include "platform/linux/X11Connection.h"

namespace norvi {

namespace {

bool xServerAnswers()
{
    // A connection object comes back even on failure, so it is checked for an error and
    // disconnected either way.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

Result<> selectDisplayServer()
{
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        return {};
    if (!xServerAnswers())
        return failure(
            {"DisplayErrorDomain", 1,
             "Norvi needs an X11 display (or XWayland), and none answers at the address in DISPLAY."});
    qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}

bool isWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

} // namespace norvi
