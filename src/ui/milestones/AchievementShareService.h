#pragma once

#include "achievement/AchievementLevel.h"

#include <QDate>
#include <QUrl>

/// A milestone as a short text, and the ways to pass that on.
namespace norvi::AchievementShareService {

/// "12,345", whatever the user's locale.
QString groupedNumber(quint64 number);
/// Without a site, the text ends at its date.
QString makeShareText(AchievementLevel level, quint64 totalWords, QDate date, const QUrl& site);

void copy(const QString& text);
void composeEmail(const QString& text);

} // namespace norvi::AchievementShareService
