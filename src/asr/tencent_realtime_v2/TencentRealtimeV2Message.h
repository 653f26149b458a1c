#pragma once

#include "asr/tencent_realtime_v2/TencentRealtimeV2Sentence.h"
#include "util/Json.h"

namespace norvi {

/// A slice of the text: one sentence as it is understood so far.
struct TencentRealtimeV2ResultPayload {
    static constexpr qint64 kSettled = 2;

    qint64 sliceType = 0;
    qint64 index = 0;
    quint64 startTime = 0;
    quint64 endTime = 0;
    QString voiceTextStr;
};

struct TencentRealtimeV2Message {
    qint64 code = 0;
    std::optional<QString> message;
    std::optional<QString> voiceId;
    std::optional<QString> messageId;
    std::optional<TencentRealtimeV2Sentence> sentences;
    std::optional<TencentRealtimeV2ResultPayload> result;
    std::optional<qint64> final;
};

void from_json(const Json& json, TencentRealtimeV2Sentence& sentence);
void from_json(const Json& json, TencentRealtimeV2ResultPayload& result);
void from_json(const Json& json, TencentRealtimeV2Message& message);

/// Fails for a frame that is no message, and for a message that reports an error.
Result<TencentRealtimeV2Message> decodeTextMessage(const QByteArray& frame);

} // namespace norvi
