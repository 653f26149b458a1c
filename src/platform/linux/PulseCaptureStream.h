#pragma once

#include "platform/linux/Pulse.h"

namespace norvi {

/// A record stream that is corked whenever it is not running.
class PulseCaptureStream final : public QObject, public CaptureStream {
public:
    static Result<std::unique_ptr<CaptureStream>> open(pa_threaded_mainloop* loop, pa_context* context,
                                                       Request request);

    PulseCaptureStream(pa_threaded_mainloop* loop, Request request);
    ~PulseCaptureStream() override;

    Result<> start() override;
    QByteArray stop() override;

private:
    Result<> connectTo(pa_context* context);
    void deliver();

    // With the lock held
    void handleStateChange();
    void applyCork();
    void read();

    pa_threaded_mainloop* const m_loop;
    const Request m_request;

    // Guarded by the lock
    pulse::Stream m_stream;
    bool m_isRunning = false;
    QByteArray m_undelivered;
};

} // namespace norvi
