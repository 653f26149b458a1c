#include "local_service/speech/SpeechEndpoint.h"

#include "local_service/http/Refusal.h"
#include "local_service/speech/DeepgramSession.h"
#include "local_service/speech/TencentSession.h"

#include <QTcpSocket>
#include <QWebSocketServer>

namespace norvi::local {

SpeechEndpoint::SpeechEndpoint(const SpeechCredentials& credentials, Recognizer& recognizer, Clock& clock)
    : m_credentials(credentials)
    , m_recognizer(recognizer)
    , m_clock(clock)
{
}

Result<> SpeechEndpoint::accept(const RequestHead& request, QTcpSocket* socket)
{
    const bool isDeepgram = request.path == DeepgramSession::kPath;
    if (!isDeepgram && !request.path.startsWith(TencentSession::kPathPrefix))
        return refusal(Status::NotFound, "There is no such speech service.");
    if (isDeepgram) {
        if (const Result<> admitted = DeepgramSession::admit(request, m_credentials); !admitted)
            return admitted;
    }

    // One for each socket, so that the handshake's outcome meets the request as the gate read it.
    auto* handshake = new QWebSocketServer("norvi-local", QWebSocketServer::NonSecureMode, socket);
    if (isDeepgram)
        handshake->setSupportedSubprotocols({DeepgramSession::kKeyProtocol});
    connect(handshake, &QWebSocketServer::newConnection, this, [=, this] {
        QWebSocket* connection = handshake->nextPendingConnection();
        if (isDeepgram)
            (new DeepgramSession(request, connection, m_clock, this))->start(m_recognizer);
        else
            (new TencentSession(request, m_credentials, connection, m_clock, this))->start(m_recognizer);
    });
    handshake->handleConnection(socket);
    return {};
}

} // namespace norvi::local
