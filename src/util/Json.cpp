#include "util/Json.h"

namespace norvi {

namespace {

constexpr int kMaxDepth = 128; // copying and writing a value recurse

} // namespace

Result<Json> parseJson(const QByteArray& bytes)
{
    bool tooDeep = false;
    const auto watchDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    Json value = Json::parse(bytes.begin(), bytes.end(), watchDepth, /*allow_exceptions=*/false);
    if (tooDeep || value.is_discarded())
        return failure({kDecodingErrorDomain, 1, "The data is not valid JSON."});
    return value;
}

QByteArray encodeJson(const Json& value, int indent)
{
    return QByteArray::fromStdString(value.dump(indent, ' ', false, Json::error_handler_t::replace));
}

Error detail::decodingError(const std::exception& cause)
{
    // The library's texts open with a numbered tag, which could pass for a status code.
    const QString reason = QString::fromUtf8(cause.what()).section("] ", -1);
    return {kDecodingErrorDomain, 2, "The data is not in the expected format: " + reason};
}

} // namespace norvi
