#pragma once

#include <QString>

namespace norvi {

struct TencentRealtimeV2Sentence {
    static constexpr qint64 kSettled = 1;

    QString sentence;
    qint64 sentenceType = 0;
    qint64 sentenceId = 0;
    qint64 speakerId = 0;
    quint64 startTime = 0;
    quint64 endTime = 0;

    bool operator==(const TencentRealtimeV2Sentence&) const = default;
};

} // namespace norvi
