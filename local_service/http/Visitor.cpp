/*
 * Takes a connection through one request: the head is peeked at until it is whole, checked and
 * routed, then the body is collected in memory or in a spool, and the handler is called with both.
 * A WebSocket request leaves this path in `upgrade`, after which the WebSocket does the reading.
 * Replies and refusals end in `leave`, which sends what is owed, closes the sending half and waits
 * a limited time for the client to hang up. `m_stage` decides what arriving bytes mean and which
 * late calls are ignored, so it has to change before anything that can call back into the visitor.
 */
#include "local_service/http/Visitor.h"

#include "local_service/http/Addressing.h"
#include "local_service/http/WebSocket.h"
#include "local_service/http/WebSocketHandshake.h"

#include <QPointer>

#include <sys/socket.h>

#include <array>

namespace norvi::local {

namespace {

// The empty line has to fit in as well, since `readHead` looks no further than this.
constexpr qint64 kMaxHeadSize = 64 << 10;
/// Reading a field costs the serving thread far more than its bytes: a head of many thousands of short
/// ones kept other requests waiting. Browsers send about twenty.
constexpr qsizetype kMaxFields = 100;
/// A larger body waits in a file.
constexpr qint64 kMaxBodyInMemory = 64 << 10;
// Counts spools that still exist, also those a handler keeps after its connection has gone.
constexpr int kMaxSpooledBodies = 4;

/// From the connection's start, however the bytes trickle in.
constexpr auto kHeadPatience = 10s;
/// A body keeps arriving: never a pause this long, and in each window at least as much as the slowest
/// rate allowed brings, or the rest of the body.
constexpr auto kBodyPause = 5s;
constexpr auto kRateWindow = 10s;
constexpr qint64 kSlowestBytesPerSecond = 256 << 10;
// 262144 bytes a second over 10 seconds: 2621440 bytes.
constexpr qint64 kSlowestBytesPerWindow = kSlowestBytesPerSecond * kRateWindow / 1s;
/// For the client to take its reply and hang up: at least, and then as long as the reply takes at the
/// slowest rate.
constexpr auto kLingerPatience = 5s;

constexpr QByteArrayView kEndOfHead = "\r\n\r\n";

// Multiplying first keeps fractions of a second: 128 KiB adds 500 milliseconds to the patience,
// where whole seconds would add none.
Duration timeToSend(qint64 size)
{
    return kLingerPatience + Duration(size * 1000 / kSlowestBytesPerSecond);
}

/// As the standard names them.
QByteArray reasonOf(Status status)
{
    // A status that is not listed keeps its number and borrows the general phrase of its class, so
    // 418 would go out as "418 Bad Request".
    static const QHash<Status, QByteArray> kReasons = {
        {Status::Continue, "Continue"},
        {Status::SwitchingProtocols, "Switching Protocols"},
        {Status::Ok, "OK"},
        {Status::Created, "Created"},
        {Status::Accepted, "Accepted"},
        {Status::NoContent, "No Content"},
        {Status::MovedPermanently, "Moved Permanently"},
        {Status::Found, "Found"},
        {Status::SeeOther, "See Other"},
        {Status::NotModified, "Not Modified"},
        {Status::TemporaryRedirect, "Temporary Redirect"},
        {Status::PermanentRedirect, "Permanent Redirect"},
        {Status::BadRequest, "Bad Request"},
        {Status::Unauthorized, "Unauthorized"},
        {Status::PaymentRequired, "Payment Required"},
        {Status::Forbidden, "Forbidden"},
        {Status::NotFound, "Not Found"},
        {Status::MethodNotAllowed, "Method Not Allowed"},
        {Status::NotAcceptable, "Not Acceptable"},
        {Status::RequestTimeout, "Request Timeout"},
        {Status::Conflict, "Conflict"},
        {Status::Gone, "Gone"},
        {Status::LengthRequired, "Length Required"},
        {Status::PreconditionFailed, "Precondition Failed"},
        {Status::PayloadTooLarge, "Content Too Large"},
        {Status::UriTooLong, "URI Too Long"},
        {Status::UnsupportedMediaType, "Unsupported Media Type"},
        {Status::RequestRangeNotSatisfiable, "Range Not Satisfiable"},
        {Status::ExpectationFailed, "Expectation Failed"},
        {Status::MisdirectedRequest, "Misdirected Request"},
        {Status::UnprocessableEntity, "Unprocessable Content"},
        {Status::UpgradeRequired, "Upgrade Required"},
        {Status::PreconditionRequired, "Precondition Required"},
        {Status::TooManyRequests, "Too Many Requests"},
        {Status::RequestHeaderFieldsTooLarge, "Request Header Fields Too Large"},
        {Status::InternalServerError, "Internal Server Error"},
        {Status::NotImplemented, "Not Implemented"},
        {Status::BadGateway, "Bad Gateway"},
        {Status::ServiceUnavailable, "Service Unavailable"},
        {Status::GatewayTimeout, "Gateway Timeout"},
        {Status::HttpVersionNotSupported, "HTTP Version Not Supported"},
        {Status::InsufficientStorage, "Insufficient Storage"},
    };
    return kReasons.value(status, int(status) < 500 ? "Bad Request" : "Internal Server Error");
}

/// `fields` are further header fields, each ending in CRLF.
QByteArray replyBytes(Status status, const QByteArray& contentType, const QByteArray& content,
                      const QByteArray& fields = {})
{
    return "HTTP/1.1 " + QByteArray::number(int(status)) + ' ' + reasonOf(status)
           + "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(content.size())
           + "\r\nCache-Control: no-store\r\nConnection: close\r\n" + fields + "\r\n" + content;
}

QByteArray refusalReply(const Error& error, const QByteArray& fields = {})
{
    // A refused upgrade names the version that would be served instead.
    const Status status = statusOf(error);
    return replyBytes(status, "application/json", encodeJson(envelope(failure(error))),
                      status == Status::UpgradeRequired ? kWebSocketVersionField + fields : fields);
}

Error tooSlow()
{
    return refusal(Status::RequestTimeout, "The request's body did not arrive in time.").value();
}

/// Without waiting, and only as much as a client could have sent in the meantime.
void discardUnread(int descriptor)
{
    // At most 64 rounds of 16 KiB, which is 1 MiB. An empty socket gives -1 and a finished client
    // 0, and both end the loop.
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

// The visitor is a child of its socket and goes with it. Both timers run on the gate's clock.
Gate::Visitor::Visitor(Gate& gate, QTcpSocket* socket)
    : QObject(socket)
    , m_gate(gate)
    , m_socket(socket)
    , m_deadline(gate.m_clock)
    , m_rate(gate.m_clock)
{
    connect(socket, &QTcpSocket::readyRead, this, &Visitor::read);
    // What is left of a connection after it closed touches its socket no more.
    connect(socket, &QTcpSocket::disconnected, this, [this] { stopWatching(); });
    m_deadline.start(kHeadPatience, [this] {
        refuse(refusal(Status::RequestTimeout, "The request's head did not arrive in time.").value());
    });
}

Gate::Visitor::~Visitor()
{
    // When the socket takes its children down, its QTcpSocket part is already destroyed, so
    // nothing called from here may touch `m_socket`.
    release();
}

void Gate::Visitor::read()
{
    if (!m_socket->isOpen())
        return;
    switch (m_stage) {
    case Stage::Head: return readHead();
    case Stage::Body: return readBody();
    // Dropping what still arrives keeps unread bytes from turning the close into a reset.
    case Stage::Leaving: m_socket->readAll(); return;
    case Stage::Served:
    case Stage::Upgraded: return;
    }
}

void Gate::Visitor::shed()
{
    // For an upgraded connection this also moves the stage to Leaving, so no HTTP reply is written
    // into its stream below.
    release();
    stopWatching();
    // A client whose request is still arriving is told that the service is busy. In the other
    // stages the connection is just cut.
    if (m_stage == Stage::Head || m_stage == Stage::Body) {
        m_socket->write(asAsked(refusalReply(busy())));
        // `abort` throws away what Qt still buffers, so the reply has to reach the system first.
        m_socket->flush();
        // Closing on unread bytes would reset the connection, and the answer with it.
        m_socket->readAll();
        discardUnread(int(m_socket->socketDescriptor()));
    }
    m_socket->abort();
}

void Gate::Visitor::release()
{
    // `shed` releases, and the destructor does so again. Without this check the gate's count would
    // drop twice.
    if (!m_isHeld)
        return;
    m_isHeld = false;
    leaveStream();
    m_gate.m_visitors.remove(this);
    --m_gate.m_descriptorsHeld;
}

void Gate::Visitor::stopWatching()
{
    m_deadline.stop();
    m_rate.stop();
}

void Gate::Visitor::readHead()
{
    // Peeking leaves the head in the socket, so each arrival looks at it from its start, and a
    // WebSocket can later take the handshake itself.
    const QByteArray start = m_socket->peek(kMaxHeadSize);
    // The last field's CRLF belongs to the end marker and lies outside `end`. The CRLFs before
    // `end` thus number the fields: a request line with two fields has two.
    const qsizetype end = start.indexOf(kEndOfHead);
    // Once the end is known, the body's bytes are left out, as they may hold bare line feeds.
    if (RequestHead::cannotBegin(end < 0 ? start : start.first(end + kEndOfHead.size())))
        return refuse(refusal(Status::BadRequest, "This is not an HTTP request.").value());
    if (end < 0 && start.size() >= kMaxHeadSize)
        return refuse(
            refusal(Status::RequestHeaderFieldsTooLarge, "The request's head is too large.").value());
    if (end < 0)
        return;
    // Each line after the request line is a field.
    if (start.first(end).count("\r\n") > kMaxFields)
        return refuse(
            refusal(Status::RequestHeaderFieldsTooLarge, "The request's head has too many fields.").value());
    // Success means that nothing is left to refuse here, not that the request was accepted:
    // `admit` may have sent a refusal itself.
    if (const Result<> admitted = admit(start.first(end), end + kEndOfHead.size()); !admitted)
        refuse(admitted.error());
}

// Checks everything that the head can tell before it takes a byte from the socket. An error that
// it returns is sent by `readHead`.
Result<> Gate::Visitor::admit(const QByteArray& headBytes, qsizetype headSize)
{
    const std::optional<RequestHead> head = RequestHead::parse(headBytes);
    if (!head)
        return refusal(Status::BadRequest, "This is not an HTTP request.");
    // Set before the checks that follow, because their refusals also have to go out without
    // content.
    m_isAskingForHead = head->method == "HEAD";
    if (const Result<> addressed = checkAddressing(*head, m_gate.serverPort()); !addressed)
        return addressed;
    if (asksForWebSocket(*head))
        return upgrade(*head, headSize);

    const Result<Router::Admission> admission = m_gate.m_router.admit(*head);
    if (!admission && statusOf(admission.error()) == Status::MethodNotAllowed) {
        // Refused here because a returned error could not carry the Allow field. The empty result
        // keeps the caller from refusing again.
        refuse(admission.error(), "Allow: " + m_gate.m_router.methodsOf(head->path) + "\r\n");
        return {};
    }
    if (!admission)
        return failure(admission.error());
    const Result<qint64> size = declaredBodySize(*head, *admission);
    if (!size)
        return failure(size.error());
    // A body of 65536 bytes still stays in memory; one of 65537 goes to a file.
    if (*size > kMaxBodyInMemory) {
        if (*m_gate.m_spoolsInUse >= kMaxSpooledBodies)
            return failure(busy());
        // The spool counts itself as it is made. If opening fails, the refusal drops it through
        // `leave`, which gives the place back.
        m_spool = std::make_unique<Spool>(m_gate.m_spoolsInUse);
        if (const Result<> opened = m_spool->open(m_gate.m_limits.spoolFolder); !opened)
            return opened;
    }

    // From here on the socket holds nothing before the body.
    m_socket->read(headSize);
    m_handler = admission->handler;
    m_call = {.account = admission->account,
              .arguments = admission->arguments,
              .contentType = head->fields.value("content-type").toUtf8()};
    for (const auto& [name, value] : head->query.asKeyValueRange())
        m_call.query.addQueryItem(name, value);
    m_bodyLeft = *size;
    // Without a spool the size is at most 64 KiB, so a declared length cannot reserve more than
    // that.
    if (!m_spool)
        m_call.body.reserve(*size);
    // Sent after all checks have passed, so that a client that waits for it does not send a body
    // that is refused.
    if (head->fields.value("expect").compare("100-continue", Qt::CaseInsensitive) == 0)
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");

    m_stage = Stage::Body;
    m_deadline.start(kBodyPause, [this] { refuse(tooSlow()); });
    m_leftAtWindowStart = m_bodyLeft;
    m_rate.startRepeating(kRateWindow, [this] {
        // With 3145728 bytes left, a window has to bring 2621440. If just those came, the next has
        // to bring the remaining 524288.
        if (m_leftAtWindowStart - m_bodyLeft < std::min(m_leftAtWindowStart, kSlowestBytesPerWindow))
            return refuse(tooSlow());
        m_leftAtWindowStart = m_bodyLeft;
    });
    // Body bytes that came along with the head may not be announced again, and a request without a
    // body is served right here.
    readBody();
    return {};
}

// Runs while the stage is still Head, so an error returned from here can be answered as plain
// HTTP.
Result<> Gate::Visitor::upgrade(const RequestHead& head, qsizetype headSize)
{
    const Result<QByteArray> accept = checkHandshake(head);
    if (!accept)
        return failure(accept.error());
    if (m_gate.m_streams >= m_gate.maxStreams())
        return refusal(Status::ServiceUnavailable,
                       "The service holds as many speech streams as it can. Try again in a moment.");
    auto* webSocket = new WebSocket(m_socket, headSize, *accept, m_gate.m_clock);
    // The handshake is still unread at this point; `WebSocket::open` consumes it and writes the
    // switching reply.
    if (const Result<> taken = m_gate.m_upgrade(head, *webSocket); !taken) {
        delete webSocket;
        // Errors from outside the refusal domain are not passed on to the client, which is told
        // that the service is busy.
        return taken.error().domain == kRefusalDomain ? taken : failure(busy());
    }
    m_stage = Stage::Upgraded;
    ++m_gate.m_streams;
    // Has to be done here, since the next line also removes the handler that stops the timers on
    // disconnection.
    stopWatching();
    m_socket->disconnect(this);
    connect(webSocket, &WebSocket::closing, this, &Visitor::leaveStream);
    // The stream may have begun to close inside `m_upgrade`, before the signal was connected. The
    // count has gone up by now, so taking it down again balances.
    if (webSocket->isClosing())
        leaveStream();
    return {};
}

void Gate::Visitor::leaveStream()
{
    // Reached from the closing signal and from `release`; the stage makes sure that a stream is
    // counted down once.
    if (m_stage != Stage::Upgraded)
        return;
    m_stage = Stage::Leaving;
    --m_gate.m_streams;
}

void Gate::Visitor::readBody()
{
    // Only bytes that have arrived extend the deadline; a call that finds none leaves it running.
    if (m_bodyLeft > 0 && m_socket->bytesAvailable() > 0)
        m_deadline.start(kBodyPause, [this] { refuse(tooSlow()); });
    while (m_bodyLeft > 0 && m_socket->bytesAvailable() > 0) {
        // Never asks for more than the body has left, so bytes after it stay out of the call.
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
        // The body points into the spool's mapping without owning it. Whoever copies the call
        // shares the keeper, and the mapping lasts until the last of them lets go.
        m_call.bodyKeeper = std::shared_ptr<Spool>(std::move(m_spool));
    }
    // Set before the handler runs, because it may answer at once and `send` replies in this stage
    // alone.
    m_stage = Stage::Served;
    stopWatching();
    // The handler may answer after the connection has gone, which the QPointer notices, or more
    // than once: the first reply moves the stage on, and later ones are dropped.
    m_call.send = [visitor = QPointer(this)](Status status, const QByteArray& contentType,
                                             const QByteArray& content) {
        if (visitor && visitor->m_stage == Stage::Served)
            visitor->reply(replyBytes(status, contentType, content));
    };
    // Moved out of the member because an immediate answer clears `m_call` in `leave`, while the
    // handler is still using its call.
    const Call call = std::exchange(m_call, {});
    m_handler(call);
}

// Relies on the empty line that `replyBytes` writes. The first one ends the fields, so content
// that holds such a sequence is still cut off whole.
QByteArray Gate::Visitor::asAsked(const QByteArray& reply) const
{
    // The answer to HEAD is that to GET, fields and all, without its content.
    return m_isAskingForHead ? reply.first(reply.indexOf(kEndOfHead) + kEndOfHead.size()) : reply;
}

void Gate::Visitor::reply(const QByteArray& bytes)
{
    const QByteArray sent = asAsked(bytes);
    m_socket->write(sent);
    // Counts what is really sent: for HEAD, the lingering time does not include the content.
    leave(sent.size());
}

void Gate::Visitor::refuse(const Error& error, const QByteArray& fields)
{
    // In Leaving a reply is already on its way, and after an upgrade an HTTP reply would corrupt
    // the frames.
    if (m_stage == Stage::Leaving || m_stage == Stage::Upgraded)
        return;
    reply(refusalReply(error, fields));
}

void Gate::Visitor::leave(qint64 replySize)
{
    m_stage = Stage::Leaving;
    m_spool.reset();
    m_call = {};
    m_rate.stop();
    // Cuts off a client that neither takes its reply nor hangs up in time.
    m_deadline.start(timeToSend(replySize), [this] { m_socket->abort(); });
    // Connected before the flush, so that the write that empties the buffer is noticed whenever it
    // happens. The direct call below covers a buffer that is already empty.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &Visitor::halfClose);
    m_socket->flush();
    halfClose();
    // Drops what the socket had buffered before the stage changed, for which no further signal
    // need come.
    read();
}

void Gate::Visitor::halfClose()
{
    // Qt's buffer has to be empty first, since `shutdown` works on the descriptor and knows
    // nothing of bytes that Qt still holds. The flag keeps later signals from repeating it.
    if (!m_hasHalfClosed && m_socket->bytesToWrite() == 0) {
        m_hasHalfClosed = true;
        shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    }
}

} // namespace norvi::local
