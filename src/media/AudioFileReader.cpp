/*
 * Opens audio bytes held in memory with FFmpeg and gives out decoded frames one at a time. Opening
 * first sets up the container over the buffer, then the decoder for the best audio stream; the
 * other methods rely on both. Each request for a frame asks the decoder first and feeds it packets
 * only when it runs dry. At the end of the input the decoder is drained, so frames it still holds
 * are not lost.
 */
#include "media/AudioFileReader.h"

namespace norvi {

using ffmpeg::api;
using ffmpeg::check;

namespace {

// Formats that hold their audio themselves, unlike playlists and scripts.
constexpr auto kContainers = "aac,ac3,aiff,amr,asf,au,caf,flac,matroska,mov,mp3,ogg,w64,wav";

} // namespace

Result<> AudioFileReader::open(const QByteArray& bytes)
{
    m_bytes.setData(bytes);
    m_bytes.open(QIODevice::ReadOnly);
    return ffmpeg::load().and_then([this] { return openContainer(); }).and_then([this] {
        return openDecoder();
    });
}

Result<> AudioFileReader::openContainer()
{
    m_io = ffmpeg::wrap(m_bytes);
    // Held by a plain pointer until the open call returns, because that call frees the context
    // itself when it fails. An owner set earlier would free it twice.
    AVFormatContext* container = q_check_ptr(api().avformat_alloc_context());
    container->pb = m_io.get();

    AVDictionary* options = nullptr;
    api().av_dict_set(&options, "format_whitelist", kContainers, 0);
    api().av_dict_set(&options, "protocol_whitelist", "none", 0);
    const int status = api().avformat_open_input(&container, "", nullptr, &options);
    api().av_dict_free(&options);
    m_container.reset(container); // null after a failure

    // An invalid argument is reported as invalid data, so the error speaks of the bytes and not of
    // the call.
    if (status < 0)
        return failure(ffmpeg::error(status == AVERROR(EINVAL) ? AVERROR_INVALIDDATA : status));
    return check(api().avformat_find_stream_info(container, nullptr));
}

Result<> AudioFileReader::openDecoder()
{
    const AVCodec* codec = nullptr;
    m_streamIndex = api().av_find_best_stream(m_container.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_streamIndex < 0)
        return check(m_streamIndex);

    const AVStream& stream = *m_container->streams[m_streamIndex];
    m_packet.reset(q_check_ptr(api().av_packet_alloc()));
    m_frame.reset(q_check_ptr(api().av_frame_alloc()));
    m_decoder.reset(q_check_ptr(api().avcodec_alloc_context3(codec)));
    // Lets the decoder interpret packet timestamps in the stream's own unit.
    m_decoder->pkt_timebase = stream.time_base;
    return check(api().avcodec_parameters_to_context(m_decoder.get(), stream.codecpar)).and_then([&] {
        return check(api().avcodec_open2(m_decoder.get(), codec, nullptr));
    });
}

std::optional<double> AudioFileReader::declaredDuration() const
{
    if (m_container->duration <= 0)
        return std::nullopt;
    return double(m_container->duration) / AV_TIME_BASE;
}

Result<const AVFrame*> AudioFileReader::nextFrame()
{
    int status = 0;
    // A successful feed leaves the status at zero or above, so the decoder is asked again. Several
    // packets may go in before one frame comes out.
    while (status >= 0) {
        status = api().avcodec_receive_frame(m_decoder.get(), m_frame.get());
        if (status >= 0)
            return m_frame.get();
        if (status == AVERROR_EOF)
            return nullptr;
        if (status == AVERROR(EAGAIN))
            status = feedDecoder();
    }
    return failure(ffmpeg::error(status));
}

// Skips packets of other streams, such as cover art. Each packet is released before the next is
// read into the same structure.
int AudioFileReader::readPacket()
{
    int status = 0;
    do {
        api().av_packet_unref(m_packet.get());
        status = api().av_read_frame(m_container.get(), m_packet.get());
    } while (status >= 0 && m_packet->stream_index != m_streamIndex);
    return status;
}

// Sending no packet starts the drain. If the decoder rejects a packet, one more is read: when that
// gives the end of the file, the bad one was the last and is forgiven; otherwise the error stands.
int AudioFileReader::feedDecoder()
{
    int status = readPacket();
    if (status >= 0)
        status = api().avcodec_send_packet(m_decoder.get(), m_packet.get());
    // Sound files often end in a tag or half a packet; anywhere else, that is damage.
    if (status == AVERROR_EOF || (status == AVERROR_INVALIDDATA && readPacket() == AVERROR_EOF))
        return api().avcodec_send_packet(m_decoder.get(), nullptr);
    return status;
}

} // namespace norvi
