#include "local_service/http/Gate.h"

#include "local_service/http/Call.h"

#include <QMetaEnum>
#include <QTcpSocket>

#include <sys/socket.h>

namespace norvi::local {

namespace {

constexpr qint64 kMaxHeadSize = 64 << 10;
constexpr qint64 kMaxBodySize = 1 << 20;
constexpr qint64 kMaxUploadSize = 128 << 20;
constexpr auto kPatience = 30s;
constexpr QByteArrayView kEndOfHead = "\r\n\r\n";

Result<qint64> bodySize(const RequestHead& head)
{
    if (head.fields.contains("transfer-encoding"))
        return refusal(Status::LengthRequired, "A request body needs a Content-Length.");
    bool isNumber = false;
    const qint64 size = head.fields.value("content-length", "0").toLongLong(&isNumber);
    if (!isNumber || size < 0)
        return refusal(Status::BadRequest, "The Content-Length is not a length.");
    const bool isUpload = head.fields.value("content-type").startsWith("multipart/");
    if (const qint64 limit = isUpload ? kMaxUploadSize : kMaxBodySize; size > limit)
        return refusal(Status::PayloadTooLarge,
                       QString("The request is larger than %1 MiB.").arg(limit >> 20));
    return size;
}

QByteArray refusalReply(const Error& error)
{
    const int status = int(statusOf(error));
    const QByteArray body = encodeJson(envelope(failure(error)));
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + QMetaEnum::fromType<Status>().valueToKey(status)
           + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

/// Watches one socket, without reading from it, until its request is admitted or refused.
class Gate::Visitor : public QObject {
public:
    Visitor(Gate& gate, QTcpSocket* socket)
        : QObject(socket)
        , m_gate(gate)
        , m_socket(socket)
        , m_patience(gate.m_clock)
    {
        connect(socket, &QTcpSocket::readyRead, this, &Visitor::inspect);
        inspect();
    }

private:
    void inspect()
    {
        m_patience.start(kPatience, [this] {
            refuse(refusal(Status::RequestTimeout, "The request did not arrive in full.").value());
        });
        if (!m_requestSize) {
            if (const Result<> inspected = inspectHead(); !inspected)
                return refuse(inspected.error());
        }
        if (m_requestSize && m_socket->bytesAvailable() >= *m_requestSize)
            admit();
    }

    Result<> inspectHead()
    {
        const QByteArray start = m_socket->peek(kMaxHeadSize);
        const qsizetype end = start.indexOf(kEndOfHead);
        if (end < 0 && start.size() == kMaxHeadSize)
            return refusal(Status::RequestHeaderFieldsTooLarge, "The request's header is too large.");
        if (end < 0)
            return {};

        const std::optional<RequestHead> head = RequestHead::parse(start.first(end));
        if (!head)
            return refusal(Status::BadRequest, "This is not an HTTP request.");
        if (head->fields.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
            leave();
            return m_gate.m_upgrade(*head, m_socket).map([this] { deleteLater(); });
        }
        return bodySize(*head).map([&](qint64 size) { m_requestSize = end + kEndOfHead.size() + size; });
    }

    void admit()
    {
        leave();
        deleteLater();
        m_gate.addPendingConnection(m_socket);
        emit m_socket->readyRead();
        // Whatever follows has not been inspected.
        disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        m_socket->setReadBufferSize(1);
    }

    /// Ends only the sending half: closing on bytes that are still unread would reset the connection, and
    /// could cost the client the reply.
    void refuse(const Error& error)
    {
        leave();
        m_socket->write(refusalReply(error));
        m_socket->flush();
        shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        connect(m_socket, &QTcpSocket::readyRead, this, [this] { m_socket->readAll(); });
        m_patience.start(kPatience, [this] { m_socket->abort(); });
    }

    void leave()
    {
        m_patience.stop();
        m_socket->disconnect(this);
    }

    Gate& m_gate;
    QTcpSocket* const m_socket;
    Timer m_patience;
    std::optional<qint64> m_requestSize;
};

Gate::Gate(Clock& clock, Upgrade upgrade)
    : m_clock(clock)
    , m_upgrade(std::move(upgrade))
{
}

void Gate::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    new Visitor(*this, socket);
}

} // namespace norvi::local
