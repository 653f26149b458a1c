#include "DictationRig.h"

#include "config/ServiceAddresses.h"
#include "support/Testing.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <xcb/xtest.h>

namespace norvi {

namespace {

constexpr int kChunksOfAPress = 2; // fewer are an accidental touch
constexpr auto kCooldown = 220ms;

} // namespace

Milliseconds timeUntil(const std::function<bool()>& condition)
{
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [start] { return std::chrono::steady_clock::now() - start; };
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.callOnTimeout([&] {
        if (const bool holds = condition(); holds || elapsed() > 20s)
            loop.exit(holds ? EXIT_SUCCESS : EXIT_FAILURE);
    });
    poll.start(1ms);
    EXPECT_EQ(loop.exec(), EXIT_SUCCESS) << "gave up waiting";
    return elapsed();
}

DictationRig::DictationRig()
{
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    QObject::connect(&m_server, &QWebSocketServer::newConnection,
                     [this] { serve(m_server.nextPendingConnection()); });
    m_norvi.emplace(
        NorviProgram::Options{.environment = {{kDeepgramUrlVariable, m_server.serverUrl().toString()}},
                              .path = sourcePath("build/bin/norvi")});
}

DictationRig::Timing DictationRig::dictateInto(const TargetField& field)
{
    ++m_dictations;
    m_chunks = 0;
    const QByteArray before = textOf(field);

    sendHotkey(XCB_KEY_PRESS);
    const Milliseconds toFirstAudio = timeUntil([this] { return m_chunks > 0; });
    timeUntil([this] { return m_chunks >= kChunksOfAPress; });

    sendHotkey(XCB_KEY_RELEASE);
    const Milliseconds toText = timeUntil([&] { return textOf(field) != before; });

    // The cooldown runs from when Norvi saw the release, which was at least the 80 ms tail before the text.
    QTest::qWait(int((kCooldown - 80ms).count()));
    EXPECT_EQ(textOf(field), before + answer());
    return {toFirstAudio, toText};
}

void DictationRig::serve(QWebSocket* socket)
{
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, [this] { ++m_chunks; });
    QObject::connect(socket, &QWebSocket::textMessageReceived, [this, socket] {
        socket->sendTextMessage(R"({"is_final": true, "channel": {"alternatives": [{"transcript": ")"
                                + answer() + R"("}]}})");
        socket->sendTextMessage(R"({"type": "Metadata"})");
    });
}

void DictationRig::sendHotkey(uint8_t eventType)
{
    for (const desktop::Key key : NorviProgram::kHotkey)
        xcb_test_fake_input(m_display.get(), eventType, uint8_t(key), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_display.get());
}

QByteArray DictationRig::textOf(const TargetField& field)
{
    constexpr uint32_t kLongestTitle = 1 << 16;
    const auto request = xcb_get_property(m_display.get(), 0, field.window().toUInt(), XCB_ATOM_WM_NAME,
                                          XCB_ATOM_ANY, 0, kLongestTitle);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(m_display.get(), request, nullptr), &std::free);
    if (!reply)
        return {};
    const QByteArray title(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    return QByteArray::fromHex(title.split(':').value(1));
}

} // namespace norvi
