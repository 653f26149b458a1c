#pragma once

#include "local_service/http/Call.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>

namespace norvi::local {

using Method = QHttpServerRequest::Method;

/// Hands each request to the handler of its method and path. In a path, "*" stands for one segment.
class Router final : public QAbstractHttpServer {
public:
    using Handler = std::function<void(const Call&)>;
    /// Gives the account that a token belongs to.
    using Authenticate = std::function<Result<QString>(const QByteArray& token)>;

    explicit Router(Authenticate authenticate);

    /// The handler only ever sees callers who are signed in.
    void add(Method method, const QString& path, Handler handler);
    void addPublic(Method method, const QString& path, Handler handler);

private:
    struct Route {
        Method method;
        QStringList segments;
        Handler handler;
        bool needsAccount;
    };

    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;
    static Call makeCall(const QHttpServerRequest& request, QTcpSocket* socket);

    const Authenticate m_authenticate;
    std::vector<Route> m_routes;
};

} // namespace norvi::local
