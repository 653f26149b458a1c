#pragma once

#include "platform/SoundServer.h"
#include "platform/linux/PulseLibrary.h"

/// What the users of libpulse share.
namespace norvi::pulse {

/// Held around every call into libpulse. Its callbacks run on the loop's thread, which holds it already.
class Lock {
public:
    explicit Lock(pa_threaded_mainloop* loop)
        : m_loop(loop)
    {
        libpulse().pa_threaded_mainloop_lock(m_loop);
    }

    ~Lock() { libpulse().pa_threaded_mainloop_unlock(m_loop); }

private:
    Q_DISABLE_COPY_MOVE(Lock)

    pa_threaded_mainloop* const m_loop;
};

struct StreamCloser {
    void operator()(pa_stream* stream) const;
};

/// To be let go of under the lock; no callback runs afterwards.
using Stream = std::unique_ptr<pa_stream, StreamCloser>;

/// Null when the format is not valid.
Stream makeStream(pa_context* context, const char* name, SoundFormat format);
/// The sizes of a stream's buffers, all left to the server.
pa_buffer_attr defaultBuffering();

/// Lets an operation run on unwatched. False when it did not even start.
bool detach(pa_operation* operation);

tl::unexpected<Error> failure(int code);

} // namespace norvi::pulse
