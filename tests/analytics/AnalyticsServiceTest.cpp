/*
 * Sends events through AnalyticsService to the scripted server and checks the request, the
 * parameters, the session rules and what is logged. The service reads its environment variables
 * when it tracks an event, not when it is built: the fixture sets them in SetUp, after its members
 * exist, and tests change them midway. Requests are taken in order of arrival by nextBody(), so a
 * test reads one for each event that it expects.
 */
#include "analytics/AnalyticsService.h"

#include "account/UserManager.h"
#include "api/CloudTest.h"
#include "util/UrlLoadingError.h"

#include <QTimer>

namespace norvi {
namespace {

struct Analytics : CloudTest {
    void SetUp() override
    {
        // The space and line break around the secret must be gone from the address that is sent.
        qputenv("NORVI_GA_API_SECRET", " secret-7\n");
        qputenv("NORVI_GA_MEASUREMENT_ID", "G-TEST");
        server.on("*", ScriptedReply{.status = 204});
    }

    void TearDown() override
    {
        // The environment belongs to the whole process, so these switches would carry over into
        // later tests.
        qunsetenv("NORVI_GA_DEBUG_VALIDATE");
        qunsetenv("NORVI_GA_DEBUG");
        EXPECT_THAT(log.text(), testing::Not(HasText("secret-7")));
    }

    // Waits for the next unread request and moves the counter on, so calling it twice for one
    // event would wait for another.
    Json nextBody() { return server.waitForRequest("*", seen++).json(); }
    Json nextParams() { return nextBody()["events"][0]["params"]; }

    /// The name, and the parameters that not every event has.
    QByteArray nextEvent()
    {
        Json event = nextBody()["events"][0];
        // erase() returns how many keys it removed, so this both requires the common parameter and
        // takes it out of the text to compare.
        for (const char* common : {"platform", "site_area", "app_version", "app_build", "os_version",
                                   "session_id", "engagement_time_msec"})
            EXPECT_EQ(event["params"].erase(common), 1) << common;
        return event["name"].get<QString>().toUtf8() + ' ' + encodeJson(event["params"]);
    }

    bool waitForLog(const QString& text)
    {
        return waitUntil([&] { return log.text().contains(text); });
    }

    UserManager user{settings, credentials};
    AnalyticsService analytics{settings, user, addresses, clock};
    size_t seen = 0;
};

TEST_F(Analytics, AnEventIsOneRequestOfTheProtocol)
{
    storeToken("token");
    // The spaces are trimmed before the id is sent.
    settings.set(kUserId, " 7 ");
    // The name is put in lower case, and the space and the exclamation mark each become an
    // underscore. The event's own platform wins over the common parameter of that name.
    analytics.trackEvent("App Open!", {{"platform", "own"}, {"count", 2}});
    Json body = nextBody();

    EXPECT_EQ(server.requests("POST /mp/collect").at(0).target,
              "/mp/collect?measurement_id=G-TEST&api_secret=secret-7");
    EXPECT_EQ(server.requests()[0].headers["content-type"], kJsonContentType);
    EXPECT_FALSE(server.requests()[0].headers.contains("authorization"));
    EXPECT_EQ(body["user_id"], "7");
    EXPECT_EQ(body["events"][0]["name"], "app_open_");
    EXPECT_EQ(body["events"][0]["params"]["platform"], "own");
    EXPECT_EQ(body["events"][0]["params"]["count"], 2);

    // An email address in place of an id is held back, so the event goes out without a user.
    settings.set(kUserId, "ann@example.org");
    analytics.trackEvent("next");
    const Json next = nextBody();
    EXPECT_FALSE(next.contains("user_id"));
    // The client id is made once and kept in the settings; 36 is the length of a UUID without
    // braces.
    EXPECT_EQ(next["client_id"], body["client_id"]);
    EXPECT_EQ(settings.get(kAnalyticsClientId).size(), 36);
}

TEST_F(Analytics, ALongPauseBeginsANewSession)
{
    // Each row is a pause, the engagement in milliseconds and the session id, which is the second
    // the session began. 50 ms is raised to the minimum of 100. A pause of exactly 1800 s keeps
    // the session, while 2000 s begins a new one at 2 + 0.05 + 1800 + 2000 s, cut to 3802.
    const qint64 start = clock.dateTime().toSecsSinceEpoch();
    const std::tuple<Duration, qint64, qint64> cases[] = {
        {2s, 2000, start}, {50ms, 100, start}, {1800s, 1'800'000, start}, {2000s, 100, start + 3802}};
    for (const auto& [pause, engagement, session] : cases) {
        clock.advance(pause);
        analytics.trackEvent("event");
        Json params = nextParams();
        EXPECT_EQ(params["engagement_time_msec"], engagement);
        EXPECT_EQ(params["session_id"], session);
    }
}

TEST_F(Analytics, EachEventCarriesItsParameters)
{
    settings.set(kAnalyticsHasLaunched, true);
    // A provider that the service does not know is reported as "auto".
    settings.set(kAsrProvider, "other");
    storeToken("token");
    analytics.trackAppLaunch();
    EXPECT_EQ(
        nextEvent(),
        R"(app_open {"asr_provider":"auto","is_logged_in":1,"speech_mode":"traditional","use_local_asr":0})");
    analytics.trackLogin(" email ", true);
    EXPECT_EQ(nextEvent(), R"(login {"method":"email"})");
    // A failed login is an event of its own. The minus sign of -1001 is replaced by an underscore,
    // which gives the two in a row in the error type.
    analytics.trackLogin("google", false,
                         AnalyticsService::errorType(urlLoadingError(UrlLoadingCode::timedOut)));
    EXPECT_EQ(nextEvent(), R"(login_failed {"error_type":"nsurlerrordomain__1001","method":"google"})");
    // A negative duration means that none was measured, and the parameter is left out; the 0 ms in
    // the next event is a real value and is sent.
    analytics.trackSpeechRecognitionFailure("realtime", "p", "empty_result", -1ms);
    EXPECT_EQ(
        nextEvent(),
        R"(speech_recognition_failure {"asr_mode":"realtime","asr_provider":"p","error_type":"empty_result"})");
    analytics.trackSpeechRecognitionSuccess("realtime", "p", true, 0ms);
    EXPECT_EQ(nextEvent(),
              R"(speech_recognition_success {"asr_mode":"realtime","asr_provider":"p","duration_ms":0,)"
              R"("is_assistant_mode":1,"output_language":"default","text_correction_enabled":0})");

    // The page name is cut from 150 characters to 100.
    analytics.trackPageView(QString(150, 'x'), "LoginView");
    Json params = nextParams();
    EXPECT_EQ(params["page_location"].get<QString>(), server.url("/macos/" + QString(100, 'x')).toString());
    EXPECT_EQ(params["screen_class"], "LoginView");
}

TEST_F(Analytics, NothingIsSentWhenSwitchedOffOrWithoutASecret)
{
    analytics.setEnabled(false);
    // The launch is not sent, but it is still noted in the settings, as checked below.
    analytics.trackAppLaunch();
    analytics.trackEvent("app_quit", {}, 400ms);
    EXPECT_TRUE(settings.get(kAnalyticsHasLaunched));

    analytics.setEnabled(true);
    // Two events without a secret leave one line in the log, not two.
    qunsetenv("NORVI_GA_API_SECRET");
    analytics.trackEvent("one");
    analytics.trackEvent("app_quit", {}, 400ms);
    EXPECT_EQ(log.text().count("secret is not configured"), 1);

    qputenv("NORVI_GA_API_SECRET", "secret-7");
    analytics.trackEvent("last", {}, 400ms);
    // This is the sole request of the test, which shows that the events before it were dropped and
    // not queued for later.
    EXPECT_EQ(nextEvent(), "last {}");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(Analytics, FailuresAndValidationsAreLoggedWithoutTheAddress)
{
    server.on("*", ScriptedReply{"verdict", 500});
    analytics.trackEvent("event");
    EXPECT_TRUE(waitForLog("Unexpected HTTP status: 500"));

    // With this switch the event goes to the debug path and the reply's body is logged, here even
    // with status 500.
    qputenv("NORVI_GA_DEBUG_VALIDATE", "1");
    qputenv("NORVI_GA_DEBUG", "1");
    analytics.trackEvent("event");
    EXPECT_TRUE(waitForLog("Validation response: verdict"));
    EXPECT_THAT(server.waitForRequest("POST /debug/mp/collect").body, HasText(R"("debug_mode":1)"));

    analytics.trackEvent("event");
    // Passes the upload's time limit before the reply is handled.
    clock.advance(8s);
    EXPECT_TRUE(waitForLog("Event upload failed: The request timed out."));
}

TEST_F(Analytics, TheWaitForAHangingServerEndsAtItsLimit)
{
    // The handler runs while trackEvent waits, and moves the clock from a later turn of the event
    // loop. The reply is held, so time is all that can end the wait.
    server.on("*", [this](const ReceivedRequest&) {
        QTimer::singleShot(0, [this] { clock.advance(400ms); });
        return ScriptedReply().held();
    });
    const Instant start = clock.now();
    // The third argument makes the call wait for its upload, for at most this long; it must return
    // to the caller at exactly 400 ms.
    analytics.trackEvent("app_quit", {}, 400ms);
    EXPECT_EQ(clock.now() - start, 400ms);
    // Lets the remaining time limits pass, now that the call has returned.
    clock.advance(1min);
}

} // namespace
} // namespace norvi
