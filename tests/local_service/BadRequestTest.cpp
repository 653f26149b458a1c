#include "RawClient.h"
#include "ServiceTest.h"
#include "local_service/LocalService.h"
#include "support/FakeClock.h"
#include "support/SpokenAudio.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace norvi {

namespace {

QByteArray post(const QByteArray& fields, const QByteArray& body = {})
{
    return "POST /auth/email/code HTTP/1.1\r\nHost: HOST\r\n" + fields + "\r\n\r\n" + body;
}

QByteArray json(const QByteArray& fields)
{
    return "Content-Type: application/json\r\n" + fields;
}

QByteArray page(const QByteArray& fields)
{
    return "GET / HTTP/1.1\r\n" + fields + "\r\n\r\n";
}

/// What the sign-in code call takes: a request with it that gets past the gate is answered with success.
constexpr QByteArrayView kEmail = R"({"email":"ada@example.com"})";

using BadRequests = ServiceTest;

/// A page asked for with `count` fields, Host among them.
QByteArray pageWithFields(int count)
{
    QByteArray fields = "Host: HOST";
    for (int index = 1; index < count; ++index)
        fields += "\r\nX-Field-" + QByteArray::number(index) + ": a";
    return page(fields);
}

TEST_F(BadRequests, GetAnErrorAndLeaveItServing)
{
    const std::pair<QByteArray, int> cases[] = {
        {"\x16\x03\x01 nonsense\r\n\r\n", 400},
        // Answered at once, with no need to wait for a head that could never end.
        {QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), 400},
        {"GET / HTTP/1.1\nHost: HOST\n\n", 400},
        {"GET / HTTP/1.1\r\nHost: HOST\n", 400},
        {"get / HTTP/1.1\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: HOST\r\nno colon\r\n\r\n", 400},
        {"GET /" + QByteArray(100'000, 'a'), 431},
        // Each field costs the serving thread far more than its bytes.
        {pageWithFields(101), 431},
        {"GET /../../etc/passwd HTTP/1.1\r\nHost: HOST\r\n\r\n", 404},
        {"BREW / HTTP/1.1\r\nHost: HOST\r\n\r\n", 405},
        {"GET /auth/email/code HTTP/1.1\r\nHost: HOST\r\n\r\n", 405},
        {"GET /elsewhere HTTP/1.1\r\nHost: HOST\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
         404},
        {post("Content-Length: -1"), 400},
        {post("Content-Length: 1\r\nContent-Length: 2", "{}"), 400},
        // A length is digits alone, however a number reader would take it.
        {post(json("Content-Length: +27"), kEmail.toByteArray()), 400},
        {post(json("Content-Length: \x0b"
                   "27"),
              kEmail.toByteArray()),
         400},
        {post(json("Content-Length: 2_7"), kEmail.toByteArray()), 400},
        {post(json("Content-Length: 27\r\nContent-Length: 28"), kEmail.toByteArray()), 400},
        {post(json("Content-Length: 27,27"), kEmail.toByteArray()), 400},
        {post("Transfer-Encoding: chunked", "2\r\n{}\r\n"), 411},
        {post(json("Content-Length: 2000000"), QByteArray(2'000'000, ' ')), 413},
        // The calls open to anyone take only small bodies.
        {post(json("Content-Length: 20000"), QByteArray(20'000, ' ')), 413},
        {post(json("Content-Length: 0")), 400},
        {post(json("Content-Length: 9"), R"({"email":)"), 400},
        {post(json("Content-Length: 11"), R"({"email":5})"), 400},
        {post(json("Content-Length: 9000"), QByteArray(9000, '[')), 400},
        // Addressed to another name, as a page that rebinds its own name to this address would send.
        {page(""), 400},
        {page("Host: attacker.example"), 421},
        {page("Host: 127.0.0.1:1"), 421},
        {page("Host: HOST\r\nHost: HOST"), 400},
        // A target in absolute form names the host, in place of the Host field.
        {"GET http://attacker.example/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 421},
        {"GET ftp://HOST/ HTTP/1.1\r\nHost: HOST\r\n\r\n", 400},
        // Sent on behalf of another site's page, whatever it asks for.
        {post(json("Origin: http://attacker.example\r\nContent-Length: 2"), "{}"), 403},
        {post(json("Origin: null\r\nContent-Length: 2"), "{}"), 403},
        {"GET /v1/listen HTTP/1.1\r\nHost: HOST\r\nOrigin: http://attacker.example\r\nUpgrade: "
         "websocket\r\n\r\n",
         403},
        // A body of a kind that the call does not take, as a plain cross-site form would post.
        {post("Content-Type: text/plain\r\nContent-Length: 2", "{}"), 415},
        {post("Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 7", "email=a"), 415},
        {post("Content-Type: multipart/form-data\r\nContent-Length: 99999999999"), 415},
        {post("Content-Length: 2", "{}"), 415},
    };
    for (const auto& [request, status] : cases)
        EXPECT_EQ(RawClient(service.url(), request).status(), status) << request.left(90).toStdString();

    RawClient cut(service.url(), post(json("Content-Length: 50"), "{"));
    RawClient badHandshake(service.url(),
                           "GET /asr/v2/1 HTTP/1.1\r\nHost: HOST\r\nUpgrade: websocket\r\n\r\n");
    EXPECT_EQ(call("GET", "/auth/mev2")["code"], 0);
    cut.abort();
    badHandshake.abort();
    for (const char* path : {"/", "/account?tab=profile", "/account.js", "/style.css"})
        EXPECT_EQ(
            RawClient(service.url(), QByteArray("GET ") + path + " HTTP/1.1\r\nHost: HOST\r\n\r\n").status(),
            200);
    // A length sent twice, the same both times, is still that length.
    EXPECT_EQ(
        RawClient(service.url(), post(json("Content-Length: 27\r\nContent-Length: 27"), kEmail.toByteArray()))
            .status(),
        200);
    // Requests that HTTP/1.1 allows, however rarely a client sends them.
    for (const QByteArray& request :
         {pageWithFields(100),
          QByteArray("GET http://HOST/app/check HTTP/1.1\r\nHost: attacker.example\r\n\r\n"),
          QByteArray("GET HTTP://HOST HTTP/1.1\r\n\r\n"),
          QByteArray("GET /app/check HTTP/1.2\r\nHost: HOST\r\n\r\n"),
          // As curl asks for HTTP/2, which the service may decline by answering in HTTP/1.1.
          QByteArray("GET /app/check HTTP/1.1\r\nHost: HOST\r\nConnection: Upgrade, HTTP2-Settings\r\n"
                     "Upgrade: h2c\r\nHTTP2-Settings: AAMAAABkAARAAAAAAAIAAAAA\r\n\r\n")})
        EXPECT_EQ(RawClient(service.url(), request).status(), 200) << request.toStdString();
    for (const QByteArray& fields :
         {"Host: localhost:" + QByteArray::number(service.url().port()),
          QByteArray("Host: HOST\r\nOrigin: http://HOST"), QByteArray("Host: HOST\r\nOrigin: HTTP://HOST")})
        EXPECT_EQ(RawClient(service.url(), page(fields)).status(), 200) << fields.toStdString();
}

TEST_F(BadRequests, TheStatusLineNamesTheStatusAndARefusedMethodIsToldTheOthers)
{
    const std::tuple<QByteArray, QByteArray, QByteArray> cases[] = {
        {"GET /app/check", "HTTP/1.1 200 OK\r\n", ""},
        {"GET /nowhere", "HTTP/1.1 404 Not Found\r\n", ""},
        {"POST /auth/mev2", "HTTP/1.1 405 Method Not Allowed\r\n", "\r\nAllow: GET, HEAD\r\n"},
        {"PUT /auth/email/code", "HTTP/1.1 405 Method Not Allowed\r\n", "\r\nAllow: POST\r\n"},
        {"GET /qasr/long_audio/1", "HTTP/1.1 401 Unauthorized\r\n", ""},
        {"POST /qasr/long_audio/1", "HTTP/1.1 405 Method Not Allowed\r\n",
         "\r\nAllow: GET, HEAD, DELETE\r\n"},
    };
    for (const auto& [request, statusLine, field] : cases) {
        RawClient client(service.url(), request + " HTTP/1.1\r\nHost: HOST\r\n\r\n");
        QByteArray reply;
        ASSERT_TRUE(waitUntil([&] {
            reply += client.readAll();
            return reply.contains("\r\n\r\n");
        }));
        EXPECT_TRUE(reply.startsWith(statusLine)) << reply.toStdString();
        EXPECT_TRUE(reply.contains(field)) << reply.toStdString();
    }
}

TEST_F(BadRequests, HeadIsAnsweredAsGetIsWithoutTheContent)
{
    for (const QByteArray path : {"/", "/app/check", "/nowhere", "/auth/mev2", "/auth/email/code"}) {
        const QByteArray rest = " " + path + " HTTP/1.1\r\nHost: HOST\r\n\r\n";
        const QByteArray got = RawClient(service.url(), "GET" + rest).rest();
        const QByteArray head = got.first(got.indexOf("\r\n\r\n") + 4);
        EXPECT_GT(got.size(), head.size()) << path.toStdString();
        EXPECT_EQ(RawClient(service.url(), "HEAD" + rest).rest(), head) << path.toStdString();
    }
}

TEST_F(BadRequests, AWrongTypeNamesTheFieldAndWhatItTakes)
{
    const std::pair<Json, const char*> cases[] = {
        {{{"email", 5}}, "email: expected a string"},
        {{{"email", "ada@example.com"}, {"code", Json::array()}}, "code: expected a string"},
        {Json::array(), "expected an object"},
    };
    for (const auto& [body, expected] : cases) {
        const Json reply = service.call("POST", "/auth/login/email", {}, body);
        EXPECT_THAT(reply, IsRefusal(400, expected)) << reply;
        EXPECT_THAT(reply.value("msg", QString()).toStdString(),
                    testing::Not(testing::HasSubstr("ReferenceType")));
    }
}

TEST_F(BadRequests, ARefusedCallIsAnsweredBeforeItsBodyIsSent)
{
    const QByteArray head = "POST /qasr/recognize_long HTTP/1.1\r\nHost: HOST\r\n"
                            "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: 100000000\r\n";
    const std::pair<QByteArray, int> cases[] = {
        {head + "\r\n", 401},
        {head + "Authorization: Bearer nobody\r\n\r\n", 401},
        {"POST /nowhere HTTP/1.1\r\nHost: HOST\r\nContent-Length: 100000000\r\n\r\n", 404},
    };
    for (const auto& [request, status] : cases)
        EXPECT_EQ(RawClient(service.url(), request).status(), status) << request.toStdString();

    // One that may send its body is told so at once, for a client that asks.
    RawClient admitted(service.url(),
                       head + "Authorization: Bearer " + token.toUtf8() + "\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_EQ(admitted.status(), 100);
}

TEST_F(BadRequests, OnlySoManyLargeBodiesArriveAtOnceAndOnlyForCallersSignedIn)
{
    const QByteArray head =
        "POST /qasr/recognize_long HTTP/1.1\r\nHost: HOST\r\nAuthorization: Bearer " + token.toUtf8()
        + "\r\nContent-Type: multipart/form-data; boundary=x\r\nContent-Length: 50000000\r\n"
          "Expect: 100-continue\r\n\r\n";
    // Callers who are not signed in, sending as slowly as they may, take none of the places.
    std::vector<std::unique_ptr<RawClient>> strangers;
    for (const QByteArray& path : {"/auth/google", "/auth/email/code", "/auth/login/email", "/auth/google"}) {
        for (const int length : {1 << 20, 16 << 10}) {
            strangers.push_back(std::make_unique<RawClient>(
                service.url(), "POST " + path
                                   + " HTTP/1.1\r\nHost: HOST\r\nContent-Type: application/json\r\n"
                                     "Expect: 100-continue\r\nContent-Length: "
                                   + QByteArray::number(length) + "\r\n\r\n"));
            ASSERT_EQ(strangers.back()->status(), length > 16 << 10 ? 413 : 100) << path.toStdString();
            strangers.back()->send("{");
        }
    }
    std::vector<std::unique_ptr<RawClient>> uploads;
    for (int upload = 0; upload < 4; ++upload) {
        uploads.push_back(std::make_unique<RawClient>(service.url(), head));
        ASSERT_EQ(uploads.back()->status(), 100);
        uploads.back()->send(QByteArray(1 << 20, 'x'));
    }
    RawClient fifth(service.url(), head);
    EXPECT_EQ(fifth.status(), 503);
    EXPECT_EQ(call("GET", "/auth/mev2")["code"], 0);

    uploads.front()->abort();
    EXPECT_TRUE(waitUntil([&] { return RawClient(service.url(), head).status() == 100; }));
}

/// A real service on a clock that the test moves.
class Deadlines : public testing::Test {
protected:
    Deadlines()
    {
        EXPECT_TRUE(service.start(0));
        url = service.origin("http");
    }

    /// Sends `start`, then the rest one byte a second, and gives the status of the answer. A well-behaved
    /// client is answered meanwhile.
    int trickle(const QByteArray& start, const QByteArray& rest)
    {
        RawClient client(url, start);
        for (qsizetype second = 0; second < 60 && !client.canReadLine(); ++second) {
            client.send(rest.mid(second, 1));
            clock.advance(1s);
            QCoreApplication::processEvents();
            if (second == 3)
                EXPECT_EQ(RawClient(url, "GET /app/check HTTP/1.1\r\nHost: HOST\r\n\r\n").status(), 200);
        }
        return client.status();
    }

    FakeClock clock;
    QTemporaryDir data;
    local::LocalService service{clock, data.path(), {}};
    QUrl url;
};

TEST_F(Deadlines, HoldNoRequestForEver)
{
    const std::tuple<QByteArray, QByteArray, int> cases[] = {
        {"", "", 408},
        {"GET / HTTP/1.1\r\nHost: HOST\r\n", "X-Padding: " + QByteArray(100, 'x'), 408},
        {post(json("Content-Length: 1000")), QByteArray(1000, ' '), 408},
    };
    for (const auto& [start, rest, status] : cases)
        EXPECT_EQ(trickle(start, rest), status) << (start + rest).left(60).toStdString();
}

TEST_F(Deadlines, ABodyMustKeepArriving)
{
    const QByteArray head = post(json("Content-Length: 16384\r\nExpect: 100-continue"));
    const QByteArray part(4 << 10, ' ');
    // The rest of the body after each pause, in seconds, and what it comes to.
    const std::pair<std::vector<int>, int> cases[] = {
        {{1, 4, 4, 0}, 400},
        {{6}, 408},
        {{4, 4, 4, 4}, 408},
    };
    for (const auto& [pauses, status] : cases) {
        RawClient upload(url, head);
        ASSERT_EQ(upload.status(), 100);
        for (const int pause : pauses) {
            upload.send(part);
            ASSERT_TRUE(waitUntil([&] { return upload.bytesToWrite() == 0; }));
            QCoreApplication::processEvents();
            clock.advance(std::chrono::seconds(pause));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(upload.status(), status) << testing::PrintToString(pauses);
    }
}

TEST(Descriptors, ConnectionsThatNeverEndLeaveRoomForAGoodClient)
{
    LocalServiceProgram service({}, 192);
    std::vector<std::unique_ptr<RawClient>> trickling;
    for (int connection = 0; connection < 200; ++connection)
        trickling.push_back(std::make_unique<RawClient>(service.url(), "GET / HTTP/1.1\r\nHost: HOST\r\n"));
    // The oldest make room for the newer, each with an answer.
    EXPECT_EQ(trickling.front()->status(), 503);

    EXPECT_EQ(service.call("GET", "/app/check")["code"], 0);
    const QString token = service.signIn();
    EXPECT_EQ(service.call("GET", "/auth/mev2", token)["code"], 0);
    EXPECT_TRUE(service.program().isRunning()) << service.program().output().toStdString();
    trickling.clear();
    // Nothing is left of a shed connection to touch its socket once it has closed.
    EXPECT_EQ(service.call("GET", "/app/check")["code"], 0);
    EXPECT_THAT(service.program().output().toStdString(), testing::Not(testing::HasSubstr("not open")));
}

TEST(Descriptors, WhenNoneIsLeftToAcceptWithTheOldestArrivingRequestGivesWay)
{
    // So few that the service's own files and threads leave too few for the connections it would hold.
    LocalServiceProgram service({}, 20);
    const QString token = service.signIn();
    MultipartForm form;
    form.addAudio("wav", spokenWav("hello world"));
    ASSERT_EQ(service.send("POST", "/qasr/recognize", token, form.contentType(), form.body())["code"], 0);

    std::vector<std::unique_ptr<RawClient>> trickling;
    for (int connection = 0; connection < 60; ++connection)
        trickling.push_back(std::make_unique<RawClient>(service.url(), "GET / HTTP/1.1\r\nHost: HOST\r\n"));
    EXPECT_EQ(trickling.front()->status(), 503);
    EXPECT_EQ(service.call("GET", "/auth/mev2", token)["code"], 0);
    EXPECT_TRUE(service.program().isRunning()) << service.program().output().toStdString();
}

TEST_F(BadRequests, AWebSocketClientMustMaskItsFramesAndKeepThemSmall)
{
    const QString key = service.variables()["NORVI_DEEPGRAM_API_KEY"];
    const std::tuple<QByteArray, int, const char*> cases[] = {
        {RawWebSocket::frame(R"({"type":"KeepAlive"})", false), 1002, "masked"},
        {QByteArray("\x82\xff\x00\x00\x00\x00\x01\x00\x00\x00\x01\x02\x03\x04", 14), 1009, "8 MiB"},
        {RawWebSocket::frame(R"({"type":5})"), 1008, "type: expected a string"},
    };
    for (const auto& [frame, code, reason] : cases) {
        RawWebSocket socket(service.url(), key);
        ASSERT_EQ(socket.status(), 101);
        socket.send(RawWebSocket::frame(R"({"type":"KeepAlive"})") + frame);
        EXPECT_EQ(call("GET", "/auth/mev2")["code"], 0);
        const auto [closeCode, received] = socket.closing();
        EXPECT_EQ(closeCode, code) << received.toStdString();
        EXPECT_THAT(received.toStdString(), testing::HasSubstr(reason));
    }
}

} // namespace

} // namespace norvi
