/*
 * Turns the server's JSON into the record structs, through `from_json` overloads picked by the
 * type being read. A required field that cannot be read rejects its whole record, while the
 * optional ones may be missing. Counts go through `integerIn`, which reports an absent or unusable
 * number as null and so leaves each caller to choose between an error and zero.
 */
#include "long_recording/LongAudioRecords.h"

#include "util/Logger.h"

#include <cmath>

namespace norvi {

namespace {

// 2^53. Up to here a double holds every integer exactly; above it neighbours merge, so 2^53 + 1
// would read as 2^53.
constexpr double kLargestExactInteger = 0x1p53;

} // namespace

void from_json(const Json& object, LongAudioItem& item)
{
    const std::optional<qint64> wordsCount = integerIn(object, "words_count");
    if (!wordsCount)
        throw JsonShapeError("expected an integer in words_count");
    item = {
        .id = requiredField<QString>(object, "id"),
        .text = requiredField<QString>(object, "text"),
        .wordsCount = *wordsCount,
        .createdAt = requiredField<QString>(object, "created_at"),
        .audioDuration = requiredField<double>(object, "audio_duration"),
        .status = optionalField<QString>(object, "status"),
        .summary = optionalField<QString>(object, "summary"),
        .keypoints = optionalField<QStringList>(object, "keypoints"),
        .topic = optionalField<QString>(object, "topic"),
        .mindMapUrl = optionalField<QString>(object, "mind_map_url"),
    };
}

void from_json(const Json& object, LongAudioDetail& detail)
{
    // The base part is read by the `LongAudioItem` overload, so a detail needs every field that an
    // item needs.
    detail = {object.get<LongAudioItem>(), optionalField<QString>(object, "audio_url")};
}

void from_json(const Json& object, LongAudioHistoryResponse& page)
{
    // An entry that cannot be read costs only itself: the page shows the others.
    for (const Json& entry : requiredField<std::vector<Json>>(object, "list")) {
        if (Result<LongAudioItem> item = decodeJson<LongAudioItem>(entry))
            page.list.push_back(std::move(*item));
        else
            Logger::warning("[LongAudioService] 跳过无法读取的历史记录: " + item.error().description);
    }
    // Takes both `true` and a nonzero number such as 1. Missing, null or a string counts as no
    // further page.
    page.hasMore = object.value("has_more", Json()) == true || integerIn(object, "has_more").value_or(0) != 0;
    page.pageCount = integerIn(object, "page_count").value_or(0);
}

void from_json(const Json& object, LongAudioAIProcessResponse& response)
{
    response = {
        .processedText = optionalField<QString>(object, "processed_text"),
        .summary = optionalField<QString>(object, "summary"),
        .keywords = optionalField<QStringList>(object, "keywords"),
        .todos = optionalField<QStringList>(object, "todos"),
    };
}

std::optional<QString> textIn(const Json& object, const char* name)
{
    const auto field = object.find(name);
    if (field == object.end() || !field->is_string())
        return std::nullopt;
    return field->get<QString>();
}

std::optional<qint64> integerIn(const Json& object, const char* name)
{
    const auto field = object.find(name);
    if (field == object.end() || !field->is_number())
        return std::nullopt;
    const auto number = field->get<double>();
    // Only floats are tested: 3.0 passes and 3.5 does not. The bound also keeps a value like 1e300
    // from the conversion below, which could not hold it.
    if (field->is_number_float() && (std::trunc(number) != number || std::abs(number) > kLargestExactInteger))
        return std::nullopt;
    return field->get<qint64>();
}

} // namespace norvi
