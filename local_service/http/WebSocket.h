#pragma once

#include "local_service/http/WebSocketFrames.h"
#include "util/Clock.h"

#include <QTcpSocket>

namespace norvi::local {

/// The service's end of a WebSocket connection without extensions, on a socket whose handshake has been
/// checked. It belongs to the socket. No more of the client's frames are read while what it is owed waits
/// to be written beyond a bound, or while the one that takes its messages holds it back.
class WebSocket : public QObject {
    Q_OBJECT

public:
    /// The socket's first `handshakeSize` unread bytes are the handshake, and `accept` the answer to its key.
    /// Until `open`, nothing is read or sent.
    WebSocket(QTcpSocket* socket, qsizetype handshakeSize, QByteArray accept, Clock& clock);

    /// Switches protocols, to `protocol` when one is named, and then reads the frames that follow, also
    /// those that came with the handshake.
    void open(const QByteArray& protocol = {});
    void sendTextMessage(const QString& text);
    /// Ends the connection once the client has answered, or after a moment.
    void close(CloseCode code, const QString& reason = {});
    /// While held, no frames are read; the client's wait in its socket.
    void setHeld(bool isHeld);
    bool isClosing() const { return m_state == State::Closing || m_state == State::Ended; }

signals:
    void textMessageReceived(const QString& text);
    void binaryMessageReceived(const QByteArray& message);
    /// Once, when the connection starts to end, from either side or as it drops: nothing is received or
    /// sent after it.
    void closing();

private:
    enum class State { Handshake, Open, Closing, Ended };

    void read();
    bool mayRead() const;
    void deliver(Opcode opcode, const QByteArray& payload);
    void send(Opcode opcode, QByteArrayView payload);
    void startClosing();
    /// Hangs up, once what the client is owed has been written.
    void end();
    void halfClose();

    QTcpSocket* const m_socket;
    qsizetype m_handshakeSize;
    const QByteArray m_accept;
    FrameReader m_reader;
    Timer m_patience;
    State m_state = State::Handshake;
    bool m_isHeld = false;
    bool m_hasHalfClosed = false;
};

} // namespace norvi::local
