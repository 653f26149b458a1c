#pragma once

#include "asr/LiveRecognizerProtocol.h"
#include "asr/RealtimeAudioPipe.h"
#include "asr/SpeechSocket.h"
#include "util/Clock.h"

namespace norvi {

class RealtimeAudioCaptureEngine;

/// What every service's recogniser does: the capture and its tail, and ending exactly once.
/// A subclass speaks the protocol.
class StreamingRecognizer : public QObject, public LiveRecognizerProtocol {
public:
    /// How long capture goes on after `stop`: it keeps the end of the last word.
    static constexpr auto kCaptureTail = 80ms;

    struct Setup {
        RealtimeAudioCaptureEngine& engine;
        Clock& clock;
        LiveRecognizerCallbacks callbacks;
        QStringList hotwords;
    };

    ~StreamingRecognizer() override;

    qint64 totalChunksPushed() const final { return m_audioPipe.totalChunksPushed(); }
    std::chrono::duration<double> pushedAudioDuration() const final;
    QStringList hotwords() const final { return m_hotwords; }
    void updateHotwords(const QStringList& hotwords) final { m_hotwords = hotwords; }

    Result<> startCapture() override;
    Result<> startNetworkSession() final;
    void stop() final;
    void cancel() final;

protected:
    /// The service's own words for the steps of the capture.
    struct LogLines {
        const char* skipped;
        const char* started;
        const char* firstChunk;
    };

    StreamingRecognizer(Setup setup, LogLines logLines);

    virtual Result<> connectToService() = 0;
    /// The pipe has gained a chunk, or has been finished.
    virtual void sendAvailableAudio() = 0;
    virtual void handleStop() = 0;
    virtual void handleEndOfCapture() = 0;
    /// What the service has marked final so far, without the text that it may still revise.
    virtual LiveRecognizerResult settledResult() const = 0;

    /// A service's error message can quote the request. The secrets must not be empty.
    static QString withoutSecrets(QString message, const QStringList& secrets);

    bool isStopping() const { return m_isStopping; }
    bool hasTailEnded() const { return m_isStopping && !m_tail.isActive(); }
    Clock& clock() const { return m_clock; }
    RealtimeAudioPipe& audioPipe() { return m_audioPipe; }
    SpeechSocket& socket() { return m_socket; }

    /// Starts one of the subclass's timers, whose action is dropped once the session has ended.
    void wait(Timer& timer, Duration delay, std::function<void()> action);

    void reportState(const QString& state) { report(m_callbacks.onStateChange, state); }
    void reportPartialText(const QString& text) { report(m_callbacks.onPartialText, text); }
    void reportVoiceId(const QString& voiceId) { report(m_callbacks.onVoiceId, voiceId); }
    void finish(const LiveRecognizerResult& result);
    void fail(const Error& error);

private:
    template <typename Callback, typename Value>
    void report(const Callback& callback, const Value& value)
    {
        const auto deliver = [this, callback, value] {
            if (callback && !m_isCancelled)
                callback(value);
        };
        QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
    }

    void takeChunk(const QByteArray& chunk);
    void endCapture();
    /// False when the session had ended before.
    bool end();

    RealtimeAudioCaptureEngine& m_engine;
    Clock& m_clock;
    const LiveRecognizerCallbacks m_callbacks;
    const LogLines m_logLines;
    QStringList m_hotwords;
    RealtimeAudioPipe m_audioPipe;
    SpeechSocket m_socket;
    Timer m_tail{m_clock};
    Instant m_captureStartTime;
    bool m_isCapturing = false;
    bool m_isNetworkRunning = false;
    bool m_isStopping = false;
    bool m_hasEnded = false;
    bool m_isCancelled = false;
};

} // namespace norvi
