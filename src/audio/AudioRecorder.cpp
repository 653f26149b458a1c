/*
 * Records a microphone into an audio file and tells afterwards whether the result is worth using.
 * startRecording chooses a device, opens a capture stream and a file, and starts the stream last.
 * Samples then arrive through receive, are cut into buffers by record, and are written and
 * measured by processRecordingBuffer. stopRecording takes the stream's last samples, finishes the
 * file and judges it. m_recording owns the stream and the file from a successful start until
 * close, while the format, frame count and peak stay behind, so that a finished recording can
 * still be judged.
 */
#include "audio/AudioRecorder.h"

#include "audio/InputDeviceList.h"
#include "audio/RecorderLog.h"
#include "config/PermissionManager.h"
#include "util/Logger.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <utility>

namespace norvi {

namespace {

using Reason = AudioRecorder::RecordingFailureReason;

// Frames per buffer, whatever the size of the pieces in which the server delivers. At 48000 Hz one
// buffer lasts about 21 ms, so a progress line comes roughly every 2 seconds.
constexpr size_t kBufferFrames = 1024;
constexpr size_t kWaveformPoints = 100;
constexpr qint64 kBuffersPerProgressLine = 100;
constexpr qint64 kBuffersPerLowVolumeLine = 50;
constexpr float kLowVolume = 0.001f;
// Serves twice: as the level below which the waveform shows nothing, and as the peak below which
// an unusable recording is put down to a quiet voice.
constexpr float kQuietestVoice = 0.015f;
constexpr auto kShortestSpeech = 500ms;
constexpr qint64 kSmallestUsableFile = 1000;
constexpr auto kToastDuration = 3s;

float peakLevel(std::span<const float> samples)
{
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

/// Lifts quiet speech, so that it shows.
float waveformPoint(float sample)
{
    // The curve is 1.5 * (level / 0.3) ^ 0.3, cut off at 1. The quietest level shown, 0.015,
    // already gives about 0.61, and 0.1 gives 1.08 and so 1. Anything quieter than 0.015 drops
    // straight to 0.
    const float level = std::abs(sample);
    if (level < kQuietestVoice)
        return 0;
    return std::min(1.0f, 5 * 0.3f * std::pow(level / 0.3f, 0.3f));
}

/// Evenly spaced samples of the first channel.
QList<double> waveformOf(std::span<const float> samples, size_t channels)
{
    // The step is a whole number: 1024 frames give 100 points, 10 frames apart, from frame 0 to
    // frame 990, and the last 33 frames are not looked at. Fewer than 100 frames give one point
    // each. With no frames the loop is not entered, so nothing is divided by zero.
    const size_t frames = samples.size() / channels;
    const size_t count = std::min(frames, kWaveformPoints);
    QList<double> points;
    for (size_t index = 0; index < count; ++index)
        points << waveformPoint(samples[index * (frames / count) * channels]);
    return points;
}

} // namespace

// What exists only between a successful start and close. A lost microphone does not end it,
// because the file must still be finished.
struct AudioRecorder::Recording {
    std::unique_ptr<CaptureStream> stream;
    RecordingFile file;
    Instant startTime;
    bool isLost = false;
    qint64 bufferCount = 0;
    // Counts the frames that arrived, even if their write fails. m_recordedFrames counts only
    // those written.
    qint64 totalFrames = 0;
};

AudioRecorder::AudioRecorder(SoundServer& server, AudioInputManager& inputs, PermissionManager& permissions,
                             const Clock& clock)
    : m_server(server)
    , m_inputs(inputs)
    , m_permissions(permissions)
    , m_clock(clock)
{
    Logger::debug("[AudioRecorder] 音频会话初始化完成");
}

// Nothing is emitted by close, since record returns its waveforms instead of sending them.
AudioRecorder::~AudioRecorder()
{
    if (m_recording)
        close();
}

bool AudioRecorder::startRecording(const QString& outputFilePath, const AudioSettings& settings)
{
    Logger::info("[AudioRecorder] 🎙️ 开始录音会话 - " + timestamp());
    Logger::info("[AudioRecorder] 启动前状态:"
                 + recorderLog::state(m_recording != nullptr, isRecording(), currentRecordingPath())
                 + "\n- 目标录音文件: " + recorderLog::fileName(outputFilePath));
    // The running recording goes on with its own path and settings; those passed here are ignored.
    if (isRecording()) {
        Logger::warning("[AudioRecorder] 检测到重复启动请求，当前录音仍在进行中，已忽略本次 startRecording");
        return true;
    }
    // Reached when the microphone was lost and nobody has stopped the recording since. It must be
    // closed before the resets below, because close still adds its last samples to the peak and
    // the frame count, and reads them by the old m_format.
    if (m_recording) {
        Logger::warning("[AudioRecorder] 检测到音频引擎实例仍然存在但未处于录音状态，将继续执行启动流程");
        close();
    }
    m_lastFailureReason.reset();
    m_maxObservedPeak = 0;
    m_recordedFrames = 0;

    if (!chooseDevice())
        return false;
    m_device.logCurrentAudioDeviceInfo();
    checkPermission();
    const SoundSource source = m_device.applySelectedAudioInputDevice().value_or(SoundSource());
    std::unique_ptr<Recording> recording = open(source, outputFilePath, settings);
    return recording && begin(std::move(recording));
}

bool AudioRecorder::stopRecording()
{
    // Both values are read before close, which empties m_recording and with it the path that judge
    // needs.
    const QString path = currentRecordingPath();
    const bool wasRecording = isRecording();
    Logger::info("[AudioRecorder] 🛑 停止录音 - " + timestamp());
    Logger::info("[AudioRecorder] 停止前状态:"
                 + recorderLog::state(m_recording != nullptr, wasRecording, path));
    if (!m_recording) {
        Logger::warning("[AudioRecorder] stopRecording 调用时音频引擎已为空");
        Logger::warning("[AudioRecorder] ⚠️ 没有录音文件URL");
        m_lastFailureReason = reasonForNoAudio();
        return false;
    }

    recorderLog::stopping(wasRecording, m_format, m_clock.dateTime());
    // A file that could not be finished counts as generic whatever its size. Otherwise judge
    // decides, and no reason means that the file is usable.
    m_lastFailureReason = close() ? judge(path) : Reason::generic;
    // Taken before the signal, as a listener may clear the reason or start another recording.
    const bool isUsable = !m_lastFailureReason;
    // After a loss, handleLoss has already announced the change.
    if (wasRecording)
        emit isRecordingChanged();
    return isUsable;
}

bool AudioRecorder::isRecording() const
{
    return m_recording && !m_recording->isLost;
}

QString AudioRecorder::currentRecordingPath() const
{
    return m_recording ? m_recording->file.path : QString();
}

// The check for zero also covers the time before the first recording, when no rate has been set by
// open. 24000 frames at 48000 Hz give 0.5 seconds.
std::chrono::duration<double> AudioRecorder::recordedDuration() const
{
    return std::chrono::duration<double>(m_recordedFrames ? double(m_recordedFrames) / m_format.rate : 0);
}

bool AudioRecorder::chooseDevice()
{
    const InputDeviceSelection selection = m_inputs.getDeviceForRecording();
    if (!selection.device) {
        Logger::error("[AudioRecorder] 无可用的麦克风设备");
        if (selection.message)
            Logger::warning("[AudioRecorder] 麦克风不可用原因: " + *selection.message);
        m_lastFailureReason = Reason::microphoneUnavailable;
        return false;
    }
    if (selection.didChangeSelection && selection.message) {
        Logger::info("[AudioRecorder] 设备已自动切换: " + *selection.message);
        emit toastRequested(*selection.message, kToastDuration);
    }
    return true;
}

// Only logs. A missing permission does not stop startRecording, which goes on to open the stream.
void AudioRecorder::checkPermission()
{
    if (m_permissions.checkMicrophonePermission())
        return;
    Logger::error("\n[AudioRecorder] 麦克风权限未授权\n- 解决方案: 请在系统偏好设置 > 安全性与隐私 > 隐私 > "
                  "麦克风中授权");
    Logger::print("麦克风权限未授予，无法录音");
}

std::unique_ptr<AudioRecorder::Recording> AudioRecorder::open(const SoundSource& source, const QString& path,
                                                              const AudioSettings& settings)
{
    if (source.rate <= 0 || source.channels <= 0) {
        Logger::error(QString("[AudioRecorder] ❌ 麦克风硬件输入不可用 (sampleRate: %1, channels: %2)")
                          .arg(sampleRateText(source.rate))
                          .arg(source.channels));
        m_lastFailureReason = Reason::microphoneUnavailable;
        return nullptr;
    }

    m_format = {SoundFormat::Sample::float32, source.rate, source.channels};
    // The requested duration is that of one buffer: 1024 frames at 16000 Hz are 64 ms. Both
    // callbacks work on m_recording, so they may run only once begin has stored it.
    auto stream = m_server.openCapture({
        .format = m_format,
        .bufferDuration = Duration(1s) * qint64(kBufferFrames) / source.rate,
        .sourceName = source.name,
        .onSamples = [this](const QByteArray& bytes) { receive(bytes); },
        .onLost = [this] { handleLoss(); },
    });
    if (!stream) {
        Logger::error("[AudioRecorder] 无法创建音频引擎");
        Logger::print("无法创建音频引擎");
        return nullptr;
    }
    Logger::info("[AudioRecorder] ✅ 音频引擎创建成功");
    recorderLog::formatNegotiation(m_format, m_device.getActualDeviceSampleRate());

    // The file is made before the stream starts, so the first samples have somewhere to go. Its
    // path can differ from the one asked for, which is why file->path is used from here on.
    Result<RecordingFile> file = tryCreateAudioFileWithFallback(path, m_format, settings);
    if (!file) {
        Logger::error("[AudioRecorder] 无法创建音频文件，所有格式都失败了");
        return nullptr;
    }
    Logger::info("[AudioRecorder] ✅ 音频文件创建成功");
    Logger::info("  → 文件路径: " + file->path);
    recorderLog::tapInstalled(m_format);
    return std::make_unique<Recording>(Recording{*std::move(stream), *std::move(file), m_clock.now()});
}

bool AudioRecorder::begin(std::unique_ptr<Recording> recording)
{
    Logger::info("[AudioRecorder] 🚀 准备启动音频引擎...");
    // Until the start succeeds the recording belongs to this method alone. On failure the new file
    // is removed and m_recording stays empty.
    if (const Result<> started = recording->stream->start(); !started) {
        recorderLog::failedToStart(started.error(), m_format);
        QFile::remove(recording->file.path);
        m_lastFailureReason = Reason::microphoneUnavailable;
        return false;
    }
    // Stored before the signal, so that listeners already find isRecording true and the path set.
    m_recording = std::move(recording);
    recorderLog::started(currentRecordingPath(), m_format, m_clock.dateTime());
    emit isRecordingChanged();
    return true;
}

void AudioRecorder::receive(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        Logger::warning("[AudioRecorder] ⚠️ 收到空缓冲区");
    // Only once all is written, since a listener may stop the recording.
    for (const QList<double>& waveform : record(bytes))
        emit audioSamplesReceived(waveform);
}

// Turns the bytes into floats and cuts them into buffers; an incomplete float at the end is
// dropped. 3000 frames become buffers of 1024, 1024 and 952. The length is multiplied by the
// channel count, so no frame is split between two buffers. Only buffers that were written give a
// waveform.
QList<QList<double>> AudioRecorder::record(const QByteArray& bytes)
{
    std::vector<float> samples(bytes.size() / sizeof(float));
    if (!samples.empty())
        qFromLittleEndian<float>(bytes.constData(), std::ssize(samples), samples.data());

    QList<QList<double>> waveforms;
    for (std::span<const float> rest = samples; !rest.empty();) {
        const std::span buffer = rest.first(std::min(rest.size(), kBufferFrames * m_format.channels));
        rest = rest.subspan(buffer.size());
        if (processRecordingBuffer(buffer))
            waveforms << waveformOf(buffer, m_format.channels);
    }
    return waveforms;
}

bool AudioRecorder::processRecordingBuffer(std::span<const float> samples)
{
    Recording& recording = *m_recording;
    const qint64 frameCount = std::ssize(samples) / m_format.channels;
    if (recording.bufferCount == 0)
        recorderLog::firstBuffer(m_clock.now() - recording.startTime, frameCount, m_format);
    recording.totalFrames += frameCount;
    if (++recording.bufferCount % kBuffersPerProgressLine == 0)
        recorderLog::progress(recording.bufferCount, recording.totalFrames, m_format);

    // A buffer that could not be written adds neither to the peak nor to m_recordedFrames, so both
    // describe what is in the file.
    if (const Result<> written = recording.file.writer->write(samples); !written) {
        recorderLog::failedToWrite(written.error(), ++recording.bufferCount, m_format);
        return false;
    }

    const float peak = peakLevel(samples);
    if (peak < kLowVolume && recording.bufferCount % kBuffersPerLowVolumeLine == 0)
        Logger::debug("[AudioRecorder] 检测到极低音量: " + QString::number(peak, 'f', 6));
    m_maxObservedPeak = std::max(m_maxObservedPeak, peak);
    m_recordedFrames += frameCount;
    return true;
}

// Keeps m_recording, so that a later stop can still finish the file and report on it.
void AudioRecorder::handleLoss()
{
    Logger::error("[AudioRecorder] ❌ 麦克风已断开，录音中断");
    m_recording->isLost = true;
    emit isRecordingChanged();
}

Result<> AudioRecorder::close()
{
    // The stream hands over its last samples when it stops. They must be written before finish,
    // and while m_recording is still set, because processRecordingBuffer works on it.
    record(m_recording->stream->stop());
    // The exchanged recording lives until the end of this statement, so the writer is destroyed
    // only after it has finished.
    const Result<> finished = std::exchange(m_recording, nullptr)->file.writer->finish();
    if (!finished)
        Logger::error("[AudioRecorder] ❌ 音频数据写入失败: " + finished.error().toString());
    return finished;
}

std::optional<Reason> AudioRecorder::judge(const QString& path) const
{
    const QFileInfo file(path);
    if (!file.exists()) {
        Logger::error("[AudioRecorder] 无法获取文件信息: " + path + " does not exist");
        return Reason::generic;
    }
    Logger::info("[AudioRecorder] ✅ 录音已停止");
    Logger::info("  → 文件: " + file.fileName());
    Logger::info(QString("  → 大小: %1 bytes").arg(file.size()));
    // Size alone decides here: 1000 bytes pass, however quiet the sound, and 999 do not.
    if (file.size() >= kSmallestUsableFile)
        return std::nullopt;
    Logger::warning("  → ⚠️ 文件过小，可能没有音频数据");
    return reasonForNoAudio();
}

// Length is checked before loudness. 0.4 seconds of silence is speechTooShort, 2 seconds with a
// peak of 0.01 is voiceTooSmall, and 2 seconds with a peak of 0.2 is generic.
Reason AudioRecorder::reasonForNoAudio() const
{
    if (recordedDuration() < kShortestSpeech)
        return Reason::speechTooShort;
    return m_maxObservedPeak < kQuietestVoice ? Reason::voiceTooSmall : Reason::generic;
}

QString AudioRecorder::timestamp() const
{
    return m_clock.dateTime().toUTC().toString(Qt::ISODate);
}

} // namespace norvi
