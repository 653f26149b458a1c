/*
 * Runs one dictation from the microphone to the subclass's protocol and makes sure that it ends
 * once. Captured chunks pass through takeChunk into the pipe, and the virtual sendAvailableAudio
 * moves them on to the socket. A stop lets the capture run for a short tail before the pipe is
 * finished, while finish, fail and cancel meet in end, which shuts capture, pipe and socket.
 * Callbacks are queued on this object, so none runs inside the call that caused it.
 */
#include "asr/StreamingRecognizer.h"

#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"
#include "audio/RealtimeAudioCaptureEngine.h"
#include "util/Logger.h"

#include <QRegularExpression>

#include <utility>

namespace norvi {

namespace {

Error asLaunchFailure(const Error& error)
{
    return error.domain == kMicrophoneErrorDomain
               ? TencentRealtimeV2Error::invalidConfiguration(error.description)
               : error;
}

} // namespace

StreamingRecognizer::StreamingRecognizer(Setup setup, LogLines logLines)
    : m_engine(setup.engine)
    , m_clock(setup.clock)
    , m_callbacks(std::move(setup.callbacks))
    , m_logLines(logLines)
    , m_hotwords(std::move(setup.hotwords))
{
}

StreamingRecognizer::~StreamingRecognizer()
{
    end();
}

std::chrono::duration<double> StreamingRecognizer::pushedAudioDuration() const
{
    constexpr SoundFormat kFormat = RealtimeAudioCaptureEngine::kTargetFormat;
    // The floating 1.0s comes first to keep fractions: at 16000 frames a second and 2 bytes a
    // frame, 48000 bytes give 1.5 s.
    return 1.0s * m_audioPipe.totalBytesPushed() / (kFormat.rate * kFormat.bytesPerFrame());
}

Result<> StreamingRecognizer::startCapture()
{
    // A start that comes twice or too late is skipped and still counts as success.
    if (m_isCapturing || m_isStopping || m_hasEnded) {
        Logger::info(m_logLines.skipped);
        return {};
    }
    m_captureStartTime = m_clock.now();
    const Result<> started =
        m_engine.startCapture([this](const QByteArray& chunk) { takeChunk(chunk); },
                              [this](float level) {
                                  if (!m_hasEnded)
                                      report(m_callbacks.onAudioLevel, level);
                              },
                              [this](const Error& error) { fail(asLaunchFailure(error)); });
    // The error travels only in the return value, since end reports nothing.
    if (!started) {
        end();
        return failure(asLaunchFailure(started.error()));
    }
    m_isCapturing = true;
    Logger::info(m_logLines.started);
    return {};
}

Result<> StreamingRecognizer::startNetworkSession()
{
    if (m_hasEnded || std::exchange(m_isNetworkRunning, true))
        return {};
    const Result<> connecting = connectToService();
    if (!connecting)
        end();
    return connecting;
}

void StreamingRecognizer::stop()
{
    if (m_hasEnded || std::exchange(m_isStopping, true))
        return;
    // On time, since the user waits through it.
    m_tail.startExactly(kCaptureTail, [this] {
        if (!m_hasEnded)
            endCapture();
    });
    // The subclass hears of the stop at once, while audio still arrives; handleEndOfCapture
    // follows after the tail.
    handleStop();
}

void StreamingRecognizer::cancel()
{
    m_isCancelled = true;
    end();
}

QString StreamingRecognizer::withoutSecrets(QString message, const QStringList& secrets)
{
    // The match stops at '&' or white space, so "signature=abc&x=1" becomes "***&x=1".
    static const QRegularExpression signature(R"(signature=[^&\s]+)");
    for (const QString& secret : secrets)
        message.replace(secret, "***");
    return message.replace(signature, "***");
}

void StreamingRecognizer::wait(Timer& timer, Duration delay, std::function<void()> action)
{
    // Ending the session leaves these timers running, so the check is made when one fires.
    timer.start(delay, [this, action = std::move(action)] {
        if (!m_hasEnded)
            action();
    });
}

void StreamingRecognizer::finish(const LiveRecognizerResult& result)
{
    if (m_hasEnded)
        return;
    // Ahead of the socket's closing, which is queued too.
    report(m_callbacks.onFinalText, result);
    end();
}

void StreamingRecognizer::fail(const Error& error)
{
    if (!end())
        return;
    // The settled text is read now and travels with the error, so nothing later can change it.
    const auto deliver = [this, error, settled = settledResult()] {
        if (m_callbacks.onError && !m_isCancelled)
            m_callbacks.onError(error, settled);
    };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}

void StreamingRecognizer::takeChunk(const QByteArray& chunk)
{
    if (m_hasEnded)
        return;
    if (m_audioPipe.totalChunksPushed() == 0)
        Logger::info(m_logLines.firstChunk
                     + QString("%1.0ms").arg((m_clock.now() - m_captureStartTime).count()));
    m_audioPipe.push(chunk);
    sendAvailableAudio();
}

void StreamingRecognizer::endCapture()
{
    // The leftover must go in before finish, because a finished pipe ignores it.
    if (std::exchange(m_isCapturing, false)) {
        if (const QByteArray leftover = m_engine.stopCapture(); !leftover.isEmpty())
            m_audioPipe.push(leftover);
    }
    m_audioPipe.finish();
    // Called even without a leftover: the subclass sees here that the pipe has ended and can send
    // its end marker.
    sendAvailableAudio();
    handleEndOfCapture();
}

bool StreamingRecognizer::end()
{
    // The flag is set before anything is shut, so a call that comes back in here does nothing.
    if (std::exchange(m_hasEnded, true))
        return false;
    if (std::exchange(m_isCapturing, false))
        m_engine.stopCapture();
    m_audioPipe.reset();
    m_socket.close();
    return true;
}

} // namespace norvi
