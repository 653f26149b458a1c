#pragma once

#include "api/APIError.h"
#include "util/Json.h"

#include <QMetaType>

namespace norvi {

/// The envelope of every reply of the cloud service.
struct APIResponse {
    /// 0 for success, else the reason of a refusal.
    qint64 code = 0;
    std::optional<QString> msg;
    /// Null when there is none.
    Json payload;

    /// None when the payload is missing or is not a T.
    template <typename T>
    std::optional<T> data() const
    {
        if (payload.is_null())
            return std::nullopt;
        Result<T> record = decodeJson<T>(payload);
        logConversion(QMetaType::fromType<T>().name(), record ? nullptr : &record.error());
        return record ? std::optional<T>(*std::move(record)) : std::nullopt;
    }

    /// A yes/no payload is "no" only when it is an explicit false.
    template <typename T>
    Result<T> toResult() const
    {
        if (code != 0)
            return failure(serverError(msg.value_or("Unknown error"), code));
        std::optional<T> record = data<T>();
        if (record)
            return *std::move(record);
        if constexpr (std::is_same_v<T, bool>)
            return true;
        else
            return failure(apiError(APIResponseError::unknownError));
    }

private:
    void logConversion(const QString& target, const Error* problem) const;
};

/// What some refusals carry in place of an envelope.
struct APIErrorResponse {
    qint64 code = 0;
    QString message;
};

void from_json(const Json& json, APIResponse& response);
void from_json(const Json& json, APIErrorResponse& response);

} // namespace norvi
