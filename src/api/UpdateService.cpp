/*
 * Asks the service whether a newer version exists and reduces each outcome to update data or one
 * kind of error. The address is built first; its failure and the HTTP result both go through
 * `readReply`, so callers meet a single error domain.
 */
#include "api/UpdateService.h"

#include "api/Urls.h"
#include "util/Json.h"
#include "util/Product.h"

namespace norvi {

// Kept in `norvi` beside `UpdateData`, where argument-dependent lookup finds it while the
// enclosing response is decoded.
static void from_json(const Json& json, UpdateData& data)
{
    data = {
        .isNeedUpdate = requiredField<bool>(json, "is_need_update"),
        .focusUpdate = requiredField<bool>(json, "focus_update"),
        .updateUrl = requiredField<QString>(json, "update_url"),
        .updateDesc = requiredField<QString>(json, "update_desc"),
        .updateVersion = requiredField<QString>(json, "update_version"),
    };
}

namespace {

struct UpdateCheckResponse {
    qint64 code = 0;
    QString msg;
    UpdateData data;
};

void from_json(const Json& json, UpdateCheckResponse& response)
{
    // "data" is required even when "code" reports an error, so a refusal without it ends as a
    // decoding failure.
    response = {requiredField<qint64>(json, "code"), requiredField<QString>(json, "msg"),
                requiredField<UpdateData>(json, "data")};
}

tl::unexpected<Error> checkFailure(const QString& description)
{
    return failure({.domain = "UpdateService", .description = description});
}

/// The body decides, whatever the HTTP status.
Result<UpdateData> readReply(const Result<HttpResponse>& response)
{
    if (!response)
        return checkFailure("Update check failed: " + response.error().description);
    if (response->body.isEmpty())
        return checkFailure("No data received from update check");
    const auto reply = decodeJsonBytes<UpdateCheckResponse>(response->body);
    if (!reply)
        return checkFailure("Failed to decode update response: " + reply.error().description);
    // Zero means success. With any other code the message is reported and the decoded data is
    // dropped.
    if (reply->code != 0)
        return checkFailure("Update check API error: " + reply->msg);
    return reply->data;
}

} // namespace

UpdateService::UpdateService(HttpClient& http, Result<QUrl> origin)
    : m_http(http)
    , m_origin(std::move(origin))
{
}

void UpdateService::checkForUpdates(const QString& currentVersion, Completion<UpdateData> done)
{
    const Result<QUrl> url =
        makeUrl(m_origin, "/app/check", {{"current_version", currentVersion}, {"platform", kOsType}});
    // Here `done` runs before the method returns, with the prefix "Update check failed: " as for a
    // failed transfer.
    if (!url)
        return done(readReply(failure(url.error())));
    // The method is left at its default, GET. The task is dropped, so a check cannot be cancelled.
    m_http.send(
        {.url = *url, .headers = {{kContentTypeHeader, kJsonContentType}}},
        [done = std::move(done)](const Result<HttpResponse>& response) { done(readReply(response)); });
}

} // namespace norvi
