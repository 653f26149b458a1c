#pragma once

#include "api/APIClient.h"

namespace norvi {

inline constexpr auto kUsualTimeoutText = "请求超时: 服务器响应时间超过10秒";
inline constexpr auto kUsualNetworkPrefix = "网络请求失败: ";
inline constexpr auto kUsualServerPrefix = "API错误: ";

/// How a call names and logs its failures. A kind of failure that has no text here passes unchanged.
struct ServiceErrors {
    /// Opens the three domains: "…TimeoutErrorDomain", "…NetworkErrorDomain" and "…ErrorDomain".
    const char* service = "";
    const char* timeoutText = nullptr;
    const char* networkPrefix = nullptr;
    const char* serverPrefix = nullptr;
    /// Without a tag, nothing is logged.
    const char* logTag = nullptr;
    const char* replyLogLabel = kUsualServerPrefix;

    /// For a call that brought no envelope.
    Error ofFailedCall(const Error& cause) const;
    /// For an envelope that holds a refusal, or no usable payload.
    Error ofReply(const Error& cause) const;

    template <typename T>
    Result<T> read(const Result<APIResponse>& reply) const
    {
        if (!reply)
            return failure(ofFailedCall(reply.error()));
        return reply->toResult<T>().map_error([this](const Error& cause) { return ofReply(cause); });
    }
};

/// Sends a request, and completes with its payload or with the service's name for what went wrong.
template <typename T>
HttpTask callService(APIClient& client, const APIRequest& request, const ServiceErrors& errors,
                     Completion<T> done)
{
    return client.send(request, [errors, done = std::move(done)](const Result<APIResponse>& reply) {
        done(errors.read<T>(reply));
    });
}

/// Shows a success to `observe` before `done` gets it.
template <typename T, typename Observer>
Completion<T> onSuccess(Observer observe, Completion<T> done)
{
    return [observe = std::move(observe), done = std::move(done)](Result<T> result) {
        if (result)
            observe(*result);
        done(std::move(result));
    };
}

/// For a yes/no payload: "no" fails as `APIResponseError::declined`.
Completion<bool> requiringYes(Completion<> done);

/// A value for the log.
QString orNil(const std::optional<QString>& text);

} // namespace norvi
