/*
 * Plays a browser sign-in from end to end: the manager opens an address, the browser comes back to
 * a local port with a code, and the code is exchanged for a session. The fixture captures the
 * address instead of opening a browser, and reads the port and the state from it to build the
 * redirect. Tests therefore call start() before redirect(). The scripted server stands for both
 * the authorization page and the exchange, and the test clock drives the time limit.
 */
#include "account/AccountTest.h"
#include "account/GoogleOAuthManager.h"

#include <QTcpSocket>
#include <QUrlQuery>

namespace norvi {
namespace {

struct Google : AccountTest {
    Awaited<LoginResponse> start(const QString& inviteCode = {})
    {
        const Awaited<LoginResponse> login;
        google.signInWithGoogle(inviteCode, login.completion());
        return login;
    }

    // Fully decoded, so the redirect address comes back as a plain URL that can be connected to.
    QString asked(const QString& name) const
    {
        return QUrlQuery(opened).queryItemValue(name, QUrl::FullyDecoded);
    }

    /// The page that the browser ends on; empty when it cannot be reached.
    QByteArray browse(const QUrl& url)
    {
        return outcomeOf<HttpResponse>([&](auto done) { http.send({.url = url}, done); })
            .value_or(HttpResponse())
            .body;
    }

    // Capital STATE in the query is replaced by the state of the latest start(); a query without
    // it is sent as written.
    QUrl redirect(QString query) const
    {
        return asked("redirect_uri") + "/?" + query.replace("STATE", asked("state"));
    }

    QUrl opened;
    // The callback runs when the manager wants a browser, and only records the address.
    GoogleOAuthManager google{auth, addresses, clock, [this](const QUrl& url) { opened = url; }};
};

TEST_F(Google, TheBrowsersCodeBecomesASession)
{
    server.on("POST /auth/google", ScriptedReply::success(R"({"token": "secret-1", "email": "a@b.c"})"));
    const auto login = start("FRIEND");
    // A connection that stays open and silent, as browsers may make ahead of need. The sign-in
    // must still accept the redirect that arrives on another one.
    QTcpSocket spare;
    spare.connectToHost(QHostAddress::LocalHost, QUrl(asked("redirect_uri")).port());
    ASSERT_TRUE(spare.waitForConnected());
    server.on("GET /o/oauth2/v2/auth",
              ScriptedReply::redirect(302, redirect("state=STATE&code=secret-4%2F0")));

    EXPECT_THAT(browse(opened), testing::AllOf(HasText("Sign-in Successful!"), HasText("radial-gradient")));
    EXPECT_EQ(login.get().value().token, "secret-1");
    EXPECT_THAT(
        server.requests()[0].target.toStdString(),
        testing::MatchesRegex(".*client_id=scripted-client&redirect_uri=http%3A%2F%2F127.0.0.1%3A[0-9]+"
                              "&response_type=code&scope=openid%20profile%20email&state=[0-9A-F-]{36}"
                              "&access_type=offline&prompt=select_account"));
    // Request 0 was the authorization page, request 1 is the exchange. The code arrived as
    // "secret-4%2F0" and has to be decoded once, to "secret-4/0".
    EXPECT_EQ(
        server.requests()[1].json(),
        (Json{{"code", "secret-4/0"}, {"redirect_uri", asked("redirect_uri")}, {"invite_code", "FRIEND"}}));
    EXPECT_EQ(user.storedToken(), "secret-1");
    // The reply has no name, so the email takes its place.
    EXPECT_EQ(settings.get(kUserName), "a@b.c");
    EXPECT_EQ(logins.size(), 1);
    EXPECT_THAT(log.text(), testing::Not(HasText(asked("state"))));

    // An empty page means that the port no longer answers, so a second code cannot be delivered.
    EXPECT_EQ(browse(redirect("state=STATE&code=again")), "");
    // Runs past the time limit of the wait, where a timer left over from the finished sign-in
    // would fire.
    clock.advance(10min);
}

TEST_F(Google, AForgedOrRefusedRedirectShowsTheNoticeAndSignsNobodyIn)
{
    // The fourth query carries markup, which must appear escaped in the page. The fifth names a
    // code without a value. The sixth puts 5000 characters ahead of the code, and ends like a
    // request that has none.
    const struct {
        QString query;
        const char* shown;
        const char* error;
    } cases[] = {
        {"state=forged&code=secret-4", "state mismatch", "(state mismatch). (GoogleOAuth 7)"},
        {"code=secret-4", "state mismatch", "(GoogleOAuth 7)"},
        {"state=STATE&error=access_denied", "access_denied", "access_denied (GoogleOAuth 8)"},
        {"error=%3Cb%3E%26%22%27", "<p>&lt;b&gt;&amp;&quot;&#39;</p>", "(GoogleOAuth 8)"},
        {"state=STATE&code", "Unknown error", "cancelled or failed. (GoogleOAuth 8)"},
        {"pad=" + QString(5000, 'x') + "&state=STATE&code=late", "Unknown error", "(GoogleOAuth 8)"},
    };
    for (const auto& [query, shown, error] : cases) {
        const auto login = start();
        EXPECT_THAT(browse(redirect(query)),
                    testing::AllOf(HasText("Authentication Notice"), HasText(shown)));
        EXPECT_THAT(errorOf(login.get()), HasText(error));
    }
    // No code was exchanged in any of the cases, not even where one came with a wrong state.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(user.isLoggedIn());
}

TEST_F(Google, AConnectionThatEndsWithoutARequestEndsTheSignIn)
{
    const auto login = start();
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, QUrl(asked("redirect_uri")).port());
    ASSERT_TRUE(silent.waitForConnected());
    // Closed before a byte is sent. Unlike the idle connection in the first test, this one ends
    // the sign-in at once, without the clock moving.
    silent.close();
    EXPECT_THAT(errorOf(login.get()), HasText("(GoogleOAuth 8)"));
}

TEST_F(Google, ASecondSignInOrThreeMinutesEndTheWait)
{
    const auto first = start();
    // The second sign-in starts its own three minutes: 179 s later it still waits, though 279 s
    // have passed since the first, and it ends at 180 s.
    clock.advance(100s);
    const auto second = start();
    EXPECT_EQ(errorOf(first.get()), "Authentication timed out or was cancelled. (GoogleOAuth 6)");
    clock.advance(179s);
    EXPECT_FALSE(second.isDone());
    clock.advance(1s);
    EXPECT_EQ(errorOf(second.get()), errorOf(first.get()));
    EXPECT_EQ(browse(redirect("state=STATE&code=late")), "");
}

// An existing session must survive a sign-in that the service refuses.
TEST_F(Google, AFailedExchangeLeavesTheSessionAlone)
{
    signIn("secret-1");
    server.on("*", ScriptedReply::refusal(9, "Bad code"));
    const auto login = start();
    browse(redirect("state=STATE&code=secret-4"));
    EXPECT_EQ(errorOf(login.get()), "Bad code (AuthServiceErrorDomain 9)");
    EXPECT_EQ(user.storedToken(), "secret-1");
}

TEST_F(Google, WithoutAClientIdNoBrowserOpens)
{
    // An empty environment leaves the client id unset; the error names the variable to set.
    const auto none = ServiceAddresses::fromEnvironment({});
    GoogleOAuthManager unconfigured(auth, none, clock, [](const QUrl&) { ADD_FAILURE(); });
    EXPECT_THAT(
        errorOf(outcomeOf<LoginResponse>([&](auto done) { unconfigured.signInWithGoogle({}, done); })),
        HasText("NORVI_GOOGLE_CLIENT_ID"));
}

} // namespace
} // namespace norvi
