#include "support/OpenedUrls.h"
#include "ui/dashboard/DashboardViewModel.h"
#include "ui/main/MainContentTest.h"
#include "ui/milestones/AchievementShareService.h"

namespace norvi {
namespace {

struct Dashboard : MainContentTest {
    Dashboard()
    {
        content.handleAppear();
        page = qobject_cast<DashboardViewModel*>(content.pageModel());
    }

    QPointer<DashboardViewModel> page;
};

TEST_F(Dashboard, TheMilestoneFollowsTheAccountAndItsDictations)
{
    server.on(kProfile, profileWith(2900));
    signIn();
    ASSERT_TRUE(waitUntil([&] { return !page->property("isRefreshing").toBool(); }));
    EXPECT_EQ(page->levelTitle(), "Sentence");
    EXPECT_EQ(page->progressLine(), R"(100 words until "Page")");

    user.updateUserInfo({.generatewords_total = 1'000'000});
    EXPECT_EQ(page->levelTitle(), "Sentence") << "the dictation's own sync must be the first, to celebrate";
    emit services.achievements.progressUpdated();
    EXPECT_EQ(page->progressLine(), "All voice milestones reached");

    user.logout();
    EXPECT_EQ(page->levelTitle(), "Locked");
}

TEST_F(Dashboard, AReplyThatComesAfterThePageWasLeftStillReachesTheAccount)
{
    server.on(kProfile, profileWith(5).held());
    signIn();
    server.waitForRequest(kProfile);
    page->openSettings();
    ASSERT_TRUE(waitUntil([&] { return content.selectedMenuItem() == MenuItem::settings; }));
    destroyWhatWasClosed();
    ASSERT_FALSE(page);

    server.release();
    EXPECT_TRUE(waitUntil([&] { return user.userInfoV2().has_value(); }));
}

TEST_F(Dashboard, AJourneyWithoutTheWordTotalSaysSoAndFetchesItAgain)
{
    server.on(kProfile, profileWith(2900).delivered(ScriptedReply::Delivery::dropped));
    signIn();
    ASSERT_TRUE(waitUntil([&] { return !page->property("isRefreshing").toBool(); }));
    page->showAchievementJourney();
    auto* journey = qobject_cast<JourneyViewModel*>(page->journey());
    EXPECT_TRUE(journey->loadFailed());

    server.on(kProfile, profileWith(2900));
    emit journey->retryRequested();
    ASSERT_TRUE(waitUntil([&] { return !journey->loadFailed(); }));
    EXPECT_EQ(journey->levelTitle(), "Sentence");

    // A profile fetched before is kept when a later refresh fails.
    server.on(kProfile, profileWith(2900).delivered(ScriptedReply::Delivery::dropped));
    page->refreshData();
    server.waitForRequest(kProfile, 2);
    ASSERT_TRUE(waitUntil([&] { return !page->property("isRefreshing").toBool(); }));
    EXPECT_FALSE(journey->loadFailed());
    EXPECT_EQ(journey->levelTitle(), "Sentence");
}

TEST_F(Dashboard, TheJourneySharesTheLevelReached)
{
    user.updateUserInfo({.generatewords_total = 3000});
    emit services.achievements.progressUpdated();
    page->showAchievementJourney();
    const OpenedUrls mail; // there is no window to hold the menu
    qobject_cast<JourneyViewModel*>(page->journey())->presentSharePicker();

    EXPECT_EQ(QUrl::fromPercentEncoding(mail.opened.value(0).toUtf8()).replace("\r\n", "\n"),
              "mailto:?body=I achieved \"Page\" in Norvi!\nConverted 3,000 words from voice to text.\n\n"
              "Your thoughts begin to fill pages.\nEquivalent to 5 A4 pages, saved ~14 minutes of typing.\n"
              "Date: 2026-03-14\n\n"
                  + server.url("/").toString());
}

TEST(ShareText, RoundsPagesAndMinutesUpToAtLeastOne)
{
    const std::pair<quint64, const char*> cases[] = {
        {0, "1 A4 pages, saved ~1 "}, {700, "1 A4 pages, saved ~4 "}, {701, "2 A4 pages, saved ~4 "}};
    for (const auto& [words, part] : cases)
        EXPECT_THAT(AchievementShareService::makeShareText(AchievementLevel::book, words, {}, {}),
                    HasText(part));
}

} // namespace
} // namespace norvi
