#pragma once

#include "asr/LiveRecognizerProtocol.h"

#include <limits>
#include <map>

namespace norvi {

struct TencentRealtimeV2Message;

/// Assembles the text of a dictation from the sentences and slices that the service sends.
class TencentTranscript {
public:
    /// The running text, when the message carried any.
    std::optional<QString> handleMessage(const TencentRealtimeV2Message& message);
    LiveRecognizerResult result(const QString& voiceId) const;
    /// The settled sentences alone.
    LiveRecognizerResult settledResult(const QString& voiceId) const;

private:
    QString settledText(qint64 beforeId = std::numeric_limits<qint64>::max()) const;

    std::map<qint64, TencentRealtimeV2Sentence> m_stableSentences;
    QString m_latestRecognizedText;
};

} // namespace norvi
