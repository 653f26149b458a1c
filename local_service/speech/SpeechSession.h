#pragma once

#include "local_service/speech/Transcription.h"
#include "util/Json.h"

#include <QPointer>

namespace norvi::local {

class Recognizer;
class WebSocket;

/// One live recognition over a WebSocket: audio comes in as binary messages, and JSON goes both ways as text.
/// A subclass supplies the provider's words. The session deletes itself when its socket starts to close.
/// No more audio is read while the recogniser is far behind.
class SpeechSession : public QObject {
public:
    SpeechSession(WebSocket* socket, Clock& clock, QObject* parent);
    ~SpeechSession() override;

    /// Starts to recognise, or tells the client why not.
    void start(Recognizer& recognizer);

protected:
    virtual Result<> checkRequest() const = 0;
    virtual void sendGreeting() {}
    /// `type` is that of a text message. False when the protocol has no such message.
    virtual bool obey(const QString& type) = 0;
    /// Turns a binary message into the samples to recognise.
    virtual Result<QByteArray> takeAudio(const QByteArray& message) { return message; }
    virtual void sendSentence(const Sentence& sentence) = 0;
    virtual void sendEnd() = 0;
    virtual void sendError(const Error& error) = 0;

    void send(const Json& message);
    void endSentence() { m_transcription->endSentence(); }
    void endAudio();
    Duration audioLength() const { return lengthOfAudio(m_bytesReceived); }

private:
    void receiveAudio(const QByteArray& message);
    void receiveText(const QString& text);
    void awaitClient();
    void end(const Result<>& outcome);

    /// The socket belongs to its connection, which may go first.
    const QPointer<WebSocket> m_socket;
    const std::shared_ptr<Transcription> m_transcription;
    Timer m_patience;
    qsizetype m_bytesReceived = 0;
    bool m_hasAudioEnded = false;
    bool m_hasEnded = false;
};

} // namespace norvi::local
