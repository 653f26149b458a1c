#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace norvi::local {

enum class Opcode : quint8 { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

/// Why a connection ends, as a close frame says it.
enum class CloseCode : quint16 {
    Normal = 1000,
    ProtocolError = 1002,
    BadData = 1007,
    PolicyViolated = 1008,
    TooLarge = 1009,
};

/// A frame as a server sends it: whole, and unmasked.
QByteArray frameOf(Opcode opcode, QByteArrayView payload);
/// The reason is cut, on a character, to what a control frame holds.
QByteArray closeFrameOf(CloseCode code, const QString& reason);

/// Judges UTF-8 that arrives in pieces, and knows at the first byte after which no piece could make it valid.
class Utf8Check {
public:
    /// False once the bytes so far cannot begin valid UTF-8.
    bool take(QByteArrayView bytes);
    /// Whether the bytes so far are valid UTF-8 that ends on a whole character.
    bool isWhole() const { return !m_isBroken && m_continuations == 0; }

private:
    int m_continuations = 0;
    /// The range of the next continuation byte, which for the second byte of some characters is narrower.
    quint8 m_low = 0;
    quint8 m_high = 0;
    bool m_isBroken = false;
};

/// Reads a client's frames, in chunks of any size, into whole messages, and stops at the first fault with
/// the code and reason to close with. Payloads arrive unmasked.
class FrameReader {
public:
    struct Fault {
        CloseCode code;
        QString reason;
    };
    /// A text or binary message, or a control frame; a close's payload has been checked.
    using Deliver = std::function<void(Opcode, const QByteArray& payload)>;

    FrameReader(qsizetype maxMessageSize, Deliver deliver);

    /// Reads nothing once it has found a fault or a close frame.
    std::optional<Fault> read(QByteArrayView bytes);
    /// Still checks the frames, but keeps no data: for a connection that is closing.
    void discardData() { m_isDiscarding = true; }

private:
    struct Header {
        bool isFinal = false;
        int reserved = 0;
        int opcode = 0;
        bool isMasked = false;
        quint64 payloadSize = 0;
        std::array<quint8, 4> mask{};

        bool isControl() const { return opcode & 8; }
        /// None while `bytes` holds only part of one.
        static std::optional<Header> read(QByteArrayView bytes);
    };

    std::optional<Fault> begin(const Header& header);
    std::optional<Fault> takePayload(QByteArrayView bytes);
    std::optional<Fault> end();
    static std::optional<Fault> checkClose(const QByteArray& payload);

    const qsizetype m_maxMessageSize;
    const Deliver m_deliver;
    QByteArray m_headerBytes;
    std::optional<Header> m_frame;
    quint64 m_payloadLeft = 0;
    quint64 m_maskOffset = 0;
    QByteArray m_control;
    /// The message that fragments are building, if any.
    std::optional<Opcode> m_messageType;
    qsizetype m_messageSize = 0;
    QByteArray m_message;
    Utf8Check m_utf8;
    bool m_isDiscarding = false;
    bool m_hasStopped = false;
};

} // namespace norvi::local
