#pragma once

#include "asr/StreamingRecognizer.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Session.h"
#include "asr/tencent_realtime_v2/TencentTranscript.h"

namespace norvi {

/// Tencent Cloud's realtime speech recognition, version 2: the "domestic" provider.
class TencentRealtimeV2LiveRecognizer final : public StreamingRecognizer {
public:
    struct Options {
        Result<QUrl> origin;
        TencentRealtimeV2Credentials credentials;
        QString engineModelType;
        /// How long the final result is awaited, from the release, and at least from when the last of the
        /// audio has gone out.
        Duration realtimeTimeout;
        /// Turns hot words into the value of "hotword_list".
        std::function<std::optional<QString>(const QStringList&)> hotwordList;
    };

    TencentRealtimeV2LiveRecognizer(Setup setup, Options options);

private:
    enum class Phase { connecting, streaming, awaitingResult };

    Result<> connectToService() override;
    void sendAvailableAudio() override;
    void handleStop() override;
    void handleEndOfCapture() override;
    LiveRecognizerResult settledResult() const override { return m_transcript.settledResult(m_voiceId); }

    Result<QUrl> signedAddress() const;
    TencentRealtimeV2Session::Parameters requestParameters() const;
    void handleOpening();
    void handleIncomingMessage(const QByteArray& frame);
    void beginStreaming();
    void handleEnding(const SpeechSocket::Ending& ending);
    void awaitFinalResult();
    void giveUpConnecting();
    void failSession(Error error);
    void finalizeSession();

    const Options m_options;
    QString m_voiceId;
    TencentTranscript m_transcript;
    Phase m_phase = Phase::connecting;
    Timer m_connectionLimit{clock()};
    Timer m_pacing{clock()};
    Timer m_finalWait{clock()};
};

} // namespace norvi
