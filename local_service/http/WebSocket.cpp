#include "local_service/http/WebSocket.h"

#include <sys/socket.h>

namespace norvi::local {

namespace {

constexpr qsizetype kMaxMessageSize = 8 << 20;
/// Of what a client is owed and has not taken; beyond it nothing more of the client's is read.
constexpr qint64 kMaxUnsent = 256 << 10;
constexpr qint64 kReadSize = 16 << 10;
/// For the client to answer a close frame, or to take what it is owed once it has.
constexpr auto kClosingPatience = 2s;

} // namespace

WebSocket::WebSocket(QTcpSocket* socket, qsizetype handshakeSize, QByteArray accept, Clock& clock)
    : QObject(socket)
    , m_socket(socket)
    , m_handshakeSize(handshakeSize)
    , m_accept(std::move(accept))
    , m_reader(kMaxMessageSize, std::bind_front(&WebSocket::deliver, this))
    , m_patience(clock)
{
}

void WebSocket::open(const QByteArray& protocol)
{
    if (m_state != State::Handshake)
        return;
    m_state = State::Open;
    m_socket->read(std::exchange(m_handshakeSize, 0));
    m_socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Accept: "
                    + m_accept + "\r\n"
                    + (protocol.isEmpty() ? QByteArray() : "Sec-WebSocket-Protocol: " + protocol + "\r\n")
                    + "\r\n");
    connect(m_socket, &QTcpSocket::readyRead, this, &WebSocket::read);
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_socket->bytesToWrite() <= kMaxUnsent)
            read();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_patience.stop();
        if (std::exchange(m_state, State::Ended) == State::Open)
            emit closing();
    });
    // Not from here: whoever opened it is still setting up what takes the messages.
    QMetaObject::invokeMethod(this, &WebSocket::read, Qt::QueuedConnection);
}

void WebSocket::sendTextMessage(const QString& text)
{
    send(Opcode::Text, text.toUtf8());
}

void WebSocket::close(CloseCode code, const QString& reason)
{
    if (m_state != State::Open)
        return;
    m_socket->write(closeFrameOf(code, reason));
    startClosing();
}

void WebSocket::setHeld(bool isHeld)
{
    m_isHeld = isHeld;
    if (!isHeld)
        QMetaObject::invokeMethod(this, &WebSocket::read, Qt::QueuedConnection);
}

void WebSocket::read()
{
    while (mayRead() && m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->read(kReadSize);
        if (const std::optional<FrameReader::Fault> fault = m_reader.read(bytes)) {
            close(fault->code, fault->reason);
            // The client's answer is not awaited: what follows a fault cannot be trusted to hold it.
            return end();
        }
    }
    // What still arrives after the client's close frame is not read, and neither is a flood that the client
    // sends while it takes nothing.
    if (m_state == State::Ended)
        m_socket->read(m_socket->bytesAvailable());
}

bool WebSocket::mayRead() const
{
    // One that is closing is still read, for the client's close frame, whoever held it.
    const bool isWanted = m_state == State::Closing || (m_state == State::Open && !m_isHeld);
    return isWanted && m_socket->bytesToWrite() <= kMaxUnsent;
}

void WebSocket::deliver(Opcode opcode, const QByteArray& payload)
{
    switch (opcode) {
    case Opcode::Text:
        if (m_state == State::Open)
            emit textMessageReceived(QString::fromUtf8(payload));
        return;
    case Opcode::Binary:
        if (m_state == State::Open)
            emit binaryMessageReceived(payload);
        return;
    case Opcode::Ping: return send(Opcode::Pong, payload);
    case Opcode::Close:
        // Answered with the client's own code, unless this side has already sent one.
        if (m_state == State::Open)
            m_socket->write(frameOf(Opcode::Close,
                                    QByteArrayView(payload).first(std::min<qsizetype>(payload.size(), 2))));
        startClosing();
        return end();
    case Opcode::Continuation:
    case Opcode::Pong: return;
    }
}

void WebSocket::send(Opcode opcode, QByteArrayView payload)
{
    if (m_state == State::Open)
        m_socket->write(frameOf(opcode, payload));
}

void WebSocket::startClosing()
{
    if (m_state != State::Open)
        return;
    m_state = State::Closing;
    m_reader.discardData();
    m_patience.start(kClosingPatience, [this] { m_socket->abort(); });
    emit closing();
}

void WebSocket::end()
{
    if (m_state == State::Ended)
        return;
    m_state = State::Ended;
    m_patience.start(kClosingPatience, [this] { m_socket->abort(); });
    // Only this side ends, once the client has all it is owed: closing on bytes still unread would reset the
    // connection, and could cost the client its close frame.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &WebSocket::halfClose);
    m_socket->flush();
    halfClose();
}

void WebSocket::halfClose()
{
    if (!m_hasHalfClosed && m_socket->bytesToWrite() == 0) {
        m_hasHalfClosed = true;
        shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    }
}

} // namespace norvi::local
