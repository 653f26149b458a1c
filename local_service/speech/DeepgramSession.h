#pragma once

#include "local_service/http/RequestHead.h"
#include "local_service/speech/SpeechCredentials.h"
#include "local_service/speech/SpeechSession.h"

namespace norvi::local {

/// Deepgram's live-transcription protocol.
class DeepgramSession final : public SpeechSession {
public:
    static constexpr auto kPath = "/v1/listen";

    /// This protocol refuses a wrong key before the handshake.
    static Result<> checkKey(const RequestHead& request, const SpeechCredentials& credentials);

    DeepgramSession(RequestHead request, QWebSocket* socket, Clock& clock, QObject* parent);

private:
    Result<> checkRequest() const override;
    bool obey(const QString& type) override;
    void sendSentence(const Sentence& sentence) override;
    void sendEnd() override;
    void sendError(const Error& error) override;

    const RequestHead m_request;
    const QString m_requestId;
    const QDateTime m_created;
};

} // namespace norvi::local
