#include "asr/tencent_realtime_v2/TencentRealtimeV2Message.h"

#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"

namespace norvi {

void from_json(const Json& json, TencentRealtimeV2Sentence& sentence)
{
    sentence = {requiredField<QString>(json, "sentence"),   requiredField<qint64>(json, "sentence_type"),
                requiredField<qint64>(json, "sentence_id"), requiredField<qint64>(json, "speaker_id"),
                requiredField<quint64>(json, "start_time"), requiredField<quint64>(json, "end_time")};
}

void from_json(const Json& json, TencentRealtimeV2ResultPayload& result)
{
    result = {requiredField<qint64>(json, "slice_type"), requiredField<qint64>(json, "index"),
              requiredField<quint64>(json, "start_time"), requiredField<quint64>(json, "end_time"),
              requiredField<QString>(json, "voice_text_str")};
}

void from_json(const Json& json, TencentRealtimeV2Message& message)
{
    message = {requiredField<qint64>(json, "code"),
               optionalField<QString>(json, "message"),
               optionalField<QString>(json, "voice_id"),
               optionalField<QString>(json, "message_id"),
               optionalField<TencentRealtimeV2Sentence>(json, "sentences"),
               optionalField<TencentRealtimeV2ResultPayload>(json, "result"),
               optionalField<qint64>(json, "final")};
}

Result<TencentRealtimeV2Message> decodeTextMessage(const QByteArray& frame)
{
    if (!frame.isValidUtf8())
        return failure(TencentRealtimeV2Error::invalidResponse("无法将二进制消息解析为 UTF-8"));
    auto message = decodeJsonBytes<TencentRealtimeV2Message>(frame);
    if (!message)
        return failure(
            TencentRealtimeV2Error::invalidResponse("JSON 解析失败: " + message.error().description));
    if (message->code != 0)
        return failure(TencentRealtimeV2Error::server(message->code, message->message.value_or("未知错误")));
    return message;
}

} // namespace norvi
