/*
 * Decodes one Deepgram message into the few fields that the recogniser uses, and joins transcript
 * segments into one text. Absent fields become empty values, while a field of the wrong kind
 * rejects the message. Joining looks at the characters on both sides of a seam to decide on a
 * space.
 */
#include "asr/deepgram/DeepgramResponse.h"

#include "util/Text.h"

namespace norvi {

namespace {

// Reads the fields only for the check of their kind and drops the values.
template <typename T>
void expectKind(const Json& object, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        optionalField<T>(object, name);
}

Json objectAt(const Json& parent, const char* name)
{
    return optionalField<Json>(parent, name).value_or(Json::object());
}

std::vector<Json> listAt(const Json& parent, const char* name)
{
    return optionalField<std::vector<Json>>(parent, name).value_or(std::vector<Json>());
}

QString textAt(const Json& parent, const char* name)
{
    return optionalField<QString>(parent, name).value_or(QString());
}

QString transcriptOf(const Json& alternative)
{
    expectKind<double>(alternative, {"confidence"});
    for (const Json& word : listAt(alternative, "words")) {
        expectKind<QString>(word, {"word", "punctuated_word"});
        expectKind<double>(word, {"start", "end", "confidence"});
    }
    return textAt(alternative, "transcript").trimmed();
}

std::optional<QString> errorTextOf(const Json& json)
{
    const auto text = [&json](const char* name) { return optionalField<QString>(json, name); };
    const QString explanation =
        text("description").value_or(text("message").value_or(text("err_msg").value_or("未知服务错误")));
    // A description or message alone is no error; it only words one that these signs establish.
    const bool isError = text("err_code") || text("err_msg") || text("type") == "Error";
    return isError ? std::optional(explanation) : std::nullopt;
}

char32_t firstScalar(const QString& text)
{
    // Works on whole code points, because ideographs from 0x20000 up take two UTF-16 units. Empty
    // text gives 0, which is in none of the ranges below.
    return text.toUcs4().value(0);
}

bool isIdeograph(char32_t scalar)
{
    return (scalar >= 0x3400 && scalar <= 0x4DBF) || (scalar >= 0x4E00 && scalar <= 0x9FFF)
           || (scalar >= 0x20000 && scalar <= 0x2A6DF);
}

bool isWidePunctuation(char32_t scalar)
{
    return (scalar >= 0x3000 && scalar <= 0x303F) || (scalar >= 0xFF00 && scalar <= 0xFFEF);
}

} // namespace

void from_json(const Json& json, DeepgramResponse& response)
{
    // A message is taken whole or not at all, so the fields that nothing reads are checked too.
    const Json metadata = objectAt(json, "metadata");
    expectKind<std::vector<qint64>>(json, {"channel_index"});
    expectKind<double>(json, {"duration", "start"});
    expectKind<bool>(json, {"speech_final"});
    expectKind<QString>(metadata, {"model_uuid"});
    QStringList transcripts;
    for (const Json& alternative : listAt(objectAt(json, "channel"), "alternatives"))
        transcripts.append(transcriptOf(alternative));

    // Only the first alternative is used, though all were checked; without any, the transcript is
    // empty.
    response = {textAt(json, "type"), errorTextOf(json), textAt(metadata, "request_id"), transcripts.value(0),
                optionalField<bool>(json, "is_final").value_or(false)};
}

QString joinTranscriptSegments(const QStringList& segments)
{
    QString joined;
    char32_t last = 0;
    for (const QString& untrimmed : segments) {
        const QString segment = untrimmed.trimmed();
        if (segment.isEmpty())
            continue;
        // "你好" and "世界" join as "你好世界", but "你好" and "world" get a space. After wide punctuation
        // there is none, whatever follows: "你好，" and "world" give "你好，world".
        const bool runsOn =
            isWidePunctuation(last) || (isIdeograph(last) && isIdeograph(firstScalar(segment)));
        joined += joined.isEmpty() || runsOn ? segment : ' ' + segment;
        last = firstScalar(lastCharacters(segment, 1));
    }
    return joined;
}

} // namespace norvi
