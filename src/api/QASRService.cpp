/*
 * Sends dictation record updates as JSON and whole recordings as a multipart upload. Updates go
 * through `callService`. Uploads call the client directly, so that a call without a reply passes
 * through `recognitionError`, which tells a forbidden network from other failures.
 */
#include "api/QASRService.h"

#include "api/ServiceCall.h"
#include "util/Logger.h"
#include "util/Product.h"
#include "util/Text.h"

#include <cerrno>

namespace norvi {

namespace {

// With no timeout or network text, a failed call keeps its own domain and description; only a
// refusal with an API code is renamed.
constexpr ServiceErrors kUpdateErrors{.service = "QASRService", .serverPrefix = kUsualServerPrefix};
// Positional, in the order of the members of `ServiceErrors`: service, timeout, network, server.
// There is no log tag, so these errors are not logged here.
constexpr ServiceErrors kRecognitionErrors{"QASRService", kUsualTimeoutText, kUsualNetworkPrefix,
                                           kUsualServerPrefix};

APIRequest updateRequest(const RecognizeRecordUpdateReq& record)
{
    Json body = Json::object();
    setIfPresent(body, "id", record.id);
    setIfPresent(body, "app_id", record.appID);
    setIfPresent(body, "app_name", record.appName);
    setIfPresent(body, "text_input_method", record.textInputMethod);
    setIfPresent(body, "os_type", record.osType);
    setIfPresent(body, "model_name", record.modelName);
    setIfPresent(body, "words_count", record.wordsCount);
    return APIRequest::json("POST", "/qasr/recognize/update", body);
}

APIRequest recognitionRequest(const RecognizeAudioFileRequest& request)
{
    // The shared fields come first and the audio last, since the form keeps the order of the
    // calls.
    MultipartForm form = recognitionForm(request.fileType, request.appID, request.appName,
                                         request.outLanguage, request.over_over);
    form.addFlag("enable_custom_prompt", request.enableCustomPrompt);
    form.addAudio(request.fileType, request.audioData);
    return {.method = "POST", .path = "/qasr/recognize", .multipart = std::move(form)};
}

void logParameters(const RecognizeAudioFileRequest& request)
{
    Logger::info("[QASR] recognizeAudioFile called with parameters:");
    Logger::info("[QASR] - fileType: " + request.fileType);
    Logger::info("[QASR] - appID: " + request.appID.value_or(QString()));
    Logger::info("[QASR] - appName: " + request.appName.value_or(QString()));
    Logger::info("[QASR] - osType: " + QString(kOsType));
    Logger::info("[QASR] - outLanguage: " + orNil(request.outLanguage));
    Logger::info("[QASR] - version: " + QString(kRecognitionVersion));
    // An absent flag is logged as false, yet the form gets no part for it.
    Logger::info("[QASR] - overOver: " + boolText(request.over_over.value_or(false)));
    Logger::info("[QASR] - enableCustomPrompt: " + boolText(request.enableCustomPrompt.value_or(false)));
}

} // namespace

MultipartForm recognitionForm(const QString& fileType, const std::optional<QString>& appID,
                              const std::optional<QString>& appName,
                              const std::optional<QString>& outLanguage, std::optional<bool> overOver)
{
    // An absent `overOver` gives no part, whereas false is sent as a value. The type, system and
    // version parts are written whatever the caller leaves out.
    MultipartForm form;
    form.addText("file_type", fileType);
    form.addText("app_id", appID);
    form.addText("app_name", appName);
    form.addText("os_type", kOsType);
    form.addText("out_language", outLanguage);
    form.addText("version", kRecognitionVersion);
    form.addFlag("over_over", overOver);
    return form;
}

void from_json(const Json& json, RecognizeAudioFileResponse& response)
{
    // Positional, so the order must follow the declaration of the response: text, message, id,
    // over_over. Every field is optional, so a reply with only a message can still be read.
    response = {optionalField<QString>(json, "text"), optionalField<QString>(json, "message"),
                optionalField<QString>(json, "id"), optionalField<bool>(json, "over_over")};
}

QASRService::QASRService(APIClient& client)
    : m_client(client)
{
}

void QASRService::updateRecognizeRecord(const RecognizeRecordUpdateReq& record, Completion<bool> done)
{
    // The task is dropped, which leaves the transfer running; a caller has no means to cancel an
    // update.
    callService(m_client, updateRequest(record), kUpdateErrors, std::move(done));
}

HttpTask QASRService::recognizeAudioFile(const RecognizeAudioFileRequest& request,
                                         Completion<RecognizeAudioFileResponse> done)
{
    logParameters(request);
    // The form copies the audio bytes, so the caller's request need not outlive this call.
    return m_client.send(recognitionRequest(request), [done = std::move(done)](const auto& reply) {
        // `read` is used only when a reply came; its branch for failed calls is not reached from
        // here, as `recognitionError` takes that case.
        done(reply ? kRecognitionErrors.read<RecognizeAudioFileResponse>(reply)
                   : failure(recognitionError(reply.error())));
    });
}

Error QASRService::recognitionError(const Error& cause)
{
    // A timeout, for example, leaves here with the domain "QASRServiceTimeoutErrorDomain".
    if (!cause.is(kPosixErrorDomain, EPERM))
        return kRecognitionErrors.ofFailedCall(cause);
    // Domain and code stay those of the cause, so a caller can still tell this case by them; only
    // the texts are replaced.
    return {.domain = cause.domain,
            .code = cause.code,
            .description = "Network access is not permitted. Please check your app's network permissions.",
            .failureReason = "The app doesn't have proper network access permissions.",
            .recoverySuggestion =
                "Please verify network permissions in System Preferences > Security & Privacy > Network."};
}

} // namespace norvi
