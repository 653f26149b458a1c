#pragma once

#include "local_service/http/RequestHead.h"
#include "util/Error.h"

namespace norvi::local {

/// What a refusal for want of the one version of the protocol spoken here names.
inline constexpr auto kWebSocketVersionField = "Sec-WebSocket-Version: 13\r\n";

/// The items of a comma-separated list of a field, trimmed; empty items are left out.
QStringList tokensOf(const QString& field);

/// Whether the request asks for a WebSocket in any way, and so is judged as a handshake.
bool asksForWebSocket(const RequestHead& head);

/// The value of Sec-WebSocket-Accept that the request's key calls for, or the refusal of a handshake that
/// RFC 6455 does not allow: 400 with its reason, or 426 when it is not of version 13.
Result<QByteArray> checkHandshake(const RequestHead& head);

} // namespace norvi::local
