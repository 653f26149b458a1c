/*
 * Decides whether a WebSocket request becomes a session. The path picks the protocol, whose
 * `admit` checks the request; then come the streams held by the key and the room in the
 * recogniser. All of this precedes `socket.open`, so a refusal can still be returned to the caller
 * instead of being sent over an open socket.
 */
#include "local_service/speech/SpeechEndpoint.h"

#include "local_service/http/Refusal.h"
#include "local_service/http/WebSocket.h"
#include "local_service/http/WebSocketHandshake.h"
#include "local_service/speech/DeepgramSession.h"
#include "local_service/speech/Recognizer.h"
#include "local_service/speech/TencentSession.h"

namespace norvi::local {

// Keeps references, so all three must outlive the endpoint.
SpeechEndpoint::SpeechEndpoint(const SpeechCredentials& credentials, Recognizer& recognizer, Clock& clock)
    : m_credentials(credentials)
    , m_recognizer(recognizer)
    , m_clock(clock)
{
}

Result<> SpeechEndpoint::accept(const RequestHead& request, WebSocket& socket)
{
    const bool isDeepgram = request.path == DeepgramSession::kPath;
    if (!isDeepgram && !request.path.startsWith(TencentSession::kPathPrefix))
        return refusal(Status::NotFound, "There is no such speech service.");
    const Result<> admitted = isDeepgram ? DeepgramSession::admit(request, m_credentials)
                                         : TencentSession::admit(request, m_credentials, m_clock);
    if (!admitted)
        return admitted;
    // Each protocol has its own key and so its own count: four streams of one and two of the other
    // fill the recogniser's six.
    const QString key = isDeepgram ? m_credentials.deepgramKey : m_credentials.tencentSecretId;
    if (m_streamsByKey.value(key) >= kMaxStreamsPerKey)
        return refusal(Status::TooManyRequests,
                       QString("A key may hold %1 streams at once. Close one first.").arg(kMaxStreamsPerKey));
    if (!m_recognizer.hasRoomForAStream())
        return refusal(Status::ServiceUnavailable,
                       "Too many streams are being recognised at once. Try again in a moment.");

    const bool offersKey =
        isDeepgram
        && tokensOf(request.fields.value("sec-websocket-protocol")).contains(DeepgramSession::kKeyProtocol);
    // Only the marker is named in the answer, never the key that the client offered beside it.
    socket.open(offersKey ? DeepgramSession::kKeyProtocol : "");
    SpeechSession* session = nullptr;
    if (isDeepgram)
        session = new DeepgramSession(request, &socket, m_clock, this);
    else
        session = new TencentSession(request, &socket, m_clock, this);
    ++m_streamsByKey[key];
    // Connected before the session starts, since starting can already end it. The place is freed
    // when the session is destroyed, not when its audio ends.
    connect(session, &QObject::destroyed, this, [this, key] {
        if (--m_streamsByKey[key] == 0)
            m_streamsByKey.remove(key);
    });
    session->start(m_recognizer);
    return {};
}

} // namespace norvi::local
