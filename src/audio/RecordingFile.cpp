/*
 * Opens the file that a recording is written to, trying one codec after another until a writer can
 * be created. For each entry of the format table the loop works out an encoding from the
 * microphone's rate and channels, derives a path from the wanted one and asks AudioFileWriter for
 * a writer. The first success ends the search; if no entry works, the caller gets the last error.
 * The order of the table is therefore the order of preference.
 */
#include "audio/RecordingFile.h"

#include "audio/InputDeviceList.h"
#include "util/Logger.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>

namespace norvi {

namespace {

constexpr int kUnlimited = std::numeric_limits<int>::max();
constexpr int kMediumQuality = 64;
constexpr int kHighQuality = 96;
constexpr int kHighestRateOfMediumQuality = 16000;

// A band covers the rates above the previous band's highestRate, up to and including its own. The
// cap limits the product of perChannel and the channel count.
struct BitRateBand {
    int highestRate;
    int perChannel;
    int cap;
};

// Must stay sorted by highestRate for the binary search in chooseBitRate, and must end with
// kUnlimited: otherwise a higher rate would find no band, and the end iterator would be
// dereferenced.
constexpr std::array kBitRateBands{
    BitRateBand{8000, 16000, kUnlimited}, BitRateBand{16000, 24000, 32000},
    BitRateBand{24000, 32000, 48000},     BitRateBand{32000, 48000, 64000},
    BitRateBand{44100, 64000, 96000},     BitRateBand{kUnlimited, 96000, 128000},
};

struct FileFormat {
    const char* name;
    AudioCodec codec;
    const char* extension;
};

constexpr std::array kFileFormats{
    FileFormat{"AAC", AudioCodec::aac, "m4a"},
    FileFormat{"ALAC", AudioCodec::alac, "m4a"},
    FileFormat{"Linear PCM", AudioCodec::linearPcm, "wav"},
};

// Takes the first band whose highestRate is not below the rate. Stereo at 48000 Hz lies past the
// 44100 band, gets 2 * 96000 = 192000 and is capped to 128000; mono at 16000 Hz gets 24000, which
// is under its cap of 32000.
int chooseBitRate(SoundFormat format)
{
    const auto band = std::ranges::lower_bound(kBitRateBands, format.rate, {}, &BitRateBand::highestRate);
    const int bitRate = std::min(format.channels * band->perChannel, band->cap);
    // The ratio is relative to 16-bit samples: 16 * 2 * 48000 / 128000 gives 12.0 for stereo at
    // 48000 Hz.
    Logger::info(QString("[AudioRecorder] 🎛️ 比特率选择: %1Hz -> %2bps (压缩比 %3x)")
                     .arg(sampleRateText(format.rate))
                     .arg(bitRate)
                     .arg(16.0 * format.channels * format.rate / bitRate, 0, 'f', 1));
    return bitRate;
}

void warnOfMismatch(const QString& what, const QString& wanted, const QString& actual)
{
    if (wanted != actual) {
        Logger::warning(QString("[AudioRecorder] 用户设置的%1(%2)与输入格式不匹配(%3)，使用输入格式")
                            .arg(what, wanted, actual));
    }
}

// The dot is looked for in the file name alone, so "/tmp/v1.2/take" becomes "/tmp/v1.2/take.m4a",
// while "/tmp/take.wav" becomes "/tmp/take.m4a". A name whose only dot is its first character
// keeps it and gets the extension appended.
QString withExtension(const QString& path, const QString& extension)
{
    const QFileInfo file(path);
    const bool hasExtension = file.fileName().lastIndexOf('.') > 0;
    return (hasExtension ? path.first(path.lastIndexOf('.')) : path) + '.' + extension;
}

void logAttempt(const QString& name, const QString& path, const AudioEncoding& encoding)
{
    Logger::info(
        QString(
            "[AudioRecorder] 尝试创建%1格式音频文件:\n- 路径: %2\n- 格式ID: %3\n- 采样率: %4\n- 通道数: %5"
            "\n- 比特率: %6")
            .arg(name, path, QString::number(quint32(encoding.codec)), sampleRateText(encoding.sampleRate),
                 QString::number(encoding.channelCount),
                 encoding.bitRate ? QString::number(*encoding.bitRate) : "N/A"));
}

void logFailure(const FileFormat& format, const Error& error)
{
    Logger::warning(QString("[AudioRecorder] ⚠️ %1格式失败: %2").arg(format.name, error.description));
    if (format.codec == AudioCodec::aac) {
        Logger::error(
            QString("[AudioRecorder] AAC编码器错误详情:\n- 错误代码: %1\n- 错误域: %2\n- 用户信息: %3")
                .arg(QString::number(error.code), error.domain, error.description));
    }
}

} // namespace

// The user's bit rate and quality win over the computed ones, while a differing rate or channel
// count only causes a warning. Quality defaults to 64 up to 16000 Hz and to 96 above.
AudioSettings getAdaptedAudioSettings(SoundFormat format, const AudioSettings& userSettings)
{
    const int bitRate = userSettings.bitRate.value_or(chooseBitRate(format));
    const int quality = userSettings.quality.value_or(
        format.rate <= kHighestRateOfMediumQuality ? kMediumQuality : kHighQuality);
    // An unset value is replaced by the microphone's own before the comparison, so it cannot cause
    // a warning.
    warnOfMismatch("采样率", sampleRateText(userSettings.sampleRate.value_or(format.rate)),
                   sampleRateText(format.rate));
    warnOfMismatch("通道数", QString::number(userSettings.channelCount.value_or(format.channels)),
                   QString::number(format.channels));

    Logger::info(
        QString("[AudioRecorder] 适配后的音频设置: [sampleRate: %1, channels: %2, quality: %3, bitRate: %4]")
            .arg(sampleRateText(format.rate))
            .arg(format.channels)
            .arg(quality)
            .arg(bitRate));
    return {format.rate, format.channels, quality, bitRate};
}

Result<RecordingFile> tryCreateAudioFileWithFallback(const QString& wantedPath, SoundFormat format,
                                                     const AudioSettings& userSettings)
{
    Error lastError;
    for (const FileFormat& attempt : kFileFormats) {
        AudioEncoding encoding{attempt.codec, format.rate, format.channels,
                               getAdaptedAudioSettings(format, userSettings).bitRate};
        if (attempt.codec == AudioCodec::linearPcm)
            encoding.bitRate.reset();
        // AAC and ALAC share an extension, so the second attempt uses the same path as the first.
        const QString path = withExtension(wantedPath, attempt.extension);

        logAttempt(attempt.name, path, encoding);
        auto writer = AudioFileWriter::create(path, encoding);
        if (writer) {
            Logger::info(QString("[AudioRecorder] ✅ %1格式创建成功").arg(attempt.name));
            // This path can differ from wantedPath in its extension, so the caller has to go on
            // with this one.
            return RecordingFile{path, *std::move(writer)};
        }
        lastError = writer.error();
        logFailure(attempt, lastError);
    }
    Logger::error("[AudioRecorder] 所有格式都失败，最后的错误: " + lastError.toString());
    return failure(lastError);
}

} // namespace norvi
