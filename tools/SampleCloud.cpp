/*
 * Serves fixed JSON over a minimal HTTP server on loopback. Each new connection goes to serve(),
 * which waits for the request line and writes what replyTo() finds for its path. The rest of the
 * request is not looked at.
 */
#include "tools/SampleCloud.h"

#include <QMap>
#include <QTcpSocket>

namespace norvi::dev {

namespace {

constexpr auto kProfile = R"({"id": "1", "email": "ada@example.com", "generate_words_total": 12480})";
constexpr auto kHotWords = R"([
    {"text": "Norvi", "weight": 100}, {"text": "Kubernetes", "weight": 10}, {"text": "语音输入", "weight": 10},
    {"text": "<b>Qt</b>", "weight": 8}])";
constexpr auto kGroups = R"([
    {"id": "mail", "name": "Mail", "type": "preset", "os_type": "macos",
     "prompt": "Write in full, polite sentences, and keep every fact.",
     "apps": [{"app_id": "thunderbird", "app_name": "Thunderbird", "os_type": "macos"}]},
    {"id": "code", "name": "Code", "os_type": "macos",
     "prompt": "Leave identifiers and commands as they were spoken. Add no punctuation.",
     "apps": [{"app_id": "org.kde.kate", "app_name": "Kate", "os_type": "macos"},
              {"app_id": "xterm", "app_name": "XTerm", "os_type": "macos"}]}])";

// The HTTP status is 200 even for a refusal; the "code" in the body tells them apart.
QByteArray replyTo(const QByteArray& requestLine)
{
    static const QMap<QByteArray, QByteArray> payloads{
        {"/auth/mev2", kProfile},
        {"/qasr/hotwordlist", kHotWords},
        {"/textcorrection/groups/macos", kGroups},
    };
    // In "GET /auth/mev2 HTTP/1.1", part 1 is the path. It must match exactly, so a query string
    // after it leads to the refusal.
    const QByteArray payload = payloads.value(requestLine.split(' ').value(1));
    const QByteArray body = payload.isEmpty()
                                ? R"({"code": 403, "msg": "The sample account cannot do that."})"
                                : R"({"code": 0, "data": )" + payload + '}';
    // The length counts bytes, not characters: "语音输入" takes 12.
    return "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\n\r\n" + body;
}

void serve(QTcpSocket* connection)
{
    QObject::connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
    QObject::connect(connection, &QTcpSocket::readyRead, connection, [connection] {
        // The line may arrive in pieces; the next readyRead tries again.
        if (!connection->canReadLine())
            return;
        // Headers that arrive later would otherwise be answered as further requests.
        QObject::disconnect(connection, &QTcpSocket::readyRead, nullptr, nullptr);
        connection->write(replyTo(connection->readLine()));
    });
}

} // namespace

SampleCloud::SampleCloud()
{
    QObject::connect(&m_server, &QTcpServer::newConnection,
                     [this] { serve(m_server.nextPendingConnection()); });
    // Without a port given, the system picks a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
}

QUrl SampleCloud::url() const
{
    return {QString("http://127.0.0.1:%1").arg(m_server.serverPort())};
}

} // namespace norvi::dev
