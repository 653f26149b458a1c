/*
 * Relays bytes between a client's socket and m_near, one end of a local socket pair whose other
 * end open returns. open must succeed before start connects the signals. Client bytes pass through
 * m_inbound, which asks admit about frames; server bytes pass through m_outbound, which tracks
 * where frames end. A refused frame goes to fail, which keeps a close frame in m_closing until
 * closeWhenBetweenFrames can send it, and leave then winds the connection down. m_isLeaving makes
 * that final.
 */
#include "local_service/http/WebSocketRelay.h"

#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace norvi::local {

namespace {

constexpr quint64 kMaxMessageSize = 8 << 20;
constexpr qsizetype kMaxResponseHead = 16 << 10;
constexpr int kMaxReasonSize = 123;
constexpr auto kClosingPatience = 2s;
constexpr QByteArrayView kEndOfHead = "\r\n\r\n";

QByteArray closeFrame(QWebSocketProtocol::CloseCode code, const QString& reason)
{
    QByteArray payload(2, '\0');
    qToBigEndian(quint16(code), payload.data());
    payload += reason.toUtf8().left(kMaxReasonSize);
    // 0x88 is a final frame with opcode 8. The payload is at most 2 + 123 = 125 bytes, so one byte
    // holds its size.
    return QByteArray(1, char(0x88)) + char(payload.size()) + payload;
}

} // namespace

WebSocketRelay::WebSocketRelay(QTcpSocket* client, qsizetype handshakeSize, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_client(client)
    , m_handshakeLeft(handshakeSize)
    , m_inbound(std::bind_front(&WebSocketRelay::admit, this))
    , m_outbound([this](const FrameHeader&) { return m_closing.isEmpty(); })
    , m_patience(clock)
{
}

Result<QTcpSocket*> WebSocketRelay::open()
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return failure(Error::make("WebSocketRelay", errno, "Cannot open a WebSocket connection."));
    auto* server = new QTcpSocket(this);
    if (!m_near.setSocketDescriptor(ends[0]) || !server->setSocketDescriptor(ends[1])) {
        // A socket that took its descriptor closes it itself. Only one that was not taken is
        // closed by hand, or it would be closed twice.
        if (m_near.socketDescriptor() != ends[0])
            ::close(ends[0]);
        if (server->socketDescriptor() != ends[1])
            ::close(ends[1]);
        delete server;
        return failure(Error::make("WebSocketRelay", 1, "Cannot open a WebSocket connection."));
    }
    m_server = server;
    return server;
}

void WebSocketRelay::start()
{
    connect(m_client, &QTcpSocket::readyRead, this, &WebSocketRelay::fromClient);
    connect(m_client, &QTcpSocket::disconnected, &m_near, &QTcpSocket::abort);
    connect(&m_near, &QTcpSocket::readyRead, this, &WebSocketRelay::fromServer);
    connect(&m_near, &QTcpSocket::disconnected, this, [this] {
        // The server's last bytes must be passed on first, because fromServer drops everything
        // once leave has run.
        fromServer();
        leave();
    });
    // Bytes that arrived before the connection was made may not be announced again.
    fromClient();
}

void WebSocketRelay::fromClient()
{
    const QByteArray bytes = m_client->readAll();
    if (!m_closing.isEmpty() || m_isLeaving)
        return;
    // The handshake is not made of frames, so it goes past the scanner. With 200 bytes of it left
    // and a chunk of 250, 200 pass unscanned and 50 are scanned.
    const qsizetype handshake = std::min(m_handshakeLeft, bytes.size());
    m_handshakeLeft -= handshake;
    const QByteArrayView frames = QByteArrayView(bytes).sliced(handshake);
    const qsizetype taken = handshake + m_inbound.scan(frames);
    // A frame refused during the scan can already have led to leave, which aborts m_near.
    if (!m_isLeaving)
        m_near.write(bytes.first(taken));
}

void WebSocketRelay::fromServer()
{
    QByteArray bytes = m_near.readAll();
    if (m_isLeaving)
        return;
    if (!m_hasResponded) {
        m_responseHead += bytes;
        const qsizetype end = m_responseHead.indexOf(kEndOfHead);
        // The head may come in pieces, and frames start only behind its blank line. Without one,
        // waiting stops at 16 KiB.
        if (end < 0 && m_responseHead.size() < kMaxResponseHead)
            return;
        m_hasResponded = true;
        const qsizetype headSize = end < 0 ? m_responseHead.size() : end + kEndOfHead.size();
        m_client->write(m_responseHead.first(headSize));
        bytes = m_responseHead.sliced(headSize);
        m_responseHead.clear();
    }
    m_client->write(bytes.first(m_outbound.scan(bytes)));
    closeWhenBetweenFrames();
}

bool WebSocketRelay::admit(const FrameHeader& header)
{
    if (!header.isMasked) {
        fail(QWebSocketProtocol::CloseCodeProtocolError, "A client's frames must be masked.");
        return false;
    }
    if (header.isControl())
        return true;
    // Opcode 0 continues a message, and any other data frame starts the count anew: 5 MiB of text
    // continued by 4 MiB makes 9, over the limit of 8. Control frames returned earlier and do not
    // count.
    m_messageSize = (header.opcode == 0 ? m_messageSize : 0) + header.payloadSize;
    if (m_messageSize > kMaxMessageSize) {
        fail(QWebSocketProtocol::CloseCodeTooMuchData,
             QString("A message may hold at most %1 MiB.").arg(kMaxMessageSize >> 20));
        return false;
    }
    return true;
}

void WebSocketRelay::fail(QWebSocketProtocol::CloseCode code, const QString& reason)
{
    m_closing = closeFrame(code, reason);
    // Bounds the wait for the server's current frame to end.
    m_patience.start(kClosingPatience, [this] { m_client->abort(); });
    closeWhenBetweenFrames();
}

void WebSocketRelay::closeWhenBetweenFrames()
{
    // A close written inside a server's frame would be read as part of its payload, and one before
    // the response as part of the handshake.
    if (m_closing.isEmpty() || !m_hasResponded || !m_outbound.isAtBoundary())
        return;
    m_client->write(m_closing);
    m_closing.clear();
    leave();
}

void WebSocketRelay::leave()
{
    if (m_isLeaving)
        return;
    // Must come before the abort, whose disconnected signal runs fromServer and leave again; both
    // then return at once.
    m_isLeaving = true;
    m_near.abort();
    // Closing the client's socket on unread bytes could cost it what was written, so only this side ends.
    const auto halfClose = [this] {
        if (m_client->bytesToWrite() == 0)
            shutdown(int(m_client->socketDescriptor()), SHUT_WR);
    };
    connect(m_client, &QTcpSocket::bytesWritten, this, halfClose);
    m_client->flush();
    // Nothing may be left to write, in which case bytesWritten would never fire.
    halfClose();
    m_patience.start(kClosingPatience, [this] { m_client->abort(); });
}

} // namespace norvi::local
