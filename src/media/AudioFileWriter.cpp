/*
 * Encodes interleaved float samples into an audio file through FFmpeg. Samples collect in a
 * pending buffer, leave it in blocks of the encoder's frame size, and pass through the encoder
 * into the container, which writes to the file. The encoder is opened before the file and the
 * header, since the header needs its parameters. Finishing encodes the short rest, drains the
 * encoder and writes the trailer, in that order.
 */
#include "media/AudioFileWriter.h"

#include "media/FFmpeg.h"
#include "util/Files.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace norvi {

namespace {

using ffmpeg::api;
using ffmpeg::check;

// Used when the encoder reports a frame size of zero, meaning that it accepts blocks of any
// length.
constexpr int kPcmFrameSize = 1024; // the other encoders choose their own

struct Layout {
    const char* container;
    AVCodecID codec;
    AVSampleFormat sampleFormat;
};

// The sample format must be one that the encoder accepts, and it decides which branch of fill()
// runs.
Layout layoutOf(AudioCodec codec)
{
    switch (codec) {
    case AudioCodec::aac: return {"ipod", AV_CODEC_ID_AAC, AV_SAMPLE_FMT_FLTP};
    case AudioCodec::alac: return {"ipod", AV_CODEC_ID_ALAC, AV_SAMPLE_FMT_S16P};
    case AudioCodec::linearPcm: break;
    }
    return {"wav", AV_CODEC_ID_PCM_S16LE, AV_SAMPLE_FMT_S16};
}

// Spreads interleaved samples over the frame's planes, or copies them in order for the packed
// format. In stereo, index 5 is channel 1, position 2.
void fill(AVFrame& frame, std::span<const float> samples)
{
    const size_t channels = frame.ch_layout.nb_channels;
    for (size_t index = 0; index < samples.size(); ++index) {
        // The AAC encoder gives up at the first sample that is not finite.
        const float sample = std::isnan(samples[index]) ? 0 : std::clamp(samples[index], -1.0f, 1.0f);
        // Full scale is 32768, so 0.5 becomes 16384 and -1 becomes -32768. A sample of 1 would
        // give 32768, one more than 16 bits hold, hence the upper limit.
        const auto integer = qint16(std::min(std::lround(sample * 32768), 32767L));
        if (frame.format == AV_SAMPLE_FMT_FLTP)
            reinterpret_cast<float*>(frame.extended_data[index % channels])[index / channels] = sample;
        else if (frame.format == AV_SAMPLE_FMT_S16P)
            reinterpret_cast<qint16*>(frame.extended_data[index % channels])[index / channels] = integer;
        else
            reinterpret_cast<qint16*>(frame.extended_data[0])[index] = integer;
    }
}

class FFmpegWriter final : public AudioFileWriter {
public:
    Result<> open(const QString& path, const AudioEncoding& encoding)
    {
        // Comes before the file is touched, so an encoding that is refused neither creates nor
        // empties a file.
        if (const Result<> opened = openEncoder(encoding); !opened)
            return opened;

        m_file.setFileName(path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered, kPrivateFile))
            return failure(fileError(m_file));
        const Result<> started = writeHeader(layoutOf(encoding.codec).container);
        if (!started)
            m_file.remove();
        return started;
    }

    Result<> write(std::span<const float> samples) override
    {
        // Calls may bring any number of frames. With mono blocks of 1024, 1500 pending samples
        // give one block and leave 476 for the next call or for finish().
        m_pending.insert(m_pending.end(), samples.begin(), samples.end());
        const int frames = m_encoder->frame_size > 0 ? m_encoder->frame_size : kPcmFrameSize;
        const size_t step = size_t(frames) * m_encoder->ch_layout.nb_channels;

        Result<> written;
        auto next = m_pending.begin();
        for (; written && size_t(m_pending.end() - next) >= step; next += step)
            written = encode({next, step});
        // Erased once after the loop, which avoids shifting the buffer for each block. A block
        // whose encoding failed is removed too, and is not tried again.
        m_pending.erase(m_pending.begin(), next);
        return written;
    }

    Result<> finish() override
    {
        // Less than one block is left here, and only the last frame may be shorter than the
        // encoder's frame size.
        const Result<> rest = m_pending.empty() ? Result<>() : encode(m_pending);
        const Result<> drained = send(nullptr);
        // Even after a failure, the trailer makes what was written playable.
        const Result<> closed = check(api().av_write_trailer(m_container.get()));
        m_file.close();
        // The earliest failure is the one reported, as later ones may only follow from it.
        return !rest ? rest : !drained ? drained : closed;
    }

private:
    Result<> openEncoder(const AudioEncoding& encoding)
    {
        const Layout layout = layoutOf(encoding.codec);
        const AVCodec* codec = api().avcodec_find_encoder(layout.codec);
        if (!codec)
            return check(AVERROR_ENCODER_NOT_FOUND);

        m_packet.reset(q_check_ptr(api().av_packet_alloc()));
        m_encoder.reset(q_check_ptr(api().avcodec_alloc_context3(codec)));
        m_encoder->sample_fmt = layout.sampleFormat;
        m_encoder->sample_rate = encoding.sampleRate;
        m_encoder->time_base = {1, encoding.sampleRate};
        m_encoder->bit_rate = encoding.bitRate.value_or(0);
        // Puts the codec's setup data into the encoder context instead of the packets. MPEG-4
        // files keep it in their header, where writeHeader() copies it from the opened encoder.
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        api().av_channel_layout_default(&m_encoder->ch_layout, encoding.channelCount);
        return check(api().avcodec_open2(m_encoder.get(), codec, nullptr));
    }

    Result<> writeHeader(const char* containerName)
    {
        AVFormatContext* container = nullptr;
        const int status = api().avformat_alloc_output_context2(&container, nullptr, containerName, nullptr);
        if (status < 0)
            return check(status);
        m_container.reset(container);
        m_io = ffmpeg::wrap(m_file);
        container->pb = m_io.get();

        AVStream* stream = q_check_ptr(api().avformat_new_stream(container, nullptr));
        // Only a wish: writing the header may replace it with a unit that suits the container, so
        // send() rescales the timestamps.
        stream->time_base = m_encoder->time_base;
        return check(api().avcodec_parameters_from_context(stream->codecpar, m_encoder.get())).and_then([&] {
            return check(api().avformat_write_header(container, nullptr));
        });
    }

    // The timestamp counts samples per channel in units of one sample period. At 16000 Hz, the
    // second block of 1024 starts at 1024, or 0.064 seconds.
    Result<> encode(std::span<const float> samples)
    {
        const ffmpeg::Owned<AVFrame> frame(q_check_ptr(api().av_frame_alloc()));
        frame->format = m_encoder->sample_fmt;
        frame->ch_layout = m_encoder->ch_layout;
        frame->nb_samples = int(samples.size()) / frame->ch_layout.nb_channels;
        frame->pts = m_frameCount;
        m_frameCount += frame->nb_samples;
        // The buffer is sized from the format, layout and sample count, so these must be set
        // beforehand.
        return check(api().av_frame_get_buffer(frame.get(), 0)).and_then([&] {
            fill(*frame, samples);
            return send(frame.get());
        });
    }

    /// Without a frame, drains the encoder.
    Result<> send(const AVFrame* frame)
    {
        // One frame may yield no packet or several, so packets are fetched until the encoder wants
        // more input or, when draining, reports its end. Both count as success.
        int status = api().avcodec_send_frame(m_encoder.get(), frame);
        while (status >= 0) {
            status = api().avcodec_receive_packet(m_encoder.get(), m_packet.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return {};
            if (status >= 0) {
                api().av_packet_rescale_ts(m_packet.get(), m_encoder->time_base,
                                           m_container->streams[0]->time_base);
                // Takes over the packet's data and leaves the packet blank, ready for the next
                // round.
                status = api().av_interleaved_write_frame(m_container.get(), m_packet.get());
            }
        }
        return check(status);
    }

    // Members are destroyed in reverse order: the container goes before the I/O context it points
    // to, and that before the file it wraps.
    QFile m_file;
    ffmpeg::Owned<AVIOContext> m_io;
    ffmpeg::Owned<AVFormatContext> m_container;
    ffmpeg::Owned<AVCodecContext> m_encoder;
    ffmpeg::Owned<AVPacket> m_packet;
    std::vector<float> m_pending;
    qint64 m_frameCount = 0;
};

} // namespace

Result<std::unique_ptr<AudioFileWriter>> AudioFileWriter::create(const QString& path,
                                                                 const AudioEncoding& encoding)
{
    auto writer = std::make_unique<FFmpegWriter>();
    // Loading must succeed first, because open() reaches FFmpeg through api().
    if (const Result<> opened = ffmpeg::load().and_then([&] { return writer->open(path, encoding); });
        !opened)
        return failure(opened.error());
    return writer;
}

} // namespace norvi
