/*
 * Holds the facts of each milestone in one table and answers lookups from it. The enum value is
 * the index into the table, and `reachedLevels` compares the thresholds with a word total.
 */
#include "achievement/AchievementLevel.h"

namespace norvi {

namespace {

struct LevelFacts {
    const char* rawValue;
    const char* title;
    quint64 threshold;
    const char* tagline;
};

// The rows have to stand in the order of the enum, with thresholds that rise, since callers take
// the last reached level as the highest. The first text is what gets stored, so changing it would
// make saved records unreadable; the title is for display and may differ, as "book" and "Tome" do.
constexpr std::array<LevelFacts, kAchievementLevels.size()> kFacts{{
    {"firstVoice", "First Voice", 300, "Your first steady voice expression has begun."},
    {"sentence", "Sentence", 1'000, "Your voice flows onto the screen in full sentences."},
    {"page", "Page", 3'000, "Your thoughts begin to fill pages."},
    {"chapter", "Chapter", 10'000, "Uninterrupted thoughts have shaped into full chapters."},
    {"volume", "Volume", 30'000, "Steady expression accumulates into bound volumes."},
    {"scroll", "Scroll", 100'000, "You have built an effortless input method of your own."},
    {"book", "Tome", 300'000, "More than speed, a lasting power of sustained creation."},
    {"echo", "Resonance", 1'000'000, "Your words now leave a deep and enduring resonance."},
}};

const LevelFacts& factsOf(AchievementLevel level)
{
    return kFacts[size_t(level)];
}

} // namespace

QString rawValue(AchievementLevel level)
{
    return factsOf(level).rawValue;
}

// The match is exact, so "page" is found but "Page" is not.
std::optional<AchievementLevel> achievementLevelNamed(const QString& name)
{
    for (const AchievementLevel level : kAchievementLevels) {
        if (rawValue(level) == name)
            return level;
    }
    return std::nullopt;
}

QString title(AchievementLevel level)
{
    return factsOf(level).title;
}

QString tagline(AchievementLevel level)
{
    return factsOf(level).tagline;
}

quint64 threshold(AchievementLevel level)
{
    return factsOf(level).threshold;
}

QString unlockedToastTitle(AchievementLevel level)
{
    return "Unlocked milestone: " + title(level);
}

std::vector<AchievementLevel> reachedLevels(quint64 totalWords)
{
    // The round brackets are needed: braces would make a vector of the two iterators.
    std::vector levels(kAchievementLevels.begin(), kAchievementLevels.end());
    // A total equal to the threshold counts as reached: 299 words give no level, 300 give
    // `firstVoice`, and 3,500 give the first three. The order from low to high is kept.
    std::erase_if(levels, [&](AchievementLevel level) { return threshold(level) > totalWords; });
    return levels;
}

} // namespace norvi
