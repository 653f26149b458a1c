/*
 * Builds the share text line by line, turning the word total into page and minute counts.
 */
#include "ui/milestones/AchievementShareService.h"

#include <QLocale>

namespace norvi::AchievementShareService {

namespace {

constexpr quint64 kWordsPerPage = 700;
constexpr quint64 kWordsPerMinute = 220;

/// Rounded up, and at least one.
quint64 unitsOf(quint64 words, quint64 wordsPerUnit)
{
    // Subtracting first rounds up without a sum that could overflow, but zero needs its own case
    // because the unsigned value would wrap. At 700 words a page, 1400 words give 2 pages and 1401
    // give 3.
    return words == 0 ? 1 : (words - 1) / wordsPerUnit + 1;
}

} // namespace

QString groupedNumber(quint64 number)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(number);
}

QString makeShareText(AchievementLevel level, quint64 totalWords, QDate date, const QUrl& site)
{
    QStringList lines{
        QString(R"(I achieved "%1" in Norvi!)").arg(title(level)),
        QString("Converted %1 words from voice to text.").arg(groupedNumber(totalWords)),
        QString(),
        tagline(level),
        QString("Equivalent to %1 A4 pages, saved ~%2 minutes of typing.")
            .arg(unitsOf(totalWords, kWordsPerPage))
            .arg(unitsOf(totalWords, kWordsPerMinute)),
        "Date: " + date.toString(Qt::ISODate),
    };
    // Resolving "/" drops the path and query, leaving the site's root.
    if (!site.isEmpty())
        lines << QString() << site.resolved(QUrl("/")).toString();
    return lines.join('\n');
}

} // namespace norvi::AchievementShareService
