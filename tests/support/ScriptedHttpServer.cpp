/*
 * Answers HTTP requests over a plain TCP socket from replies that a test has laid down by route.
 * `serve` gathers a connection's bytes until `parseRequest` finds a complete request, then
 * `answer` records it, runs its script, and either sends the reply or keeps it in `m_held` until
 * `release`. Everything runs from socket signals, so nothing arrives or leaves unless the test's
 * event loop turns.
 */
#include "support/ScriptedHttpServer.h"

#include "support/Testing.h"

#include <QTcpSocket>

namespace norvi {

namespace {

using Delivery = ScriptedReply::Delivery;

// The query is left out, so "/list?page=2" asked for with GET matches the script for "GET /list".
QByteArray routeOf(const ReceivedRequest& request)
{
    return request.method + ' ' + request.path();
}

/// None while a part of it is still to come.
std::optional<ReceivedRequest> parseRequest(const QByteArray& bytes)
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on each line but the last; `trimmed`
    // takes it off the header values.
    QByteArrayList lines = bytes.first(headEnd).split('\n');
    const QByteArrayList words = lines.takeFirst().split(' ');

    ReceivedRequest request{.method = words.value(0), .target = words.value(1)};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
    }
    const qsizetype bodyStart = headEnd + 4;
    // A request without a content length counts as 0 and is complete with its head. With a length
    // of 10 and 6 bytes of body so far, it is left for the next read.
    if (bytes.size() - bodyStart < request.headers.value("content-length").toLongLong())
        return std::nullopt;
    request.body = bytes.sliced(bodyStart);
    return request;
}

void send(QTcpSocket& connection, const ScriptedReply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\nConnection: close\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers.asKeyValueRange())
        head += name + ": " + value + "\r\n";

    // The head still announces the full length, so that the client can tell that the body was cut:
    // of 11 bytes it is promised 11 and gets 5.
    const qsizetype length = reply.delivery == Delivery::cut ? reply.body.size() / 2 : reply.body.size();
    if (reply.delivery != Delivery::dropped)
        connection.write(head + "\r\n" + reply.body.first(length));
    // Closes only after the written bytes have gone out.
    connection.disconnectFromHost();
}

} // namespace

ScriptedReply ScriptedReply::success(const QByteArray& payload)
{
    // The payload is put in as it is, without quoting, so a string must bring its own quotes.
    return {R"({"code": 0, "msg": "ok", "data": )" + payload + '}'};
}

ScriptedReply ScriptedReply::refusal(int code, const QString& message)
{
    // The HTTP status stays 200; the refusal is in the envelope's code alone.
    return {encodeJson({{"code", code}, {"msg", message}})};
}

ScriptedReply ScriptedReply::redirect(int status, const QUrl& target)
{
    return {.status = status, .headers = {{"Location", target.toEncoded()}}};
}

ScriptedHttpServer::ScriptedHttpServer()
{
    // `answer` falls back on this entry and calls it unchecked, so it must exist before the first
    // request.
    on("*", ScriptedReply{"Not Found", 404});
    // No port is named, so the system picks a free one, and `url` has to ask the server for it.
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* connection = m_server.nextPendingConnection())
            serve(connection);
    });
}

QUrl ScriptedHttpServer::url(const QString& path) const
{
    return "http://127.0.0.1:" + QString::number(m_server.serverPort()) + path;
}

QProcessEnvironment ScriptedHttpServer::environment() const
{
    QProcessEnvironment environment;
    for (const char* variable : {"NORVI_CLOUD_URL", "NORVI_GOOGLE_AUTH_URL", "NORVI_GA_URL"})
        environment.insert(variable, url().toString());
    environment.insert("NORVI_GOOGLE_CLIENT_ID", "scripted-client");
    return environment;
}

void ScriptedHttpServer::on(const QByteArray& route, const ScriptedReply& reply)
{
    on(route, [reply](const ReceivedRequest&) { return reply; });
}

void ScriptedHttpServer::on(const QByteArray& route, Script script)
{
    m_scripts[route] = std::move(script);
}

void ScriptedHttpServer::release()
{
    // The list is emptied before anything is sent, so a second call doesn't answer twice. A client
    // that has hung up meanwhile leaves a null pointer here, as its socket deletes itself.
    for (const auto& [connection, reply] : std::exchange(m_held, {})) {
        if (connection)
            send(*connection, reply);
    }
}

std::vector<ReceivedRequest> ScriptedHttpServer::requests(const QByteArray& route) const
{
    std::vector<ReceivedRequest> matching = m_requests;
    std::erase_if(matching, [&](const auto& request) { return route != "*" && route != routeOf(request); });
    return matching;
}

ReceivedRequest ScriptedHttpServer::waitForRequest(const QByteArray& route, size_t index) const
{
    if (waitUntil([&] { return requests(route).size() > index; }))
        return requests(route)[index];
    ADD_FAILURE() << "never requested: " << route.toStdString();
    return {};
}

void ScriptedHttpServer::serve(QTcpSocket* connection)
{
    connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
    // The buffer lives in the lambda, one for each connection, hence `mutable`: a request may come
    // in several pieces.
    connect(connection, &QTcpSocket::readyRead, this, [this, connection, bytes = QByteArray()]() mutable {
        bytes += connection->readAll();
        if (const std::optional<ReceivedRequest> request = parseRequest(bytes)) {
            bytes.clear();
            answer(connection, *request);
        }
    });
}

void ScriptedHttpServer::answer(QTcpSocket* connection, const ReceivedRequest& request)
{
    // Recorded before the script runs, so a script that asks for `requests` finds its own request
    // among them.
    m_requests.push_back(request);
    const ScriptedReply reply = m_scripts.value(routeOf(request), m_scripts["*"])(request);
    if (reply.delivery == Delivery::held)
        m_held.emplace_back(connection, reply);
    else
        send(*connection, reply);
}

} // namespace norvi
