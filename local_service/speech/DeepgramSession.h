#pragma once

#include "local_service/http/RequestHead.h"
#include "local_service/speech/SpeechCredentials.h"
#include "local_service/speech/SpeechSession.h"
#include "local_service/speech/WavStream.h"

#include <QCryptographicHash>

namespace norvi::local {

/// Deepgram's live-transcription protocol.
class DeepgramSession final : public SpeechSession {
public:
    static constexpr auto kPath = "/v1/listen";
    /// A browser cannot set a header on a WebSocket, so it offers this subprotocol followed by the key.
    static constexpr auto kKeyProtocol = "token";

    /// This protocol refuses a wrong key (401) and a request that it cannot serve (400) before the handshake.
    static Result<> admit(const RequestHead& request, const SpeechCredentials& credentials);

    DeepgramSession(RequestHead request, WebSocket* socket, Clock& clock, QObject* parent);

private:
    Result<> checkRequest() const override;
    bool obey(const QString& type) override;
    Result<QByteArray> takeAudio(const QByteArray& message) override;
    void sendSentence(const Sentence& sentence) override;
    void sendEnd() override;
    void sendError(const Error& error) override;

    const RequestHead m_request;
    const QString m_requestId;
    const QDateTime m_created;
    QCryptographicHash m_audioDigest{QCryptographicHash::Sha256};
    /// Without an encoding the audio comes as a WAV file.
    std::optional<WavStream> m_wav;
    /// The results cover the audio without a gap: each begins where the last final one ended.
    Duration m_resultStart{};
};

} // namespace norvi::local
