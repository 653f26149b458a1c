#pragma once

#include "util/Error.h"

/// Their descriptions are fit to show as they are.
namespace norvi::DeepgramError {

inline constexpr auto kDomain = "DeepgramError";

enum class Code { connectionFailed, serverError, invalidApiKey = 3, sessionClosed };

inline Error connectionFailed(const QString& reason)
{
    return Error::make(kDomain, Code::connectionFailed, "连接 Deepgram 语音服务失败: " + reason);
}

inline Error serverError(const QString& message)
{
    return Error::make(kDomain, Code::serverError, "Deepgram 识别服务异常: " + message);
}

/// The connection had opened, and ended before the result.
inline Error sessionClosed()
{
    return Error::make(kDomain, Code::sessionClosed, "识别会话已关闭");
}

inline Error invalidApiKey()
{
    return Error::make(kDomain, Code::invalidApiKey, "Deepgram API Key 无效或未授权，请在设置中检查 API Key");
}

} // namespace norvi::DeepgramError
