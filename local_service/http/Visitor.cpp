#include "local_service/http/Visitor.h"

#include "local_service/http/Addressing.h"
#include "local_service/http/WebSocketRelay.h"

#include <QMetaEnum>
#include <QPointer>

#include <sys/socket.h>

#include <array>

namespace norvi::local {

namespace {

constexpr qint64 kMaxHeadSize = 64 << 10;
/// A larger body waits in a file.
constexpr qint64 kMaxBodyInMemory = 64 << 10;
constexpr int kMaxSpooledBodies = 4;

/// From the connection's start, however the bytes trickle in.
constexpr auto kHeadPatience = 10s;
/// At least, and then as long as the body takes at the slowest rate that a client is allowed.
constexpr auto kBodyPatience = 10s;
constexpr qint64 kSlowestBytesPerSecond = 64 << 10;
/// For the client to take its reply and hang up.
constexpr auto kLingerPatience = 5s;

/// A WebSocket connection also holds both ends of its relay.
constexpr int kUpgradedWeight = 3;

constexpr QByteArrayView kEndOfHead = "\r\n\r\n";

Duration timeToSend(qint64 size)
{
    return std::max<Duration>(kBodyPatience, Duration(size * 1000 / kSlowestBytesPerSecond));
}

QByteArray replyBytes(Status status, const QByteArray& contentType, const QByteArray& content)
{
    return "HTTP/1.1 " + QByteArray::number(int(status)) + ' '
           + QMetaEnum::fromType<Status>().valueToKey(int(status)) + "\r\nContent-Type: " + contentType
           + "\r\nContent-Length: " + QByteArray::number(content.size())
           + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + content;
}

QByteArray refusalReply(const Error& error)
{
    return replyBytes(statusOf(error), "application/json", encodeJson(envelope(failure(error))));
}

/// Without waiting, and only as much as a client could have sent in the meantime.
void discardUnread(int descriptor)
{
    std::array<char, 16 << 10> bytes{};
    for (int round = 0; round < 64 && recv(descriptor, bytes.data(), bytes.size(), MSG_DONTWAIT) > 0;
         ++round) {
    }
}

Error busy()
{
    return refusal(Status::ServiceUnavailable, "The service is busy. Try again in a moment.").value();
}

} // namespace

Gate::Visitor::Visitor(Gate& gate, QTcpSocket* socket)
    : QObject(socket)
    , m_gate(gate)
    , m_socket(socket)
    , m_deadline(gate.m_clock)
{
    connect(socket, &QTcpSocket::readyRead, this, &Visitor::read);
    m_deadline.start(kHeadPatience, [this] {
        refuse(refusal(Status::RequestTimeout, "The request's head did not arrive in time.").value());
    });
}

Gate::Visitor::~Visitor()
{
    release();
}

void Gate::Visitor::read()
{
    switch (m_stage) {
    case Stage::Head: return readHead();
    case Stage::Body: return readBody();
    case Stage::Leaving: m_socket->readAll(); return;
    case Stage::Served:
    case Stage::Upgraded: return;
    }
}

void Gate::Visitor::shed()
{
    release();
    if (m_stage == Stage::Head || m_stage == Stage::Body) {
        m_socket->write(refusalReply(busy()));
        m_socket->flush();
        // Closing on unread bytes would reset the connection, and the answer with it.
        m_socket->readAll();
        discardUnread(int(m_socket->socketDescriptor()));
    }
    m_socket->abort();
}

void Gate::Visitor::release()
{
    if (!m_isHeld)
        return;
    m_isHeld = false;
    m_gate.m_visitors.remove(this);
    m_gate.m_descriptorsHeld -= m_weight;
}

void Gate::Visitor::readHead()
{
    const QByteArray start = m_socket->peek(kMaxHeadSize);
    const qsizetype end = start.indexOf(kEndOfHead);
    if (end < 0 && start.size() >= kMaxHeadSize)
        return refuse(
            refusal(Status::RequestHeaderFieldsTooLarge, "The request's head is too large.").value());
    if (end < 0)
        return;
    if (const Result<> admitted = admit(start.first(end), end + kEndOfHead.size()); !admitted)
        refuse(admitted.error());
}

Result<> Gate::Visitor::admit(const QByteArray& headBytes, qsizetype headSize)
{
    const std::optional<RequestHead> head = RequestHead::parse(headBytes);
    if (!head)
        return refusal(Status::BadRequest, "This is not an HTTP request.");
    if (const Result<> addressed = checkAddressing(*head, m_gate.serverPort()); !addressed)
        return addressed;
    if (head->fields.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return upgrade(*head, headSize);

    const Result<Router::Admission> admission = m_gate.m_router.admit(*head);
    if (!admission)
        return failure(admission.error());
    const Result<qint64> size = declaredBodySize(*head, admission->body);
    if (!size)
        return failure(size.error());
    if (*size > kMaxBodyInMemory) {
        if (*m_gate.m_spoolsInUse >= kMaxSpooledBodies)
            return failure(busy());
        m_spool = std::make_unique<Spool>(m_gate.m_spoolsInUse);
        if (const Result<> opened = m_spool->open(m_gate.m_limits.spoolFolder); !opened)
            return opened;
    }

    m_socket->read(headSize);
    m_handler = admission->handler;
    m_call = {.account = admission->account,
              .arguments = admission->arguments,
              .contentType = head->fields.value("content-type").toUtf8()};
    for (const auto& [name, value] : head->query.asKeyValueRange())
        m_call.query.addQueryItem(name, value);
    m_bodyLeft = *size;
    if (!m_spool)
        m_call.body.reserve(*size);
    if (head->fields.value("expect").compare("100-continue", Qt::CaseInsensitive) == 0)
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");

    m_stage = Stage::Body;
    m_deadline.start(timeToSend(*size), [this] {
        refuse(refusal(Status::RequestTimeout, "The request's body did not arrive in time.").value());
    });
    readBody();
    return {};
}

Result<> Gate::Visitor::upgrade(const RequestHead& head, qsizetype headSize)
{
    auto* relay = new WebSocketRelay(m_socket, headSize, m_gate.m_clock, this);
    const Result<> upgraded =
        relay->open().and_then([&](QTcpSocket* server) { return m_gate.m_upgrade(head, server); });
    if (!upgraded) {
        delete relay;
        return upgraded.error().domain == kRefusalDomain ? upgraded : failure(busy());
    }
    m_stage = Stage::Upgraded;
    m_deadline.stop();
    m_socket->disconnect(this);
    m_socket->setReadBufferSize(kReadBufferSize);
    m_gate.m_descriptorsHeld += kUpgradedWeight - m_weight;
    m_weight = kUpgradedWeight;
    relay->start();
    m_gate.makeRoom();
    return {};
}

void Gate::Visitor::readBody()
{
    while (m_bodyLeft > 0 && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->read(std::min(m_bodyLeft, kReadBufferSize));
        m_bodyLeft -= chunk.size();
        if (!m_spool) {
            m_call.body += chunk;
        } else if (const Result<> written = m_spool->write(chunk); !written) {
            return refuse(written.error());
        }
    }
    if (m_bodyLeft == 0)
        serve();
}

void Gate::Visitor::serve()
{
    if (m_spool) {
        const Result<QByteArray> content = m_spool->content();
        if (!content)
            return refuse(content.error());
        m_call.body = *content;
        m_call.bodyKeeper = std::shared_ptr<Spool>(std::move(m_spool));
    }
    m_stage = Stage::Served;
    m_deadline.stop();
    m_call.send = [visitor = QPointer(this)](Status status, const QByteArray& contentType,
                                             const QByteArray& content) {
        if (visitor && visitor->m_stage == Stage::Served)
            visitor->reply(replyBytes(status, contentType, content));
    };
    const Call call = std::exchange(m_call, {});
    m_handler(call);
}

void Gate::Visitor::reply(const QByteArray& bytes)
{
    m_socket->write(bytes);
    leave(bytes.size());
}

void Gate::Visitor::refuse(const Error& error)
{
    if (m_stage == Stage::Leaving || m_stage == Stage::Upgraded)
        return;
    const QByteArray bytes = refusalReply(error);
    m_socket->write(bytes);
    leave(bytes.size());
}

void Gate::Visitor::leave(qint64 replySize)
{
    m_stage = Stage::Leaving;
    m_spool.reset();
    m_call = {};
    m_deadline.start(kLingerPatience + timeToSend(replySize), [this] { m_socket->abort(); });
    connect(m_socket, &QTcpSocket::bytesWritten, this, &Visitor::halfClose);
    m_socket->flush();
    halfClose();
    read();
}

void Gate::Visitor::halfClose()
{
    if (!m_hasHalfClosed && m_socket->bytesToWrite() == 0) {
        m_hasHalfClosed = true;
        shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    }
}

} // namespace norvi::local
