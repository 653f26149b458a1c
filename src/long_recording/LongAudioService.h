#pragma once

#include "api/APIClient.h"
#include "long_recording/LongAudioRecords.h"

namespace norvi {

/// The code is -1, the server's own, or an HTTP status.
inline constexpr auto kLongAudioErrorDomain = "LongAudioService";

struct LongAudioUpload {
    QByteArray audioData;
    QString fileType;
    std::optional<QString> qviceType;
    std::optional<QString> appID;
    std::optional<QString> appName;
    QString osType;
};

/// The cloud's long recordings. Their replies follow looser rules than the envelope of `APIClient`.
/// When no address can be formed, `done` is called before the call returns.
class LongAudioService {
public:
    LongAudioService(HttpClient& http, const APIClient& client);

    /// `progressHandler` is told 1 when the transfer has ended, however it went.
    void recognizeLongAudioFile(const LongAudioUpload& upload, std::function<void(double)> progressHandler,
                                Completion<RecognizeLongAudioFileResponse> done);
    void getLongAudioDetail(const QString& id, Completion<LongAudioDetail> done);
    void deleteLongAudio(const QString& id, Completion<> done);
    /// Pages count from 1.
    void getLongAudioHistory(qint64 page, qint64 pageSize, Completion<LongAudioHistoryResponse> done);
    void processWithAI(const QString& id, Completion<LongAudioAIProcessResponse> done);

private:
    Result<HttpRequest> requestFor(const QByteArray& method, const QString& folder, const QString& id) const;
    /// A failure of the transport is logged after `failureHeading`.
    void send(Result<HttpRequest> request, const QString& failureHeading, Completion<HttpResponse> done);

    HttpClient& m_http;
    const APIClient& m_client;
};

} // namespace norvi
