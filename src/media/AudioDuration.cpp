/*
 * Takes the length the container declares or, without one, adds up the decoded frames.
 */
#include "media/AudioDuration.h"

#include "media/AudioFileReader.h"

namespace norvi {

Result<double> audioDuration(const QByteArray& audioData)
{
    AudioFileReader reader;
    if (const Result<> opened = reader.open(audioData); !opened)
        return failure(opened.error());
    if (const std::optional<double> declared = reader.declaredDuration())
        return *declared;

    double seconds = 0;
    Result<const AVFrame*> frame = reader.nextFrame();
    // Ends on a null frame or an error; at 16000 Hz, a frame of 1024 samples adds 0.064 seconds.
    for (; frame && *frame; frame = reader.nextFrame())
        seconds += double((*frame)->nb_samples) / (*frame)->sample_rate;
    return frame.map([seconds](const AVFrame*) { return seconds; });
}

} // namespace norvi
