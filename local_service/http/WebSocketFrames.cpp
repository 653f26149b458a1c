#include "local_service/http/WebSocketFrames.h"

#include <QtEndian>

namespace norvi::local {

namespace {

constexpr int kMaskSize = 4;

} // namespace

std::optional<FrameHeader> FrameHeader::read(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const auto first = quint8(bytes[0]);
    const auto second = quint8(bytes[1]);
    FrameHeader header{
        .isFinal = bool(first & 0x80), .opcode = first & 0x0f, .isMasked = bool(second & 0x80)};
    const int shortSize = second & 0x7f;
    const int extension = shortSize == 127 ? 8 : shortSize == 126 ? 2 : 0;
    header.size = 2 + extension + (header.isMasked ? kMaskSize : 0);
    if (bytes.size() < header.size)
        return std::nullopt;
    if (extension == 8)
        header.payloadSize = qFromBigEndian<quint64>(bytes.data() + 2);
    else if (extension == 2)
        header.payloadSize = qFromBigEndian<quint16>(bytes.data() + 2);
    else
        header.payloadSize = quint64(shortSize);
    return header;
}

FrameScanner::FrameScanner(Visit visit)
    : m_visit(std::move(visit))
{
}

qsizetype FrameScanner::scan(QByteArrayView bytes)
{
    qsizetype taken = 0;
    while (taken < bytes.size() && !m_hasStopped) {
        if (m_payloadLeft > 0) {
            const auto part = qsizetype(std::min<quint64>(m_payloadLeft, quint64(bytes.size() - taken)));
            m_payloadLeft -= quint64(part);
            taken += part;
            continue;
        }
        // A header is at most 14 bytes, so it is gathered one byte at a time.
        m_header += bytes[taken];
        const std::optional<FrameHeader> header = FrameHeader::read(m_header);
        if (!header) {
            ++taken;
            continue;
        }
        if (!m_visit(*header)) {
            m_hasStopped = true;
            return taken + 1 - std::min(m_header.size(), taken + 1);
        }
        ++taken;
        m_header.clear();
        m_payloadLeft = header->payloadSize;
    }
    return taken;
}

} // namespace norvi::local
