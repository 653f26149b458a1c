#include "ui/correction/TextCorrectionViewModel.h"
#include "ui/hotwords/HotWordsViewModel.h"
#include "ui/login/LoginViewModel.h"
#include "ui/main/MainContentTest.h"

namespace norvi {
namespace {

using namespace std::chrono_literals;

/// One action of a page, and how its page shows that it awaits the answer.
struct Action {
    std::function<void()> trigger;
    std::function<bool()> isBusy;
    /// What a user waits for after the answer, before the action can be asked for again.
    std::function<void()> afterAnswer = [] {};
};

struct PendingActions;

struct PendingCase {
    const char* name;
    QByteArray route;
    std::function<Action(PendingActions&)> open;
};

void PrintTo(const PendingCase& pendingCase, std::ostream* out)
{
    *out << pendingCase.name;
}

struct PendingActions : MainContentTest, testing::WithParamInterface<PendingCase> {
    template <typename Page>
    Page& visit(MenuItem item)
    {
        signIn();
        content.select(item);
        content.handleAppear();
        return *qobject_cast<Page*>(content.pageModel());
    }

    LoginViewModel& signInSheet()
    {
        content.handleAppear();
        auto* login = qobject_cast<LoginViewModel*>(content.loginModel());
        login->setEmail("ada@example.com");
        login->setProperty("verificationCode", "123456");
        return *login;
    }
};

const PendingCase kCases[] = {
    {"CreateAGroup", "POST /textcorrection/groups",
     [](PendingActions& test) {
         auto& page = test.visit<TextCorrectionViewModel>(ContentViewModel::MenuItem::textCorrection);
         return Action{[&page] {
                           if (!page.editor())
                               page.createGroup();
                           page.editor()->save();
                       },
                       [&page] { return page.editor() && page.editor()->isSaving(); }};
     }},
    {"DeleteAGroup", "DELETE /textcorrection/groups/g1",
     [](PendingActions& test) {
         test.server.on(
             "GET /textcorrection/groups/macos",
             ScriptedReply::success(
                 R"([{"id": "g1", "name": "Mail", "os_type": "macos", "prompt": "p", "apps": []}])"));
         auto& page = test.visit<TextCorrectionViewModel>(ContentViewModel::MenuItem::textCorrection);
         EXPECT_TRUE(waitUntil([&page] { return page.groupCount() == 1; }));
         return Action{[&page] {
                           page.openGroup("g1");
                           page.deleteOpenedGroup();
                       },
                       [&page] {
                           page.openGroup("g1");
                           return page.openedGroup().value("isDeleting").toBool();
                       }};
     }},
    {"AddAHotWord", "POST /qasr/hotword",
     [](PendingActions& test) {
         auto& page = test.visit<HotWordsViewModel>(ContentViewModel::MenuItem::hotwords);
         return Action{[&page] {
                           page.setNewHotWord("Norvi");
                           page.addHotWord();
                       },
                       [&page] { return page.isAdding() && !page.canAdd(); }};
     }},
    {"DeleteAHotWord", "DELETE /qasr/hotword",
     [](PendingActions& test) {
         test.server.on(
             "GET /qasr/hotwordlist",
             ScriptedReply::success(R"([{"text": "a", "weight": 8}, {"text": "b", "weight": 8}])"));
         auto& page = test.visit<HotWordsViewModel>(ContentViewModel::MenuItem::hotwords);
         EXPECT_TRUE(waitUntil([&page] { return page.hotWords().size() == 2; }));
         return Action{[&page] { page.deleteHotWords({0}); },
                       [&page] { return page.hotWords().value(0).toMap().value("isDeleting").toBool(); }};
     }},
    {"SendASignInCode", "POST /auth/email/code",
     [](PendingActions& test) {
         LoginViewModel& login = test.signInSheet();
         test.clock.advance(60s); // the countdown of an earlier round's code
         return Action{[&login] { login.sendVerificationCode(); },
                       [&login] { return login.isSendingCode() && !login.canSendCode(); },
                       [&test] { test.clock.advance(60s); }}; // the countdown of a code that was sent
     }},
    {"SignInWithTheCode", "POST /auth/login/email",
     [](PendingActions& test) {
         LoginViewModel& login = test.signInSheet();
         return Action{[&login] { login.verifyAndLogin(); }, [&login] { return login.isLoading(); }};
     }},
};

// The first answer is held. A second trigger meanwhile sends nothing; once the answer has come, whether it
// is a success or a refusal, the action is sent again.
TEST_P(PendingActions, AreSentOnceUntilTheirAnswerComes)
{
    for (const ScriptedReply& answer : {ScriptedReply::success(), ScriptedReply::refusal(500, "busy")}) {
        SCOPED_TRACE(answer.status);
        server.on(GetParam().route, answer.held());
        const Action action = GetParam().open(*this);
        const size_t before = server.requests(GetParam().route).size();

        action.trigger();
        server.waitForRequest(GetParam().route, before);
        EXPECT_TRUE(action.isBusy());
        action.trigger();
        action.trigger();

        server.release();
        ASSERT_TRUE(waitUntil([&] { return !action.isBusy(); }));
        action.afterAnswer();
        server.on(GetParam().route, answer);
        action.trigger();
        server.waitForRequest(GetParam().route, before + 1);
        ASSERT_TRUE(waitUntil([&] { return !action.isBusy(); }));
        EXPECT_EQ(server.requests(GetParam().route).size(), before + 2);

        user.logout();
        content.select(MenuItem::dashboard); // so that the next round's page is made anew
        destroyWhatWasClosed();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PendingActions, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace norvi
