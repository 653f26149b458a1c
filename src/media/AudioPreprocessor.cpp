/*
 * Converts any audio the reader can open into 16-bit mono at a chosen rate and hands it on in
 * parts. Frames go from the reader into the converter, whose resampler is built from the first
 * one, and the result waits in a buffer until a full part is there. At the end the resampler is
 * drained, the output is cut to the length the source accounts for, and the short rest is handed
 * on. The overload that returns a byte array is the streaming one with a taker that collects the
 * parts.
 */
#include "media/AudioPreprocessor.h"

#include "media/AudioFileReader.h"
#include "util/Logger.h"

#include <QtEndian>

namespace norvi::AudioPreprocessor {

namespace {

using ffmpeg::api;
using Code = AudioPreprocessorError;

constexpr qsizetype kSampleSize = sizeof(qint16);
// Nine hours at 16 kHz. A small file can claim a rate at which it would fill the memory.
constexpr qsizetype kLargestOutput = qsizetype(1) << 30;
// The resampler's filter grows with the rate that a file claims, up to gigabytes.
constexpr int kHighestSourceRate = 768'000;
/// Of the parts in which a whole conversion grows.
constexpr qsizetype kWholePartSize = 64 << 10;

QString describe(Code code)
{
    switch (code) {
    case Code::conversionFailed: return "音频格式转换失败: ";
    case Code::formatCreationFailed: return "创建音频格式失败";
    case Code::converterCreationFailed: return "创建格式转换器失败";
    case Code::bufferCreationFailed: return "创建音频缓冲区失败";
    case Code::channelDataUnavailable: return "无法获取音频通道数据";
    }
    return {};
}

tl::unexpected<Error> fail(Code code, const QString& detail = {})
{
    return failure(Error::make(kAudioPreprocessorErrorDomain, code, describe(code) + detail));
}

/// Turns frames into 16-bit mono, handed on in parts of a size. The first frame sets the source format.
class Converter {
public:
    // The taker is kept by reference, so it must outlive the converter.
    Converter(int targetRate, qsizetype partSize, const std::function<bool(QByteArrayView)>& take)
        : m_targetRate(targetRate)
        , m_partSize(partSize)
        , m_take(take)
    {
    }

    qint64 handedOn() const { return m_handedOn; }

    /// False once the taker wants no more.
    Result<bool> append(const AVFrame& frame)
    {
        const Format format{frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
        // The source format is stored first, because createResampler() reads it. The rate is
        // checked before the resampler is built, as building it is what would cost the memory.
        if (!m_resampler) {
            m_source = format;
            if (format.rate > kHighestSourceRate || !createResampler(frame.ch_layout))
                return fail(Code::converterCreationFailed);
        }
        // The resampler is fixed to the first frame's format and would misread samples of another.
        if (format != m_source)
            return fail(Code::conversionFailed, ffmpeg::error(AVERROR_INPUT_CHANGED).description);

        // Counted before converting, so that the limit stops a file before its output is produced.
        m_sourceFrames += frame.nb_samples;
        if (targetSize() > kLargestOutput)
            return fail(Code::bufferCreationFailed);
        return convert(const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples).map([this] {
            return handOn(m_partSize);
        });
    }

    /// The size of all that was handed on.
    Result<qint64> finish()
    {
        if (!m_resampler)
            return fail(Code::channelDataUnavailable);
        return convert(nullptr, 0).map([this] {
            // The filter's tail runs past the source's end.
            m_pcm.truncate(std::max<qint64>(targetSize() - m_handedOn, 0));
            // A minimum of one byte lets out the last part, however short.
            handOn(1);
            return m_handedOn;
        });
    }

private:
    struct Format {
        int sampleFormat = 0;
        int rate = 0;
        int channels = 0;

        bool operator==(const Format&) const = default;
    };

    // Multiplies before dividing, to lose at most a fraction of one sample. From 44100 to 16000
    // Hz, 1000 frames give 362 samples, or 724 bytes.
    qsizetype targetSize() const { return m_sourceFrames * m_targetRate / m_source.rate * kSampleSize; }

    // The layout is a copy, so one that only states a channel count can be given the default order
    // without changing the frame.
    bool createResampler(AVChannelLayout layout)
    {
        if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
            api().av_channel_layout_default(&layout, layout.nb_channels);
        AVChannelLayout mono{};
        api().av_channel_layout_default(&mono, 1);

        SwrContext* resampler = nullptr;
        api().swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_S16, m_targetRate, &layout,
                                  AVSampleFormat(m_source.sampleFormat), m_source.rate, 0, nullptr);
        m_resampler.reset(resampler);
        return resampler && api().swr_init(resampler) >= 0;
    }

    /// Without channels, drains what the filter still holds.
    Result<> convert(const uint8_t** channels, int frames)
    {
        // An upper limit that includes what the filter holds back. The buffer grows by this much
        // and is then cut to what really came: with room for 50 samples and 40 converted, 20 bytes
        // go again.
        const int room = api().swr_get_out_samples(m_resampler.get(), frames);
        if (room < 0)
            return fail(Code::bufferCreationFailed);

        const qsizetype start = m_pcm.size();
        m_pcm.resize(start + room * kSampleSize);
        auto* output = reinterpret_cast<uint8_t*>(m_pcm.data() + start);
        const int count = api().swr_convert(m_resampler.get(), &output, room, channels, frames);
        if (count < 0)
            return fail(Code::conversionFailed, ffmpeg::error(count).description);
        m_pcm.resize(start + count * kSampleSize);
        return {};
    }

    /// Hands on what has been converted, in parts of the size, as long as at least `least` is waiting.
    bool handOn(qsizetype least)
    {
        // With parts of 65536 bytes and as much required, 150000 waiting bytes give two parts and
        // leave 18928 for later.
        qsizetype start = 0;
        bool wantsMore = true;
        while (wantsMore && m_pcm.size() - start >= least) {
            const qsizetype size = std::min(m_partSize, m_pcm.size() - start);
            char* part = m_pcm.data() + start;
            // Done in place; the resampler writes samples in the machine's own byte order.
            qToLittleEndian<qint16>(part, size / kSampleSize, part);
            wantsMore = m_take(QByteArrayView(part, size));
            // The part counts even if the taker has just refused more, since it did receive it.
            m_handedOn += size;
            start += size;
        }
        m_pcm.remove(0, start);
        return wantsMore;
    }

    const int m_targetRate;
    const qsizetype m_partSize;
    const std::function<bool(QByteArrayView)>& m_take;
    Format m_source;
    qint64 m_sourceFrames = 0;
    qint64 m_handedOn = 0;
    ffmpeg::Owned<SwrContext> m_resampler;
    /// Converted, and not yet handed on.
    QByteArray m_pcm;
};

Result<qint64> convertAll(AudioFileReader& reader, Converter& converter)
{
    for (;;) {
        const Result<const AVFrame*> frame = reader.nextFrame();
        if (!frame)
            return failure(frame.error());
        if (!*frame)
            return converter.finish();
        const Result<bool> appended = converter.append(**frame);
        if (!appended)
            return failure(appended.error());
        // A stop by the taker is a success with the size so far. The resampler is not drained, and
        // what is still waiting is dropped.
        if (!*appended)
            return converter.handedOn();
    }
}

} // namespace

Result<QByteArray> convertToPCM(const QByteArray& audioData, int targetSampleRate)
{
    QByteArray pcm;
    const auto append = [&pcm](QByteArrayView part) {
        pcm += part;
        return true;
    };
    // The bytes are moved out only after the conversion has ended; a failure discards what was
    // collected.
    return convertToPCM(audioData, targetSampleRate, kWholePartSize, append).map([&pcm] {
        return std::move(pcm);
    });
}

Result<> convertToPCM(const QByteArray& audioData, int targetSampleRate, qsizetype partSize,
                      const std::function<bool(QByteArrayView)>& take)
{
    Logger::info(QString("[AudioPreprocessor] 开始音频预处理，输入大小: %1 bytes").arg(audioData.size()));
    AudioFileReader reader;
    if (const Result<> opened = reader.open(audioData); !opened)
        return failure(opened.error());
    Logger::info(QString("[AudioPreprocessor] 源音频格式 - 采样率: %1.0Hz, 通道数: %2")
                     .arg(reader.sampleRate())
                     .arg(reader.channelCount()));

    // Checked after opening, so unreadable audio is reported before a bad rate or part size. A
    // part must hold at least one sample.
    if (targetSampleRate <= 0 || partSize < kSampleSize)
        return fail(Code::formatCreationFailed);
    Logger::info(QString("[AudioPreprocessor] 目标格式 - 采样率: %1.0Hz, 通道数: 1, 位深: 16bit")
                     .arg(targetSampleRate));

    // Rounds an odd part size down, 1001 to 1000, so that no sample is split between two parts.
    Converter converter(targetSampleRate, partSize & ~(kSampleSize - 1), take);
    const Result<qint64> size = convertAll(reader, converter);
    if (!size)
        return failure(size.error());
    // 64000 bytes at 16000 Hz are 32000 samples, shown as 2.00 seconds.
    Logger::info(QString("[AudioPreprocessor] ✅ 转换完成 - 输出大小: %1 bytes, 时长: %2s")
                     .arg(*size)
                     .arg(double(*size) / kSampleSize / targetSampleRate, 0, 'f', 2));
    return {};
}

// A single byte left at the end is ignored: five bytes give two samples. 32767 becomes exactly 1,
// while -32768 falls slightly below -1.
std::vector<float> pcm16ToFloat(const QByteArray& pcm)
{
    std::vector<float> samples(pcm.size() / kSampleSize);
    const char* bytes = pcm.constData();
    for (float& sample : samples) {
        sample = float(qFromLittleEndian<qint16>(bytes)) / 32767.0f;
        bytes += kSampleSize;
    }
    return samples;
}

} // namespace norvi::AudioPreprocessor
