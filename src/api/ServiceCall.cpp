/*
 * Turns the causes of failed calls and refused replies into errors under a service's own domains,
 * and adapts yes/no answers.
 */
#include "api/ServiceCall.h"

#include "util/Logger.h"
#include "util/UrlLoadingError.h"

namespace norvi {

Error ServiceErrors::ofFailedCall(const Error& cause) const
{
    // Logs the cause as it came, before any renaming.
    if (logTag)
        Logger::error(logTag + (kUsualNetworkPrefix + cause.description));
    // Must come before the network case, which would take a timeout too.
    if (timeoutText && cause.is(kUrlLoadingErrorDomain, UrlLoadingCode::timedOut)) {
        return {.domain = QString(service) + "TimeoutErrorDomain",
                .code = cause.code,
                .description = timeoutText,
                .failureReason = "网络连接超时",
                .recoverySuggestion = "请检查网络连接并重试"};
    }
    if (networkPrefix)
        return {QString(service) + "NetworkErrorDomain", -1, networkPrefix + cause.description};
    return cause;
}

Error ServiceErrors::ofReply(const Error& cause) const
{
    if (logTag)
        Logger::error(logTag + (replyLogLabel + cause.description));
    // An error without an API code passes unchanged even if there is a prefix.
    if (!serverPrefix || !cause.apiErrorCode)
        return cause;
    // "QASRService" with code 7 gives the domain "QASRServiceErrorDomain" and code 7.
    return {QString(service) + "ErrorDomain", *cause.apiErrorCode, serverPrefix + cause.failureReason,
            cause.apiErrorCode};
}

Completion<bool> requiringYes(Completion<> done)
{
    return [done = std::move(done)](const Result<bool>& answer) {
        // A failure skips the check and reaches `done` as it is.
        done(answer.and_then(
            [](bool yes) { return yes ? Result<>() : failure(apiError(APIResponseError::declined)); }));
    };
}

QString orNil(const std::optional<QString>& text)
{
    return text.value_or("nil");
}

} // namespace norvi
