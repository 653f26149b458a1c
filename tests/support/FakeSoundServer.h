#pragma once

#include "platform/SoundServer.h"

namespace norvi {

/// A sound server that answers at once. It starts out with one built-in microphone, the default source.
class FakeSoundServer final : public SoundServer {
public:
    struct Sound {
        QByteArray samples;
        SoundFormat format;
        float volume;
    };

    static SoundSource source(const QString& name,
                              SoundSource::Transport transport = SoundSource::Transport::other);

    void connectToServer() override;
    State state() const override { return m_state; }
    std::vector<SoundSource> sources() const override;
    std::optional<SoundSource> defaultSource() const override;
    void setDefaultSource(const QString& name, Completion<> done) override;
    Result<std::unique_ptr<CaptureStream>> openCapture(CaptureStream::Request request) override;
    Result<> play(const QByteArray& samples, SoundFormat format, float volume) override;

    /// Until it is connected again, the server cannot be reached.
    void setState(State state);
    void plugIn(const SoundSource& source);
    void unplug(const QString& name);

    /// Hands samples to every running stream.
    void record(const QByteArray& samples);
    /// Ends every stream, as a server does that kills them.
    void endStreams();
    bool isRecording() const;
    std::vector<CaptureStream::Request> openStreams() const;

    bool refusesToStart = false;
    /// What the next stream to stop has yet to deliver.
    QByteArray undelivered;
    std::vector<Sound> played;

private:
    class Stream;

    State m_state = State::disconnected;
    bool m_isReachable = true;
    std::vector<SoundSource> m_sources{source("Microphone", SoundSource::Transport::builtIn)};
    QString m_defaultName = "Microphone";
    std::vector<Stream*> m_streams;
};

} // namespace norvi
