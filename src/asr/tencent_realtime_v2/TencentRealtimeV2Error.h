#pragma once

#include "util/Error.h"

namespace norvi::TencentRealtimeV2Error {

inline constexpr auto kDomain = "TencentRealtimeV2Error";

enum class Code {
    invalidConfiguration,
    invalidRequest,
    invalidResponse = 3,
    network,
    server,
    timeout,
    sessionClosed
};

/// Also a microphone that cannot be used, whichever service was to hear it.
Error invalidConfiguration(const QString& message);
Error invalidRequest(const QString& message);
Error invalidResponse(const QString& message);
Error network(const QString& message);
Error server(qint64 code, const QString& message);
Error timeout(const QString& message);
/// The service closed the connection while audio was still to go out.
Error sessionClosed();

/// The toast for an error of this domain.
QString userFacingMessage(const Error& error);

} // namespace norvi::TencentRealtimeV2Error
