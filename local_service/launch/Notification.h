#pragma once

#include <QString>

namespace norvi::local {

/// Does not wait, and does nothing on a desktop without a notification service.
void showNotification(const QString& summary, const QString& body);

} // namespace norvi::local
