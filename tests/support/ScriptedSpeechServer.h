#pragma once

#include "support/Testing.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

namespace norvi {

/// A speech service on loopback that does nothing, not even the handshake, until the test says so.
class ScriptedSpeechServer {
public:
    ScriptedSpeechServer() { EXPECT_TRUE(listener.listen(QHostAddress::LocalHost)); }

    QString host() const { return "127.0.0.1:" + QString::number(listener.serverPort()); }

    /// Waits for the next connection and its request.
    void takeConnection()
    {
        ASSERT_TRUE(waitUntil([this] { return listener.hasPendingConnections(); }));
        connection = listener.nextPendingConnection();
        ASSERT_TRUE(waitUntil([this] { return connection->bytesAvailable() > 0; }));
    }

    void accept()
    {
        takeConnection();
        m_upgrader.handleConnection(connection);
        ASSERT_TRUE(waitUntil([this] { return m_upgrader.hasPendingConnections(); }));
        peer = m_upgrader.nextPendingConnection();
        peer->setParent(&m_upgrader);
        QObject::connect(peer, &QWebSocket::binaryMessageReceived,
                         [this](const QByteArray& chunk) { audio += chunk; });
        QObject::connect(peer, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { texts.append(text); });
        settle();
    }

    void say(const QString& message)
    {
        peer->sendTextMessage(message);
        settle();
    }

    /// Waits until each side has read what the other has sent, or the connection has ended.
    void settle()
    {
        bool isAnswered = false;
        const QObject scope;
        QObject::connect(peer, &QWebSocket::pong, &scope, [&] { isAnswered = true; });
        peer->ping();
        EXPECT_TRUE(waitUntil([&] { return isAnswered || !peer->isValid(); }));
    }

    QTcpServer listener;
    QTcpSocket* connection = nullptr;
    QWebSocket* peer = nullptr;
    QByteArray audio;
    QStringList texts;

private:
    QWebSocketServer m_upgrader{{}, QWebSocketServer::NonSecureMode};
};

} // namespace norvi
