#pragma once

#include "platform/SoundServer.h"

namespace norvi {

class AudioInputManager;
class PermissionManager;

/// A microphone that is missing or not allowed. A server that refuses fails in its own domain.
inline constexpr auto kMicrophoneErrorDomain = "MicrophoneErrorDomain";

/// The default microphone, as chunks of 16 kHz, 16-bit mono PCM. Between dictations its stream is kept ready
/// but paused: nothing is recorded, and starting takes no time.
class RealtimeAudioCaptureEngine : public QObject {
    Q_OBJECT

public:
    static constexpr SoundFormat kTargetFormat{SoundFormat::Sample::int16, 16'000, 1};
    static constexpr qsizetype kChunkSize = 1280;
    static constexpr Duration kChunkDuration = 40ms;

    using ChunkHandler = std::function<void(const QByteArray&)>;
    /// From 0 to 1.
    using LevelHandler = std::function<void(float)>;
    /// The capture ended before its stop, for want of a microphone. Nothing follows, and the handler may stop
    /// the capture.
    using EndHandler = std::function<void(const Error&)>;

    RealtimeAudioCaptureEngine(SoundServer& server, AudioInputManager& inputs,
                               PermissionManager& permissions);

    void prewarm();
    /// The handlers replace any earlier ones, and the first two must not call back into the engine. While the
    /// server is still connecting, a missing microphone shows only later, in `onEnd`.
    Result<> startCapture(ChunkHandler onChunk, LevelHandler onAudioLevel, EndHandler onEnd = {});
    /// Delivers the last whole chunks, and gives what is left over.
    QByteArray stopCapture();

private:
    bool isCapturing() const { return m_onChunk != nullptr; }
    Result<> setupEngine();
    Result<> startHardware();
    void handleEngineConfigurationChange();
    void handleStreamLoss();
    /// Running for a dictation, paused otherwise.
    void reopenStream();
    /// With a new stream, or else not at all.
    void resumeCapture();
    void endCapture(const Error& error);
    void processTapBuffer(const QByteArray& samples);

    SoundServer& m_server;
    AudioInputManager& m_inputs;
    PermissionManager& m_permissions;
    std::unique_ptr<CaptureStream> m_stream;
    ChunkHandler m_onChunk;
    LevelHandler m_onAudioLevel;
    EndHandler m_onEnd;
    QByteArray m_pendingResidualPCM;
    bool m_keepsWarm = false;
    /// No stream has delivered anything since the last was lost.
    bool m_hasLostStream = false;
};

} // namespace norvi
