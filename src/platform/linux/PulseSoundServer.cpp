/*
 * Keeps a connection to the sound server, and offers its sources, recording and playback over it.
 * libpulse calls back on its own loop's thread, where the inventory is gathered; post() then hands
 * results to this object's thread, where the state, the requests and the signals belong. Once the
 * context is ready, the first complete inventory makes the state connected, and later events fetch
 * a new one. A loss closes the context, fails the open requests and tries again after a growing
 * delay.
 */
#include "platform/linux/PulseSoundServer.h"

#include "platform/linux/PulseCaptureStream.h"
#include "platform/linux/PulsePlayback.h"
#include "util/Logger.h"
#include "util/Product.h"

#include <utility>

namespace norvi {

namespace {

constexpr Duration kFirstReconnectionDelay = 200ms;
constexpr Duration kLongestReconnectionDelay = 30s;

PulseSoundServer& serverOf(void* userData)
{
    return *static_cast<PulseSoundServer*>(userData);
}

SoundSource::Transport transportOf(const pa_source_info& source)
{
    using Transport = SoundSource::Transport;
    const auto has = [&](const char* key, const char* value) {
        // A property that is not set comes back as null, which qstrcmp() tells apart from any of
        // these values.
        return qstrcmp(libpulse().pa_proplist_gets(source.proplist, key), value) == 0;
    };
    // Asked first, so that a monitor or filter counts as virtual whatever bus it also names.
    if (source.monitor_of_sink != PA_INVALID_INDEX || has(PA_PROP_DEVICE_CLASS, "filter")
        || has(PA_PROP_DEVICE_CLASS, "abstract") || has("node.virtual", "true"))
        return Transport::virtualDevice;
    if (has(PA_PROP_DEVICE_BUS, "bluetooth"))
        return Transport::bluetooth;
    if (has(PA_PROP_DEVICE_BUS, "pci") || has(PA_PROP_DEVICE_FORM_FACTOR, "internal"))
        return Transport::builtIn;
    return Transport::other;
}

SoundSource describe(const pa_source_info& source)
{
    // A source without ports counts as alive, as does one whose port cannot tell whether anything
    // is plugged in.
    return {
        .name = QString::fromUtf8(source.name),
        .description = QString::fromUtf8(source.description),
        .transport = transportOf(source),
        .isAlive = !source.active_port || source.active_port->available != PA_PORT_AVAILABLE_NO,
        .rate = int(source.sample_spec.rate),
        .channels = source.sample_spec.channels,
    };
}

// Compares names alone: a default source with a new rate is still the same input. Two missing ones
// are the same as well.
bool isSameInput(const std::optional<SoundSource>& one, const std::optional<SoundSource>& other)
{
    if (!one || !other)
        return !one && !other;
    return one->name == other->name;
}

} // namespace

PulseSoundServer::PulseSoundServer(Clock& clock)
    : m_reconnection(clock)
    , m_reconnectionDelay(kFirstReconnectionDelay)
{
}

PulseSoundServer::~PulseSoundServer()
{
    if (!m_loop)
        return;
    // The context goes first, while the loop still exists. The lock taken for it is free again by
    // the next line, as stopping waits for the loop's thread and must not be done while holding
    // it.
    closeContext();
    libpulse().pa_threaded_mainloop_stop(m_loop);
    libpulse().pa_threaded_mainloop_free(m_loop);
}

void PulseSoundServer::connectToServer()
{
    if (m_state != State::disconnected)
        return;
    m_reconnection.stop();
    // Whatever the loop's thread reports meanwhile is queued, and so arrives after this change of
    // state.
    if (openContext())
        adopt(State::connecting, {});
    else
        handleLoss();
}

bool PulseSoundServer::openContext()
{
    // The loop and its thread are made once and kept across reconnections; only the context is new
    // each time.
    if (!m_loop) {
        if (!hasLibpulse())
            return false;
        m_loop = libpulse().pa_threaded_mainloop_new();
        if (!m_loop)
            return false;
        libpulse().pa_threaded_mainloop_set_name(m_loop, "sound");
        libpulse().pa_threaded_mainloop_start(m_loop);
    }

    const pulse::Lock lock(m_loop);
    m_context = libpulse().pa_context_new(libpulse().pa_threaded_mainloop_get_api(m_loop), kProductName);
    // Where nothing listens this fails at once. Spawning a server would block.
    if (!m_context || libpulse().pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) != 0)
        return false;
    // Set after connecting, but no change is missed: the lock keeps the loop's thread from calling
    // back until this function returns.
    libpulse().pa_context_set_state_callback(
        m_context, [](pa_context*, void* self) { serverOf(self).handleContextState(); }, this);
    libpulse().pa_context_set_subscribe_callback(
        m_context,
        [](pa_context*, pa_subscription_event_type_t, uint32_t, void* self) {
            serverOf(self).requestInventory();
        },
        this);
    return true;
}

void PulseSoundServer::closeContext()
{
    if (!m_context)
        return;
    const pulse::Lock lock(m_loop);
    // The playback's stream belongs to this context and must be let go of under the lock. A
    // half-gathered inventory is dropped too, so that it does not mix with the next connection's.
    m_playback.reset();
    m_collected = {};
    // Without this, the disconnect below would report an end and be taken for another loss.
    libpulse().pa_context_set_state_callback(m_context, nullptr, nullptr);
    libpulse().pa_context_disconnect(m_context);
    libpulse().pa_context_unref(std::exchange(m_context, nullptr));
}

void PulseSoundServer::handleLoss()
{
    // The delay is back at its first value only after a connection, so a long outage is logged
    // once.
    if (m_reconnectionDelay == kFirstReconnectionDelay)
        Logger::warning("[SoundServer] The sound server does not answer; trying again.");
    closeContext();
    m_reconnection.start(m_reconnectionDelay, [this] { connectToServer(); });
    // The waits run 200 ms, 400 ms, 800 ms and so on to 25.6 s, then stay at 30 s.
    m_reconnectionDelay = std::min(2 * m_reconnectionDelay, kLongestReconnectionDelay);

    // Taken out and the state changed before any completion runs, so one that asks again is
    // refused at once instead of growing the list being walked.
    const auto unanswered = std::exchange(m_requests, {});
    adopt(State::disconnected, {});
    for (const Completion<>& done : unanswered)
        done(pulse::failure(PA_ERR_CONNECTIONTERMINATED));
}

void PulseSoundServer::adopt(State state, Inventory inventory)
{
    // The inventory and the state are both replaced before the first signal, so a listener to any
    // of the three sees the new values.
    const Inventory earlier = std::exchange(m_inventory, std::move(inventory));
    const bool haveSourcesChanged = earlier.sources != m_inventory.sources;
    const bool hasDefaultChanged = !isSameInput(earlier.defaultSource, m_inventory.defaultSource);
    const bool hasStateChanged = std::exchange(m_state, state) != state;
    if (state == State::connected)
        m_reconnectionDelay = kFirstReconnectionDelay;

    if (hasDefaultChanged)
        emit defaultSourceChanged();
    if (haveSourcesChanged)
        emit sourcesChanged();
    if (hasStateChanged)
        emit stateChanged();
}

void PulseSoundServer::setDefaultSource(const QString& name, Completion<> done)
{
    if (m_state != State::connected)
        return done(pulse::failure(PA_ERR_CONNECTIONREFUSED));

    const auto answered = [](pa_context* context, int succeeded, void* self) {
        const Result<> outcome =
            succeeded ? Result<>() : pulse::failure(libpulse().pa_context_errno(context));
        // The answer comes on the loop's thread, while m_requests is used on this object's thread.
        serverOf(self).post([self, outcome] { serverOf(self).completeOldestRequest(outcome); });
    };
    const bool isAsked = [&] {
        const pulse::Lock lock(m_loop);
        return pulse::detach(
            libpulse().pa_context_set_default_source(m_context, qUtf8Printable(name), answered, this));
    }();
    // Adding the request after asking is early enough, as its answer is queued to this thread and
    // cannot run before this function returns.
    if (isAsked)
        m_requests.push_back(std::move(done));
    else
        done(pulse::failure(PA_ERR_BADSTATE));
}

void PulseSoundServer::completeOldestRequest(const Result<>& outcome)
{
    // Answers are matched to requests by order alone. The request leaves the list before it is
    // completed, since `done` may add another.
    const Completion<> done = std::move(m_requests.front());
    m_requests.erase(m_requests.begin());
    done(outcome);
}

Result<std::unique_ptr<CaptureStream>> PulseSoundServer::openCapture(CaptureStream::Request request)
{
    if (m_state != State::connected)
        return pulse::failure(PA_ERR_CONNECTIONREFUSED);
    return PulseCaptureStream::open(m_loop, m_context, std::move(request));
}

Result<> PulseSoundServer::play(const QByteArray& samples, SoundFormat format, float volume)
{
    if (m_state == State::disconnected)
        return pulse::failure(PA_ERR_CONNECTIONREFUSED);
    const pulse::Lock lock(m_loop);
    // Replaces the sound before it, which is cut off if it still plays.
    m_playback = std::make_unique<PulsePlayback>(samples, format, volume);
    // Asks the context itself, because m_state stays connecting until the inventory is in. Before
    // the context is ready the sound just waits in m_playback.
    return libpulse().pa_context_get_state(m_context) == PA_CONTEXT_READY ? m_playback->start(m_context)
                                                                          : Result<>();
}

void PulseSoundServer::handleContextState()
{
    const pa_context_state_t state = libpulse().pa_context_get_state(m_context);
    if (state == PA_CONTEXT_READY) {
        // Subscribed before the inventory is asked for, so a change in between leads to another
        // one. Server events cover a new default source.
        const auto events = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
        pulse::detach(libpulse().pa_context_subscribe(m_context, events, nullptr, nullptr));
        requestInventory();
        if (m_playback) // asked for while connecting
            m_playback->start(m_context);
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        // Put off, as handleLoss() releases the context that is calling back right now.
        post([this] { handleLoss(); });
    }
}

void PulseSoundServer::requestInventory()
{
    const auto onServer = [](pa_context*, const pa_server_info* server, void* self) {
        if (server)
            serverOf(self).collect(*server);
    };
    const auto onSource = [](pa_context*, const pa_source_info* source, int, void* self) {
        serverOf(self).collect(source);
    };
    // The server comes first, since collect() compares each source with the default names that
    // this answer brings.
    pulse::detach(libpulse().pa_context_get_server_info(m_context, onServer, this));
    pulse::detach(libpulse().pa_context_get_source_info_list(m_context, onSource, this));
}

void PulseSoundServer::collect(const pa_server_info& server)
{
    m_defaultSourceName = server.default_source_name;
    m_defaultSinkName = server.default_sink_name;
}

/// Called for each source, then with none.
void PulseSoundServer::collect(const pa_source_info* source)
{
    // The end of the list. The inventory is moved out whole, which leaves m_collected empty for
    // the next round and shares nothing between the threads.
    if (!source)
        return post(
            [this, inventory = std::exchange(m_collected, {})] { adopt(State::connected, inventory); });

    m_collected.sources.push_back(describe(*source));
    // True for the monitor of the default sink, which would record what the speakers play. As the
    // default source it is left out, so there is then none, though it stays in the list.
    const bool hearsSpeakers =
        source->monitor_of_sink_name && m_defaultSinkName == source->monitor_of_sink_name;
    if (m_defaultSourceName == source->name && !hearsSpeakers)
        m_collected.defaultSource = m_collected.sources.back();
}

void PulseSoundServer::post(std::function<void()> action)
{
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

} // namespace norvi
