#include "support/FakeWorkspace.h"
#include "ui/correction/TextCorrectionViewModel.h"
#include "ui/hotwords/HotWordsViewModel.h"
#include "ui/main/MainContentTest.h"

#include <QSignalSpy>

namespace norvi {
namespace {

using testing::ElementsAre;

constexpr auto kGroups = "GET /textcorrection/groups/macos";

QStringList column(const QVariantList& rows, const char* name)
{
    QStringList values;
    for (const QVariant& row : rows)
        values.append(row.toMap().value(name).toString());
    return values;
}

struct Lists : MainContentTest {
    template <typename Page>
    Page& visit(MenuItem item)
    {
        signIn();
        content.select(MenuItem::dashboard); // so that the page is made anew
        content.select(item);
        content.handleAppear();
        return *qobject_cast<Page*>(content.pageModel());
    }
};

TEST_F(Lists, HotWordsAreLabelledEachFailureIsNamedAndTheyLeaveWithTheAccount)
{
    server.on("GET /qasr/hotwordlist",
              ScriptedReply::success(R"([{"text": "a", "weight": 8}, {"text": "b", "weight": 150}])"));
    server.on("*", ScriptedReply::refusal(500, "busy"));
    auto& page = visit<HotWordsViewModel>(MenuItem::hotwords);
    ASSERT_TRUE(waitUntil([&] { return page.countLine() == "2/50 hotwords"; }));
    EXPECT_THAT(column(page.hotWords(), "weight"), ElementsAre("Low", "Medium"));
    EXPECT_THAT(column(page.hotWords(), "isHigh"), ElementsAre("false", "true"));

    QSignalSpy alerts(&page, &HotWordsViewModel::alertRequested);
    const auto nextAlert = [&] {
        return waitUntil([&] { return !alerts.isEmpty(); }) ? alerts.takeFirst()[0].toString() : "";
    };
    const HotWord first = services.hotWordManager.cachedHotWords().front();
    page.updateHotWord(first);
    EXPECT_THAT(nextAlert(), HasText("Failed to update: "));
    page.deleteHotWords({1, 9});
    EXPECT_THAT(nextAlert(), HasText("Failed to delete: "));
    page.handleDeleteNotification(QUuid::createUuid());
    page.handleDeleteNotification(first.id);
    EXPECT_THAT(nextAlert(), HasText("删除失败: "));
    EXPECT_EQ(server.requests("DELETE /qasr/hotword").size(), 2);

    user.logout();
    EXPECT_EQ(page.countLine(), "0/50 hotwords");
}

TEST_F(Lists, HotWordsThatCouldNotBeFetchedAreNotShownAsNoneAndCanBeAskedForAgain)
{
    constexpr auto kList = "GET /qasr/hotwordlist";
    const ScriptedReply words = ScriptedReply::success(R"([{"text": "a", "weight": 8}])");
    for (const ScriptedReply& unreachable :
         {words.delivered(ScriptedReply::Delivery::dropped), ScriptedReply::refusal(500, "busy")}) {
        services.hotWordManager.clearCache();
        server.on(kList, unreachable);
        auto& page = visit<HotWordsViewModel>(MenuItem::hotwords);
        ASSERT_TRUE(waitUntil([&] { return page.loadFailed(); }));
        EXPECT_EQ(page.countLine(), "0/50 hotwords");

        server.on(kList, words);
        page.loadHotWords();
        ASSERT_TRUE(waitUntil([&] { return page.countLine() == "1/50 hotwords"; }));
        EXPECT_FALSE(page.loadFailed());
    }

    // What was fetched before stays when the service goes away; an empty list is not a failure.
    server.on(kList, words.delivered(ScriptedReply::Delivery::dropped));
    auto& again = visit<HotWordsViewModel>(MenuItem::hotwords);
    EXPECT_EQ(again.countLine(), "1/50 hotwords");
    services.hotWordManager.clearCache();
    server.on(kList, ScriptedReply::success("[]"));
    again.loadHotWords();
    ASSERT_TRUE(waitUntil([&] { return again.countLine() == "0/50 hotwords"; }));
    EXPECT_FALSE(again.loadFailed());
}

TEST_F(Lists, AGroupWithoutAnIdIsOnlyCountedAndOneThatVanishesCloses)
{
    server.on(kGroups, ScriptedReply::success(
                           R"([{"id": "g", "name": "A", "os_type": "macos", "prompt": "p", "apps": []},
                                                  {"name": "B", "os_type": "macos", "prompt": "p", "apps": []}])"));
    auto& page = visit<TextCorrectionViewModel>(MenuItem::textCorrection);
    ASSERT_TRUE(waitUntil([&] { return page.groupCount() == 2; }));
    EXPECT_THAT(column(page.groups(), "name"), ElementsAre("A"));

    page.openGroup("g");
    ASSERT_TRUE(page.isGroupOpen());
    server.on(kGroups, ScriptedReply::success("[]"));
    page.loadData();
    EXPECT_TRUE(waitUntil([&] { return !page.isGroupOpen(); }));
}

TEST_F(Lists, ASaveThatEndsAfterItsSheetStillReloadsTheGroups)
{
    server.on("POST /textcorrection/groups", ScriptedReply::success().held());
    auto& page = visit<TextCorrectionViewModel>(MenuItem::textCorrection);
    page.createGroup();
    page.editor()->save();
    server.waitForRequest("POST /textcorrection/groups");
    emit page.editor()->dismissRequested();
    destroyWhatWasClosed();

    server.release();
    server.waitForRequest(kGroups, 1);
}

TEST_F(Lists, ThePickerListsEachNamedApplicationOnceAndKeepsTheOrderOfChoosing)
{
    FakeWorkspace workspace;
    workspace.running = {
        {"xterm", "xterm"}, {"org.zed", "Zed"}, {"org.zed", "Zed 2"}, {"", "No id"}, {"nameless", ""}};
    GroupEditorViewModel editor(services.textCorrectionService, workspace, {.name = " ", .prompt = "p"},
                                [] {});
    editor.loadInstalledApps();
    EXPECT_THAT(column(editor.filteredApps(), "name"), ElementsAre("Zed", "xterm"));
    editor.setProperty("searchText", "ORG.");
    EXPECT_THAT(column(editor.filteredApps(), "name"), ElementsAre("Zed"));

    EXPECT_FALSE(editor.canSave());
    for (const char* id : {"a", "b", "a", "a"})
        editor.toggleApp(id, id);
    EXPECT_THAT(column(editor.apps(), "id"), ElementsAre("b", "a"));
    EXPECT_TRUE(editor.canSave());
}

} // namespace
} // namespace norvi
