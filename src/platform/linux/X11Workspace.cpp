#include "platform/linux/X11Workspace.h"

#include "platform/linux/DisplayServer.h"
#include "util/Product.h"

#include <QCoreApplication>
#include <QPixmap>

namespace norvi {

namespace {

/// The window classes of terminals that often come without a desktop entry.
const QStringList kTerminalClasses{"XTerm", "UXTerm",      "URxvt",     "Rxvt",
                                   "st",    "st-256color", "Alacritty", "kitty"};

QIcon iconNamed(const QString& name)
{
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

} // namespace

void X11Workspace::start()
{
    m_connection.watchProperties(m_connection.root());
    m_activeWindow = m_connection.activeWindow();
    m_frontmost.reset();
    m_isWatching = true;
}

// Asked several times for each dictation, and each question is three round trips to the display server. Once
// watching, the window manager tells of another active window, and any such news that has come is taken
// first.
std::optional<RunningApplication> X11Workspace::frontmostApplication()
{
    if (!m_isWatching)
        return applicationOf(m_connection.activeWindow());
    m_connection.handleEvents();
    // A window may set its icon only after it is shown.
    if (!m_frontmost || (*m_frontmost && m_frontmost->value().icon.isNull()))
        m_frontmost = applicationOf(m_activeWindow);
    return *m_frontmost;
}

QList<RunningApplication> X11Workspace::runningApplications()
{
    QList<RunningApplication> applications;
    for (const xcb_window_t window :
         m_connection.property(m_connection.root(), "_NET_CLIENT_LIST").values()) {
        if (const std::optional<RunningApplication> application = applicationOf(window))
            applications << *application;
    }
    return applications;
}

bool X11Workspace::hasCompositor()
{
    const auto selection = m_connection.ask(xcb_get_selection_owner, xcb_get_selection_owner_reply,
                                            m_connection.atom("_NET_WM_CM_S0"));
    return isWaylandSession() || (selection && selection->owner != XCB_NONE);
}

void X11Workspace::handleEvent(const xcb_generic_event_t& event)
{
    const auto* change = eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY);
    if (change && change->atom == m_connection.atom("_NET_CURRENT_DESKTOP"))
        emit virtualDesktopChanged();
    if (!change || change->atom != m_connection.atom("_NET_ACTIVE_WINDOW"))
        return;

    const xcb_window_t active = m_connection.activeWindow();
    if (std::exchange(m_activeWindow, active) == active)
        return;
    m_frontmost = applicationOf(active);
    // A copy: a receiver that asks for the frontmost application may take newer news, which replaces it.
    if (const std::optional<RunningApplication> application = *m_frontmost)
        emit applicationActivated(*application);
}

std::optional<RunningApplication> X11Workspace::applicationOf(xcb_window_t window)
{
    // Asked before the answer to the first question is in: each on its own would be a round trip.
    const xcb_get_window_attributes_cookie_t attributes =
        xcb_get_window_attributes(m_connection.get(), window);
    const QList<X11Property> properties =
        m_connection.properties(window, {"WM_CLASS", "_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"});
    if (!XcbPointer<xcb_get_window_attributes_reply_t>(
            xcb_get_window_attributes_reply(m_connection.get(), attributes, nullptr)))
        return std::nullopt;
    const qint64 process = m_connection.processOf(window);
    if (process == QCoreApplication::applicationPid())
        return RunningApplication{kApplicationId, kProductName, process, iconOf(kApplicationId, window)};

    const QByteArrayList instanceAndClass = properties[0].data.split('\0');
    const QString windowClass = instanceAndClass.value(1);
    QStringList names{properties[1].data, properties[2].data, windowClass, instanceAndClass.value(0)};
    names.removeAll(QString());

    // The class stands in for the name. The title would tell the cloud service what the user is working on.
    const DesktopEntry entry = m_entries.find(names).value_or(DesktopEntry{.id = windowClass});
    return RunningApplication{.id = entry.id,
                              .name = entry.name.isEmpty() ? windowClass : entry.name,
                              .processId = process,
                              .icon = iconOf(entry.id, window, entry.icon),
                              .isTerminal = entry.isTerminal
                                            || kTerminalClasses.contains(windowClass, Qt::CaseInsensitive)};
}

/// Built once for each application: from the theme, or else from the pixels that its window carries. A window
/// that has not set its icon yet is asked again next time.
QIcon X11Workspace::iconOf(const QString& application, xcb_window_t window, const QString& themeName)
{
    if (const QIcon* known = m_icons.object(application))
        return *known;
    QIcon icon = iconNamed(themeName);
    if (icon.isNull())
        icon = iconFromPixels(window);
    if (!icon.isNull() && !application.isEmpty())
        m_icons.insert(application, new QIcon(icon));
    return icon;
}

QIcon X11Workspace::iconFromPixels(xcb_window_t window)
{
    // For each size: the width, the height, then the pixels.
    const QList<quint32> values = m_connection.property(window, "_NET_WM_ICON").values();
    QIcon icon;
    for (qsizetype start = 2; start < values.size();) {
        const quint32 width = values[start - 2];
        const quint32 height = values[start - 1];
        const quint64 pixels = quint64(width) * height;
        if (pixels == 0 || pixels > quint64(values.size() - start))
            break;
        const QImage image(reinterpret_cast<const uchar*>(&values[start]), static_cast<int>(width),
                           static_cast<int>(height), QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
        start += static_cast<qsizetype>(pixels) + 2;
    }
    return icon;
}

} // namespace norvi
