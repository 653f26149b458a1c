/*
 * Plays a sound server in memory: a test changes its state, plugs sources in and out and hands it
 * samples, and the callbacks run before those calls return. A capture stream enters itself in the
 * server's list when it is built and leaves it when it is destroyed, so the server must outlive
 * its streams. record() and endStreams() reach the streams through that list. Sources can be
 * listed and captures opened only in the connected state.
 */
#include "support/FakeSoundServer.h"

#include <algorithm>
#include <utility>

namespace norvi {

namespace {

tl::unexpected<Error> refusal()
{
    return failure({kSoundServerErrorDomain, 1, "Refused"});
}

} // namespace

class FakeSoundServer::Stream final : public CaptureStream {
public:
    Stream(FakeSoundServer& server, Request request)
        : request(std::move(request))
        , m_server(server)
    {
        m_server.m_streams.push_back(this);
    }

    ~Stream() override { std::erase(m_server.m_streams, this); }

    Result<> start() override
    {
        // A refused stream stays in the server's list, but record() passes over it because
        // isRunning is false.
        isRunning = !m_server.refusesToStart;
        return isRunning ? Result<>() : refusal();
    }

    QByteArray stop() override
    {
        isRunning = false;
        // The exchange empties the leftover, so a second stop() gives an empty array unless the
        // test has set it again.
        return std::exchange(m_server.undelivered, {});
    }

    const Request request;
    bool isRunning = false;

private:
    FakeSoundServer& m_server;
};

SoundSource FakeSoundServer::source(const QString& name, SoundSource::Transport transport)
{
    return {.name = name, .description = name, .transport = transport, .rate = 48000, .channels = 1};
}

void FakeSoundServer::connectToServer()
{
    if (m_isReachable)
        setState(State::connected);
}

std::vector<SoundSource> FakeSoundServer::sources() const
{
    return m_state == State::connected ? m_sources : std::vector<SoundSource>();
}

std::optional<SoundSource> FakeSoundServer::defaultSource() const
{
    for (const SoundSource& source : sources()) {
        if (source.name == m_defaultName)
            return source;
    }
    return std::nullopt;
}

void FakeSoundServer::setDefaultSource(const QString& name, Completion<> done)
{
    // The name is stored even if no source has it; defaultSource() then gives nothing. Choosing
    // the same name again emits no signal, but still completes.
    if (std::exchange(m_defaultName, name) != name)
        emit defaultSourceChanged();
    done({});
}

Result<std::unique_ptr<CaptureStream>> FakeSoundServer::openCapture(CaptureStream::Request request)
{
    if (m_state != State::connected)
        return refusal();
    return std::make_unique<Stream>(*this, std::move(request));
}

Result<> FakeSoundServer::play(const QByteArray& samples, SoundFormat format, float volume)
{
    // Refuses only the disconnected state, while openCapture() demands the connected one.
    if (m_state == State::disconnected)
        return refusal();
    played.push_back({samples, format, volume});
    return {};
}

void FakeSoundServer::setState(State state)
{
    // Set before the early return, because a call that keeps the state still counts: disconnecting
    // a new server, which is disconnected already, emits nothing but makes connectToServer() do
    // nothing from then on.
    m_isReachable = state == State::connected;
    const State earlier = std::exchange(m_state, state);
    if (earlier == state)
        return;
    // sources() is empty outside the connected state, so entering or leaving it changes both the
    // list and the default. m_state is already the new one here, so a slot that asks again gets
    // the new answer.
    if (earlier == State::connected || state == State::connected) {
        emit defaultSourceChanged();
        emit sourcesChanged();
    }
    emit stateChanged();
}

void FakeSoundServer::plugIn(const SoundSource& source)
{
    m_sources.push_back(source);
    // The default name outlasts its source: unplugging the default and plugging it in again makes
    // it the default once more.
    if (source.name == m_defaultName)
        emit defaultSourceChanged();
    emit sourcesChanged();
}

void FakeSoundServer::unplug(const QString& name)
{
    std::erase_if(m_sources, [&](const SoundSource& source) { return source.name == name; });
    if (name == m_defaultName)
        emit defaultSourceChanged();
    emit sourcesChanged();
}

void FakeSoundServer::record(const QByteArray& samples)
{
    // The handlers are copied before any is called, since a callback may open or destroy a stream,
    // which changes m_streams and would break a loop over it.
    std::vector<std::function<void(const QByteArray&)>> handlers;
    for (const Stream* stream : m_streams) {
        if (stream->isRunning)
            handlers.push_back(stream->request.onSamples);
    }
    for (const auto& onSamples : handlers)
        onSamples(samples);
}

void FakeSoundServer::endStreams()
{
    std::vector<std::function<void()>> handlers;
    for (const Stream* stream : m_streams)
        handlers.push_back(stream->request.onLost);
    for (const auto& onLost : handlers)
        onLost();
}

bool FakeSoundServer::isRecording() const
{
    return std::ranges::any_of(m_streams, &Stream::isRunning);
}

std::vector<CaptureStream::Request> FakeSoundServer::openStreams() const
{
    std::vector<CaptureStream::Request> requests;
    for (const Stream* stream : m_streams)
        requests.push_back(stream->request);
    return requests;
}

} // namespace norvi
