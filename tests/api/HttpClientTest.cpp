#include "api/HttpClient.h"

#include "api/CloudTest.h"
#include "api/Urls.h"
#include "util/Lifetime.h"
#include "util/UrlLoadingError.h"

namespace norvi {
namespace {

using Delivery = ScriptedReply::Delivery;

struct Http : CloudTest {
    Result<HttpResponse> fetch(const HttpRequest& request)
    {
        return outcomeOf<HttpResponse>([&](auto done) { http.send(request, done); });
    }

    HttpRequest post(const QString& path) const
    {
        return {"POST",
                server.url(path),
                {{kAuthorizationHeader, "Bearer t"}, {kContentTypeHeader, "a/b"}},
                "body"};
    }
};

auto failedAs(UrlLoadingCode code)
{
    return failure(urlLoadingError(code));
}

template <typename T>
Result<> withoutValue(const Result<T>& result)
{
    return result.map([](const T&) {});
}

TEST_F(Http, EveryStatusIsAResponseWithItsBody)
{
    for (const int status : {200, 401, 403, 404, 500}) {
        for (const QByteArray challenge : {"Bearer", "Basic realm=\"r\""}) {
            server.on("*", ScriptedReply{"text", status, {{"WWW-Authenticate", challenge}}});
            const Result<HttpResponse> response = fetch(post("/a"));
            ASSERT_TRUE(response) << status;
            EXPECT_EQ(response->status, status);
            EXPECT_EQ(response->body, "text") << status << challenge.data();
        }
    }
}

TEST_F(Http, ABrokenConnectionFails)
{
    for (const Delivery delivery : {Delivery::cut, Delivery::dropped}) {
        server.on("*", ScriptedReply::success().delivered(delivery));
        EXPECT_EQ(withoutValue(fetch(post("/a"))), failedAs(UrlLoadingCode::networkConnectionLost));
    }

    const QUrl closed = ScriptedHttpServer().url("/a");
    EXPECT_EQ(withoutValue(fetch({.url = closed})), failedAs(UrlLoadingCode::cannotConnectToHost));
}

TEST_F(Http, ATimeOutOrACancellationCompletesOnceWhateverComesLater)
{
    server.on("*", ScriptedReply::success().held());
    const Awaited<HttpResponse> cancelled, limited, idle;
    const HttpTask task = http.send(post("/a"), cancelled.completion());
    http.send({.url = server.url("/b"), .totalLimit = 12s}, limited.completion());
    http.send({.url = server.url("/c")}, idle.completion());
    server.waitForRequest("*", 2);

    EXPECT_TRUE(task.isRunning());
    task.cancel();
    task.cancel();
    EXPECT_FALSE(task.isRunning());
    clock.advance(59s);
    EXPECT_TRUE(limited.isDone());
    EXPECT_FALSE(idle.isDone());
    clock.advance(1s);
    server.release();
    server.on("*", ScriptedReply::success());
    EXPECT_TRUE(fetch(post("/d")));

    EXPECT_EQ(withoutValue(cancelled.get()), failedAs(UrlLoadingCode::cancelled));
    EXPECT_EQ(withoutValue(limited.get()), failedAs(UrlLoadingCode::timedOut));
    EXPECT_EQ(withoutValue(idle.get()), failedAs(UrlLoadingCode::timedOut));
}

TEST_F(Http, AuthorizationFollowsARedirectOnlyWithinItsOrigin)
{
    ScriptedHttpServer other;
    server.on("POST /a", ScriptedReply::redirect(307, QUrl("/b")));
    server.on("POST /b", ScriptedReply::redirect(302, other.url("/c")));
    other.on("GET /c", ScriptedReply{"arrived"});

    EXPECT_EQ(fetch(post("/a")).value().body, "arrived");
    EXPECT_EQ(server.waitForRequest("POST /b").headers["authorization"], "Bearer t");
    EXPECT_EQ(server.waitForRequest("POST /b").body, "body");
    EXPECT_FALSE(other.waitForRequest().headers.contains("authorization"));
    EXPECT_EQ(other.waitForRequest().body, "");
}

TEST_F(Http, UnsafeAndEndlessRedirectsFail)
{
    for (const char* target : {"file:///etc/passwd", "http://example.invalid/"}) {
        server.on("*", ScriptedReply::redirect(302, QUrl(target)));
        EXPECT_EQ(withoutValue(fetch(post("/a"))), failedAs(UrlLoadingCode::secureConnectionFailed));
    }
    server.on("*", ScriptedReply::redirect(308, QUrl("/a")));
    EXPECT_EQ(withoutValue(fetch(post("/a"))), failedAs(UrlLoadingCode::tooManyRedirects));
}

TEST_F(Http, ALargeUploadReportsItsProgressAndAValueCannotAddAHeader)
{
    HttpRequest request = post("/a");
    request.body = QByteArray(3'000'000, 'x');
    request.headers[kAuthorizationHeader] = "Bearer t\r\nX-Added: 1";
    std::vector<double> fractions;
    request.onUploadProgress = [&](double fraction) { fractions.push_back(fraction); };

    ASSERT_TRUE(fetch(request));
    EXPECT_TRUE(server.waitForRequest().body == request.body);
    EXPECT_FALSE(server.waitForRequest().headers.contains("x-added"));
    EXPECT_TRUE(std::ranges::is_sorted(fractions));
    EXPECT_THAT(fractions, testing::Contains(1.0));
}

TEST_F(Http, NothingIsDeliveredToAnOwnerThatIsGone)
{
    const auto unexpected = [](const Result<HttpResponse>&) { ADD_FAILURE(); };
    HttpClient(clock).send(post("/a"), unexpected);
    auto owner = std::make_unique<QObject>();
    const HttpTask task = http.send(post("/a"), tiedTo(owner.get(), unexpected));
    owner.reset();

    EXPECT_TRUE(waitUntil([&] { return !task.isRunning(); }));
    clock.advance(2min);
}

TEST_F(Http, QueryValuesArriveEncodedAndInOrder)
{
    fetch({.url = *makeUrl(server.url(), "/p", {{"z", "a b&c=+é"}, {"a", "1"}})});
    EXPECT_EQ(server.waitForRequest().target, "/p?z=a%20b%26c%3D%2B%C3%A9&a=1");
}

} // namespace
} // namespace norvi
