#pragma once

#include "local_service/http/RequestHead.h"
#include "local_service/speech/SpeechCredentials.h"
#include "util/Clock.h"

class QTcpSocket;

namespace norvi::local {

class Recognizer;

/// Turns a WebSocket request into a session of the protocol that its path names, and owns the sessions.
class SpeechEndpoint : public QObject {
public:
    SpeechEndpoint(const SpeechCredentials& credentials, Recognizer& recognizer, Clock& clock);

    Result<> accept(const RequestHead& request, QTcpSocket* socket);

private:
    const SpeechCredentials& m_credentials;
    Recognizer& m_recognizer;
    Clock& m_clock;
};

} // namespace norvi::local
