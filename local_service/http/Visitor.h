#pragma once

#include "local_service/http/Call.h"
#include "local_service/http/Gate.h"
#include "local_service/http/Spool.h"

#include <QTcpSocket>

namespace norvi::local {

/// Follows one connection from its first byte to its last.
class Gate::Visitor : public QObject {
public:
    enum class Stage { Head, Body, Served, Upgraded, Leaving };

    /// What a connection may have buffered in memory beyond its body.
    static constexpr qint64 kReadBufferSize = 64 << 10;

    Visitor(Gate& gate, QTcpSocket* socket);
    ~Visitor() override;

    Q_DISABLE_COPY_MOVE(Visitor)

    Stage stage() const { return m_stage; }

    void read();
    /// Gives its descriptor back at once.
    void shed();
    /// No longer counts against the gate's limit. Happens once.
    void release();

private:
    void stopWatching();
    void readHead();
    Result<> admit(const QByteArray& headBytes, qsizetype headSize);
    Result<> upgrade(const RequestHead& head, qsizetype headSize);
    /// Once its stream has begun to end, the connection is the first to make room.
    void leaveStream();
    void readBody();
    void serve();
    /// Without its content, for HEAD.
    QByteArray asAsked(const QByteArray& reply) const;
    void reply(const QByteArray& bytes);
    /// `fields` are further header fields, each ending in CRLF.
    void refuse(const Error& error, const QByteArray& fields = {});
    /// Ends only the sending half once the reply is out: closing on bytes that are still unread would
    /// reset the connection, and could cost the client the reply.
    void leave(qint64 replySize);
    void halfClose();

    Gate& m_gate;
    QTcpSocket* const m_socket;
    /// For the head, a pause in the body, or the reply's lingering.
    Timer m_deadline;
    /// Checks that the body arrives at the slowest rate allowed, window by window.
    Timer m_rate;
    Stage m_stage = Stage::Head;
    bool m_isHeld = true;
    bool m_hasHalfClosed = false;
    bool m_isAskingForHead = false;
    Router::Handler m_handler;
    Call m_call;
    qint64 m_bodyLeft = 0;
    qint64 m_leftAtWindowStart = 0;
    std::unique_ptr<Spool> m_spool;
};

} // namespace norvi::local
