#include "local_service/http/Router.h"

#include <QPointer>
#include <QTcpSocket>

namespace norvi::local {

namespace {

constexpr QByteArrayView kBearer = "Bearer ";

std::optional<QStringList> match(const QStringList& pattern, const QStringList& path)
{
    if (pattern.size() != path.size())
        return std::nullopt;
    QStringList arguments;
    for (qsizetype index = 0; index < path.size(); ++index) {
        if (pattern[index] == "*")
            arguments += path[index];
        else if (pattern[index] != path[index])
            return std::nullopt;
    }
    return arguments;
}

QByteArray tokenOf(const QHttpServerRequest& request)
{
    const QByteArray authorization = request.value("Authorization");
    return authorization.startsWith(kBearer) ? authorization.sliced(kBearer.size()) : QByteArray();
}

} // namespace

Router::Router(Authenticate authenticate)
    : m_authenticate(std::move(authenticate))
{
}

void Router::add(Method method, const QString& path, Handler handler)
{
    m_routes.push_back({method, path.split('/'), std::move(handler), true});
}

void Router::addPublic(Method method, const QString& path, Handler handler)
{
    m_routes.push_back({method, path.split('/'), std::move(handler), false});
}

bool Router::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QStringList path = request.url().path().split('/');
    for (const Route& route : m_routes) {
        const std::optional<QStringList> arguments = match(route.segments, path);
        if (route.method != request.method() || !arguments)
            continue;

        Call call = makeCall(request, socket);
        call.arguments = *arguments;
        if (const Result<QString> account =
                route.needsAccount ? m_authenticate(tokenOf(request)) : QString()) {
            call.account = *account;
            route.handler(call);
        } else {
            call.refuse(account.error());
        }
        return true;
    }
    return false;
}

void Router::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeCall(request, socket).answer(refusal(Status::NotFound, "There is no such call."));
}

Call Router::makeCall(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    const auto send = [responder, socket = QPointer(socket)](Status status, const QByteArray& contentType,
                                                             const QByteArray& content) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        // One request to a connection, so that each passes the gate.
        responder->write(
            content, {{"Content-Type", contentType}, {"Cache-Control", "no-store"}, {"Connection", "close"}},
            status);
        socket->disconnectFromHost();
    };
    return {.query = request.query(),
            .contentType = request.value("Content-Type"),
            .body = request.body(),
            .send = send};
}

} // namespace norvi::local
