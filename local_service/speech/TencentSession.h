#pragma once

#include "local_service/http/RequestHead.h"
#include "local_service/speech/SpeechCredentials.h"
#include "local_service/speech/SpeechSession.h"

namespace norvi::local {

/// Tencent Cloud's realtime recognition protocol, version 2.
class TencentSession final : public SpeechSession {
public:
    /// The application id follows.
    static constexpr auto kPathPrefix = "/asr/v2/";

    /// Refuses a wrong or expired signature (401) before the handshake; what the request asks for is
    /// judged after it, as the real service does.
    static Result<> admit(const RequestHead& request, const SpeechCredentials& credentials,
                          const Clock& clock);

    TencentSession(RequestHead request, WebSocket* socket, Clock& clock, QObject* parent);

private:
    Result<> checkRequest() const override;
    void sendGreeting() override;
    bool obey(const QString& type) override;
    void sendSentence(const Sentence& sentence) override;
    void sendEnd() override;
    void sendError(const Error& error) override;

    /// A slice of the text is the first of its sentence, one that grows it, or the sentence made final.
    static constexpr int kFirstSlice = 0;
    static constexpr int kGrowingSlice = 1;
    static constexpr int kSettledSlice = 2;

    /// Signed over the host, the path and the query in the order of its names.
    static QString signatureOver(const RequestHead& request, const QString& host, const QString& secretKey);
    void sendSuccess(Json message);

    const RequestHead m_request;
    int m_messagesSent = 0;
    /// The index of the sentence that is still growing; -1 when none is.
    int m_openSentence = -1;
};

} // namespace norvi::local
