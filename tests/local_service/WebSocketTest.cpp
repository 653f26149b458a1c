/*
 * Tests the service's handling of the WebSocket protocol at the level of bytes, with handshakes
 * and frames that an ordinary client library would not send. Most tests run through a table that
 * pairs such bytes with the status or close code expected and a part of the text. Meanwhile they
 * ask the account service for an answer, to show that one odd client does not hold up the others.
 * WebSockets loads the speech model first, and its open() tries again until the recogniser has
 * room, so that the cases can follow one another.
 */
#include "RawClient.h"
#include "ServiceTest.h"
#include "bench/Measures.h"

#include <sys/socket.h>

namespace norvi {

namespace {

using Frame = RawWebSocket::Frame;

// Opcodes of the WebSocket protocol, which take the low four bits of a frame's first byte.
constexpr int kClose = 8;
constexpr int kPong = 10;
constexpr auto kKeepAlive = R"({"type":"KeepAlive"})";

/// Of a close frame.
QByteArray closePayload(int code, const QByteArray& reason = {})
{
    // The code takes two bytes, high byte first: 1000 becomes 03 e8. The reason follows directly.
    QByteArray payload(2, '\0');
    qToBigEndian(quint16(code), payload.data());
    return payload + reason;
}

/// A handshake, line by line, each but the first ending in CRLF; the test leaves out or changes one.
struct Handshake {
    // Setting a field to "" leaves its header out altogether, and one field may hold several
    // headers, as the case with two keys does.
    QByteArray line = "GET /v1/listen?encoding=linear16&sample_rate=16000 HTTP/1.1";
    QByteArray upgrade = "Upgrade: websocket\r\n";
    QByteArray connection = "Connection: Upgrade\r\n";
    QByteArray key = "Sec-WebSocket-Key: " + QByteArray(RawWebSocket::kKey) + "\r\n";
    QByteArray version = "Sec-WebSocket-Version: 13\r\n";

    QByteArray bytes(const QString& apiKey) const
    {
        return line + "\r\nHost: HOST\r\nAuthorization: Token " + apiKey.toUtf8() + "\r\n" + upgrade
               + connection + key + version + "\r\n";
    }
};

class WebSockets : public ServiceTest {
protected:
    /// With the speech model loaded, so that the recogniser frees the place of each stream as soon as it
    /// ends.
    WebSockets()
    {
        // Runs a stream to its end without audio; framesToClose() returns when the service has
        // closed it. The two frames are the Metadata message and the close.
        const std::vector<Frame> frames =
            open(RawWebSocket::frame(R"({"type":"CloseStream"})"))->framesToClose();
        EXPECT_EQ(frames.size(), 2U);
    }

    QString deepgramKey() const { return service.variables()["NORVI_DEEPGRAM_API_KEY"]; }

    /// A stream that has been switched to, and has sent `frames` since.
    std::unique_ptr<RawWebSocket> open(const QByteArray& frames = {})
    {
        std::unique_ptr<RawWebSocket> socket;
        // The recogniser may still be finishing the streams before, and have no room for another yet.
        EXPECT_TRUE(waitUntil([&] {
            // Each attempt replaces the one before, whose connection is dropped along with it.
            socket = std::make_unique<RawWebSocket>(service.url(), deepgramKey());
            return socket->head().contains("101 Switching Protocols");
        }));
        socket->send(frames);
        return socket;
    }

    /// Whether the account service answers meanwhile.
    bool answersAGoodClient() { return call("GET", "/auth/mev2")["code"] == 0; }
};

TEST_F(WebSockets, AHandshakeThatTheProtocolRefusesIsAnsweredWithItsReason)
{
    const QByteArray key = "Sec-WebSocket-Key: " + QByteArray(RawWebSocket::kKey) + "\r\n";
    // A key that is valid base64 for the given number of bytes, to test both sides of the 16 that
    // the protocol requires.
    const auto keyOf = [](qsizetype size) {
        return "Sec-WebSocket-Key: " + QByteArray(size, 'k').toBase64() + "\r\n";
    };
    // Each case changes one line of a good handshake. The accepted variants show that header names
    // and tokens ignore case, and that a token may stand in a list or in a second header of the
    // same name.
    const std::tuple<Handshake, int, const char*> cases[] = {
        {{}, 101, RawWebSocket::kAccept},
        {{.line = "POST /v1/listen?encoding=linear16&sample_rate=16000 HTTP/1.1"}, 400, "GET"},
        {{.line = "GET /v1/listen?encoding=linear16&sample_rate=16000 HTTP/1.0"}, 400, "HTTP/1.1"},
        {{.upgrade = ""}, 400, "Upgrade: websocket"},
        {{.upgrade = "Upgrade: h2c\r\n"}, 400, "Upgrade: websocket"},
        {{.upgrade = "upgrade: h2c, WebSocket\r\n"}, 101, RawWebSocket::kAccept},
        {{.connection = ""}, 400, "Connection: Upgrade"},
        {{.connection = "Connection: keep-alive\r\n"}, 400, "Connection: Upgrade"},
        {{.connection = "Connection: keep-alive, UPGRADE\r\n"}, 101, RawWebSocket::kAccept},
        {{.connection = "Connection: keep-alive\r\nConnection: upgrade\r\n"}, 101, RawWebSocket::kAccept},
        {{.key = ""}, 400, "Sec-WebSocket-Key"},
        {{.key = key + key}, 400, "one Sec-WebSocket-Key"},
        {{.key = "Sec-WebSocket-Key: not base64, at all!!!\r\n"}, 400, "Sec-WebSocket-Key"},
        {{.key = keyOf(15)}, 400, "16 bytes"},
        {{.key = keyOf(17)}, 400, "16 bytes"},
        {{.version = ""}, 426, "Sec-WebSocket-Version: 13\r\n"},
        {{.version = "Sec-WebSocket-Version: 8\r\n"}, 426, "version 13"},
        {{.version = "Sec-WebSocket-Version: 13, 8\r\n"}, 426, "version 13"},
    };
    for (const auto& [handshake, status, part] : cases) {
        RawClient socket(service.url(), handshake.bytes(deepgramKey()));
        // Asked while the connection under test is still open.
        EXPECT_TRUE(answersAGoodClient());
        // An accepted connection stays open, so only its head is read; a refusal can be read to
        // its end.
        const QByteArray answer = status == 101 ? socket.head() : socket.rest();
        // On failure the handshake is printed with an empty key, which keeps the real one out of
        // the log.
        EXPECT_EQ(answer.split(' ').value(1).toInt(), status) << handshake.bytes({}).toStdString();
        EXPECT_THAT(QString(answer), HasText(part)) << handshake.bytes({}).toStdString();
    }
}

TEST_F(WebSockets, AFrameThatTheProtocolForbidsEndsTheStreamWithItsCode)
{
    // In the first byte 0x80 marks the last fragment, 0x70 are the reserved bits and the rest is
    // the opcode. So 0x81 is a whole text message, 0x01 the start of one, 0x80 its last
    // continuation, and 0xc1 a text with a reserved bit set.
    const auto frame = [](int first, const QByteArray& payload) {
        return RawWebSocket::frame(first, payload);
    };
    // Within the limit by itself; only the continuation takes the message over it.
    const QByteArray message5MiB = frame(0x01, QByteArray(5 << 20, ' '));
    // The header of a continuation that would take the message to 9 MiB.
    const QByteArray continuation4MiB = frame(0x80, QByteArray(4 << 20, ' ')).first(14);
    // The frame given in raw bytes announces 0x01000000 bytes, 16 MiB, and sends none of them.
    const std::tuple<QByteArray, int, const char*> cases[] = {
        {RawWebSocket::frame(kKeepAlive, false), 1002, "masked"},
        {frame(0xc1, kKeepAlive), 1002, "reserved bits"},
        {frame(0x83, ""), 1002, "opcode 3"},
        {frame(0x8b, ""), 1002, "opcode 11"},
        {frame(0x09, "a"), 1002, "fragmented"},
        {frame(0x89, QByteArray(126, 'p')), 1002, "125 bytes"},
        {frame(0x80, "x"), 1002, "no message to continue"},
        {frame(0x01, "{") + frame(0x81, "{}"), 1002, "before the one before it ended"},
        {QByteArray("\x82\xff\x00\x00\x00\x00\x01\x00\x00\x00\x01\x02\x03\x04", 14), 1009, "8 MiB"},
        {message5MiB + continuation4MiB, 1009, "8 MiB"},
        {frame(0x81, "\xff"), 1007, "UTF-8"},
        {frame(0x81, "{\"type\":\"\xc0\xaf\"}"), 1007, "UTF-8"},
        // A surrogate's first bytes, which no later fragment could make valid.
        {frame(0x01, "{\"type\":\"\xed\xa0"), 1007, "UTF-8"},
        {frame(0x01, "{\"type\":\"\xe2\x82") + frame(0x80, "\"}"), 1007, "UTF-8"},
        {frame(0x88, "\x03"), 1002, "a code, then a reason"},
        {frame(0x88, closePayload(1005)), 1002, "1005 is not a close code"},
        {frame(0x88, closePayload(999)), 1002, "999 is not a close code"},
        {frame(0x88, closePayload(5000)), 1002, "5000 is not a close code"},
        {frame(0x88, closePayload(1000, "\xff")), 1007, "reason must be UTF-8"},
        // A close that is good is answered with its own code.
        {frame(0x88, closePayload(4000, "bye")), 4000, ""},
        {frame(0x88, closePayload(1000)), 1000, ""},
    };
    for (const auto& [frames, code, reason] : cases) {
        // A good message goes first, so the forbidden frame meets a stream already in use.
        const std::unique_ptr<RawWebSocket> socket = open(frame(0x81, kKeepAlive) + frames);
        EXPECT_TRUE(answersAGoodClient());
        const std::vector<Frame> received = socket->framesToClose();
        // Stops here if nothing came, as back() needs at least one frame.
        ASSERT_FALSE(received.empty()) << frames.left(40).toStdString();
        EXPECT_EQ(received.back().opcode, kClose);
        EXPECT_EQ(received.back().closeCode(), code) << frames.left(40).toStdString();
        EXPECT_THAT(QString(received.back().payload), HasText(reason));
        // The protocol has clients mask their frames and forbids it to servers.
        EXPECT_FALSE(received.back().isMasked);
        // After the close frame the service must end the connection as well.
        EXPECT_TRUE(socket->hasEnded());
    }
}

TEST_F(WebSockets, WhatTheProtocolAllowsKeepsTheStreamOpen)
{
    const auto frame = [](int first, const QByteArray& payload) {
        return RawWebSocket::frame(first, payload);
    };
    const QByteArray split = R"({"type":"KeepAlive","note":"€"})";
    // The euro sign takes three bytes in UTF-8, and the cut falls after its first.
    const QByteArray cut = split.first(split.indexOf("€") + 1);
    // The others are a binary message in three fragments, the last one empty; a ping of 125 bytes,
    // the most a control frame may carry; and a pong that answers nothing.
    const QByteArray cases[] = {
        // A character cut across fragments, with a ping between them.
        frame(0x01, cut) + frame(0x89, "between") + frame(0x80, split.sliced(cut.size())),
        frame(0x02, QByteArray(320, '\0')) + frame(0x00, QByteArray(320, '\0')) + frame(0x80, ""),
        frame(0x89, QByteArray(125, 'p')),
        frame(0x8a, "unasked"),
    };
    for (const QByteArray& frames : cases) {
        // The final ping is a marker: frames are handled in order, so its pong shows that those
        // before it were accepted.
        const std::unique_ptr<RawWebSocket> socket = open(frames + frame(0x89, "still"));
        EXPECT_TRUE(answersAGoodClient());
        std::optional<Frame> answer;
        // Only pongs to earlier pings may come before the marker's. If the stream ends instead,
        // `answer` is empty and the assertion below fails.
        while ((answer = socket->nextFrame()) && answer->payload != "still")
            EXPECT_EQ(answer->opcode, kPong) << frames.left(40).toStdString();
        ASSERT_TRUE(answer) << frames.left(40).toStdString();
        EXPECT_EQ(answer->opcode, kPong);
        EXPECT_FALSE(answer->isMasked);
    }
}

TEST_F(WebSockets, FramesSentWithTheHandshakeAreReadAfterIt)
{
    // The ping is sent along with the handshake, before the client knows whether it is accepted.
    RawWebSocket pinging(service.url(), deepgramKey(), RawWebSocket::frame(0x89, "early"));
    EXPECT_THAT(QString(pinging.head()), HasText("101 Switching Protocols"));
    const std::optional<Frame> pong = pinging.nextFrame();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->opcode, kPong);
    EXPECT_FALSE(pong->isMasked);
    EXPECT_EQ(pong->payload, "early");

    // A whole conversation sent ahead of the answer: the stream must still open, reply and close
    // in order.
    RawWebSocket closing(service.url(), deepgramKey(),
                         RawWebSocket::frame(kKeepAlive) + RawWebSocket::frame(R"({"type":"CloseStream"})"));
    EXPECT_THAT(QString(closing.head()), HasText("101 Switching Protocols"));
    const std::vector<Frame> frames = closing.framesToClose();
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(parseJson(frames[0].payload).value()["type"], "Metadata");
    EXPECT_EQ(frames[1].closeCode(), 1000);
    EXPECT_TRUE(answersAGoodClient());
}

TEST_F(WebSockets, AClientThatTakesNothingIsNoLongerRead)
{
    const qint64 processId = processRunning(service.program(), "norvi-local");
    const std::unique_ptr<RawWebSocket> flooding = open();
    EXPECT_TRUE(answersAGoodClient());
    // Taken with the stream already open, so the difference below is due to the pings.
    const double memoryBefore = memoryOf(processId, "Rss");
    // Writing to the descriptor directly avoids the socket object's own buffer, which would take
    // in any amount and hide that the service has stopped reading.
    const int descriptor = int(flooding->socketDescriptor());
    const QByteArray pings = RawWebSocket::frame(0x89, "flood").repeated(10'000);
    // Far more than the system's buffers should take; beyond this the service must have been
    // reading.
    constexpr qint64 kMostThatBuffersHold = 64 << 20;
    qint64 sent = 0;
    // Until a round of the wait goes by in which the service took none of the pings.
    EXPECT_TRUE(waitUntil([&] {
        qint64 round = 0;
        for (qint64 written = 0;
             (written = ::send(descriptor, pings.data(), pings.size(), MSG_DONTWAIT)) > 0;)
            round += written;
        sent += round;
        return round == 0 || sent > kMostThatBuffersHold;
    }));
    EXPECT_LT(sent, kMostThatBuffersHold) << "the pings were read however many answers waited";
    EXPECT_TRUE(answersAGoodClient());
    // The answers waiting for a client that reads nothing must not pile up in the service's
    // memory.
    EXPECT_LT(memoryOf(processId, "Rss") - memoryBefore, 16) << "MB, for " << sent << " bytes of pings";
}

} // namespace

} // namespace norvi
