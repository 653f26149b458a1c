/*
 * Works the account window as a user and as its web page would: open() saves a token, builds the
 * model and shows the view, which loads a site from a scripted server or from the local service.
 * The tests then click, run scripts in the page or post messages to its bridge, and read the
 * outcome from the model, its signals, the opened addresses and the log. Nothing of the model, the
 * window or the driver exists before open(). Toasts and repeated links are timed by a fake clock,
 * while the page itself loads in real time.
 */
#include "config/CredentialStore.h"
#include "platform/MemoryVault.h"
#include "support/FakeClock.h"
#include "support/LocalServiceProgram.h"
#include "support/LogCapture.h"
#include "support/OpenedUrls.h"
#include "support/ScriptedHttpServer.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "ui/accountpage/AccountCenterViewModel.h"
#include "ui/accountpage/Redaction.h"
#include "ui/kit/Look.h"
#include "ui/kit/ViewLoader.h"

#include <QSignalSpy>

namespace norvi {
namespace {

using testing::ElementsAre;
using testing::Not;

constexpr auto kToken = "a-token-that-nobody-may-see";

class AccountPage : public testing::Test {
protected:
    AccountPage() { applyLook(); }

    void open(const QUrl& site, const QString& token = kToken, const QString& tab = {})
    {
        // The token has to be stored before the model is made, so that the first page is already
        // requested with it.
        const Awaited<> saved;
        users.saveToken(token, saved.completion());
        ASSERT_TRUE(saved.get());
        model.emplace(users, settings, site, tab, clock);
        window = views.createWindow("Norvi.AccountPage/AccountCenterView",
                                    {{"account", QVariant::fromValue(&*model)}});
        window->show();
        user.emplace(*window);
    }

    bool becomes(AccountCenterViewModel::State state)
    {
        return waitUntil([&] { return model->state() == state; }, 60s);
    }

    QString evaluate(const QString& expression)
    {
        const Awaited<Json> result;
        model->page()->evaluate(expression, result.completion());
        // A script without a result reads as "failed", which none of the expected values equals.
        return textOf(result.get().value_or("failed"));
    }

    void post(const Json& message)
    {
        // Calls the bridge from inside the page, so a message takes the same way as one sent by
        // the site's own script.
        model->page()->call("webkit.messageHandlers.lumoraApp.postMessage", {message});
    }

    const ScriptedReply page{"<p>page</p>", 200, {{"Content-Type", "text/html"}}};
    LogCapture log;
    OpenedUrls browser;
    FakeClock clock;
    Settings settings;
    MemoryVault vault;
    CredentialStore credentials{vault, settings, clock};
    UserManager users{settings, credentials};
    ScriptedHttpServer site;
    ViewLoader views;
    // These three are destroyed from the bottom up: the driver before the window it refers to, and
    // the window before the model that its view was given.
    std::optional<AccountCenterViewModel> model;
    std::unique_ptr<QQuickWindow> window;
    std::optional<WindowDriver> user;
};

TEST_F(AccountPage, TheLocalServicesPageShowsTheAccountAndEachActionWorks)
{
    LocalServiceProgram service;
    const QString token = service.signIn("ada@example.com");
    open(service.url(), token);
    ASSERT_TRUE(becomes(AccountCenterViewModel::Loaded));
    // Loaded tells only that the document is there. The account is fetched by the page afterwards,
    // so its text has to be waited for.
    ASSERT_TRUE(
        waitUntil([this] { return evaluate("document.body.innerText").contains("ada@example.com"); }));

    // The spies start after the sign-in, so they count only what the page's messages cause.
    const QSignalSpy announced(&users, &UserManager::loginSucceeded);
    const QSignalSpy dismissed(&*model, &AccountCenterViewModel::dismissRequested);
    evaluate("document.getElementById('website').click()");
    post({{"action", "passwordChanged"}});
    EXPECT_TRUE(user->sees("Password updated successfully"));
    clock.advance(1s);
    post({{"action", "passwordChanged"}});
    // Each script is added as an element of its own, so its error stays uncaught in the page, and
    // that is what the log has to record.
    for (const QString& script : {"throw new Error('boom')", "Promise.reject('nope')"})
        model->page()->call("(text => document.head.append(Object.assign(document.createElement('script'), "
                            "{ textContent: text })))",
                            {script});
    // The engine reports a rejection that nobody handled a while later.
    EXPECT_TRUE(waitUntil([this] { return log.text().contains("[UNHANDLED_PROMISE] nope"); }));
    // The page prints its own token first, which the log must show as <token>, and then clicks the
    // button that asks to close.
    evaluate("console.log(__LUMORA_TOKEN__), document.getElementById('done').click()");
    ASSERT_TRUE(waitUntil([&] { return dismissed.size() == 1; }));
    EXPECT_THAT(browser.opened, ElementsAre(service.url("/").toString()));
    EXPECT_EQ(announced.size(), 2);
    // The toast now counts 2.5 s from the first report but only 1.5 s from the second. It is gone,
    // so the time runs from the first.
    clock.advance(1500ms); // the second report leaves the toast's time alone
    EXPECT_FALSE(model->showPasswordToast());
    EXPECT_THAT(log.text(), testing::AllOf(HasText("[LOG] <token>"), HasText("[FETCH_DONE] GET /auth/mev2"),
                                           HasText(R"([USER_CLICK] {"tagName":"BUTTON")"),
                                           HasText("[EXCEPTION] Uncaught Error: boom"),
                                           HasText("页面元素探测"), Not(HasText(token))));

    users.logout();
    EXPECT_TRUE(user->sees("Not Signed In"));
    EXPECT_EQ(model->page(), nullptr);
    // The button leads out of this window: it asks for it to be dismissed, the second such request
    // after the page's own.
    ASSERT_TRUE(user->click("Sign In"));
    EXPECT_TRUE(waitUntil([&] { return dismissed.size() == 2; }));
}

TEST_F(AccountPage, AFailedLoadOffersRetryAndEscapeCloses)
{
    site.on("GET /account", page.delivered(ScriptedReply::Delivery::dropped));
    open(site.url(), kToken, "billing");
    ASSERT_TRUE(becomes(AccountCenterViewModel::Failed));

    // The route answers properly from here on, but the model stays failed until Retry sends a new
    // request. The last request is the one checked for the tab and the token.
    site.on("GET /account", page);
    ASSERT_TRUE(user->click("Retry") && becomes(AccountCenterViewModel::Loaded));
    const ReceivedRequest request = site.requests("GET /account").back();
    EXPECT_EQ(request.target, "/account?tab=billing");
    EXPECT_EQ(request.headers["authorization"], QByteArray("Bearer ") + kToken);
    EXPECT_EQ(evaluate("localStorage.auth_token"), kToken);

    const QSignalSpy dismissed(&*model, &AccountCenterViewModel::dismissRequested);
    // The key goes to whichever window has the keyboard, so an Escape sent before this one is
    // active would be lost.
    ASSERT_TRUE(waitUntil([this] { return window->isActive(); }));
    user->press("Escape");
    EXPECT_TRUE(waitUntil([&] { return dismissed.size() == 1; }));
}

TEST_F(AccountPage, TheServersOwnErrorPageIsShownAsALoadedPage)
{
    site.on("GET /account",
            ScriptedReply{"<p>Down for maintenance</p>", 503, {{"Content-Type", "text/html"}}});
    open(site.url());
    // An answer with status 503 still brings a page, and that page explains more than a message of
    // the window's own could. Failed is for a load that got no answer, as with the dropped
    // connection above.
    ASSERT_TRUE(becomes(AccountCenterViewModel::Loaded));
    EXPECT_EQ(evaluate("document.body.innerText"), "Down for maintenance");
    EXPECT_TRUE(user->seesNo("Retry"));
    EXPECT_THAT(log.text(), testing::AllOf(HasText("[AccountWeb Navigation] 收到响应: HTTP 503"),
                                           HasText("[AccountWeb Navigation] 页面渲染完成 (didFinish)"),
                                           Not(HasText("[AccountWeb Navigation ERROR]"))));
}

TEST_F(AccountPage, OnlyWebAndMailLinksLeaveAndEachOnceInThreeSeconds)
{
    site.on("GET /account", page);
    open(site.url());
    ASSERT_TRUE(becomes(AccountCenterViewModel::Loaded));
    const auto hasOpened = [this](int count) {
        return waitUntil([&] { return browser.opened.size() >= count; });
    };
    const QString link = site.url("/a").toString();
    const QString document = site.url("/terms.PDF").toString();

    // Two of the four get out: the file address is refused, the link opens, its repetition within
    // three seconds is dropped, and the mail address opens.
    for (const QString& url : QStringList{"file:///etc/passwd", link, link, "mailto:ada@example.com"})
        post({{"action", "openExternalUrl"}, {"url", url}});
    ASSERT_TRUE(hasOpened(2));
    // Three seconds later the same addresses may open again. The mail address and the link now
    // come from a navigation and a new window instead of a message, and the same rules hold for
    // them.
    clock.advance(3s);
    evaluate("location.href = 'mailto:ada@example.com'");
    ASSERT_TRUE(hasOpened(3));
    evaluate("void window.open('/a')");
    ASSERT_TRUE(hasOpened(4));
    // A PDF opens outside instead of replacing the account page, and the capital letters of its
    // ending make no difference.
    evaluate("location.href = '/terms.PDF'");
    ASSERT_TRUE(hasOpened(5));

    EXPECT_THAT(browser.opened,
                ElementsAre(link, "mailto:ada@example.com", "mailto:ada@example.com", link, document));
    // Only the four posted messages are logged as instructions. The three later addresses came by
    // navigation and add none.
    EXPECT_EQ(log.text().count("[AccountWeb Action] 收到网页指令"), 4);
}

TEST_F(AccountPage, AMessageWithoutAnActionIsIgnoredAndAnUnknownOneOnlyLogged)
{
    site.on("GET /account", page);
    open(site.url());
    ASSERT_TRUE(becomes(AccountCenterViewModel::Loaded));
    const QSignalSpy dismissed(&*model, &AccountCenterViewModel::dismissRequested);

    for (const Json& message : {Json("closeWindow"), Json{{"action", 1}}, Json{{"action", "openExternalUrl"}},
                                Json{{"action", "dance"}}})
        post(message);
    // This valid message comes last and serves as a marker: once it has dismissed the window, the
    // four before it have been handled. A single dismissal also shows that the bare string
    // "closeWindow" did nothing.
    post({{"action", "closeWindow"}});
    ASSERT_TRUE(waitUntil([&] { return dismissed.size() == 1; }));
    // The three are the openExternalUrl without an address, "dance" and the final closeWindow. The
    // bare string and the action that is a number leave no line.
    EXPECT_EQ(log.text().count("[AccountWeb Action] 收到网页指令"), 3);
    EXPECT_THAT(log.text(), HasText("[AccountWeb Action] 未知操作: dance"));
    EXPECT_THAT(browser.opened, testing::IsEmpty());
    EXPECT_EQ(evaluate("location.pathname"), "/account");
    EXPECT_TRUE(becomes(AccountCenterViewModel::Loaded));
}

TEST(Redaction, RemovesTheTokenItsPiecesAndQueries)
{
    // The second text holds only the beginning of the token, as a shortened log line would. In the
    // third the query and the fragment end at the quote, so the JSON around the address stays
    // whole, and the question mark after "ok" remains because it belongs to no address.
    for (const auto& [text, expected] : std::initializer_list<std::pair<QString, QString>>{
             {"is a-token-that-nobody-may-see", "is <token>"},
             {"cut: a-token-that-nob!", "cut: <token>!"},
             {R"({"url":"https://x.test/p?key=1#f"} ok?)", R"({"url":"https://x.test/p"} ok?)"},
             {"https://x.test?key=1 mailto:a@x.test?body=1", "https://x.test mailto:a@x.test"},
         })
        EXPECT_EQ(redacted(text, kToken), expected);
    // A token of three letters is replaced as well when it appears whole.
    EXPECT_EQ(redacted("a key", "key"), "a <token>");
}

} // namespace
} // namespace norvi
