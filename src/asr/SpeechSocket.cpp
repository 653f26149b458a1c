#include "asr/SpeechSocket.h"

#include "util/UrlLoadingError.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>
#include <QWebSocket>

#include <utility>

namespace norvi {

namespace {

using namespace std::chrono_literals;

constexpr auto kClosingPatience = 2s;
constexpr quint64 kMaxMessageSize = 4 << 20;

} // namespace

void SpeechSocket::open(const QNetworkRequest& request)
{
    // It outlives this object by the time that its close frame takes to leave.
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, QCoreApplication::instance());
    m_socket->setMaxAllowedIncomingMessageSize(kMaxMessageSize);
    m_socket->setMaxAllowedIncomingFrameSize(kMaxMessageSize);

    connect(m_socket, &QWebSocket::connected, this, [this] {
        m_hasOpened = true;
        emit opened();
    });
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &SpeechSocket::received);
    connect(m_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& text) { emit received(text.toUtf8()); });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            &SpeechSocket::noteFailure);
    // Queued, because the error that explains a disconnection can follow it.
    connect(m_socket, &QWebSocket::disconnected, this, &SpeechSocket::reportEnding, Qt::QueuedConnection);
    m_socket->open(request);
}

void SpeechSocket::sendAudio(const QByteArray& chunk)
{
    if (m_socket && m_socket->isValid())
        m_socket->sendBinaryMessage(chunk);
}

void SpeechSocket::sendText(const QString& text)
{
    if (m_socket && m_socket->isValid())
        m_socket->sendTextMessage(text);
}

void SpeechSocket::close()
{
    QWebSocket* socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    socket->disconnect(this);
    if (socket->state() != QAbstractSocket::ConnectedState)
        return socket->deleteLater();
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kClosingPatience, socket, &QObject::deleteLater);
    // Not from here, which may be in the middle of the socket's own reading.
    QMetaObject::invokeMethod(
        socket, [socket] { socket->close(); }, Qt::QueuedConnection);
}

void SpeechSocket::noteFailure()
{
    // The status of a refused handshake is to be had only from Qt's text.
    static const QRegularExpression refusal(R"(status code: (\d{3}))");
    const QString status = refusal.match(m_socket->errorString()).captured(1);
    Error cause = urlLoadingError(m_socket->error());
    // A connection cut in the middle of its handshake was never made.
    if (!m_hasOpened && cause.is(kUrlLoadingErrorDomain, UrlLoadingCode::networkConnectionLost))
        cause = urlLoadingError(UrlLoadingCode::cannotConnectToHost);
    if (!m_failure)
        m_failure =
            status.isEmpty() ? cause.description : "The server refused the connection (HTTP " + status + ").";
    QMetaObject::invokeMethod(this, &SpeechSocket::reportEnding, Qt::QueuedConnection);
}

void SpeechSocket::reportEnding()
{
    if (!m_socket)
        return;
    const Ending ending =
        m_failure || !m_hasOpened
            ? Ending{std::nullopt,
                     m_failure.value_or(urlLoadingError(UrlLoadingCode::cannotConnectToHost).description)}
            : Ending{m_socket->closeCode(),
                     urlLoadingError(UrlLoadingCode::networkConnectionLost).description};
    close();
    emit ended(ending);
}

} // namespace norvi
