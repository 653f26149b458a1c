/*
 * Sends a text as Base64 to the rewrite service and completes with the decoded reply. Invalid text
 * is refused before anything is sent; otherwise the call goes through `callService`, which renames
 * failures, and a success is logged before the caller gets it.
 */
#include "api/RewriteTextService.h"

#include "api/ServiceCall.h"
#include "util/Logger.h"

namespace norvi {

namespace {

// All the texts are set, so a timeout, another failed call and a refusal each get a domain and
// wording of their own.
constexpr ServiceErrors kErrors{.service = "RewriteTextService",
                                .timeoutText = "智能优化请求超时",
                                .networkPrefix = "智能优化网络请求失败: ",
                                .serverPrefix = "智能优化API错误: ",
                                .logTag = "[RewriteText] "};

void logSuccess(const RewriteTextResponse& response)
{
    Logger::info("[RewriteText] 智能优化成功: '" + response.text.value_or(QString()) + "'");
}

} // namespace

// Stands outside the anonymous namespace because argument-dependent lookup for
// `RewriteTextResponse` searches `norvi` and would not find it in there.
static void from_json(const Json& json, RewriteTextResponse& response)
{
    response = {optionalField<QString>(json, "id"), optionalField<QString>(json, "text"),
                optionalField<QString>(json, "message")};
}

RewriteTextService::RewriteTextService(APIClient& client)
    : m_client(client)
{
}

HttpTask RewriteTextService::rewriteText(const QString& text, const std::optional<QString>& appID,
                                         const std::optional<QString>& appName,
                                         const std::optional<QString>& osType,
                                         Completion<RewriteTextResponse> done)
{
    // `toUtf8` would silently replace a lone surrogate. On this path `done` runs before the method
    // returns, and the returned task is empty.
    if (!text.isValidUtf16()) {
        done(failure({"RewriteTextServiceErrorDomain", -1, "文本编码失败"}));
        return {};
    }
    // "Hi" becomes "SGk=", so the length logged below is 4, not 2.
    const QString base64Text = text.toUtf8().toBase64();
    Logger::info("[RewriteText] rewriteText called with parameters:");
    Logger::info("[RewriteText] - text: '" + text + "'");
    Logger::info("[RewriteText] - base64Text length: " + QString::number(base64Text.size()));
    Logger::info("[RewriteText] - appID: " + orNil(appID));
    Logger::info("[RewriteText] - appName: " + orNil(appName));
    Logger::info("[RewriteText] - osType: " + orNil(osType));

    Json body{{"base64_text", base64Text}};
    setIfPresent(body, "app_id", appID);
    setIfPresent(body, "app_name", appName);
    setIfPresent(body, "os_type", osType);
    return callService(m_client, APIRequest::json("POST", "/qasr/rewrite", body), kErrors,
                       onSuccess(logSuccess, std::move(done)));
}

} // namespace norvi
