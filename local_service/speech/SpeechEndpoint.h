#pragma once

#include "local_service/http/RequestHead.h"
#include "local_service/speech/SpeechCredentials.h"
#include "util/Clock.h"

namespace norvi::local {

class Recognizer;
class WebSocket;

/// Turns a WebSocket request into a session of the protocol that its path names, and owns the sessions.
/// A request without the right key is refused before the handshake, and so is one beyond the streams that
/// a key may hold at once, as the real services cap them, or beyond those that the recogniser can take.
class SpeechEndpoint : public QObject {
public:
    static constexpr int kMaxStreamsPerKey = 4;

    SpeechEndpoint(const SpeechCredentials& credentials, Recognizer& recognizer, Clock& clock);

    Result<> accept(const RequestHead& request, WebSocket& socket);

private:
    const SpeechCredentials& m_credentials;
    Recognizer& m_recognizer;
    Clock& m_clock;
    QHash<QString, int> m_streamsByKey;
};

} // namespace norvi::local
