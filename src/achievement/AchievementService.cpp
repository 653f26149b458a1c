/*
 * Compares the account's word total with the milestones and keeps a dated record of each one
 * reached, as JSON in the settings. `syncProgress` loads the records, adds the missing ones, works
 * out the progress and saves if something is new or if it is the first sync. The records only grow
 * there, so a level stays unlocked even if the total later falls, while the current level follows
 * the total.
 */
#include "achievement/AchievementService.h"

#include "config/Settings.h"
#include "util/Json.h"
#include "util/Logger.h"

#include <algorithm>

namespace norvi {

namespace {

/// Stored dates count seconds from the start of 2001.
constexpr qint64 kStoredEpochMs = 978'307'200'000;
// Keeps the conversion to milliseconds within range: 1e12 seconds are 1e15 ms, and a `qint64`
// holds about 9.2e18.
constexpr double kMaxStoredSeconds = 1e12;

bool hasRecord(const AchievementUnlockRecords& records, AchievementLevel level)
{
    return std::ranges::find(records, level, &AchievementUnlockRecord::level) != records.end();
}

AchievementUnlockRecords inLevelOrder(AchievementUnlockRecords records)
{
    // Sorts by enum value, which is from the lowest level up. Records of the same level keep their
    // order.
    std::ranges::stable_sort(records, {}, &AchievementUnlockRecord::level);
    return records;
}

} // namespace

static void from_json(const Json& json, AchievementUnlockRecord& record)
{
    const auto level = achievementLevelNamed(requiredField<QString>(json, "level"));
    const auto seconds = requiredField<double>(json, "unlockedAt");
    if (!level || qAbs(seconds) > kMaxStoredSeconds)
        throw JsonShapeError("expected a level and a date");
    // Rounding undoes small errors of the floating-point seconds: 5.5 becomes 5,500 ms after the
    // stored epoch, and `to_json` turns that back into 5.5.
    record = {*level, QDateTime::fromMSecsSinceEpoch(kStoredEpochMs + qRound64(seconds * 1000)),
              requiredField<quint64>(json, "totalWords")};
}

static void to_json(Json& json, const AchievementUnlockRecord& record)
{
    json = {{"level", rawValue(record.level)},
            {"unlockedAt", double(record.unlockedAt.toMSecsSinceEpoch() - kStoredEpochMs) / 1000},
            {"totalWords", record.totalWords}};
}

AchievementService::AchievementService(Settings& settings)
    : m_settings(settings)
{
}

AchievementSyncResult AchievementService::syncProgress(quint64 totalWords, bool celebrate,
                                                       const QDateTime& date)
{
    const AchievementUnlockRecords stored = loadUnlockRecords();
    std::vector<AchievementLevel> newLevels = reachedLevels(totalWords);
    // Keeps the order from low to high, which `newLevels.back()` below relies on to be the
    // highest.
    std::erase_if(newLevels, [&](AchievementLevel level) { return hasRecord(stored, level); });
    const AchievementUnlockRecords records = appendNewRecords(stored, newLevels, totalWords, date);

    AchievementSyncResult result{makeProgress(totalWords, records)};
    // A first sync at 12,000 words records four levels but reports none as new. If a later one
    // finds 31,000, `volume` is reported, and celebrated if the caller and the settings allow it.
    if (!m_settings.get(kAchievementsInitialized)) {
        saveUnlockRecords(records);
        m_settings.set(kAchievementsInitialized, true);
    } else if (!newLevels.empty()) {
        saveUnlockRecords(records);
        result.newlyUnlockedLevels = newLevels;
        if (celebrate && isToastEnabled())
            result.celebratableLevel = newLevels.back();
    }
    return result;
}

AchievementProgress AchievementService::makeProgress(quint64 totalWords, AchievementUnlockRecords records)
{
    // Starts out as the result for the top level: ratio 1, no words remaining and no next level.
    AchievementProgress progress{
        .totalWords = totalWords, .progressRatio = 1, .unlockedLevels = inLevelOrder(std::move(records))};
    const std::vector<AchievementLevel> reached = reachedLevels(totalWords);
    if (!reached.empty())
        progress.currentLevel = reached.back();
    if (reached.size() == kAchievementLevels.size())
        return progress;

    // The reached levels are the first ones of the list, so their count is the index of the next.
    // At 6,500 words three are reached and the next is `chapter`: 3,500 words remain, and the
    // ratio is (6,500 - 3,000) / (10,000 - 3,000) = 0.5. Below the first level the count starts
    // from 0. The subtraction cannot wrap, because the next threshold is above the total.
    progress.nextLevel = kAchievementLevels[reached.size()];
    const quint64 from = progress.currentLevel ? threshold(*progress.currentLevel) : 0;
    const quint64 to = threshold(*progress.nextLevel);
    progress.remainingWords = to - totalWords;
    progress.progressRatio = double(totalWords - from) / double(to - from);
    return progress;
}

AchievementUnlockRecords AchievementService::appendNewRecords(AchievementUnlockRecords records,
                                                              const std::vector<AchievementLevel>& levels,
                                                              quint64 totalWords, const QDateTime& date)
{
    for (const AchievementLevel level : levels) {
        // A level that has a record keeps its first date and total. Since `records` grows in the
        // loop, a level listed twice is added once.
        if (!hasRecord(records, level))
            records.push_back({level, date, totalWords});
    }
    return inLevelOrder(std::move(records));
}

AchievementUnlockRecords AchievementService::loadUnlockRecords() const
{
    // A setting that was not stored yet reads as an empty list, so it causes no warning.
    const QString stored = m_settings.stored(kAchievementRecords).value_or("[]");
    const auto records = decodeJsonBytes<AchievementUnlockRecords>(stored.toUtf8());
    if (!records)
        Logger::warning("加载成就记录失败: " + records.error().description);
    return records.value_or(AchievementUnlockRecords());
}

void AchievementService::saveUnlockRecords(const AchievementUnlockRecords& records)
{
    m_settings.set(kAchievementRecords, QString::fromUtf8(encodeJson(records)));
}

bool AchievementService::isToastEnabled() const
{
    return m_settings.get(kAchievementToasts);
}

} // namespace norvi
