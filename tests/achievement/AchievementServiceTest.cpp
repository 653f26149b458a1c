/*
 * Feeds word totals to AchievementService and checks the progress, the stored unlock records and
 * the level to celebrate. The fixture passes its own date, so the times in the records are exact.
 * The first sync of a fresh store is silent, which is why several tests spend it on sync(0) before
 * they look for a celebration.
 */
#include "achievement/AchievementService.h"

#include "config/Settings.h"
#include "support/LogCapture.h"
#include "support/Testing.h"

namespace norvi {
namespace {

using enum AchievementLevel;
using testing::ElementsAre;

struct Milestones : testing::Test {
    AchievementSyncResult sync(quint64 total, bool celebrate = true)
    {
        return service.syncProgress(total, celebrate, date);
    }

    Settings settings;
    AchievementService service{settings};
    // One minute and 500 ms into 2001 in UTC, which the records store as 60.5, the seconds since
    // that year began.
    QDateTime date{{2001, 1, 1}, {0, 1, 0, 500}, Qt::UTC};
};

TEST_F(Milestones, ProgressRunsFromOneThresholdToTheNext)
{
    // Each row gives the total, the level reached, the next one, the words still missing and the
    // fraction of the way. At 5000, page began at 3000 and chapter begins at 10000, so 5000 are
    // missing and 2000 of 7000 are done. Past the last level there is no next one and the fraction
    // is 1.
    const AchievementProgress cases[] = {
        {0, {}, firstVoice, 300, 0},         {299, {}, firstVoice, 1, 299. / 300},
        {300, firstVoice, sentence, 700, 0}, {5000, page, chapter, 5000, 2000. / 7000},
        {1'000'000, echo, {}, 0, 1},
    };
    for (const AchievementProgress& progress : cases)
        EXPECT_EQ(AchievementService::makeProgress(progress.totalWords, {}), progress) << progress.totalWords;
}

TEST_F(Milestones, TheFirstSyncIsSilentAndLaterOnesCelebrateTheHighestNewLevel)
{
    const AchievementSyncResult first = sync(300);
    EXPECT_TRUE(first.newlyUnlockedLevels.empty() && !first.celebratableLevel);
    EXPECT_EQ(settings.get(kAchievementRecords),
              R"([{"level":"firstVoice","totalWords":300,"unlockedAt":60.5}])");

    date = date.addDays(1);
    // 3500 passes two thresholds at once; both are reported as new, but only the higher one is
    // celebrated.
    const AchievementSyncResult second = sync(3500);
    EXPECT_THAT(second.newlyUnlockedLevels, ElementsAre(sentence, page));
    EXPECT_EQ(unlockedToastTitle(second.celebratableLevel.value()), "Unlocked milestone: Page");

    // A total that falls back to 0 takes no level away, and the earlier records keep their dates
    // and totals.
    EXPECT_THAT(sync(0).progress.unlockedLevels, ElementsAre(first.progress.unlockedLevels.at(0),
                                                             AchievementUnlockRecord{sentence, date, 3500},
                                                             AchievementUnlockRecord{page, date, 3500}));
}

TEST_F(Milestones, ALevelThatWasNotCelebratedNeverIs)
{
    sync(0);
    // The level is recorded although it is not celebrated, so the same total finds nothing new on
    // the next line.
    EXPECT_FALSE(sync(300, false).celebratableLevel);
    EXPECT_FALSE(sync(300).celebratableLevel);
    settings.set(kAchievementToasts, false);
    EXPECT_FALSE(sync(1000).celebratableLevel);
}

TEST_F(Milestones, UnreadableRecordsAreMadeAnew)
{
    LogCapture log;
    sync(0);
    // No level is called "tome", which makes the stored list unreadable. Both levels up to 1000
    // words are recorded afresh, and this does not count as a silent first sync.
    settings.set(kAchievementRecords, R"([{"level":"tome","totalWords":1,"unlockedAt":1}])");
    EXPECT_EQ(sync(1000).celebratableLevel, sentence);
    EXPECT_EQ(service.loadUnlockRecords().size(), 2);
    EXPECT_THAT(log.text(), HasText("加载成就记录失败: "));
}

} // namespace
} // namespace norvi
