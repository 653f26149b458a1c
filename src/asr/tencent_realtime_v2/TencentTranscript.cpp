#include "asr/tencent_realtime_v2/TencentTranscript.h"

#include "asr/tencent_realtime_v2/TencentRealtimeV2Message.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr qint64 kUnknownSpeaker = -1;

} // namespace

std::optional<QString> TencentTranscript::handleMessage(const TencentRealtimeV2Message& message)
{
    std::optional<QString> running;
    if (const auto& sentence = message.sentences) {
        const bool isSettled = sentence->sentenceType == TencentRealtimeV2Sentence::kSettled;
        if (isSettled)
            m_stableSentences[sentence->sentenceId] = *sentence;
        running = (settledText() + (isSettled ? QString() : sentence->sentence)).trimmed();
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
        running = (settledText(slice->index) + text).trimmed();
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
            text += sentence.sentence;
    }
    return text;
}

} // namespace norvi
