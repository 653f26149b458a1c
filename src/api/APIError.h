#pragma once

#include "util/Error.h"

namespace norvi {

inline constexpr auto kAPIErrorDomain = "APIError";
inline constexpr auto kAPIResponseErrorDomain = "APIResponseError";

enum class APIError { invalidURL };

enum class APIResponseError {
    /// The service refused the call. Its code is the `apiErrorCode`, its message the `failureReason`.
    serverError,
    parsingError,
    /// The service reported success, but gave no usable payload.
    unknownError,
    /// The service answered a change with "no".
    declined,
};

Error apiError(APIError code);
Error apiError(APIResponseError code);
Error serverError(const QString& message, qint64 code);

} // namespace norvi
