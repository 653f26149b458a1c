/*
 * Plays one block of samples on a stream of its own. start() only asks for the connection; once
 * the server reports the stream ready, the samples are written, drained and the stream
 * disconnected.
 */
#include "platform/linux/PulsePlayback.h"

#include <algorithm>

namespace norvi {

namespace {

constexpr pa_usec_t kLatency = 60 * PA_USEC_PER_MSEC;

} // namespace

PulsePlayback::PulsePlayback(QByteArray samples, SoundFormat format, float volume)
    : m_samples(std::move(samples))
    , m_format(format)
    , m_volume(std::clamp(volume, 0.0f, 1.0f))
{
}

Result<> PulsePlayback::start(pa_context* context)
{
    m_stream = pulse::makeStream(context, "Sound effect", m_format);
    if (!m_stream)
        return pulse::failure(PA_ERR_INVALID);
    libpulse().pa_stream_set_state_callback(
        m_stream.get(), [](pa_stream*, void* self) { static_cast<PulsePlayback*>(self)->writeOnceReady(); },
        this);

    pa_buffer_attr buffering = pulse::defaultBuffering();
    // 60 ms of stereo float samples at 48000 Hz are 2880 frames of 8 bytes, so 23040 bytes.
    buffering.tlength =
        uint32_t(libpulse().pa_usec_to_bytes(kLatency, libpulse().pa_stream_get_sample_spec(m_stream.get())));
    // Full volume is left unsaid: a server with flat volumes would turn the speakers up to meet it.
    pa_cvolume volume;
    // The factor is linear, and libpulse converts it to its own volume scale.
    libpulse().pa_cvolume_set(&volume, unsigned(m_format.channels),
                              libpulse().pa_sw_volume_from_linear(m_volume));
    if (libpulse().pa_stream_connect_playback(m_stream.get(), nullptr, &buffering, PA_STREAM_ADJUST_LATENCY,
                                              m_volume < 1 ? &volume : nullptr, nullptr))
        return pulse::failure(libpulse().pa_context_errno(context));
    return {};
}

void PulsePlayback::writeOnceReady()
{
    // Called for each change of state, including the end that the disconnect below brings about,
    // so anything but ready is passed over.
    if (libpulse().pa_stream_get_state(m_stream.get()) != PA_STREAM_READY)
        return;
    // With no function given to free them, libpulse copies the samples.
    libpulse().pa_stream_write(m_stream.get(), m_samples.data(), size_t(m_samples.size()), nullptr, 0,
                               PA_SEEK_RELATIVE);
    // A stream that stayed connected would keep the speakers awake.
    const auto disconnect = [](pa_stream* stream, int, void*) { libpulse().pa_stream_disconnect(stream); };
    // Runs the disconnect once the server has played all that was written.
    pulse::detach(libpulse().pa_stream_drain(m_stream.get(), disconnect, nullptr));
}

} // namespace norvi
