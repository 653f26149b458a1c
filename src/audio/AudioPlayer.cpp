#include "audio/AudioPlayer.h"

#include "platform/SoundServer.h"
#include "util/Files.h"
#include "util/Logger.h"

#include <QFile>
#include <QtEndian>

namespace norvi {

namespace {

struct Sound {
    SoundFormat format;
    QByteArray samples;
};

/// The content of a RIFF file's first chunk of that name; empty when there is none.
QByteArray riffChunk(const QByteArray& file, const char* name)
{
    constexpr qsizetype kFileHeaderSize = 12;
    constexpr qsizetype kChunkHeaderSize = 8;
    for (qsizetype at = kFileHeaderSize; at + kChunkHeaderSize <= file.size();) {
        const qsizetype size = qFromLittleEndian<quint32>(file.data() + at + 4);
        if (file.mid(at, 4) == name)
            return file.mid(at + kChunkHeaderSize, size);
        at += kChunkHeaderSize + size + size % 2;
    }
    return {};
}

Result<Sound> decodeWave(const QByteArray& file)
{
    const QByteArray header = riffChunk(file, "fmt ");
    const auto field = [&](int offset) { return qFromLittleEndian<quint16>(header.data() + offset); };
    const bool is16BitPcm = header.size() >= 16 && field(0) == 1 && field(2) > 0 && field(14) == 16;
    if (!file.startsWith("RIFF") || !is16BitPcm)
        return failure({kFileErrorDomain, 0, "The file is not a WAV file of 16-bit samples."});

    const SoundFormat format{.rate = qFromLittleEndian<qint32>(header.data() + 4), .channels = field(2)};
    const QByteArray samples = riffChunk(file, "data");
    return Sound{format, samples.chopped(samples.size() % format.bytesPerFrame())};
}

} // namespace

AudioPlayer::AudioPlayer(SoundServer& server)
    : m_server(server)
{
}

void AudioPlayer::playSound(const QString& name, const QString& extension, float volume)
{
    const QString fileName = name + '.' + extension;
    const QString path = ":/norvi/sounds/" + fileName;
    if (QFile::exists(path))
        playFromURL(path, volume);
    else
        Logger::error("Audio file not found: " + fileName);
}

void AudioPlayer::playFromURL(const QString& path, float volume)
{
    const Result<> played = readFile(path).and_then(decodeWave).and_then([&](const Sound& sound) {
        m_server.connectToServer();
        return m_server.play(sound.samples, sound.format, volume);
    });
    if (!played)
        Logger::error("Failed to play audio from URL: " + played.error().description);
}

} // namespace norvi
