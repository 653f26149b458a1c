#include "DictationRig.h"

#include "asr/StreamingRecognizer.h"
#include "audio/RealtimeAudioCaptureEngine.h"
#include "config/ServiceAddresses.h"
#include "dictation/AppSetupHelper.h"
#include "platform/linux/Pulse.h"
#include "support/Testing.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <xcb/xtest.h>

namespace norvi {

namespace {

constexpr int kChunksOfAPress = 2; // fewer are an accidental touch
constexpr auto kPartialInterval = 400ms;
constexpr auto kReleaseDelivery = 20ms; // from the fake key to Norvi
constexpr SoundFormat kFormat = RealtimeAudioCaptureEngine::kTargetFormat;

using pulse::Lock;

void signal(pa_threaded_mainloop* loop)
{
    pa_threaded_mainloop_signal(loop, 0);
}

/// With the lock held.
template <typename State>
State awaitState(pa_threaded_mainloop* loop, const std::function<State()>& state, State ready)
{
    State now = state();
    for (; now != ready && now != State(); now = state())
        pa_threaded_mainloop_wait(loop);
    return now;
}

QByteArray recognitionMessage(const QByteArray& transcript, bool isFinal)
{
    return R"({"is_final": )" + QByteArray(isFinal ? "true" : "false")
           + R"(, "channel": {"alternatives": [{"transcript": ")" + transcript + R"("}]}})";
}

} // namespace

SoundServerFloor::SoundServerFloor()
{
    pa_threaded_mainloop_start(m_loop);
    const Lock lock(m_loop);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Floor");
    pa_context_set_state_callback(
        m_context, [](pa_context*, void* loop) { signal(static_cast<pa_threaded_mainloop*>(loop)); }, m_loop);
    pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr);
    const auto contextState = [this] {
        const pa_context_state_t state = pa_context_get_state(m_context);
        return PA_CONTEXT_IS_GOOD(state) ? state : PA_CONTEXT_UNCONNECTED;
    };
    if (awaitState<pa_context_state_t>(m_loop, contextState, PA_CONTEXT_READY) != PA_CONTEXT_READY) {
        ADD_FAILURE() << "the sound server refused a connection";
        return;
    }

    // As Norvi's stream: the same format, buffer size and flags, on the default source.
    const pa_sample_spec spec{
        .format = PA_SAMPLE_S16LE, .rate = uint32_t(kFormat.rate), .channels = uint8_t(kFormat.channels)};
    pa_channel_map channels;
    pa_channel_map_init_extend(&channels, spec.channels, PA_CHANNEL_MAP_DEFAULT);
    m_stream = pa_stream_new(m_context, "Floor", &spec, &channels);
    pa_stream_set_state_callback(
        m_stream, [](pa_stream*, void* loop) { signal(static_cast<pa_threaded_mainloop*>(loop)); }, m_loop);
    pa_stream_set_read_callback(
        m_stream, [](pa_stream*, size_t, void* self) { static_cast<SoundServerFloor*>(self)->read(); }, this);
    const Duration bufferDuration = CaptureStream::Request().bufferDuration;
    pa_buffer_attr buffering{UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    buffering.fragsize = uint32_t(pa_usec_to_bytes(bufferDuration.count() * PA_USEC_PER_MSEC, &spec));
    pa_stream_connect_record(m_stream, nullptr, &buffering,
                             pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY));
    const auto streamState = [this] {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        return PA_STREAM_IS_GOOD(state) ? state : PA_STREAM_UNCONNECTED;
    };
    if (awaitState<pa_stream_state_t>(m_loop, streamState, PA_STREAM_READY) != PA_STREAM_READY)
        ADD_FAILURE() << "the sound server refused a capture stream";
}

SoundServerFloor::~SoundServerFloor()
{
    {
        const Lock lock(m_loop);
        if (m_stream) {
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

SoundServerFloor::Resumption SoundServerFloor::resume()
{
    if (!m_stream)
        return {};
    std::chrono::steady_clock::time_point resumed;
    {
        const Lock lock(m_loop);
        m_received = 0;
        m_firstBuffer.reset();
        m_wholeChunk.reset();
        m_isRunning = true;
        resumed = std::chrono::steady_clock::now();
        pa_operation_unref(pa_stream_cork(m_stream, 0, nullptr, nullptr));
    }
    timeUntil([this] {
        const Lock lock(m_loop);
        return m_wholeChunk.has_value();
    });
    const Lock lock(m_loop);
    m_isRunning = false;
    pa_operation_unref(pa_stream_cork(m_stream, 1, nullptr, nullptr));
    pa_operation_unref(pa_stream_flush(m_stream, nullptr, nullptr));
    const auto [firstBuffer, firstBufferSize] = m_firstBuffer.value_or(std::pair(resumed, 0));
    return {.toFirstBuffer = firstBuffer - resumed,
            .firstBufferLength = 1.0s * firstBufferSize / (kFormat.rate * kFormat.bytesPerFrame()),
            .toFirstChunk = m_wholeChunk.value_or(resumed) - resumed};
}

void SoundServerFloor::read()
{
    const void* data = nullptr;
    size_t size = 0;
    while (pa_stream_peek(m_stream, &data, &size) == 0 && size > 0) {
        if (data && m_isRunning)
            m_received += qsizetype(size);
        pa_stream_drop(m_stream);
    }
    if (m_received > 0 && !m_firstBuffer)
        m_firstBuffer.emplace(std::chrono::steady_clock::now(), m_received);
    if (m_received >= RealtimeAudioCaptureEngine::kChunkSize && !m_wholeChunk)
        m_wholeChunk = std::chrono::steady_clock::now();
}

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

DictationRig::Timing DictationRig::dictateInto(const TargetField& field, Duration length)
{
    ++m_dictations;
    m_chunks = 0;
    m_partials = 0;
    const QByteArray before = textOf(field);

    const Clock::time_point pressed = Clock::now();
    sendHotkey(XCB_KEY_PRESS);
    timeUntil([this] { return m_chunks >= kChunksOfAPress; });
    const Milliseconds toFirstAudio = m_firstChunk - pressed;
    if (const Duration rest = std::chrono::ceil<Duration>(length - (Clock::now() - pressed)); rest > 0ms)
        QTest::qWait(int(rest.count()));

    const Clock::time_point released = Clock::now();
    sendHotkey(XCB_KEY_RELEASE);
    const Milliseconds toText = whenTitleChanges(field, before) - released;

    // The cooldown runs from when Norvi saw the release, which was at least the tail before the text.
    QTest::qWait(
        int((AppSetupHelper::kCooldown - StreamingRecognizer::kCaptureTail + kReleaseDelivery).count()));
    EXPECT_EQ(textOf(field), before + answer());
    return {toFirstAudio, toText};
}

void DictationRig::serve(QWebSocket* socket)
{
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, [this] {
        if (m_chunks++ == 0)
            m_firstChunk = Clock::now();
    });
    auto* partials = new QTimer(socket);
    partials->callOnTimeout([this, socket] {
        ++m_partials;
        socket->sendTextMessage(recognitionMessage(words(), false));
    });
    partials->start(kPartialInterval);
    // The only text that Norvi sends is the end of the stream.
    QObject::connect(socket, &QWebSocket::textMessageReceived, [this, socket, partials] {
        partials->stop();
        socket->sendTextMessage(recognitionMessage(answer(), true));
        socket->sendTextMessage(R"({"type": "Metadata"})");
    });
}

void DictationRig::sendHotkey(uint8_t eventType)
{
    for (const desktop::Key key : NorviProgram::kHotkey)
        xcb_test_fake_input(m_display.get(), eventType, uint8_t(key), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_display.get());
}

DictationRig::Clock::time_point DictationRig::whenTitleChanges(const TargetField& field,
                                                               const QByteArray& before)
{
    xcb_connection_t* display = m_display.get();
    const auto window = xcb_window_t(field.window().toUInt());
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(display, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(display);

    // The moment that the display server tells of a new title, rather than the next look at it.
    std::optional<Clock::time_point> changed;
    const auto takeEvents = [&] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(display)) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->window == window
                && change->atom == XCB_ATOM_WM_NAME)
                changed = Clock::now();
            std::free(event);
        }
    };
    // The field tells this connection of every new title since the first dictation, such as that of its
    // emptying before this one: those already come are not this text's.
    takeEvents();
    changed.reset();
    QSocketNotifier notifier(xcb_get_file_descriptor(display), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, takeEvents);
    timeUntil([&] {
        takeEvents();
        return changed && textOf(field) != before;
    });
    return changed.value_or(Clock::now());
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
