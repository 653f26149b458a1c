/*
 * Builds the frames that a server sends, and turns a client's byte stream into checked, unmasked
 * messages. FrameReader::read drives the receiving side: Header::read parses a header, begin
 * judges it, takePayload unmasks the data, and end delivers it. m_frame tells the phase: empty
 * while a header is gathered, set until its payload is complete. A message's type, size and UTF-8
 * state are kept apart from the frame's, so control frames may arrive between its fragments. The
 * first fault or an accepted close sets m_hasStopped for good.
 */
#include "local_service/http/WebSocketFrames.h"

#include <QtEndian>

namespace norvi::local {

namespace {

constexpr int kMaskSize = 4;
constexpr qsizetype kMaxControlPayload = 125;
// A close payload starts with its two-byte code, which leaves 123 bytes for the reason.
constexpr qsizetype kMaxReasonSize = kMaxControlPayload - 2;
constexpr Opcode kOpcodes[] = {Opcode::Continuation, Opcode::Text, Opcode::Binary,
                               Opcode::Close,        Opcode::Ping, Opcode::Pong};

/// The bytes that may begin a character, how many continuation bytes follow, and the range of the first of
/// them, which rules out overlong forms, surrogates and code points beyond U+10FFFF.
struct Lead {
    quint8 first;
    quint8 last;
    int continuations;
    quint8 low;
    quint8 high;
};
// A byte in no row, such as 0x80, 0xc0 or 0xf5, cannot begin a character. ASCII needs no range, as
// nothing follows it.
constexpr Lead kLeads[] = {
    {0x00, 0x7f, 0, 0, 0},       {0xc2, 0xdf, 1, 0x80, 0xbf}, {0xe0, 0xe0, 2, 0xa0, 0xbf},
    {0xe1, 0xec, 2, 0x80, 0xbf}, {0xed, 0xed, 2, 0x80, 0x9f}, {0xee, 0xef, 2, 0x80, 0xbf},
    {0xf0, 0xf0, 3, 0x90, 0xbf}, {0xf1, 0xf3, 3, 0x80, 0xbf}, {0xf4, 0xf4, 3, 0x80, 0x8f},
};

/// Those that an endpoint may send; the others are reserved, or only for an endpoint to report.
bool isSendableCloseCode(int code)
{
    // 1005 and 1006 stand for a close without a code and for a connection lost without a close, so
    // neither may travel in a frame. 3000 to 4999 belong to libraries and applications.
    return (code >= 1000 && code <= 1014 && code != 1004 && code != 1005 && code != 1006)
           || (code >= 3000 && code <= 4999);
}

std::optional<FrameReader::Fault> protocolError(const QString& reason)
{
    return FrameReader::Fault{CloseCode::ProtocolError, reason};
}

} // namespace

QByteArray frameOf(Opcode opcode, QByteArrayView payload)
{
    // The high bit marks the frame as final, so a text frame begins with 0x80 | 1 = 0x81.
    QByteArray frame(1, char(0x80 | int(opcode)));
    // The second byte holds a size up to 125 itself; 126 and 127 announce a big-endian size of 2
    // or 8 bytes. A payload of 300 bytes thus gives 126, 0x01, 0x2c. The byte's high bit stays
    // clear, which says that no mask follows.
    if (payload.size() < 126) {
        frame += char(payload.size());
    } else if (payload.size() <= 0xffff) {
        frame += char(126);
        frame.resize(4);
        qToBigEndian(quint16(payload.size()), frame.data() + 2);
    } else {
        frame += char(127);
        frame.resize(10);
        qToBigEndian(quint64(payload.size()), frame.data() + 2);
    }
    return frame.append(payload);
}

QByteArray closeFrameOf(CloseCode code, const QString& reason)
{
    QByteArray payload(2, '\0');
    qToBigEndian(quint16(code), payload.data());
    QByteArray text = reason.toUtf8();
    // The limit counts UTF-8 bytes, not characters, so the text is encoded again after each cut. A
    // reason of 124 ASCII characters loses one.
    while (text.size() > kMaxReasonSize)
        text = QString::fromUtf8(text).chopped(1).toUtf8();
    return frameOf(Opcode::Close, payload + text);
}

bool Utf8Check::take(QByteArrayView bytes)
{
    for (const char character : bytes) {
        if (m_isBroken)
            return false;
        const auto byte = quint8(character);
        // Only the first continuation byte has a narrowed range. After 0xe0 it must be at least
        // 0xa0, so 0xe0 0x80 breaks at its second byte; after 0xe0 0xa0 the range widens to 0x80
        // to 0xbf for the third. The state outlives the call, so a character may be split between
        // two pieces.
        if (m_continuations > 0) {
            m_isBroken = byte < m_low || byte > m_high;
            --m_continuations;
            m_low = 0x80;
            m_high = 0xbf;
            continue;
        }
        const auto lead = std::ranges::find_if(
            kLeads, [byte](const Lead& lead) { return byte >= lead.first && byte <= lead.last; });
        m_isBroken = lead == std::end(kLeads);
        if (!m_isBroken) {
            m_continuations = lead->continuations;
            m_low = lead->low;
            m_high = lead->high;
        }
    }
    return !m_isBroken;
}

std::optional<FrameReader::Header> FrameReader::Header::read(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const auto first = quint8(bytes[0]);
    const auto second = quint8(bytes[1]);
    Header header{.isFinal = bool(first & 0x80),
                  .reserved = first & 0x70,
                  .opcode = first & 0x0f,
                  .isMasked = bool(second & 0x80)};
    // The low seven bits are the size, or say how long the size field is. A second byte of 0xfe
    // means masked with a 16-bit size, so the header takes 2 + 2 + 4 = 8 bytes.
    const int shortSize = second & 0x7f;
    const int extension = shortSize == 127 ? 8 : shortSize == 126 ? 2 : 0;
    const int size = 2 + extension + (header.isMasked ? kMaskSize : 0);
    if (bytes.size() < size)
        return std::nullopt;
    // The size is whatever the sender claims, up to 64 bits; it stays unsigned here and is bounded
    // in begin.
    if (extension == 8)
        header.payloadSize = qFromBigEndian<quint64>(bytes.data() + 2);
    else if (extension == 2)
        header.payloadSize = qFromBigEndian<quint16>(bytes.data() + 2);
    else
        header.payloadSize = quint64(shortSize);
    if (header.isMasked)
        std::copy_n(bytes.data() + 2 + extension, kMaskSize, header.mask.begin());
    return header;
}

FrameReader::FrameReader(qsizetype maxMessageSize, Deliver deliver)
    : m_maxMessageSize(maxMessageSize)
    , m_deliver(std::move(deliver))
{
}

std::optional<FrameReader::Fault> FrameReader::read(QByteArrayView bytes)
{
    std::optional<Fault> fault;
    while (!bytes.isEmpty() && !m_hasStopped) {
        // One chunk may hold several frames, or a fragment of one. Each pass either adds a byte to
        // the header or takes what the chunk has of the payload.
        if (!m_frame) {
            // A header is at most 14 bytes, so it is gathered one byte at a time.
            m_headerBytes += bytes.front();
            bytes = bytes.sliced(1);
            m_frame = Header::read(m_headerBytes);
            if (!m_frame)
                continue;
            m_headerBytes.clear();
            fault = begin(*m_frame);
        } else {
            // The minimum is taken in 64 bits, and fits qsizetype because it is no larger than the
            // chunk. Bytes past it belong to the next frame.
            const auto part = qsizetype(std::min<quint64>(m_payloadLeft, quint64(bytes.size())));
            fault = takePayload(bytes.first(part));
            bytes = bytes.sliced(part);
        }
        // A frame with no payload never reaches takePayload, so it must end in the same pass as
        // its header; otherwise it would wait for bytes of the next frame.
        if (!fault && m_frame && m_payloadLeft == 0)
            fault = end();
        if (fault)
            m_hasStopped = true;
    }
    return fault;
}

// Judges a frame by its header alone, so that an oversized one is refused before its payload is
// stored. State changes only after all checks have passed.
std::optional<FrameReader::Fault> FrameReader::begin(const Header& header)
{
    const auto opcode = Opcode(header.opcode);
    if (header.reserved != 0)
        return protocolError("No extension was agreed, so the reserved bits must be clear.");
    if (!header.isMasked)
        return protocolError("A client's frames must be masked.");
    if (std::ranges::find(kOpcodes, opcode) == std::end(kOpcodes))
        return protocolError(QString("There is no opcode %1.").arg(header.opcode));
    if (header.isControl() && !header.isFinal)
        return protocolError("A control frame cannot be fragmented.");
    if (header.isControl() && header.payloadSize > quint64(kMaxControlPayload))
        return protocolError("A control frame holds at most 125 bytes.");
    if (opcode == Opcode::Continuation && !m_messageType)
        return protocolError("A continuation frame has no message to continue.");
    if ((opcode == Opcode::Text || opcode == Opcode::Binary) && m_messageType)
        return protocolError("A message began before the one before it ended.");
    // Compares with the room that is left instead of adding first, which could overflow.
    // m_messageSize grows only by sizes that passed here, so the room never drops below zero. With
    // a limit of 8 MiB and 6 MiB announced, a fragment of 3 MiB exceeds the 2 MiB left.
    if (!header.isControl() && header.payloadSize > quint64(m_maxMessageSize - m_messageSize))
        return Fault{CloseCode::TooLarge,
                     QString("A message may hold at most %1 MiB.").arg(m_maxMessageSize >> 20)};

    if (opcode == Opcode::Text || opcode == Opcode::Binary) {
        m_messageType = opcode;
        // Only a new message resets the check. A continuation keeps it, since a character may be
        // split between fragments.
        m_utf8 = {};
    }
    if (!header.isControl())
        m_messageSize += qsizetype(header.payloadSize);
    m_payloadLeft = header.payloadSize;
    m_maskOffset = 0;
    return std::nullopt;
}

std::optional<FrameReader::Fault> FrameReader::takePayload(QByteArrayView bytes)
{
    QByteArray part = bytes.toByteArray();
    // The offset counts from the start of the frame, not of the chunk: if 3 bytes came before, the
    // next one uses mask[3], then mask[0].
    for (char& byte : part)
        byte = char(quint8(byte) ^ m_frame->mask[m_maskOffset++ % kMaskSize]);
    m_payloadLeft -= quint64(part.size());
    if (m_frame->isControl()) {
        m_control += part;
        return std::nullopt;
    }
    // Runs even while data is being discarded, and finds bad text without waiting for the message
    // to end.
    if (m_messageType == Opcode::Text && !m_utf8.take(part))
        return Fault{CloseCode::BadData, "A text message must be UTF-8."};
    if (!m_isDiscarding)
        m_message += part;
    return std::nullopt;
}

std::optional<FrameReader::Fault> FrameReader::end()
{
    // Emptying m_frame makes the next byte start a new header; the copy serves the rest of this
    // call.
    const Header frame = *std::exchange(m_frame, std::nullopt);
    if (frame.isControl()) {
        const QByteArray payload = std::exchange(m_control, {});
        if (Opcode(frame.opcode) == Opcode::Close) {
            if (std::optional<Fault> fault = checkClose(payload))
                return fault;
            // Set before delivery and without a fault, so read leaves its loop and ignores what
            // follows the close.
            m_hasStopped = true;
        }
        m_deliver(Opcode(frame.opcode), payload);
        return std::nullopt;
    }
    // The type, size and data stay as they are for the continuation to come.
    if (!frame.isFinal)
        return std::nullopt;
    // A character cut short shows only here: a message ending in 0xe2 0x82 breaks no rule until no
    // more bytes can follow.
    if (m_messageType == Opcode::Text && !m_utf8.isWhole())
        return Fault{CloseCode::BadData, "A text message must be UTF-8."};
    // Message state is cleared even when nothing is delivered; a leftover type would make the next
    // message look like one begun too early.
    const Opcode type = *std::exchange(m_messageType, std::nullopt);
    m_messageSize = 0;
    const QByteArray message = std::exchange(m_message, {});
    if (!m_isDiscarding)
        m_deliver(type, message);
    return std::nullopt;
}

// An empty payload passes, as a close need not give a code. With one, the code takes two bytes and
// the rest is the reason.
std::optional<FrameReader::Fault> FrameReader::checkClose(const QByteArray& payload)
{
    if (payload.size() == 1)
        return protocolError("A close frame's payload is a code, then a reason.");
    if (payload.size() >= 2 && !isSendableCloseCode(qFromBigEndian<quint16>(payload.data())))
        return protocolError(
            QString("%1 is not a close code to send.").arg(qFromBigEndian<quint16>(payload.data())));
    Utf8Check reason;
    if (payload.size() > 2 && !(reason.take(QByteArrayView(payload).sliced(2)) && reason.isWhole()))
        return FrameReader::Fault{CloseCode::BadData, "A close frame's reason must be UTF-8."};
    return std::nullopt;
}

} // namespace norvi::local
