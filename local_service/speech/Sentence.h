#pragma once

#include "util/Clock.h"

#include <QString>

namespace norvi::local {

/// All audio here is 16 kHz mono PCM, of 16 bits in little-endian order.
inline constexpr int kSampleRate = 16000;
inline constexpr qsizetype kBytesPerMillisecond = kSampleRate * sizeof(qint16) / 1000;

constexpr Duration lengthOfAudio(qsizetype bytes)
{
    return Duration(bytes / kBytesPerMillisecond);
}

/// What was said between two pauses. It is reported anew as it grows, and once more when it is final.
struct Sentence {
    /// Counts from 0.
    int index = 0;
    QString text;
    Duration start{};
    Duration end{};
    bool isFinal = false;
};

} // namespace norvi::local
