/*
 * Strips the header from a WAV file that arrives in pieces. `take` gathers bytes in `m_header` and
 * has `readHeader` walk the chunks from the start each time, until the samples begin. From then on
 * `m_isInData` stays set and pieces pass through untouched.
 */
#include "local_service/speech/WavStream.h"

#include "local_service/http/Refusal.h"
#include "local_service/speech/Sentence.h"

#include <QtEndian>

namespace norvi::local {

namespace {

/// Well beyond any header that a recorder writes.
constexpr qsizetype kMaxHeaderSize = 64 << 10;
constexpr qsizetype kChunkHeaderSize = 8;
constexpr quint16 kPcm = 1;
constexpr quint16 kExtensible = 0xFFFE;

template <typename T>
T numberAt(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

tl::unexpected<Error> notServed(const QString& message)
{
    return refusal(Status::BadRequest, message);
}

} // namespace

Result<QByteArray> WavStream::take(const QByteArray& piece)
{
    if (m_isInData)
        return piece;
    m_header += piece;
    if (const Result<> read = readHeader(); !read)
        return failure(read.error());
    // Limits what is buffered while no samples have been found, also when a chunk claims a huge
    // size. A large first piece that already reaches the samples is not refused.
    if (!m_isInData && m_header.size() > kMaxHeaderSize)
        return notServed("The WAV file's header does not end.");
    // The piece that completes the header may hold the first samples too; they are handed on once,
    // and the buffer is left empty.
    return m_isInData ? std::exchange(m_header, {}) : QByteArray();
}

/// Leaves in `m_header` what follows the start of the samples, once it has found them.
Result<> WavStream::readHeader()
{
    // `RIFF`, a size of four bytes and `WAVE`; until all twelve are there, nothing is judged.
    if (m_header.size() < 12)
        return {};
    if (!m_header.startsWith("RIFF") || m_header.sliced(8, 4) != "WAVE")
        return notServed("Without an encoding the audio must be a WAV file, and this is none.");
    // Local, because each call reads the header again from its first chunk.
    bool hasFormat = false;
    for (qsizetype offset = 12; offset + kChunkHeaderSize <= m_header.size();) {
        const QByteArray id = m_header.sliced(offset, 4);
        const quint32 size = numberAt<quint32>(m_header, offset + 4);
        const qsizetype body = offset + kChunkHeaderSize;
        // Comes before the wait for a whole body, since samples are passed on as they arrive.
        if (id == "data") {
            if (!hasFormat)
                return notServed("The WAV file's samples come before their format.");
            m_header.remove(0, body);
            m_isInData = true;
            return {};
        }
        if (body + qint64(size) > m_header.size())
            return {}; // the rest of the chunk is on its way
        if (id == "fmt ") {
            // The fields read below reach up to byte 16 of the body, so this check keeps them
            // inside the chunk.
            if (size < 16)
                return notServed("The WAV file's format is cut short.");
            const auto format = numberAt<quint16>(m_header, body);
            if ((format != kPcm && format != kExtensible) || numberAt<quint16>(m_header, body + 2) != 1
                || numberAt<quint32>(m_header, body + 4) != quint32(kSampleRate)
                || numberAt<quint16>(m_header, body + 14) != 16)
                return notServed(
                    "The local speech service takes WAV files of PCM, 16 bits, 16000 Hz and mono, "
                    "only.");
            hasFormat = true;
        }
        // A body at 20 of size 16 puts the next chunk at 36, one of size 17 at 38. The padding may
        // not have arrived yet; the loop then stops, and the next piece starts the walk anew.
        offset = body + qint64(size) + (size % 2); // chunks are padded to an even length
    }
    return {};
}

} // namespace norvi::local
