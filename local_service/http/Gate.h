#pragma once

#include "local_service/http/RequestHead.h"
#include "util/Clock.h"
#include "util/Error.h"

#include <QTcpServer>

namespace norvi::local {

/// Stands before the HTTP server, which would buffer any amount, wait for ever and hang up without a word.
/// A connection becomes pending only once it holds one whole request of a sane size; any other gets an error.
class Gate : public QTcpServer {
public:
    /// Takes over a socket whose unread bytes are a WebSocket handshake, or refuses it.
    using Upgrade = std::function<Result<>(const RequestHead&, QTcpSocket*)>;

    Gate(Clock& clock, Upgrade upgrade);

private:
    class Visitor;

    void incomingConnection(qintptr descriptor) override;

    Clock& m_clock;
    const Upgrade m_upgrade;
};

} // namespace norvi::local
