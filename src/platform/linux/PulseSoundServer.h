#pragma once

#include "platform/SoundServer.h"

struct pa_context;
struct pa_server_info;
struct pa_source_info;
struct pa_threaded_mainloop;

namespace norvi {

class PulsePlayback;

/// PulseAudio, or PipeWire speaking its protocol. The connection has a thread of its own, so that a busy GUI
/// thread neither delays the start of a recording nor loses any of it.
class PulseSoundServer final : public SoundServer {
public:
    explicit PulseSoundServer(Clock& clock);
    ~PulseSoundServer() override;

    void connectToServer() override;
    State state() const override { return m_state; }

    std::vector<SoundSource> sources() const override { return m_inventory.sources; }
    std::optional<SoundSource> defaultSource() const override { return m_inventory.defaultSource; }
    void setDefaultSource(const QString& name, Completion<> done) override;

    Result<std::unique_ptr<CaptureStream>> openCapture(CaptureStream::Request request) override;
    Result<> play(const QByteArray& samples, SoundFormat format, float volume) override;

private:
    struct Inventory {
        std::vector<SoundSource> sources;
        std::optional<SoundSource> defaultSource;
    };

    bool openContext();
    void closeContext();
    void handleLoss();
    void adopt(State state, Inventory inventory);
    void completeOldestRequest(const Result<>& outcome);

    // On the connection's thread
    void handleContextState();
    void requestInventory();
    void collect(const pa_server_info& server);
    void collect(const pa_source_info* source);
    void post(std::function<void()> action);

    State m_state = State::disconnected;
    Inventory m_inventory;
    /// The server answers in the order it was asked.
    std::vector<Completion<>> m_requests;
    Timer m_reconnection;
    Duration m_reconnectionDelay;
    pa_threaded_mainloop* m_loop = nullptr;

    // Guarded by the loop's lock
    pa_context* m_context = nullptr;
    std::unique_ptr<PulsePlayback> m_playback;
    QByteArray m_defaultSourceName;
    QByteArray m_defaultSinkName;
    Inventory m_collected;
};

} // namespace norvi
