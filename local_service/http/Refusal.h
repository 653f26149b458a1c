#pragma once

#include "util/Error.h"

#include <QHttpServerResponder>

namespace norvi::local {

inline constexpr auto kRefusalDomain = "LocalServiceErrorDomain";

using Status = QHttpServerResponder::StatusCode;

/// A call that is not served. The status is both the HTTP status and the envelope's code.
inline tl::unexpected<Error> refusal(Status status, QString message)
{
    return failure(Error::make(kRefusalDomain, status, std::move(message)));
}

/// Any error that is not a refusal is the service's own fault.
inline Status statusOf(const Error& error)
{
    return error.domain == kRefusalDomain ? Status(error.code) : Status::InternalServerError;
}

/// For `map_error`, where an error is the caller's fault.
inline Error asBadRequest(const Error& error)
{
    return refusal(Status::BadRequest, error.description).value();
}

} // namespace norvi::local
