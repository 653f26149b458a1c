#pragma once

#include "util/Json.h"

#include <QMap>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QUrl>

namespace norvi {

struct ReceivedRequest {
    QByteArray method;
    /// The path and the query, as they were sent.
    QByteArray target;
    /// The names are in lower case.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray path() const { return target.split('?').first(); }
    /// Null when the body is not JSON.
    Json json() const { return parseJson(body).value_or(Json()); }
};

struct ScriptedReply {
    enum class Delivery {
        whole,
        /// Not before `release`.
        held,
        /// The connection ends halfway through the body.
        cut,
        /// The connection ends without a byte.
        dropped,
    };

    QByteArray body;
    int status = 200;
    QMap<QByteArray, QByteArray> headers;
    Delivery delivery = Delivery::whole;

    /// The cloud service's envelope around a payload, which is JSON text.
    static ScriptedReply success(const QByteArray& payload = "true");
    static ScriptedReply refusal(int code, const QString& message);
    static ScriptedReply redirect(int status, const QUrl& target);

    ScriptedReply delivered(Delivery how) const { return {body, status, headers, how}; }
    ScriptedReply held() const { return delivered(Delivery::held); }
};

/// An HTTP server on loopback, run by the test's event loop. It records every request, and answers those it
/// has no script for with 404.
class ScriptedHttpServer : public QObject {
public:
    using Script = std::function<ScriptedReply(const ReceivedRequest&)>;

    ScriptedHttpServer();

    QUrl url(const QString& path = {}) const;
    /// For `ServiceAddresses::fromEnvironment`: the cloud service, Google and analytics are all this server.
    QProcessEnvironment environment() const;

    /// `route` is "METHOD /path", or "*" for every other request. A later script replaces an earlier one.
    void on(const QByteArray& route, const ScriptedReply& reply);
    void on(const QByteArray& route, Script script);
    /// Sends the replies that were held.
    void release();

    /// In the order of their arrival.
    std::vector<ReceivedRequest> requests(const QByteArray& route = "*") const;
    /// Runs the event loop until the route's request of this index has arrived; fails the test if it never
    /// does.
    ReceivedRequest waitForRequest(const QByteArray& route = "*", size_t index = 0) const;

private:
    void serve(QTcpSocket* connection);
    void answer(QTcpSocket* connection, const ReceivedRequest& request);

    QMap<QByteArray, Script> m_scripts;
    std::vector<ReceivedRequest> m_requests;
    std::vector<std::pair<QPointer<QTcpSocket>, ScriptedReply>> m_held;
    QTcpServer m_server;
};

} // namespace norvi
