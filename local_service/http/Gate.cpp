#include "local_service/http/Gate.h"

#include "local_service/http/Call.h"
#include "local_service/http/WebSocket.h"
#include "local_service/http/WebSocketHandshake.h"

#include <QDir>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace norvi::local {

namespace {

constexpr qint64 kMaxHeadSize = 64 << 10;
/// What a connection may have buffered in memory beyond its body.
constexpr qint64 kReadBufferSize = 64 << 10;
constexpr qint64 kMaxBodySize = 1 << 20;
constexpr qint64 kMaxUploadSize = 128 << 20;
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
/// When accepting fails for want of a descriptor, and there was none to free.
constexpr auto kAcceptRetryDelay = 250ms;
constexpr int kMaxAcceptedAtOnce = 64;

/// For the database, the models, the uploads' files, the recogniser's threads and their event loops, the
/// language model's connections and the libraries' own.
constexpr int kReservedDescriptors = 64;
constexpr int kMinDescriptorsForConnections = 8;
/// Each connection may buffer up to about 130 KiB.
constexpr int kMaxDescriptorsForConnections = 1000;
/// Speech streams may hold this share of the connections at most.
constexpr int kStreamShareDivisor = 4;

constexpr QByteArrayView kEndOfHead = "\r\n\r\n";
const QString kOwnHosts[] = {"127.0.0.1", "localhost"};

Duration timeToSend(qint64 size)
{
    return std::max<Duration>(kBodyPatience, Duration(size * 1000 / kSlowestBytesPerSecond));
}

/// `fields` are further header lines, each ending in CRLF.
QByteArray replyBytes(Status status, const QByteArray& contentType, const QByteArray& content,
                      const QByteArray& fields = {})
{
    return "HTTP/1.1 " + QByteArray::number(int(status)) + ' '
           + QMetaEnum::fromType<Status>().valueToKey(int(status)) + "\r\nContent-Type: " + contentType
           + "\r\nContent-Length: " + QByteArray::number(content.size()) + "\r\n" + fields
           + "Cache-Control: no-store\r\nConnection: close\r\n\r\n" + content;
}

QByteArray refusalReply(const Error& error)
{
    // The one refusal here that names what would be served instead.
    const Status status = statusOf(error);
    return replyBytes(status, "application/json", encodeJson(envelope(failure(error))),
                      status == Status::UpgradeRequired ? kWebSocketVersionField : "");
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

Result<> checkAddressing(const RequestHead& head, quint16 port)
{
    const QString host = head.fields.value("host").toLower();
    if (host.isEmpty())
        return refusal(Status::BadRequest, "A request needs a Host.");
    const QString suffix = ':' + QString::number(port);
    const auto isOwn = [&](const QString& prefix, const QString& value) {
        return std::ranges::any_of(kOwnHosts,
                                   [&](const QString& own) { return value == prefix + own + suffix; });
    };
    if (!isOwn("", host))
        return refusal(Status::MisdirectedRequest, "This service answers for its own address only.");
    // A browser names the page that a request comes from; only the service's own pages may call it.
    if (head.fields.contains("origin") && !isOwn("http://", head.fields.value("origin").toLower()))
        return refusal(Status::Forbidden, "This service takes calls from its own pages only.");
    return {};
}

Result<qint64> declaredBodySize(const RequestHead& head, Router::Body body)
{
    if (head.fields.contains("transfer-encoding"))
        return refusal(Status::LengthRequired, "A request body needs a Content-Length.");
    bool isNumber = false;
    const qint64 size = head.fields.value("content-length", "0").toLongLong(&isNumber);
    if (!isNumber || size < 0)
        return refusal(Status::BadRequest, "The Content-Length is not a length.");
    if (size > 0 && !takes(body, head.fields.value("content-type")))
        return refusal(Status::UnsupportedMediaType, body == Router::Body::Form
                                                         ? "This call takes a multipart/form-data body."
                                                         : "This call takes an application/json body.");
    if (const qint64 limit = body == Router::Body::Form ? kMaxUploadSize : kMaxBodySize; size > limit)
        return refusal(Status::PayloadTooLarge,
                       QString("The request is larger than %1 MiB.").arg(limit >> 20));
    return size;
}

/// A body in a file that has no name, mapped once it is whole. The count of those in use is shared with
/// the gate, which may be gone before the last call that holds one.
class Gate::Spool {
public:
    explicit Spool(std::shared_ptr<int> inUse)
        : m_inUse(std::move(inUse))
    {
        ++*m_inUse;
    }

    ~Spool()
    {
        if (m_map)
            m_file.unmap(m_map);
        --*m_inUse;
    }

    Q_DISABLE_COPY_MOVE(Spool)

    Result<> open(const QString& folder)
    {
        QDir().mkpath(folder);
        m_file.setFileTemplate(folder + "/body-XXXXXX");
        return m_file.open() ? Result<>() : noRoom();
    }

    Result<> write(const QByteArray& bytes)
    {
        return m_file.write(bytes) == bytes.size() ? Result<>() : noRoom();
    }

    /// Valid for as long as the spool.
    Result<QByteArray> content()
    {
        if (m_file.size() == 0)
            return QByteArray();
        m_map = m_file.flush() ? m_file.map(0, m_file.size()) : nullptr;
        if (!m_map)
            return noRoom();
        return QByteArray::fromRawData(reinterpret_cast<const char*>(m_map), m_file.size());
    }

private:
    static tl::unexpected<Error> noRoom()
    {
        return refusal(Status::InsufficientStorage, "There is no room to store the request.");
    }

    std::shared_ptr<int> m_inUse;
    QTemporaryFile m_file;
    uchar* m_map = nullptr;
};

/// Follows one connection from its first byte to its last.
class Gate::Visitor : public QObject {
public:
    enum class Stage { Head, Body, Served, Upgraded, Leaving };

    Visitor(Gate& gate, QTcpSocket* socket)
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

    ~Visitor() override { release(); }

    Q_DISABLE_COPY_MOVE(Visitor)

    Stage stage() const { return m_stage; }

    void read()
    {
        switch (m_stage) {
        case Stage::Head: return readHead();
        case Stage::Body: return readBody();
        case Stage::Leaving: m_socket->readAll(); return;
        case Stage::Served:
        case Stage::Upgraded: return;
        }
    }

    /// Gives its descriptor back at once.
    void shed()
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

    /// No longer counts against the gate's limit. Happens once.
    void release()
    {
        if (!m_isHeld)
            return;
        m_isHeld = false;
        leaveStream();
        m_gate.m_visitors.remove(this);
        --m_gate.m_descriptorsHeld;
    }

private:
    void readHead()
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

    Result<> admit(const QByteArray& headBytes, qsizetype headSize)
    {
        const std::optional<RequestHead> head = RequestHead::parse(headBytes);
        if (!head)
            return refusal(Status::BadRequest, "This is not an HTTP request.");
        if (const Result<> addressed = checkAddressing(*head, m_gate.serverPort()); !addressed)
            return addressed;
        if (asksForWebSocket(*head))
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

    Result<> upgrade(const RequestHead& head, qsizetype headSize)
    {
        const Result<QByteArray> accept = checkHandshake(head);
        if (!accept)
            return failure(accept.error());
        if (m_gate.m_streams >= m_gate.maxStreams())
            return refusal(Status::ServiceUnavailable,
                           "The service holds as many speech streams as it can. Try again in a moment.");
        auto* webSocket = new WebSocket(m_socket, headSize, *accept, m_gate.m_clock);
        if (const Result<> taken = m_gate.m_upgrade(head, *webSocket); !taken) {
            delete webSocket;
            return taken.error().domain == kRefusalDomain ? taken : failure(busy());
        }
        m_stage = Stage::Upgraded;
        ++m_gate.m_streams;
        m_deadline.stop();
        m_socket->disconnect(this);
        // A stream that is ending is the first to make room, whether or not its client answers.
        connect(webSocket, &WebSocket::closing, this, &Visitor::leaveStream);
        if (webSocket->isClosing())
            leaveStream();
        return {};
    }

    void leaveStream()
    {
        if (m_stage != Stage::Upgraded)
            return;
        m_stage = Stage::Leaving;
        --m_gate.m_streams;
    }

    void readBody()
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

    void serve()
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

    void reply(const QByteArray& bytes)
    {
        m_socket->write(bytes);
        leave(bytes.size());
    }

    void refuse(const Error& error)
    {
        if (m_stage == Stage::Leaving || m_stage == Stage::Upgraded)
            return;
        const QByteArray bytes = refusalReply(error);
        m_socket->write(bytes);
        leave(bytes.size());
    }

    /// Ends only the sending half once the reply is out: closing on bytes that are still unread would
    /// reset the connection, and could cost the client the reply.
    void leave(qint64 replySize)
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

    void halfClose()
    {
        if (!m_hasHalfClosed && m_socket->bytesToWrite() == 0) {
            m_hasHalfClosed = true;
            shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        }
    }

    Gate& m_gate;
    QTcpSocket* const m_socket;
    Timer m_deadline;
    Stage m_stage = Stage::Head;
    bool m_isHeld = true;
    bool m_hasHalfClosed = false;
    Router::Handler m_handler;
    Call m_call;
    qint64 m_bodyLeft = 0;
    std::unique_ptr<Spool> m_spool;
};

Gate::Gate(Clock& clock, const Router& router, Upgrade upgrade, Limits limits)
    : m_clock(clock)
    , m_router(router)
    , m_upgrade(std::move(upgrade))
    , m_limits(std::move(limits))
{
}

Gate::~Gate()
{
    for (Visitor* visitor : std::list(m_visitors))
        visitor->release();
}

int Gate::descriptorsForConnections()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kMaxDescriptorsForConnections;
    const auto available = qint64(limit.rlim_cur);
    const qint64 share =
        available > 2 * kReservedDescriptors ? available - kReservedDescriptors : available / 2;
    return int(std::clamp<qint64>(share, kMinDescriptorsForConnections, kMaxDescriptorsForConnections));
}

Result<> Gate::open(quint16 port)
{
    // Room for a burst of connections to wait while those held are shed, rather than retry a second later.
    setListenBacklogSize(std::min(m_limits.descriptors, kMaxDescriptorsForConnections));
    if (!listen(QHostAddress::LocalHost, port))
        return refusal(Status::InternalServerError,
                       QString("Cannot listen on port %1: %2").arg(port).arg(errorString()));
    pauseAccepting();
    m_waiting = std::make_unique<QSocketNotifier>(socketDescriptor(), QSocketNotifier::Read);
    connect(m_waiting.get(), &QSocketNotifier::activated, this, &Gate::acceptWaiting);
    return {};
}

void Gate::acceptWaiting()
{
    // A few at a time, so that the connections already held are served in between.
    for (int round = 0; round < kMaxAcceptedAtOnce; ++round) {
        const int descriptor =
            accept4(int(socketDescriptor()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            take(descriptor);
        } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            if (Visitor* const shed = nextToShed()) {
                shed->shed();
                continue;
            }
            // With nothing to free, trying again at once would only fail again.
            m_waiting->setEnabled(false);
            m_clock.after(kAcceptRetryDelay, m_waiting.get(), [this] { m_waiting->setEnabled(true); });
            return;
        } else if (errno != EINTR && errno != ECONNABORTED) {
            return;
        }
    }
}

void Gate::take(int descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setReadBufferSize(kReadBufferSize);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto* visitor = new Visitor(*this, socket);
    m_visitors.push_back(visitor);
    ++m_descriptorsHeld;
    makeRoom();
    // The newcomer itself may have been shed, when nothing else was still arriving.
    if (visitor->stage() == Visitor::Stage::Head && socket->state() == QAbstractSocket::ConnectedState)
        visitor->read();
}

void Gate::makeRoom()
{
    while (m_descriptorsHeld > m_limits.descriptors) {
        Visitor* const shed = nextToShed();
        if (!shed)
            return;
        shed->shed();
    }
}

int Gate::maxStreams() const
{
    return std::max(1, m_limits.descriptors / kStreamShareDivisor);
}

Gate::Visitor* Gate::nextToShed() const
{
    // First those that have had their answer, then the oldest requests that are still arriving. Requests
    // being served and speech streams are left alone.
    using enum Visitor::Stage;
    const auto answered = [](const Visitor* visitor) { return visitor->stage() == Leaving; };
    const auto arriving = [](const Visitor* visitor) {
        return visitor->stage() == Head || visitor->stage() == Body;
    };
    if (const auto found = std::ranges::find_if(m_visitors, answered); found != m_visitors.end())
        return *found;
    const auto found = std::ranges::find_if(m_visitors, arriving);
    return found != m_visitors.end() ? *found : nullptr;
}

} // namespace norvi::local
