#pragma once

#include "api/HttpClient.h"
#include "api/MultipartForm.h"

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class APIClient;

inline constexpr auto kQASRServiceErrorDomain = "QASRServiceErrorDomain";
inline constexpr auto kRecognitionVersion = "v2";

/// What is reported of one dictation. A field without a value is not sent.
struct RecognizeRecordUpdateReq {
    std::optional<QString> id;
    std::optional<QString> appID;
    std::optional<QString> appName;
    std::optional<QString> textInputMethod;
    std::optional<QString> osType;
    std::optional<QString> modelName;
    std::optional<qint64> wordsCount;
};

struct RecognizeAudioFileRequest {
    /// Such as "m4a".
    QString fileType;
    std::optional<QString> appID;
    std::optional<QString> appName;
    std::optional<QString> outLanguage;
    std::optional<bool> over_over;
    std::optional<bool> enableCustomPrompt;
    QByteArray audioData;
};

struct RecognizeAudioFileResponse {
    std::optional<QString> text;
    std::optional<QString> message;
    /// The record that a later update names.
    std::optional<QString> id;
    /// The service asks that Enter be pressed after the text.
    std::optional<bool> over_over;
};

void from_json(const nlohmann::json& json, RecognizeAudioFileResponse& response);

/// The fields that open every upload for recognition.
MultipartForm recognitionForm(const QString& fileType, const std::optional<QString>& appID,
                              const std::optional<QString>& appName,
                              const std::optional<QString>& outLanguage, std::optional<bool> overOver);

/// Dictation records, and the recognition of a whole recording in the cloud.
class QASRService {
public:
    explicit QASRService(APIClient& client);

    /// Gives whether the service recorded the dictation.
    void updateRecognizeRecord(const RecognizeRecordUpdateReq& record, Completion<bool> done);
    HttpTask recognizeAudioFile(const RecognizeAudioFileRequest& request,
                                Completion<RecognizeAudioFileResponse> done);

    /// What a file recognition that brought no reply is reported as.
    static Error recognitionError(const Error& cause);

private:
    APIClient& m_client;
};

} // namespace norvi
