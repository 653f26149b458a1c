#pragma once

#include "util/Clock.h"

#include <QString>

#include <vector>

namespace norvi::local {

/// All audio here is 16 kHz mono PCM, of 16 bits in little-endian order.
inline constexpr int kSampleRate = 16000;
inline constexpr qsizetype kBytesPerMillisecond = kSampleRate * sizeof(qint16) / 1000;

constexpr Duration lengthOfAudio(qsizetype bytes)
{
    return Duration(bytes / kBytesPerMillisecond);
}

/// One recognised word, timed from the start of the stream.
struct Word {
    QString text;
    Duration start{};
    Duration end{};
    /// From 0 to 1. The decoder rates only final sentences: words of one still growing have 1.
    double confidence = 1;
};

/// What was said between two pauses. It is reported anew as it grows, and once more when it is final.
struct Sentence {
    /// Why a final sentence ended.
    enum class Ending {
        Pause,
        /// The client asked for what it had sent so far.
        Request,
        /// The audio ended.
        Stream,
    };

    /// Counts from 0.
    int index = 0;
    QString text;
    Duration start{};
    Duration end{};
    bool isFinal = false;
    Ending ending = Ending::Pause;
    std::vector<Word> words;
    /// The mean of its words'; 0 without words.
    double confidence = 0;
};

} // namespace norvi::local
