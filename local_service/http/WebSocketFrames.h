#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace norvi::local {

/// The fixed part of a WebSocket frame, before its payload.
struct FrameHeader {
    bool isFinal = false;
    int opcode = 0;
    bool isMasked = false;
    quint64 payloadSize = 0;
    /// Of the header itself, mask included.
    int size = 0;

    bool isControl() const { return opcode & 8; }

    /// None while `bytes` holds only part of a header.
    static std::optional<FrameHeader> read(QByteArrayView bytes);
};

/// Follows a stream of frames through chunks of any size, and shows it each header as it completes.
class FrameScanner {
public:
    /// Returns false to stop the scan: the header's frame, and all after it, are then not taken.
    using Visit = std::function<bool(const FrameHeader&)>;

    explicit FrameScanner(Visit visit);

    /// Gives how many of the bytes belong to frames that were taken; all of them unless the scan stopped.
    qsizetype scan(QByteArrayView bytes);
    /// Whether the bytes taken so far end between two frames.
    bool isAtBoundary() const { return m_hasStopped || (m_header.isEmpty() && m_payloadLeft == 0); }

private:
    const Visit m_visit;
    QByteArray m_header;
    quint64 m_payloadLeft = 0;
    bool m_hasStopped = false;
};

} // namespace norvi::local
