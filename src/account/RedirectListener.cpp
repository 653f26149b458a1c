/*
 * Accepts connections on a loopback port, takes the first line of one HTTP request, hands its
 * query to the handler and sends back the page that the handler gives. Connections wait in
 * `m_waiting` until one has a line to read, reaches the size limit or finishes sending. Answering
 * that one stops the server and drops the others, so a further redirect needs a new `listen`.
 */
#include "account/RedirectListener.h"

#include "util/Logger.h"

#include <QTcpSocket>
#include <QUrlQuery>

#include <cerrno>
#include <utility>

namespace norvi {

namespace {

// A request that has no line end yet is answered once this many bytes are in, instead of being
// waited for without limit.
constexpr qint64 kMaxRequestBytes = 4095;

Error listenError(QAbstractSocket::SocketError cause, int errorNumber)
{
    const QString reason = qt_error_string(errorNumber);
    const QString number = QString::number(errorNumber);
    switch (cause) {
    case QAbstractSocket::SocketResourceError:
    case QAbstractSocket::UnsupportedSocketOperationError:
        return Error::make(kGoogleOAuthErrorDomain, GoogleOAuthError::socket,
                           "Failed to create local loopback socket");
    case QAbstractSocket::AddressInUseError:
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::SocketAddressNotAvailableError:
        Logger::error("[GoogleOAuth] bind failed with errno " + number + ": " + reason);
        return Error::make(kGoogleOAuthErrorDomain, GoogleOAuthError::bind,
                           "Failed to bind to local loopback address: " + reason + " (errno: " + number
                               + ")");
    default:
        return Error::make(kGoogleOAuthErrorDomain, GoogleOAuthError::listen,
                           "Failed to listen on local loopback port");
    }
}

// The length has to be counted in bytes of UTF-8, not in characters: a page of the single letter
// "é" has the length 2.
QByteArray httpReply(const QByteArray& page)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
           + QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
}

} // namespace

// For "GET /?code=abc&state=xyz HTTP/1.1" the second word is the target, and its query gives the
// code "abc", the state "xyz" and no error. An item with an empty value counts as missing.
AuthorizationRedirect AuthorizationRedirect::fromRequestLine(const QByteArray& line)
{
    const QStringList words = QString::fromUtf8(line).trimmed().split(' ', Qt::SkipEmptyParts);
    if (!line.isValidUtf8() || words.size() < 2)
        return {};
    const QUrlQuery query{QUrl(words[1])};
    const auto item = [&query](const char* name) {
        const QString value = query.queryItemValue(name, QUrl::FullyDecoded);
        return value.isEmpty() ? std::nullopt : std::optional(value);
    };
    return {item("code"), item("state"), item("error")};
}

RedirectListener::RedirectListener()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* connection = m_server.nextPendingConnection())
            watch(connection);
    });
}

RedirectListener::~RedirectListener()
{
    stop();
}

Result<QString> RedirectListener::listen(Handler handler)
{
    stop();
    // Without a port argument the system picks a free one, so the address can be put together only
    // after this call.
    if (!m_server.listen(QHostAddress::LocalHost))
        return failure(listenError(m_server.serverError(), errno));
    if (m_server.serverPort() == 0) {
        stop();
        return failure(
            Error::make(kGoogleOAuthErrorDomain, GoogleOAuthError::port, "Failed to get local port number"));
    }
    // Setting the handler after `listen` is early enough, since connections are announced from the
    // event loop, which does not run in between.
    m_handler = std::move(handler);
    return "http://127.0.0.1:" + QString::number(m_server.serverPort());
}

void RedirectListener::stop()
{
    m_server.close();
    m_handler = nullptr;
    for (QTcpSocket* connection : std::exchange(m_waiting, {})) {
        // Cut off first, so that a socket going away cannot call `answer` any more.
        connection->disconnect(this);
        connection->deleteLater();
    }
}

// A browser may open spare connections that stay silent, so the first one to speak is the redirect.
void RedirectListener::watch(QTcpSocket* connection)
{
    m_waiting.append(connection);
    connect(connection, &QTcpSocket::readChannelFinished, this, [=, this] { answer(connection); });
    // The line may arrive in pieces, so this can run several times before `canReadLine` holds.
    connect(connection, &QTcpSocket::readyRead, this, [=, this] {
        if (connection->canReadLine() || connection->bytesAvailable() >= kMaxRequestBytes)
            answer(connection);
    });
}

void RedirectListener::answer(QTcpSocket* connection)
{
    // The order matters here. `stop` clears `m_handler`, so a copy is taken, and it deletes what
    // is in `m_waiting`, so this connection is removed first. Stopping before the handler runs
    // also means that a `listen` started from within the handler stays open.
    const Handler handler = m_handler;
    m_waiting.removeOne(connection);
    connection->disconnect(this);
    stop();

    const QString page =
        handler(AuthorizationRedirect::fromRequestLine(connection->readLine(kMaxRequestBytes + 1)));
    // `disconnectFromHost` lets the written reply go out before it closes, so the socket is
    // deleted on `disconnected` and not here.
    connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
    connection->write(httpReply(page.toUtf8()));
    connection->disconnectFromHost();
}

} // namespace norvi
