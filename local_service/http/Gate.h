#pragma once

#include "local_service/http/RequestHead.h"
#include "local_service/http/Router.h"
#include "util/Clock.h"
#include "util/Error.h"

#include <QSocketNotifier>
#include <QTcpServer>

#include <list>

namespace norvi::local {

class WebSocket;

/// Reads requests itself, since an HTTP server library would buffer any amount, wait for ever and hang up
/// without a word. A request is checked on its head alone, read within one deadline, and handed to the
/// router whole; any other gets an error. The connections held together never exhaust the descriptors: when
/// they would, the oldest request that is still arriving makes room. Speech streams hold a share of them at
/// most, so that the pages and the API always have room.
class Gate : public QTcpServer {
public:
    /// Opens a WebSocket whose handshake has been checked, and takes it over; or refuses it, before anything
    /// has been sent.
    using Upgrade = std::function<Result<>(const RequestHead&, WebSocket&)>;

    struct Limits {
        /// Of the process's descriptors, how many connections may hold between them.
        int descriptors = 0;
        /// Where bodies too large to hold in memory wait for their handler.
        QString spoolFolder;
    };

    Gate(Clock& clock, const Router& router, Upgrade upgrade, Limits limits);
    ~Gate() override;

    /// On the loopback address; port 0 takes a free one.
    Result<> open(quint16 port);

    /// What the descriptor limit leaves for connections once the service's own files, threads and
    /// libraries have had theirs.
    static int descriptorsForConnections();

private:
    class Visitor;

    /// Qt's own accepting spins once accepting fails for want of a descriptor, so the gate accepts itself.
    void acceptWaiting();
    void take(int descriptor);
    /// Sheds connections until those held fit the limit again.
    void makeRoom();
    Visitor* nextToShed() const;
    int maxStreams() const;

    Clock& m_clock;
    const Router& m_router;
    const Upgrade m_upgrade;
    const Limits m_limits;
    /// Oldest first.
    std::list<Visitor*> m_visitors;
    int m_descriptorsHeld = 0;
    int m_streams = 0;
    std::shared_ptr<int> m_spoolsInUse = std::make_shared<int>(0);
    std::unique_ptr<QSocketNotifier> m_waiting;
};

} // namespace norvi::local
