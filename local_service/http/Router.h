#pragma once

#include "local_service/http/Call.h"
#include "local_service/http/RequestHead.h"

#include <QHttpServerRequest>

namespace norvi::local {

using Method = QHttpServerRequest::Method;

/// Hands each request to the handler of its method and path. In a path, "*" stands for one segment.
class Router {
public:
    using Handler = std::function<void(const Call&)>;
    /// Gives the account that a token belongs to.
    using Authenticate = std::function<Result<QString>(const QByteArray& token)>;

    /// What a route takes as its body, when it is sent one.
    enum class Body { Json, Form };

    /// A request that may send its body: its route is known, and so is its caller.
    struct Admission {
        Handler handler;
        Body body = Body::Json;
        /// Open to callers who are not signed in.
        bool isPublic = false;
        QString account;
        QStringList arguments;
    };

    explicit Router(Authenticate authenticate);

    /// The handler only ever sees callers who are signed in.
    void add(Method method, const QString& path, Handler handler, Body body = Body::Json);
    void addPublic(Method method, const QString& path, Handler handler, Body body = Body::Json);

    /// Decides on the head alone, so that a refused request is never read any further.
    Result<Admission> admit(const RequestHead& head) const;
    /// The methods that the routes of a path take, as an Allow field lists them; empty for an unknown path.
    QByteArray methodsOf(const QString& path) const;

private:
    struct Route {
        Method method;
        QStringList segments;
        Handler handler;
        Body body;
        bool needsAccount;
    };

    const Authenticate m_authenticate;
    std::vector<Route> m_routes;
};

/// Whether `contentType` is of the kind that the route takes, whatever its parameters.
bool takes(Router::Body body, const QString& contentType);

} // namespace norvi::local
