#pragma once

#include "asr/tencent_realtime_v2/TencentRealtimeV2Sentence.h"
#include "util/Error.h"

#include <QStringList>

#include <chrono>
#include <vector>

namespace norvi {

struct LiveRecognizerResult {
    QString voiceId;
    QString finalText;
    std::vector<TencentRealtimeV2Sentence> stableSentences;

    bool operator==(const LiveRecognizerResult&) const = default;
};

/// Each is called from the event loop, never from inside a call to the recogniser, and may destroy it.
/// Any may be left empty.
struct LiveRecognizerCallbacks {
    std::function<void(const QString&)> onStateChange;
    /// The whole transcript so far.
    std::function<void(const QString&)> onPartialText;
    std::function<void(const LiveRecognizerResult&)> onFinalText;
    /// With what the service had settled before the failure: the words that it will not take back.
    std::function<void(const Error&, const LiveRecognizerResult& settled)> onError;
    std::function<void(const QString&)> onVoiceId;
    /// From 0 to 1.
    std::function<void(float)> onAudioLevel;
};

/// One dictation, streamed to a speech service. It ends, with the microphone released, in exactly one of:
/// `onFinalText`, `onError`, a start that fails, or `cancel`. Destroying it cancels it.
class LiveRecognizerProtocol {
public:
    virtual ~LiveRecognizerProtocol() = default;

    virtual qint64 totalChunksPushed() const = 0;
    virtual std::chrono::duration<double> pushedAudioDuration() const = 0;

    virtual QStringList hotwords() const = 0;
    /// Too late once the network session has started.
    virtual void updateHotwords(const QStringList& hotwords) = 0;

    /// What is said before the connection is open is kept, and sent first.
    virtual Result<> startCapture() = 0;
    /// Returns at once. Fails for a missing credential or address; later failures go to `onError`.
    virtual Result<> startNetworkSession() = 0;
    /// Ends the capture and awaits the final text. May come before the network session.
    virtual void stop() = 0;
    /// No callback follows.
    virtual void cancel() = 0;
};

} // namespace norvi
