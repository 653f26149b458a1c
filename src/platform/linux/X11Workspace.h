#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/X11Connection.h"

#include <QCache>

namespace norvi {

/// The applications whose windows the window manager lists.
class X11Workspace final : public Workspace {
public:
    void start() override;
    std::optional<RunningApplication> frontmostApplication() override;
    QList<RunningApplication> runningApplications() override;
    bool hasCompositor() override;

private:
    void handleEvent(const xcb_generic_event_t& event);
    std::optional<RunningApplication> applicationOf(xcb_window_t window);
    QIcon iconOf(const QString& application, xcb_window_t window, const QString& themeName = {});
    QIcon iconFromPixels(xcb_window_t window);

    X11Connection m_connection{[this](const xcb_generic_event_t& event) { handleEvent(event); }};
    DesktopEntries m_entries;
    bool m_isWatching = false;
    xcb_window_t m_activeWindow = XCB_NONE;
    /// Of the active window, once known; made anew when another window becomes active.
    std::optional<std::optional<RunningApplication>> m_frontmost;
    /// By application. Every QIcon built anew is another entry in Qt's pixmap cache once it is drawn.
    QCache<QString, QIcon> m_icons{64};
};

} // namespace norvi
