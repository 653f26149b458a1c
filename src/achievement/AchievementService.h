#pragma once

#include "achievement/AchievementLevel.h"

#include <QDateTime>
#include <QObject>

namespace norvi {

class Settings;

/// When a level was first seen reached on this machine.
struct AchievementUnlockRecord {
    AchievementLevel level{};
    QDateTime unlockedAt;
    quint64 totalWords = 0;

    bool operator==(const AchievementUnlockRecord&) const = default;
};

using AchievementUnlockRecords = std::vector<AchievementUnlockRecord>;

struct AchievementProgress {
    quint64 totalWords = 0;
    std::optional<AchievementLevel> currentLevel;
    /// None at the top.
    std::optional<AchievementLevel> nextLevel;
    quint64 remainingWords = 0;
    /// How far it is from the current level to the next, from 0 to 1.
    double progressRatio = 0;
    AchievementUnlockRecords unlockedLevels;

    bool operator==(const AchievementProgress&) const = default;
};

struct AchievementSyncResult {
    AchievementProgress progress;
    std::vector<AchievementLevel> newlyUnlockedLevels;
    std::optional<AchievementLevel> celebratableLevel;

    bool operator==(const AchievementSyncResult&) const = default;
};

/// Turns the account's word total into milestones, and remembers when each was reached.
class AchievementService : public QObject {
    Q_OBJECT

public:
    explicit AchievementService(Settings& settings);

    /// Records the levels reached. Those that the very first sync finds are never new, and of several new
    /// ones only the highest is celebrated.
    AchievementSyncResult syncProgress(quint64 totalWords, bool celebrate, const QDateTime& date);

    static AchievementProgress makeProgress(quint64 totalWords, AchievementUnlockRecords records);
    static AchievementUnlockRecords appendNewRecords(AchievementUnlockRecords records,
                                                     const std::vector<AchievementLevel>& levels,
                                                     quint64 totalWords, const QDateTime& date);

    /// Empty when they cannot be read.
    AchievementUnlockRecords loadUnlockRecords() const;
    void saveUnlockRecords(const AchievementUnlockRecords& records);
    bool isToastEnabled() const;

signals:
    /// Emitted by whoever has synced after a dictation. A sync alone does not: listeners answer with one.
    void progressUpdated();

private:
    Settings& m_settings;
};

} // namespace norvi
