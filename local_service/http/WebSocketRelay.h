#pragma once

#include "local_service/http/WebSocketFrames.h"
#include "util/Clock.h"
#include "util/Error.h"

#include <QPointer>
#include <QTcpSocket>
#include <QWebSocketProtocol>

namespace norvi::local {

/// Stands between a WebSocket client and the socket that the WebSocket library serves, since the library
/// takes frames that the protocol forbids a client to send. Passes every byte on, and ends the connection
/// with a close code and its reason at the first frame that is unmasked or too large.
class WebSocketRelay : public QObject {
public:
    /// The client's first `handshakeSize` bytes are its handshake.
    WebSocketRelay(QTcpSocket* client, qsizetype handshakeSize, Clock& clock, QObject* parent);

    /// Makes the library's end, which costs two descriptors.
    Result<QTcpSocket*> open();
    void start();

private:
    void fromClient();
    void fromServer();
    bool admit(const FrameHeader& header);
    void fail(QWebSocketProtocol::CloseCode code, const QString& reason);
    void closeWhenBetweenFrames();
    /// Ends the client's connection once what it is owed has been written.
    void leave();

    QTcpSocket* const m_client;
    QTcpSocket m_near;
    QPointer<QTcpSocket> m_server;
    qsizetype m_handshakeLeft;
    FrameScanner m_inbound;
    FrameScanner m_outbound;
    QByteArray m_responseHead;
    bool m_hasResponded = false;
    quint64 m_messageSize = 0;
    /// A close frame that waits for the server's frame to end.
    QByteArray m_closing;
    bool m_isLeaving = false;
    Timer m_patience;
};

} // namespace norvi::local
