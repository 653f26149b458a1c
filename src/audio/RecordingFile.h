#pragma once

#include "media/AudioFileWriter.h"
#include "platform/SoundServer.h"

namespace norvi {

/// What a caller leaves out is chosen for it. The rate and the channels always end up as the microphone's.
struct AudioSettings {
    std::optional<int> sampleRate;
    std::optional<int> channelCount;
    /// From 0 to 127. Only logged: the encoder goes by the bit rate.
    std::optional<int> quality;
    std::optional<int> bitRate;

    bool operator==(const AudioSettings&) const = default;
};

struct RecordingFile {
    QString path;
    std::unique_ptr<AudioFileWriter> writer;
};

/// Complete settings for an AAC file of this format.
AudioSettings getAdaptedAudioSettings(SoundFormat format, const AudioSettings& userSettings);

/// Tries AAC, Apple Lossless and linear PCM in turn, each with its own extension in place of the path's.
Result<RecordingFile> tryCreateAudioFileWithFallback(const QString& wantedPath, SoundFormat format,
                                                     const AudioSettings& userSettings);

} // namespace norvi
