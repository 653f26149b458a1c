#pragma once

#include "media/FFmpeg.h"

#include <QBuffer>

namespace norvi {

/// Decodes an audio file held in memory. It reads those bytes only, and follows no playlist or address in
/// them.
class AudioFileReader {
public:
    Result<> open(const QByteArray& bytes);

    int sampleRate() const { return m_decoder->sample_rate; }
    int channelCount() const { return m_decoder->ch_layout.nb_channels; }

    /// In seconds. Not every file says.
    std::optional<double> declaredDuration() const;

    /// Valid until the next call; null at the end of the file.
    Result<const AVFrame*> nextFrame();

private:
    Result<> openContainer();
    Result<> openDecoder();
    int readPacket();
    int feedDecoder();

    QBuffer m_bytes;
    ffmpeg::Owned<AVIOContext> m_io;
    ffmpeg::Owned<AVFormatContext> m_container;
    ffmpeg::Owned<AVCodecContext> m_decoder;
    ffmpeg::Owned<AVPacket> m_packet;
    ffmpeg::Owned<AVFrame> m_frame;
    int m_streamIndex = 0;
};

} // namespace norvi
