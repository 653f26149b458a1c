#pragma once

#include "achievement/AchievementLevel.h"

#include <QDate>
#include <QUrl>

/// A milestone as a short text to pass on.
namespace norvi::AchievementShareService {

/// "12,345", whatever the user's locale.
QString groupedNumber(quint64 number);
/// Without a site, the text ends at its date.
QString makeShareText(AchievementLevel level, quint64 totalWords, QDate date, const QUrl& site);

} // namespace norvi::AchievementShareService
