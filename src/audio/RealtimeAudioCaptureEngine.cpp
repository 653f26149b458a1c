/*
 * Delivers the default microphone as a level for each buffer and as chunks of fixed size. prewarm
 * opens a stream without starting it, startCapture starts it, processTapBuffer passes the samples
 * to the handlers, and stopCapture stops the stream but keeps it for next time. A set m_onChunk is
 * what marks a capture as running; m_stream can be empty meanwhile, while the server connects or
 * the device changes. When the stream is lost or the default source changes, a new one is opened,
 * and if that fails during a capture, endCapture reports it.
 */
#include "audio/RealtimeAudioCaptureEngine.h"

#include "audio/AudioInputManager.h"
#include "audio/InputDeviceList.h"
#include "config/PermissionManager.h"
#include "util/Logger.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <utility>

namespace norvi {

namespace {

Error microphoneError(const QString& reason)
{
    return {kMicrophoneErrorDomain, 1, reason};
}

tl::unexpected<Error> unusable(const QString& reason)
{
    return failure(microphoneError(reason));
}

// The root mean square of the samples, less a noise floor, then amplified. 0.01 gives 0, 0.1 gives
// 0.315, and from about 0.296 the result is 1. There must be at least one sample, which
// processTapBuffer ensures.
float levelOf(const QByteArray& samples)
{
    constexpr double kNoiseFloor = 0.01;
    constexpr double kGain = 3.5;
    const qsizetype count = samples.size() / 2;
    double energy = 0;
    for (qsizetype index = 0; index < count; ++index)
        energy += std::pow(qFromLittleEndian<qint16>(samples.constData() + 2 * index) / 32768.0, 2);
    return float(std::clamp((std::sqrt(energy / double(count)) - kNoiseFloor) * kGain, 0.0, 1.0));
}

} // namespace

RealtimeAudioCaptureEngine::RealtimeAudioCaptureEngine(SoundServer& server, AudioInputManager& inputs,
                                                       PermissionManager& permissions)
    : m_server(server)
    , m_inputs(inputs)
    , m_permissions(permissions)
{
    // A server that comes or goes also changes the default source.
    connect(&server, &SoundServer::defaultSourceChanged, this,
            &RealtimeAudioCaptureEngine::handleEngineConfigurationChange);
    // Whether a capture that began while the server was connecting has a microphone.
    connect(&server, &SoundServer::stateChanged, this, [this] {
        if (isCapturing() && !m_stream && m_server.state() == SoundServer::State::connected)
            resumeCapture();
    });
}

void RealtimeAudioCaptureEngine::prewarm()
{
    // Set even if the warming fails below, so that a later change of the default source tries
    // again.
    m_keepsWarm = true;
    m_inputs.start([this] {
        // A capture may have begun before this callback runs, and it sets up the stream itself.
        if (isCapturing() || !m_permissions.checkMicrophonePermission())
            return;
        if (!m_inputs.hasAvailableInputDevice())
            Logger::info("ℹ️ [RealtimeAudioCaptureEngine] "
                         "系统未检测到可用麦克风设备（如台式机未插入麦克风），暂不执行预热");
        else if (const Result<> ready = setupEngine(); !ready)
            Logger::warning("⚠️ [RealtimeAudioCaptureEngine] 音频引擎预热未完成: "
                            + ready.error().description);
        else
            Logger::info(
                "✨ [RealtimeAudioCaptureEngine] 音频引擎已常备预热就绪（待机态，硬件未启动，无黄点）");
    });
}

// Returns failures directly, without calling onEnd. The handlers are stored only after the
// hardware has started, so a failed start leaves the engine as not capturing. The first two
// handlers must not be empty: the chunk handler marks the capture, and the level handler is called
// unchecked.
Result<> RealtimeAudioCaptureEngine::startCapture(ChunkHandler onChunk, LevelHandler onAudioLevel,
                                                  EndHandler onEnd)
{
    if (!m_permissions.checkMicrophonePermission())
        return unusable("麦克风权限未授权");

    m_keepsWarm = true;
    m_inputs.start();
    m_server.connectToServer();
    // While the server is still connecting, the hardware starts as soon as it names its default source.
    if (!isCapturing() && m_server.state() != SoundServer::State::connecting) {
        if (const Result<> started = startHardware(); !started)
            return started;
    }
    m_onChunk = std::move(onChunk);
    m_onAudioLevel = std::move(onAudioLevel);
    m_onEnd = std::move(onEnd);
    // A replaced capture may have left part of a chunk, which must not open the new one.
    m_pendingResidualPCM.clear();
    return {};
}

QByteArray RealtimeAudioCaptureEngine::stopCapture()
{
    if (isCapturing() && m_stream) {
        // Must come before the handlers are cleared, since processTapBuffer ignores samples
        // without them. With 1000 bytes pending and 700 more from the stop, one chunk of 1280 goes
        // out and 420 bytes are returned. After endCapture, the bytes left over until then are
        // still returned.
        processTapBuffer(m_stream->stop());
        Logger::info(
            "🛑 [RealtimeAudioCaptureEngine] 音频硬件已停止（黄点熄灭，物理断流）");
    }
    m_onChunk = nullptr;
    m_onAudioLevel = nullptr;
    m_onEnd = nullptr;
    return std::exchange(m_pendingResidualPCM, {});
}

// Does nothing if a stream exists, so both prewarm and startHardware can call it. The stream is
// opened but not started, and always in kTargetFormat, whatever the rate of the source.
Result<> RealtimeAudioCaptureEngine::setupEngine()
{
    if (m_stream)
        return {};
    const std::optional<SoundSource> source = m_server.defaultSource();
    if (!source)
        return unusable("未检测到可用的麦克风硬件设备，请接入麦克风后重试");
    if (source->rate <= 0 || source->channels == 0) {
        return unusable(QString("麦克风硬件输入流不可用(采样率: %1Hz, 声道: %2)")
                            .arg(sampleRateText(source->rate))
                            .arg(source->channels));
    }
    return m_server
        .openCapture({.format = kTargetFormat,
                      .onSamples = [this](const QByteArray& samples) { processTapBuffer(samples); },
                      .onLost = [this] { handleStreamLoss(); }})
        .map([this](std::unique_ptr<CaptureStream> stream) { m_stream = std::move(stream); });
}

Result<> RealtimeAudioCaptureEngine::startHardware()
{
    return setupEngine().and_then([this] { return m_stream->start(); }).map([] {
        Logger::info("🎙️ [RealtimeAudioCaptureEngine] "
                     "音频硬件极速启动就绪（耗时极短，黄点亮起，开始收音）");
    });
}

void RealtimeAudioCaptureEngine::handleEngineConfigurationChange()
{
    // Before the first prewarm or startCapture nobody has asked for a microphone, so none is
    // opened.
    if (!m_keepsWarm)
        return;
    Logger::info("🔄 [RealtimeAudioCaptureEngine] 检测到系统音频设备或配置改变，重置音频图");
    // Delivers what the old device had recorded before its stream is dropped.
    if (m_stream)
        processTapBuffer(m_stream->stop());
    m_stream.reset();
    // A running capture waits here without a stream, until the server reports that it is
    // connected.
    if (m_server.state() != SoundServer::State::connected)
        return;

    reopenStream();
}

void RealtimeAudioCaptureEngine::handleStreamLoss()
{
    m_stream.reset();
    // A server that ends every stream at once is asked again only after one of them has worked.
    if (std::exchange(m_hasLostStream, true)) {
        if (isCapturing())
            endCapture(microphoneError("The sound server ended the recording."));
        return;
    }
    reopenStream();
}

void RealtimeAudioCaptureEngine::reopenStream()
{
    // A dictation goes on with the new stream rather than lose the rest of what is said.
    if (isCapturing())
        resumeCapture();
    else
        prewarm();
}

void RealtimeAudioCaptureEngine::resumeCapture()
{
    if (const Result<> resumed = startHardware(); !resumed)
        endCapture(resumed.error());
}

void RealtimeAudioCaptureEngine::endCapture(const Error& error)
{
    Logger::warning("[RealtimeAudioCaptureEngine] The capture has ended: " + error.description);
    // The handler is taken out and the others are cleared before it is called. It therefore finds
    // the capture ended, and if it starts a new one, the new handlers are not wiped afterwards.
    const EndHandler onEnd = std::exchange(m_onEnd, nullptr);
    m_onChunk = nullptr;
    m_onAudioLevel = nullptr;
    if (onEnd)
        onEnd(error);
}

void RealtimeAudioCaptureEngine::processTapBuffer(const QByteArray& samples)
{
    if (!isCapturing() || samples.size() < kTargetFormat.bytesPerFrame())
        return;
    m_hasLostStream = false;
    m_onAudioLevel(levelOf(samples));
    m_pendingResidualPCM += samples;
    // 1280 bytes are 640 samples, or 40 ms at 16000 Hz. With 1000 bytes pending, a buffer of 3200
    // makes 4200: three chunks go out and 360 bytes wait for the next buffer.
    while (m_pendingResidualPCM.size() >= kChunkSize) {
        m_onChunk(m_pendingResidualPCM.first(kChunkSize));
        m_pendingResidualPCM.remove(0, kChunkSize);
    }
}

} // namespace norvi
