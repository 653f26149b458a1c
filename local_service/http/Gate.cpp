#include "local_service/http/Gate.h"

#include "local_service/http/Visitor.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace norvi::local {

namespace {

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

} // namespace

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
    socket->setReadBufferSize(Visitor::kReadBufferSize);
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
