#pragma once

#include "util/Error.h"

#include <QByteArray>

#include <vector>

namespace norvi {

inline constexpr auto kAudioPreprocessorErrorDomain = "AudioPreprocessorError";

enum class AudioPreprocessorError {
    conversionFailed,
    formatCreationFailed,
    converterCreationFailed,
    bufferCreationFailed,
    channelDataUnavailable,
};

/// For any thread. FFmpeg is loaded by the first conversion.
namespace AudioPreprocessor {

/// Turns the bytes of an audio file into signed 16-bit little-endian mono samples.
Result<QByteArray> convertToPCM(const QByteArray& audioData, int targetSampleRate = 16000);
/// Each sample divided by 32767.
std::vector<float> pcm16ToFloat(const QByteArray& pcm);

} // namespace AudioPreprocessor

} // namespace norvi
