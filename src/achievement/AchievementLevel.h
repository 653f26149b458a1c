#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace norvi {

/// The milestones, from the lowest up.
enum class AchievementLevel { firstVoice, sentence, page, chapter, volume, scroll, book, echo };

inline constexpr std::array kAchievementLevels{
    AchievementLevel::firstVoice, AchievementLevel::sentence, AchievementLevel::page,
    AchievementLevel::chapter,    AchievementLevel::volume,   AchievementLevel::scroll,
    AchievementLevel::book,       AchievementLevel::echo,
};

/// The name that a level is stored under.
QString rawValue(AchievementLevel level);
std::optional<AchievementLevel> achievementLevelNamed(const QString& name);

QString title(AchievementLevel level);
QString tagline(AchievementLevel level);
/// In dictated words.
quint64 threshold(AchievementLevel level);
QString unlockedToastTitle(AchievementLevel level);

std::vector<AchievementLevel> reachedLevels(quint64 totalWords);

} // namespace norvi
