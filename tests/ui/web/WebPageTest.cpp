/*
 * Shows a WebPage in a view and checks which documents get the message bridge, the start data and
 * the authorization header, and how loads, failures, script results and dialogs are reported. Two
 * local servers play the parts of the page's own origin and a foreign one, and each records what
 * reaches it. A test sets the options and the HTML first, then calls open(), which connects the
 * page's signals to the fixture's lists and counters, and then waits on those.
 */
#include "ui/web/WebPage.h"

#include "support/FakeClock.h"
#include "support/ScriptedHttpServer.h"
#include "support/ShownView.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "util/UrlLoadingError.h"

#include <QTcpServer>

namespace norvi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Posts what it can reach by every way there is, then says that it has.
constexpr auto kIntruder = R"(<script>
    const attempts = [
        () => webkit.messageHandlers.app.postMessage("intruder"),
        () => top.webkit.messageHandlers.app.postMessage("intruder"),
        () => top.dispatchEvent(new CustomEvent("norvi-message", { detail: '{"handler":"app"}' })),
    ];
    for (const attempt of attempts)
        try { attempt() } catch {}
    fetch(`/seen?${window.secret}-${window.qt?.webChannelTransport}`);
</script>)";

// Serves one page and records what arrives with each request. The handlers read `html` when a
// request comes in, so a test can set it after construction.
struct Site : ScriptedHttpServer {
    Site()
    {
        on("GET /seen", [this](const ReceivedRequest& request) {
            // Keeps what follows the question mark: "/seen?a-b" is recorded as "a-b".
            seen << request.target.split('?').last();
            return ScriptedReply();
        });
        on("GET /page", [this](const ReceivedRequest& request) {
            // A request without the header still adds an entry, an empty one, so the length of the
            // list is also the number of page requests.
            authorizations << request.headers["authorization"];
            return ScriptedReply{html, 200, {{"Content-Type", "text/html"}}};
        });
    }

    QByteArray html = "<p>page</p>";
    QList<QByteArray> authorizations;
    QStringList seen;
};

class WebPageTest : public testing::Test {
protected:
    void open(const QUrl& address)
    {
        options.address = address;
        page = std::make_unique<WebPage>(options, clock);
        QObject::connect(page.get(), &WebPage::messageReceived,
                         [this](const QString&, const Json& body) { messages << textOf(body); });
        QObject::connect(page.get(), &WebPage::consoleMessage,
                         [this](const QString& text) { console << text; });
        QObject::connect(page.get(), &WebPage::loadStarted, [this] { ++starts; });
        QObject::connect(page.get(), &WebPage::loadFinished, [this] { ++loads; });
        QObject::connect(page.get(), &WebPage::loadFailed, [this](const Error& error) { errors << error; });
        // Made after the signals are connected, so that what the page reports once it is shown is
        // counted from the start.
        view.emplace("Norvi.Web/WebView", QVariantMap{{"page", QVariant::fromValue(page.get())}});
    }

    // `count` is the total since the fixture was made, not since the last call: a second load
    // needs hasLoaded(2).
    bool hasLoaded(int count = 1)
    {
        return waitUntil([&] { return loads >= count; }, 60s);
    }

    // Starts the evaluation and waits for its completion, so it cannot be used for a script that
    // itself waits for the user.
    Result<Json> evaluate(const QString& expression)
    {
        const Awaited<Json> result;
        page->evaluate(expression, result.completion());
        return result.get();
    }

    FakeClock clock;
    Site own;
    Site foreign;
    // The start data has a quote, a backslash and %1, which would not survive being pasted into a
    // script unescaped or passing through QString::arg as part of a pattern.
    WebPageOptions options{.authorization = "Bearer key",
                           .messageHandlers = {"app"},
                           .startScript = "window.secret = data",
                           .startData = R"(a"b\c %1)",
                           .allowsNavigation = [](const WebNavigation&) { return true; }};
    QStringList messages;
    QStringList console;
    QList<Error> errors;
    int starts = 0;
    int loads = 0;
    std::unique_ptr<WebPage> page;
    // Declared after `page`, so the view is destroyed before the page that it shows.
    std::optional<ShownView> view;
};

TEST_F(WebPageTest, ThePagesFirstScriptAlreadyHasTheBridgeTheConsoleAndTheStartData)
{
    // An inline script runs while the document is still being parsed, so whatever it uses has to
    // be in place before that.
    own.html = R"(<script>
        console.warn("low", { on: 1 });
        webkit.messageHandlers.app.postMessage({ secret });
    </script>)";
    open(own.url("/page"));

    // The message and the end of the load are reported separately, so both are waited for.
    ASSERT_TRUE(hasLoaded() && waitUntil([this] { return !messages.isEmpty(); }));
    EXPECT_THAT(messages, ElementsAre(R"({"secret":"a\"b\\c %1"})"));
    EXPECT_THAT(console, ElementsAre(R"([WARN] low {"on":1})"));
    EXPECT_THAT(own.authorizations, ElementsAre("Bearer key"));
}

TEST_F(WebPageTest, ArgumentsStayDataAndAScriptsErrorComesBack)
{
    own.html = "<script>function echo(...values) { return values }</script>";
    open(own.url("/page"));
    ASSERT_TRUE(hasLoaded());

    // The first value would end a string literal and a script element, and holds a line separator.
    // A "__proto__" key in an object literal would set the prototype instead of a property. The
    // last value is null.
    const std::vector<Json> hostile{"\"); alert(1); (\"</script>\u2028%1", {{"__proto__", 1}}, nullptr};
    const Awaited<Json> echoed;
    // echo gathers its arguments into an array, so the answer equals `hostile` only if all three
    // arrive unchanged and in order.
    page->call("window.echo", hostile, echoed.completion());
    EXPECT_EQ(echoed.get().value(), Json(hostile));
    EXPECT_EQ(evaluate("typeof echo;").value(), "function");
    EXPECT_THAT(evaluate("missing()").error().description, HasText("missing is not defined"));

    // Without its view the page has nothing to run the script in, and the completion must still be
    // called, or the wait would not get its answer.
    view.reset();
    EXPECT_TRUE(evaluate("1").error().is(kWebPageErrorDomain, WebPageCode::noPage));
}

TEST_F(WebPageTest, AForeignFrameGetsNeitherTheDataNorTheBridge)
{
    foreign.html = kIntruder;
    own.html = "<iframe src='" + foreign.url("/page").toEncoded() + "'></iframe>";
    open(own.url("/page"));

    ASSERT_TRUE(hasLoaded() && waitUntil([this] { return !foreign.seen.isEmpty(); }));
    // The frame reports to its own server, and both names it looked for were undefined there.
    EXPECT_THAT(foreign.seen, ElementsAre("undefined-undefined"));
    EXPECT_THAT(foreign.authorizations, ElementsAre(""));
    // The frame made its attempts before it reported to /seen. A message sent now by the top
    // document comes after them, so finding it alone shows that none of them got through.
    page->evaluate("webkit.messageHandlers.app.postMessage('last')");
    ASSERT_TRUE(waitUntil([this] { return !messages.isEmpty(); }));
    EXPECT_THAT(messages, ElementsAre("last"));
}

TEST_F(WebPageTest, AForeignRedirectIsFollowedWithoutTheHeaderTheDataOrTheBridge)
{
    own.on("GET /redirect", ScriptedReply::redirect(302, foreign.url("/page")));
    own.html = kIntruder;
    // The redirect puts the foreign page on top, with a page of the opened origin as a frame
    // inside it. Neither of the two may receive anything.
    foreign.html = kIntruder + ("<iframe src='" + own.url("/page").toEncoded() + "'></iframe>");
    open(own.url("/redirect"));

    ASSERT_TRUE(hasLoaded() && waitUntil([this] { return !foreign.seen.isEmpty() && !own.seen.isEmpty(); }));
    // One page request at each server, both without the header; the /redirect request is not
    // recorded.
    EXPECT_THAT(foreign.authorizations + own.authorizations, ElementsAre("", ""));
    EXPECT_THAT(foreign.seen + own.seen, testing::Each("undefined-undefined"));
    EXPECT_FALSE(evaluate("1"));
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(WebPageTest, ARedirectWithinTheOriginKeepsTheHeader)
{
    own.on("GET /redirect", ScriptedReply::redirect(302, own.url("/page")));
    open(own.url("/redirect"));

    ASSERT_TRUE(hasLoaded());
    EXPECT_THAT(own.authorizations, ElementsAre("Bearer key"));
}

TEST_F(WebPageTest, PagesFromTheResourcesHaveTheBridgeAndCannotLeaveThem)
{
    // Replaces the whole set, so the header, the start script and the navigation callback go back
    // to their defaults.
    options = {.messageHandlers = {"app"}};
    open(QUrl("qrc:/test/local.html?first"));
    ASSERT_TRUE(hasLoaded());
    page->load(QUrl("qrc:/test/local.html?second"));
    ASSERT_TRUE(hasLoaded(2) && waitUntil([this] { return messages.contains("?second"); }));

    bool abandoned = false;
    QObject::connect(page.get(), &WebPage::loadAbandoned, [&] { abandoned = true; });
    // The page itself asks to leave. This has to end as an abandoned load, not a failed one, with
    // the old document still in place and no page request at the foreign server.
    page->call("location.assign", {foreign.url("/page").toString()});
    ASSERT_TRUE(waitUntil([&] { return abandoned; }));
    EXPECT_EQ(evaluate("location.search").value(), "?second");
    EXPECT_THAT(foreign.authorizations, IsEmpty());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(WebPageTest, AServersOwnErrorPageHasLoadedWhileAnUnreachableOrSilentServerHasFailed)
{
    // Registers a page for the status and returns its address: 404 is served at /status/404 and
    // says "says /status/404".
    const auto pageOf = [this](int status) {
        const QByteArray path = "/status/" + QByteArray::number(status);
        own.on("GET " + path,
               ScriptedReply{"<p>says " + path + "</p>", status, {{"Content-Type", "text/html"}}});
        return own.url(path);
    };
    QList<int> statuses;
    open(pageOf(200));
    QObject::connect(page.get(), &WebPage::loadFinished, [&](int status) { statuses << status; });
    ASSERT_TRUE(hasLoaded());

    // Listening makes the system choose a free port; closing it again leaves an address where a
    // connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl unreachable(QString("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();
    page->load(unreachable);
    ASSERT_TRUE(waitUntil([this] { return !errors.isEmpty(); }, 60s));

    for (const int status : {404, 500, 502, 503}) {
        const int before = loads;
        page->load(pageOf(status));
        // Also stops at a second error, the first being that of the unreachable server, so a
        // status wrongly taken for a failure shows at once and not after a minute.
        ASSERT_TRUE(waitUntil([&] { return loads > before || errors.size() > 1; }, 60s));
        ASSERT_EQ(loads, before + 1) << status;
        EXPECT_EQ(textOf(evaluate("document.body.innerText").value_or("")),
                  QString("says /status/%1").arg(status));
    }
    EXPECT_THAT(statuses, ElementsAre(200, 404, 500, 502, 503));

    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    page->load(QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
    // The seventh start: the first page, the unreachable server, four error pages and this one.
    // The clock is moved only after the connection has arrived, so that the load is under way when
    // its time runs out.
    ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections() && starts == 7; }));
    clock.advance(15s);
    EXPECT_THAT(errors, ElementsAre(urlLoadingError(UrlLoadingCode::cannotConnectToHost),
                                    urlLoadingError(UrlLoadingCode::timedOut)));
}

TEST_F(WebPageTest, AQuestionGivesThePageTheUsersAnswer)
{
    open(own.url("/page"));
    ASSERT_TRUE(hasLoaded());

    const WindowDriver user(view->window());
    for (const auto& [button, answer] : {std::pair("Confirm", true), {"Cancel", false}}) {
        const Awaited<Json> confirmed;
        // confirm() holds the script until it is answered, so the result is fetched only after the
        // button has been clicked.
        page->evaluate("confirm('Sure?')", confirmed.completion());
        ASSERT_TRUE(user.sees("Sure?") && user.click(button));
        EXPECT_EQ(confirmed.get().value(), answer);
    }
}

} // namespace
} // namespace norvi
