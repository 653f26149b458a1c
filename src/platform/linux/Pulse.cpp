/*
 * Holds the stream handling that recording and playback share: building a stream from a format,
 * letting go of it in any state, and turning libpulse's codes into errors.
 */
#include "platform/linux/Pulse.h"

namespace norvi::pulse {

void StreamCloser::operator()(pa_stream* stream) const
{
    // Cleared first, since the object that the callback points to may be about to go.
    libpulse().pa_stream_set_read_callback(stream, nullptr, nullptr);
    if (libpulse().pa_stream_get_state(stream) == PA_STREAM_CREATING) {
        // It cannot be disconnected before the server has answered; until then its context keeps it alive.
        const auto disconnectOnceReady = [](pa_stream* created, void*) {
            if (libpulse().pa_stream_get_state(created) == PA_STREAM_READY)
                libpulse().pa_stream_disconnect(created);
        };
        // This callback takes no user data, so it can run after the stream's owner is gone.
        libpulse().pa_stream_set_state_callback(stream, disconnectOnceReady, nullptr);
    } else {
        libpulse().pa_stream_set_state_callback(stream, nullptr, nullptr);
        libpulse().pa_stream_disconnect(stream);
    }
    libpulse().pa_stream_unref(stream);
}

Stream makeStream(pa_context* context, const char* name, SoundFormat format)
{
    const pa_sample_spec spec{
        .format = format.sample == SoundFormat::Sample::int16 ? PA_SAMPLE_S16LE : PA_SAMPLE_FLOAT32LE,
        .rate = uint32_t(format.rate),
        .channels = uint8_t(format.channels),
    };
    pa_channel_map channels;
    // Comparing the channels catches a count cut down to eight bits: 257 would become 1, which is
    // valid by itself.
    if (!libpulse().pa_sample_spec_valid(&spec) || spec.channels != format.channels)
        return nullptr;
    libpulse().pa_channel_map_init_extend(&channels, spec.channels, PA_CHANNEL_MAP_DEFAULT);
    return Stream(libpulse().pa_stream_new(context, name, &spec, &channels));
}

pa_buffer_attr defaultBuffering()
{
    // UINT32_MAX in a field lets the server choose; callers overwrite just the field they care
    // about.
    return {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
}

bool detach(pa_operation* operation)
{
    if (operation)
        libpulse().pa_operation_unref(operation);
    // Only compared with null here, so the reference given up above does not matter.
    return operation != nullptr;
}

tl::unexpected<Error> failure(int code)
{
    return norvi::failure(
        Error::make(kSoundServerErrorDomain, code, QString::fromUtf8(libpulse().pa_strerror(code))));
}

} // namespace norvi::pulse
