/*
 * Sends a single Notify call over the session bus, without reading a reply.
 */
#include "local_service/launch/Notification.h"

#include "util/Clock.h"
#include "util/Product.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace norvi::local {

namespace {

constexpr auto kService = "org.freedesktop.Notifications";
constexpr Duration kShownFor = 60s;

} // namespace

void showNotification(const QString& summary, const QString& body)
{
    // The type matters: D-Bus takes the signature from the C++ types, and a plain 0 would go out
    // as a signed integer.
    const uint replacesNone = 0;
    auto message =
        QDBusMessage::createMethodCall(kService, "/org/freedesktop/Notifications", kService, "Notify");
    // The body is escaped because notification services may read it as markup.
    message << kProductName << replacesNone << kApplicationId << summary << body.toHtmlEscaped()
            << QStringList() << QVariantMap() << int(kShownFor.count());
    QDBusConnection::sessionBus().send(message);
}

} // namespace norvi::local
