#include "ServiceTest.h"
#include "local_service/LocalService.h"
#include "support/FakeClock.h"

#include <QTcpSocket>

namespace norvi {

namespace {

class RawClient : public QTcpSocket {
public:
    RawClient(const QUrl& url, const QByteArray& bytes)
    {
        connectToHost(url.host(), url.port());
        write(bytes);
    }

    int status()
    {
        return waitUntil([this] { return canReadLine(); }) ? readLine().split(' ').value(1).toInt() : 0;
    }
};

QByteArray post(const QByteArray& fields, const QByteArray& body = {})
{
    return "POST /auth/email/code HTTP/1.1\r\nHost: localhost\r\n" + fields + "\r\n\r\n" + body;
}

using BadRequests = ServiceTest;

TEST_F(BadRequests, GetAnErrorAndLeaveItServing)
{
    const std::pair<QByteArray, int> cases[] = {
        {"\x16\x03\x01 nonsense\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nno colon\r\n\r\n", 400},
        {"GET /" + QByteArray(100'000, 'a'), 431},
        {"GET /../../etc/passwd HTTP/1.1\r\n\r\n", 404},
        {"BREW / HTTP/1.1\r\n\r\n", 404},
        {"GET /elsewhere HTTP/1.1\r\nUpgrade: websocket\r\n\r\n", 404},
        {post("Content-Length: -1"), 400},
        {post("Content-Length: 1\r\nContent-Length: 2", "{}"), 400},
        {post("Transfer-Encoding: chunked", "2\r\n{}\r\n"), 411},
        {post("Content-Length: 2000000", QByteArray(2'000'000, ' ')), 413},
        {post("Content-Type: multipart/form-data\r\nContent-Length: 99999999999"), 413},
        {post("Content-Length: 0"), 400},
        {post("Content-Length: 9", R"({"email":)"), 400},
        {post("Content-Length: 11", R"({"email":5})"), 400},
        {post("Content-Length: 9000", QByteArray(9000, '[')), 400},
    };
    for (const auto& [request, status] : cases)
        EXPECT_EQ(RawClient(service.url(), request).status(), status) << request.left(90).toStdString();

    RawClient cut(service.url(), post("Content-Length: 50", "{"));
    RawClient badHandshake(service.url(), "GET /asr/v2/1 HTTP/1.1\r\nUpgrade: websocket\r\n\r\n");
    EXPECT_EQ(call("GET", "/auth/mev2")["code"], 0);
    cut.abort();
    badHandshake.abort();
    for (const char* page : {"/", "/account?tab=profile", "/account.js", "/style.css"})
        EXPECT_EQ(RawClient(service.url(), QByteArray("GET ") + page + " HTTP/1.1\r\n\r\n").status(), 200);
}

TEST_F(BadRequests, AnUploadMustBeAWholeFormThatHoldsAudio)
{
    MultipartForm form;
    form.addAudio("wav", "not audio");
    for (const char* path : {"/qasr/recognize", "/qasr/recognize_long"}) {
        EXPECT_THAT(service.send("POST", path, token, form.contentType(), form.body().chopped(20)),
                    IsRefusal(400, "multipart"));
        EXPECT_THAT(service.send("POST", path, token, "text/plain", form.body()),
                    IsRefusal(400, "multipart"));
        EXPECT_THAT(upload(path, {}), IsRefusal(400, "no audio"));
        EXPECT_THAT(upload(path, QByteArray(3 << 20, 'x')), IsRefusal(400, "cannot be read as audio"));
    }
    EXPECT_EQ(call("GET", "/qasr/long_history/1/20")["data"]["list"], Json::array());
}

TEST(CutRequest, IsRefusedOnceTheRestFailsToCome)
{
    FakeClock clock;
    local::LocalService service(clock, QDir::homePath(), {});
    ASSERT_TRUE(service.start(0));
    RawClient cut(service.origin("http"), post("Content-Length: 50", "{"));
    EXPECT_TRUE(waitUntil([&] {
        clock.advance(5s);
        return cut.canReadLine();
    }));
    EXPECT_EQ(cut.status(), 408);
}

} // namespace

} // namespace norvi
