#pragma once

#include "util/Clock.h"
#include "util/Error.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace norvi {

inline constexpr auto kSoundServerErrorDomain = "SoundServerErrorDomain";

/// Interleaved, little-endian samples.
struct SoundFormat {
    enum class Sample { int16, float32 };

    Sample sample = Sample::int16;
    int rate = 0;
    int channels = 0;

    int bytesPerFrame() const { return channels * (sample == Sample::int16 ? 2 : 4); }

    bool operator==(const SoundFormat&) const = default;
};

/// Something that can be recorded from.
struct SoundSource {
    enum class Transport { builtIn, bluetooth, virtualDevice, other };

    /// The server's own name for it, which outlasts a restart.
    QString name;
    /// For people; may be empty.
    QString description;
    Transport transport = Transport::other;
    /// False for a socket with nothing plugged in.
    bool isAlive = true;
    int rate = 0;
    int channels = 0;

    bool operator==(const SoundSource&) const = default;
};

/// A recording that is set up and paused, so that starting it takes no time. It must not outlive its server.
/// Its handlers run on the GUI thread, and may stop or destroy it.
class CaptureStream {
public:
    struct Request {
        /// The server converts to it.
        SoundFormat format;
        /// How much audio arrives at a time.
        Duration bufferDuration = 20ms;
        /// Empty for the default source.
        QString sourceName;
        /// Whole frames; several buffers at once after the GUI thread was busy.
        std::function<void(const QByteArray&)> onSamples;
        /// The server refused the stream, ended it or went away. Nothing follows.
        std::function<void()> onLost;
    };

    virtual ~CaptureStream() = default;

    virtual Result<> start() = 0;
    /// Gives what was recorded and has not reached `onSamples` yet.
    virtual QByteArray stop() = 0;
};

/// The desktop's microphones and speakers. For the GUI thread; no call waits for the server.
class SoundServer : public QObject {
    Q_OBJECT

public:
    enum class State { disconnected, connecting, connected };

    /// Does nothing unless disconnected. From the first call on, a lost connection is made again.
    virtual void connectToServer() = 0;
    /// Once it is `connected`, the sources are known.
    virtual State state() const = 0;

    /// As last reported, in the server's order.
    virtual std::vector<SoundSource> sources() const = 0;
    /// None when the server, for want of a microphone, offers only what the speakers play.
    virtual std::optional<SoundSource> defaultSource() const = 0;
    /// For the whole desktop.
    virtual void setDefaultSource(const QString& name, Completion<> done) = 0;

    /// Fails unless connected.
    virtual Result<std::unique_ptr<CaptureStream>> openCapture(CaptureStream::Request request) = 0;
    /// Ends the sound that is still playing, if any. `volume` is from 0 to 1. Fails when disconnected.
    virtual Result<> play(const QByteArray& samples, SoundFormat format, float volume) = 0;

signals:
    void stateChanged();
    void sourcesChanged();
    /// Another source became the default, or none is left.
    void defaultSourceChanged();
};

} // namespace norvi
