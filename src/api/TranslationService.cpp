/*
 * Posts a text for translation and completes with the decoded reply. `callService` reads the reply
 * and handles errors; a success passes `logSuccess` on its way to the caller.
 */
#include "api/TranslationService.h"

#include "api/ServiceCall.h"
#include "util/Logger.h"

namespace norvi {

namespace {

// Without a timeout or network text, a failed call is logged but keeps its own domain; a refusal
// with an API code gets the prefix.
constexpr ServiceErrors kErrors{
    .service = "TranslationService", .serverPrefix = "翻译API错误: ", .logTag = "[Translation] "};

void logSuccess(const TranslationReply& reply)
{
    Logger::info("[Translation] 翻译成功: '" + reply.text.value_or(QString()) + "'");
}

} // namespace

static void from_json(const Json& json, TranslationReply& reply)
{
    // A reply without "text" is still a success, with an empty optional that callers must check.
    reply.text = optionalField<QString>(json, "text");
}

TranslationService::TranslationService(APIClient& client)
    : m_client(client)
{
}

HttpTask TranslationService::translateText(const QString& text, const QString& osType,
                                           const std::optional<QString>& sourceLanguage,
                                           const QString& targetLanguage, Completion<TranslationReply> done)
{
    Logger::info("[Translation] translateText called with parameters:");
    Logger::info("[Translation] - text: '" + text + "'");
    Logger::info("[Translation] - target_language: " + targetLanguage);

    Json body{{"text", text}, {"os_type", osType}, {"target_language", targetLanguage}};
    // Without a source language the key is left out rather than sent as null.
    setIfPresent(body, "source_language", sourceLanguage);
    return callService(m_client, APIRequest::json("POST", "/translation/translate", body), kErrors,
                       onSuccess(logSuccess, std::move(done)));
}

} // namespace norvi
