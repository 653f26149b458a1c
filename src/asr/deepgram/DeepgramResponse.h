#pragma once

#include "util/Json.h"

namespace norvi {

/// What the recogniser takes from one message of the service.
struct DeepgramResponse {
    QString type;
    std::optional<QString> errorText;
    QString requestId;
    /// Trimmed; empty when the message carries none.
    QString transcript;
    bool isFinal = false;
};

void from_json(const Json& json, DeepgramResponse& response);

/// Puts a space between segments, except where Chinese text would have none.
QString joinTranscriptSegments(const QStringList& segments);

} // namespace norvi
