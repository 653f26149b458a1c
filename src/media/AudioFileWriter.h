#pragma once

#include "util/Error.h"

#include <memory>
#include <span>

namespace norvi {

/// AAC and Apple Lossless go into an MPEG-4 container, 16-bit linear PCM into a WAV file.
/// The values are the formats' four-character codes.
enum class AudioCodec : quint32 { aac = 0x61616320, alac = 0x616c6163, linearPcm = 0x6c70636d };

struct AudioEncoding {
    AudioCodec codec = AudioCodec::aac;
    int sampleRate = 16000;
    int channelCount = 1;
    /// Bits per second, for AAC.
    std::optional<int> bitRate;
};

/// Encodes samples into a file that is private to the user. For one thread at a time.
class AudioFileWriter {
public:
    /// Loads FFmpeg if need be. A failure leaves no new file behind.
    static Result<std::unique_ptr<AudioFileWriter>> create(const QString& path,
                                                           const AudioEncoding& encoding);
    virtual ~AudioFileWriter() = default;

    /// Whole frames of interleaved samples between -1 and 1.
    virtual Result<> write(std::span<const float> samples) = 0;
    /// The last call; without it, the file cannot be played.
    virtual Result<> finish() = 0;
};

} // namespace norvi
