/*
 * Checks that the local cache of hot words stays in step with the cloud service. Tests script the
 * server's replies, call the manager and compare its answer with the cache or with the requests
 * the server received. Replies stay in force until replaced, so a test sets the list first and
 * then triggers the fetch that reads it.
 */
#include "hotwords/HotWordsTest.h"

namespace norvi {
namespace {

struct HotWordCache : HotWordsTest {
    Result<HotWords> add(const QString& text, double weight = 10)
    {
        return outcomeOf<HotWords>([&](auto done) { manager.addHotWord(text, weight, done); });
    }

    Result<HotWords> remove(const QString& text)
    {
        return outcomeOf<HotWords>([&](auto done) { manager.deleteHotWord(text, done); });
    }
};

TEST_F(HotWordCache, ChangesGoToTheServiceAndWordsKeepTheirIds)
{
    server.on("*", ScriptedReply::success());
    list({"Qt"});
    const auto all = [&] { return *outcomeOf<HotWords>([&](auto done) { manager.getAllHotWords(done); }); };
    const HotWords first = all();
    list({"QML", "Qt"});
    // The server now lists two words, but a filled cache answers without asking it.
    EXPECT_EQ(all(), first);

    // The weight is cut to a whole number, 10.9 to 10. The comparison below shows that Qt moved to
    // second place with its id unchanged.
    const HotWords added = add("QML", 10.9).value();
    EXPECT_EQ(server.waitForRequest("POST /qasr/hotword").body, R"({"text":"QML","weight":10})");
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[1], first.at(0));

    // The scripted list still contains QML, so the result comes from taking it out of the cache.
    // The deletion is also the last request, so no fetch follows it.
    EXPECT_EQ(remove("QML"), first);
    EXPECT_EQ(server.requests().back().body, R"({"text":"QML","weight":100})");
}

TEST_F(HotWordCache, NoFailureChangesTheCache)
{
    list({"Qt"});
    const HotWords before = refresh();
    // The second entry lacks its weight, which rejects the whole list rather than that entry.
    server.on("GET /qasr/hotwordlist",
              ScriptedReply::success(R"([{"text": "a", "weight": 1}, {"text": "b"}])"));
    EXPECT_EQ(refresh(), before);

    server.on("*", ScriptedReply::success("false"));
    EXPECT_EQ(errorOf(add("QML")), "添加热词API调用返回失败 (HotWordManager 3)");
    EXPECT_EQ(errorOf(remove("qt")), "尝试删除的热词不在本地缓存中 (HotWordManager 4)");
    EXPECT_EQ(errorOf(remove("Qt")), "删除热词API调用返回失败 (HotWordManager 5)");
    server.on("*", ScriptedReply::refusal(500, "no"));
    EXPECT_EQ(remove("Qt").error().apiErrorCode, 500);
    EXPECT_EQ(manager.cachedHotWords(), before);

    list(numberedWords(50));
    refresh();
    // At 50 words the limit answers first, even for "w1", which is already in the list.
    EXPECT_EQ(errorOf(add("w1")), "已达到最大热词数量限制 (HotWordManager 1)");
}

TEST_F(HotWordCache, AListAskedForBeforeTheCacheWasClearedIsDropped)
{
    list({"Qt"});
    const Awaited<HotWords> late;
    manager.refreshFromServer(late.completion());
    // Must come before the reply is awaited: the list still on its way may not refill a cache
    // cleared meanwhile.
    manager.clearCache();
    EXPECT_EQ(late.get(), HotWords());
}

TEST_F(HotWordCache, TheTencentListHoldsOnlyWhatItsFormatCanCarry)
{
    list({"Qt"});
    refresh();
    const QString tooLong(31, 'x');
    EXPECT_EQ(manager.tencentHotwordList({}), "Qt|100");
    // Words passed in replace the cached ones and weigh 11. White space is removed, including the
    // ideographic space; words with the separators "," or "|" and words of 31 characters are
    // dropped.
    EXPECT_EQ(manager.tencentHotwordList({"Qt\u3000 Quick\n", tooLong, "a,b", "a|1", " ", "词"}),
              "QtQuick|11,词|11");
    EXPECT_EQ(manager.tencentHotwordList({tooLong}), std::nullopt);
    // The first 128 entries are taken before filtering, so "late" is not reached.
    EXPECT_EQ(manager.tencentHotwordList(QStringList(128, tooLong) << "late"), std::nullopt);
    EXPECT_EQ(
        HotWordManager::formatCachedHotwords({{{}, "a", 12}, {{}, "b", 0}, {{}, "c", 10.5}, {{}, "d", 1}}),
        "a|10,b|10,c|11,d|1");
}

} // namespace
} // namespace norvi
