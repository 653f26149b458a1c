#pragma once

#include "util/Error.h"

#include <QByteArray>

#include <functional>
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
/// The same, handed to `take` in parts of `partSize` bytes (the last one shorter) as they are decoded, so
/// that a long file's samples are never held whole. Stops, without failing, once `take` returns false.
Result<> convertToPCM(const QByteArray& audioData, int targetSampleRate, qsizetype partSize,
                      const std::function<bool(QByteArrayView)>& take);
/// Each sample divided by 32767.
std::vector<float> pcm16ToFloat(const QByteArray& pcm);

} // namespace AudioPreprocessor

} // namespace norvi
