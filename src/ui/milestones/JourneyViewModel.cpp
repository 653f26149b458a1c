/*
 * Turns the stored progress into texts for the view. The getters work out their result from
 * `m_progress` on each read and cache nothing, so replacing it and emitting `changed` is enough to
 * refresh them. Sharing uses the same progress, with today's date from the clock.
 */
#include "ui/milestones/JourneyViewModel.h"

#include "ui/kit/Sharing.h"
#include "ui/milestones/AchievementShareService.h"
#include "util/Clock.h"

#include <QGuiApplication>

#include <algorithm>
#include <utility>

namespace norvi {

using AchievementShareService::groupedNumber;

// `clock` is kept by reference and has to outlive this object.
JourneyViewModel::JourneyViewModel(AchievementProgress progress, QUrl site, const Clock& clock)
    : m_progress(std::move(progress))
    , m_site(std::move(site))
    , m_clock(clock)
{
}

void JourneyViewModel::setProgress(AchievementProgress progress)
{
    m_progress = std::move(progress);
    emit changed();
}

void JourneyViewModel::setLoadFailed(bool loadFailed)
{
    // Signals only a real change, unlike `setProgress`, which does so on each call.
    if (std::exchange(m_loadFailed, loadFailed) != loadFailed)
        emit changed();
}

QString JourneyViewModel::levelTitle() const
{
    return m_progress.currentLevel ? title(*m_progress.currentLevel) : "Locked";
}

QString JourneyViewModel::levelTagline() const
{
    return m_progress.currentLevel ? tagline(*m_progress.currentLevel) : QString();
}

QString JourneyViewModel::totalLine() const
{
    return QString("Total Transcribed: %1 words").arg(groupedNumber(m_progress.totalWords));
}

QString JourneyViewModel::nextLevelLine() const
{
    if (!m_progress.nextLevel)
        return "You have unlocked all voice milestones.";
    // Passing both strings to one `arg` call fills them in a single pass, so a "%" sequence inside
    // a title is not replaced.
    return QString("%1 words until '%2'")
        .arg(groupedNumber(m_progress.remainingWords), title(*m_progress.nextLevel));
}

QVariantList JourneyViewModel::timeline() const
{
    QVariantList rows;
    // Locked levels get a row too, so the number and order of rows do not depend on the progress.
    for (const AchievementLevel level : kAchievementLevels) {
        const auto record = std::find_if(m_progress.unlockedLevels.begin(), m_progress.unlockedLevels.end(),
                                         [level](const auto& unlock) { return unlock.level == level; });
        // `record` may be read only when this is true. The date is taken after converting to local
        // time: an unlock at 23:30 UTC shows the next day in a zone two hours ahead.
        const bool isUnlocked = record != m_progress.unlockedLevels.end();
        rows.append(QVariantMap{
            {"title", title(level)},
            {"tagline", tagline(level)},
            {"threshold", QString("Threshold: %1 words").arg(groupedNumber(threshold(level)))},
            {"isUnlocked", isUnlocked},
            {"status", isUnlocked ? record->unlockedAt.toLocalTime().date().toString(Qt::ISODate) : "Locked"},
        });
    }
    return rows;
}

void JourneyViewModel::presentSharePicker()
{
    // The same condition as `canShare`; the level is dereferenced below.
    if (!m_progress.currentLevel)
        return;
    const QString text = AchievementShareService::makeShareText(
        *m_progress.currentLevel, m_progress.totalWords, m_clock.dateTime().toLocalTime().date(), m_site);
    if (QGuiApplication::focusWindow())
        emit shareMenuRequested(text);
    else
        Sharing::composeEmail(text);
}

} // namespace norvi
