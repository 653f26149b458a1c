#include "ui/main/MainContentTest.h"

namespace norvi {
namespace {

using Content = MainContentTest;

TEST(MaskedAccount, KeepsOnlyTheEnds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"123456", "123456"},
        {"1234567", "123****4567"},
        {"alice@x.org", "al***@x.org"},
        {"a@x.org", "a***@x.org"},
        {"@x.org", "***@x.org"},
        {"abc@d@e", "ab***@e"},
        {"😀😁😂@x", "😀😁***@x"},
    };
    for (const auto& [account, masked] : cases)
        EXPECT_EQ(ContentViewModel::maskAccount(account), masked);
}

TEST_F(Content, TheSignInWaitsForAnotherSheetAndFollowsTheSession)
{
    content.setAnotherSheetShown(true);
    content.handleAppear();
    EXPECT_FALSE(content.loginModel());
    content.setAnotherSheetShown(false);
    EXPECT_TRUE(content.loginModel());

    signIn();
    EXPECT_FALSE(content.loginModel());
    content.signOut();
    EXPECT_TRUE(content.loginModel());
}

TEST_F(Content, EachVisitMakesThePageAnewAndOnlyAChangeIsAVisit)
{
    content.handleAppear();
    const QPointer<QObject> first = content.pageModel();
    content.select(MenuItem::dashboard);
    EXPECT_EQ(content.pageModel(), first);

    content.select(ContentViewModel::menuItemTitled("Hotwords").value());
    content.select(MenuItem::dashboard);
    destroyWhatWasClosed();
    EXPECT_TRUE(content.pageModel() && !first);
}

TEST_F(Content, OnlyAnUnauthorizedProfileReplySignsOut)
{
    signIn();
    server.on(kProfile, profileWith(42));
    content.handleAppear();
    ASSERT_TRUE(waitUntil([&] { return log.text().contains("获取用户信息成功: id=7, words=42\n"); }));

    server.on(kProfile, ScriptedReply::refusal(500, "busy"));
    content.handleAppear();
    ASSERT_TRUE(waitUntil([&] { return log.text().contains("获取用户信息失败: "); }));
    EXPECT_TRUE(user.isLoggedIn());

    server.on(kProfile, ScriptedReply::refusal(401, "expired"));
    content.handleAppear();
    EXPECT_TRUE(waitUntil([&] { return !user.isLoggedIn() && content.loginModel(); }));
}

} // namespace
} // namespace norvi
