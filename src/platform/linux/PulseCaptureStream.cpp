/*
 * Records from a source and hands the samples over in batches. The stream is connected corked, and
 * applyCork() brings it in line with m_isRunning, both when that flag changes and when the server
 * reports the stream ready. read() gathers samples on the loop's thread, and deliver() passes them
 * to the handler on this object's own thread, without the lock. stop() returns what was gathered
 * but not yet delivered.
 */
#include "platform/linux/PulseCaptureStream.h"

#include <utility>

namespace norvi {

Result<std::unique_ptr<CaptureStream>> PulseCaptureStream::open(pa_threaded_mainloop* loop,
                                                                pa_context* context, Request request)
{
    auto stream = std::make_unique<PulseCaptureStream>(loop, std::move(request));
    if (const Result<> connected = stream->connectTo(context); !connected)
        return failure(connected.error());
    return stream;
}

PulseCaptureStream::PulseCaptureStream(pa_threaded_mainloop* loop, Request request)
    : m_loop(loop)
    , m_request(std::move(request))
{
}

PulseCaptureStream::~PulseCaptureStream()
{
    const pulse::Lock lock(m_loop);
    // Let go of here, under the lock. Left to the member's own destructor, it would go after the
    // lock was released.
    m_stream.reset();
}

Result<> PulseCaptureStream::connectTo(pa_context* context)
{
    const pulse::Lock lock(m_loop);
    m_stream = pulse::makeStream(context, "Voice", m_request.format);
    if (!m_stream)
        return pulse::failure(PA_ERR_INVALID);

    libpulse().pa_stream_set_state_callback(
        m_stream.get(),
        [](pa_stream*, void* self) { static_cast<PulseCaptureStream*>(self)->handleStateChange(); }, this);
    libpulse().pa_stream_set_read_callback(
        m_stream.get(),
        [](pa_stream*, size_t, void* self) { static_cast<PulseCaptureStream*>(self)->read(); }, this);

    pa_buffer_attr buffering = pulse::defaultBuffering();
    // A fragment holds one buffer's duration: 20 ms of mono int16 at 16000 Hz make 320 frames, or
    // 640 bytes.
    buffering.fragsize =
        uint32_t(libpulse().pa_usec_to_bytes(m_request.bufferDuration.count() * PA_USEC_PER_MSEC,
                                             libpulse().pa_stream_get_sample_spec(m_stream.get())));
    const QByteArray source = m_request.sourceName.toUtf8();
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    // An empty source name is passed as null, which means the server's default source.
    if (libpulse().pa_stream_connect_record(m_stream.get(), source.isEmpty() ? nullptr : source.data(),
                                            &buffering, flags))
        return pulse::failure(libpulse().pa_context_errno(context));
    return {};
}

Result<> PulseCaptureStream::start()
{
    const pulse::Lock lock(m_loop);
    // A stream that is still being created is good too. The cork is then lifted once it becomes
    // ready.
    if (!PA_STREAM_IS_GOOD(libpulse().pa_stream_get_state(m_stream.get())))
        return pulse::failure(PA_ERR_KILLED);
    m_isRunning = true;
    applyCork();
    return {};
}

QByteArray PulseCaptureStream::stop()
{
    const pulse::Lock lock(m_loop);
    m_isRunning = false;
    applyCork();
    // The samples go to the caller instead of the handler. A delivery already queued finds the
    // buffer empty and calls nothing.
    return std::exchange(m_undelivered, {});
}

void PulseCaptureStream::deliver()
{
    QByteArray samples;
    {
        const pulse::Lock lock(m_loop);
        // The swap keeps the lock short and leaves the buffer empty, which tells read() to post
        // again.
        samples.swap(m_undelivered);
    }
    // A copy, since the handler may destroy the stream.
    if (const auto onSamples = m_request.onSamples; onSamples && !samples.isEmpty())
        onSamples(samples);
}

void PulseCaptureStream::handleStateChange()
{
    const pa_stream_state_t state = libpulse().pa_stream_get_state(m_stream.get());
    // Good means creating or ready; applyCork() ignores the former. Otherwise the stream has
    // failed or ended, and onLost is queued so that it does not run on the loop's thread.
    if (PA_STREAM_IS_GOOD(state))
        applyCork();
    else if (m_request.onLost)
        QMetaObject::invokeMethod(this, m_request.onLost, Qt::QueuedConnection);
}

void PulseCaptureStream::applyCork()
{
    pa_stream* stream = m_stream.get();
    // Also returns when the cork is already as wanted, so a repeated start() or stop() sends
    // nothing.
    if (libpulse().pa_stream_get_state(stream) != PA_STREAM_READY
        || libpulse().pa_stream_is_corked(stream) == !m_isRunning)
        return;
    pulse::detach(libpulse().pa_stream_cork(stream, !m_isRunning, nullptr, nullptr));
    // What the server still holds would otherwise open the next recording.
    if (!m_isRunning)
        pulse::detach(libpulse().pa_stream_flush(stream, nullptr, nullptr));
}

void PulseCaptureStream::read()
{
    // Samples still waiting mean that a delivery is queued, which will take the new ones along.
    const bool isDeliveryPosted = !m_undelivered.isEmpty();
    const void* data = nullptr;
    size_t size = 0;
    while (libpulse().pa_stream_peek(m_stream.get(), &data, &size) == 0 && size > 0) {
        // A hole in the recording has a size but no data. It is not appended, yet must be dropped
        // like any fragment, or the next peek would return it again.
        if (data && m_isRunning)
            m_undelivered.append(static_cast<const char*>(data), qsizetype(size));
        libpulse().pa_stream_drop(m_stream.get());
    }
    if (!isDeliveryPosted && !m_undelivered.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { deliver(); }, Qt::QueuedConnection);
}

} // namespace norvi
