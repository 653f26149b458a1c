#include "api/APIResponse.h"

#include "util/Logger.h"

namespace norvi {

void APIResponse::logConversion(const QString& target, const Error* problem) const
{
    const QString kind = payload.type_name();
    Logger::debug("尝试转换数据: , 类型=" + kind + ", 目标类型=" + target);
    Logger::debug("类型检查: _data类型=AnyDecodable, T类型=" + target + ", _data.value类型=" + kind);
    if (!problem)
        Logger::debug((payload.is_structured() ? "JSON转换成功: " : "简单类型转换成功: ") + target);
    else if (payload.is_structured())
        Logger::error("数据类型转换失败: " + problem->description);
    else
        Logger::error("数据无法序列化为JSON: " + kind);
}

void from_json(const Json& json, APIResponse& response)
{
    response.code = requiredField<qint64>(json, "code");
    response.msg = optionalField<QString>(json, "msg");
    response.payload = json.value("data", Json());
}

void from_json(const Json& json, APIErrorResponse& response)
{
    response = {requiredField<qint64>(json, "code"), requiredField<QString>(json, "message")};
}

} // namespace norvi
