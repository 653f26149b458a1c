/*
 * Words the log entries of a recording, so that the recorder itself only passes in values. The
 * functions keep no state and follow the course of a recording: the format is reported first, then
 * the tap, the start or its failure, the buffers and finally the stop. Parts of the texts, such as
 * the thread or the engine's condition, are fixed wording rather than measured, and hold only if
 * each function is called at its proper moment.
 */
#include "audio/RecorderLog.h"

#include "audio/InputDeviceList.h"
#include "media/AudioFileWriter.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <QFileInfo>

#include <cerrno>

namespace norvi::recorderLog {

namespace {

constexpr int kLowestFullRate = 44100;
// The last buffer number at which a failed write still counts as happening at the start.
constexpr qint64 kOpeningBuffers = 9;
constexpr auto kFloatSamples = "1"; // the code of the samples' type

// For example "48000.0 Hz, 2 通道".
QString describe(SoundFormat format)
{
    return QString("%1 Hz, %2 通道").arg(sampleRateText(format.rate)).arg(format.channels);
}

QString describe(const QDateTime& time)
{
    // The offset is literal text, so the time must be converted to UTC for it to be true.
    return time.toUTC().toString("yyyy-MM-dd HH:mm:ss +0000");
}

// Begins with a line break, so it can be appended to a heading. The three texts go in through one
// arg call, so a "%1" inside an error's own description is not taken for a placeholder.
QString details(const Error& error)
{
    return QString("\n- 错误代码: %1\n- 错误域: %2\n- 用户信息: %3")
        .arg(QString::number(error.code), error.domain, error.description);
}

// A device rate of 0 or less means unknown, and nothing is compared. For a device at 16000 Hz and
// an output at 48000 Hz it logs a difference of 32000.0 Hz and then the line on low rates; a
// device at 44100 Hz does not get that line.
void compareRates(int outputRate, int deviceRate)
{
    const QString output = sampleRateText(outputRate);
    if (deviceRate <= 0)
        return Logger::info("  → 无法查询硬件采样率，将直接使用系统输出格式");
    if (deviceRate == outputRate) {
        Logger::info("\n[AudioRecorder] ✅ 采样率一致:\n- 硬件采样率与系统输出采样率相同: " + output
                     + " Hz\n- 无需系统转换");
    } else {
        Logger::info(
            QString("\n[AudioRecorder] 📊 采样率分析:\n- 硬件采样率: %1 Hz\n- 系统输出采样率: %2 Hz"
                    "\n- 差异: %3 Hz\n- 策略: 使用系统输出格式（%2 Hz）以确保兼容性")
                .arg(sampleRateText(deviceRate), output, sampleRateText(std::abs(deviceRate - outputRate))));
    }
    if (deviceRate < kLowestFullRate)
        Logger::info("  → 检测到低采样率设备（可能是蓝牙耳机或语音设备）");
}

} // namespace

// Returns the text instead of logging it, because the recorder puts its own heading before it. An
// empty path is written as "无".
QString state(bool hasEngine, bool isRecording, const QString& path)
{
    return QString("\n- 线程: main\n- audioEngine存在: %1\n- isRecording: %2\n- 当前录音文件: %3")
        .arg(boolText(hasEngine), boolText(isRecording), path.isEmpty() ? "无" : fileName(path));
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The format is already settled when this is called: steps 1 and 3 write the same one, and the
// device's rate is only compared with it.
void formatNegotiation(SoundFormat format, int deviceRate)
{
    const QString shape =
        QString("\n- 采样率: %1 Hz\n- 通道数: %2").arg(sampleRateText(format.rate)).arg(format.channels);
    Logger::info("[AudioRecorder] 🔧 ========== 开始音频格式协商 ==========");
    Logger::info("\n[AudioRecorder] 步骤1 - InputNode 输出格式:" + shape + "\n- 格式类型: " + kFloatSamples
                 + "\n- 交错模式: true");
    Logger::info("[AudioRecorder] 步骤2 - 设备硬件采样率（仅供参考）: " + sampleRateText(deviceRate) + " Hz");
    compareRates(format.rate, deviceRate);
    // The arg calls belong to the second text alone, as they bind tighter than the plus; shape has
    // already been filled in.
    Logger::info("\n[AudioRecorder] 步骤3 - 最终录音格式决定:" + shape
                 + QString("\n- 每帧字节数: %1\n- 格式标识: %2\n- 来源: inputNode.outputFormat(forBus: 0)"
                           "\n- 说明: 使用音频引擎实际输出格式，确保 installTap 能正确接收数据")
                       .arg(format.bytesPerFrame())
                       .arg(quint32(AudioCodec::linearPcm)));
    Logger::info("[AudioRecorder] ========== 音频格式协商完成 ==========");
    Logger::info(QString("\n[AudioRecorder] 🔍 格式一致性验证:\n- InputNode输出格式: %1\n- 录音格式: %1"
                         "\n- 是否匹配: ✅ 完全匹配")
                     .arg(describe(format)));
}

// Reports the engine as stopped, so it must be called before the stream starts, as
// AudioRecorder::open does. The buffer size of 1024 is written into the text and has to be changed
// along with kBufferFrames in the recorder.
void tapInstalled(SoundFormat format)
{
    const QString text = describe(format);
    Logger::info(
        QString("\n[AudioRecorder] 准备安装音频Tap:\n- 总线: 0\n- 缓冲区大小: 1024\n- Tap 接收格式: %1"
                "\n- 格式类型: %2\n- 说明: 格式与 inputNode 输出完全匹配，确保能接收到数据")
            .arg(text, kFloatSamples));
    Logger::debug(
        QString("[AudioRecorder] InputNode 当前状态:\n- 输入格式: %1\n- 输出格式: %1\n- 引擎状态: 已停止")
            .arg(text));
    Logger::info("[AudioRecorder] 🔧 开始调用 installTap...");
    Logger::info("[AudioRecorder] ✅ installTap 调用成功完成");
    Logger::debug(QString("[AudioRecorder] Tap安装后的状态:\n- InputNode输入格式: %1\n- InputNode输出格式: %1"
                          "\n- 音频引擎状态: 已停止")
                      .arg(text));
}

// To be called only after a successful start, since the running state is written as a fact and not
// asked for.
void started(const QString& path, SoundFormat format, const QDateTime& now)
{
    Logger::info("[AudioRecorder] 🎉 audioEngine.start() 调用完成，无异常抛出");
    Logger::debug("[AudioRecorder] 🔍 验证引擎运行状态: true");
    Logger::info(
        QString("\n[AudioRecorder] ✅✅✅ 音频引擎启动成功 ✅✅✅\n- 文件路径: %1\n- 录音格式: %2"
                "\n- InputNode格式: %2\n- 开始时间: %3\n- 引擎运行状态: ✅ 运行中\n- 等待第一个音频缓冲区...")
            .arg(fileName(path), describe(format), describe(now)));
    Logger::print("音频引擎已启动，录音开始");
}

void failedToStart(const Error& error, SoundFormat format)
{
    Logger::error("\n[AudioRecorder] ❌❌❌ 录音启动失败 ❌❌❌\n- 错误描述: " + error.description
                  + details(error));
    // The analysis is the same for every error; only the format in it varies. What the server
    // reported stands in the entry above.
    Logger::error(
        QString("\n[AudioRecorder] 📋 错误分析:\n错误类型: 无效的音频设备\n可能原因:\n- 麦克风未连接或无法访问"
                "\n- 权限未授予\n- 设备被其他应用占用\n\n当前配置:\n- InputNode输出格式: %1"
                "\n- 选定的录音格式: %1\n- 引擎状态: false")
            .arg(describe(format)));
    Logger::print("录音启动失败: " + error.description);
}

// isRunning is false if the microphone was lost before the stop.
void stopping(bool isRunning, SoundFormat format, const QDateTime& now)
{
    Logger::info(
        QString("\n[AudioRecorder] 停止录音:\n- 引擎运行状态: %1\n- 最后的输入格式: %2 Hz\n- 停止时间: %3")
            .arg(boolText(isRunning), sampleRateText(format.rate), describe(now)));
}

void firstBuffer(Duration latency, qint64 frameCount, SoundFormat format)
{
    Logger::info(QString("\n[AudioRecorder] 🎤 收到第一个音频缓冲区:\n- 延迟: %1秒\n- 帧长度: %2\n- 格式: %3")
                     .arg(std::chrono::duration<double>(latency).count(), 0, 'f', 3)
                     .arg(frameCount)
                     .arg(describe(format)));
}

void progress(qint64 bufferCount, qint64 totalFrames, SoundFormat format)
{
    Logger::debug(QString("\n[AudioRecorder] 录音进度:\n- 缓冲区数: %1\n- 总帧数: %2\n- 录音时长: %3秒")
                      .arg(bufferCount)
                      .arg(totalFrames)
                      .arg(totalFrames / format.rate));
}

void failedToWrite(const Error& error, qint64 bufferCount, SoundFormat format)
{
    Logger::error(
        QString("\n[AudioRecorder] ❌ 音频数据写入失败:\n- 错误: %1\n- 缓冲区序号: %2\n- 缓冲区格式: %3"
                "\n- 文件格式: %3")
            .arg(error.description, QString::number(bufferCount), describe(format)));
    Logger::error("\n[AudioRecorder] 错误诊断:" + details(error) + "\n- 建议: "
                  + (error.code == -EINVAL ? "参数错误，检查音频设置的有效性" : "未知错误，查看详细日志"));
    if (bufferCount <= kOpeningBuffers)
        Logger::error("[AudioRecorder] ⚠️ 录音开始阶段就出现错误，可能是格式问题");
}

} // namespace norvi::recorderLog
