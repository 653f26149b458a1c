#include "asr/tencent_realtime_v2/TencentTranscript.h"

#include "asr/tencent_realtime_v2/TencentRealtimeV2Message.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr qint64 kUnknownSpeaker = -1;

/// Below the CJK ranges, where words are written with spaces between them.
bool isSpacedScript(char32_t scalar)
{
    return scalar < 0x2E80;
}

/// The sentences come without a space between them, which Chinese needs and English does not: "today?" and
/// "We" would run together.
QString joined(const QString& text, const QString& next)
{
    if (text.isEmpty() || next.isEmpty() || text.back().isSpace() || next.front().isSpace())
        return text + next;
    const char32_t last = text.toUcs4().back();
    const char32_t first = next.toUcs4().front();
    const bool wouldRunOn = isSpacedScript(last) && isSpacedScript(first) && QChar::isLetterOrNumber(first);
    return wouldRunOn ? text + ' ' + next : text + next;
}

} // namespace

std::optional<QString> TencentTranscript::handleMessage(const TencentRealtimeV2Message& message)
{
    std::optional<QString> running;
    if (const auto& sentence = message.sentences) {
        const bool isSettled = sentence->sentenceType == TencentRealtimeV2Sentence::kSettled;
        if (isSettled)
            m_stableSentences[sentence->sentenceId] = *sentence;
        running = joined(settledText(), isSettled ? QString() : sentence->sentence).trimmed();
    }
    if (const auto& slice = message.result; slice && !slice->voiceTextStr.trimmed().isEmpty()) {
        const QString text = slice->voiceTextStr.trimmed();
        if (slice->sliceType == TencentRealtimeV2ResultPayload::kSettled) {
            m_stableSentences[slice->index] = {text,
                                               TencentRealtimeV2Sentence::kSettled,
                                               slice->index,
                                               kUnknownSpeaker,
                                               slice->startTime,
                                               slice->endTime};
        }
        running = joined(settledText(slice->index), text).trimmed();
    }
    m_latestRecognizedText = running.value_or(m_latestRecognizedText);
    return running;
}

LiveRecognizerResult TencentTranscript::result(const QString& voiceId) const
{
    LiveRecognizerResult result = settledResult(voiceId);
    if (characterCount(result.finalText) < characterCount(m_latestRecognizedText))
        result.finalText = m_latestRecognizedText;
    return result;
}

LiveRecognizerResult TencentTranscript::settledResult(const QString& voiceId) const
{
    LiveRecognizerResult result{voiceId, settledText()};
    for (const auto& [id, sentence] : m_stableSentences)
        result.stableSentences.push_back(sentence);
    return result;
}

QString TencentTranscript::settledText(qint64 beforeId) const
{
    QString text;
    for (const auto& [id, sentence] : m_stableSentences) {
        if (id < beforeId)
            text = joined(text, sentence.sentence);
    }
    return text;
}

} // namespace norvi
