/*
 * Carries one recognition from the socket to a Transcription and back. Messages from the client
 * restart a timer and then go to the subclass, which unpacks audio or obeys a command; the
 * transcription's signals bring back sentences and the outcome. Finishing, failing, a bad message
 * and a timeout all lead to `end`, which acts once. Closing the socket then deletes the session.
 */
#include "local_service/speech/SpeechSession.h"

#include "local_service/http/Refusal.h"
#include "local_service/http/WebSocket.h"
#include "local_service/speech/Recognizer.h"

namespace norvi::local {

namespace {

constexpr auto kPatience = 60s;

struct Control {
    QString type;
};

void from_json(const Json& object, Control& control)
{
    control.type = requiredField<QString>(object, "type");
}

} // namespace

// The recogniser's thread may drop the last reference to the transcription, so the deleter uses
// deleteLater() to have it destroyed on the thread that it belongs to.
SpeechSession::SpeechSession(WebSocket* socket, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_transcription(new Transcription, [](Transcription* unused) { unused->deleteLater(); })
    , m_patience(clock)
{
    connect(socket, &WebSocket::closing, this, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, &QObject::deleteLater);
    connect(socket, &WebSocket::binaryMessageReceived, this, &SpeechSession::receiveAudio);
    connect(socket, &WebSocket::textMessageReceived, this, &SpeechSession::receiveText);
    connect(m_transcription.get(), &Transcription::caughtUp, this, [this] {
        if (m_socket)
            m_socket->setHeld(false);
    });
    connect(m_transcription.get(), &Transcription::heard, this, &SpeechSession::sendSentence);
    connect(m_transcription.get(), &Transcription::finished, this, [this] { end({}); });
    connect(m_transcription.get(), &Transcription::failed, this,
            [this](const Error& error) { end(failure(error)); });
}

SpeechSession::~SpeechSession()
{
    // The recogniser holds its own reference, so without this the run could go on and keep its
    // thread after the session has gone.
    m_transcription->cancel();
}

void SpeechSession::start(Recognizer& recognizer)
{
    // The request is checked first, so that a refused one takes no recognition thread.
    const Result<> started = checkRequest().and_then([&] { return recognizer.start(m_transcription); });
    if (!started)
        return end(started);
    sendGreeting();
    awaitClient();
}

void SpeechSession::send(const Json& message)
{
    if (!m_hasEnded && m_socket)
        m_socket->sendTextMessage(encodeJson(message));
}

void SpeechSession::endAudio()
{
    m_hasAudioEnded = true;
    // From here on the session waits for the recogniser, not the client, so the timer must not end
    // it.
    m_patience.stop();
    m_transcription->finish();
}

void SpeechSession::receiveAudio(const QByteArray& message)
{
    if (m_hasAudioEnded)
        return;
    awaitClient();
    const Result<QByteArray> audio = takeAudio(message);
    if (!audio)
        return end(failure(audio.error()));
    m_bytesReceived += audio->size();
    // False means that the recogniser is behind: the socket is held until `caughtUp` releases it.
    if (!m_transcription->feed(*audio) && m_socket)
        m_socket->setHeld(true);
}

void SpeechSession::receiveText(const QString& text)
{
    if (m_hasAudioEnded)
        return;
    awaitClient();
    const Result<Control> control = decodeJsonBytes<Control>(text.toUtf8());
    // A message that cannot be decoded is not passed to `obey`; either failure ends the session.
    if (!control || !obey(control->type))
        end(refusal(Status::UnprocessableEntity, "The text message is not one of this protocol. "
                                                     + (control ? QString() : control.error().description)));
}

void SpeechSession::awaitClient()
{
    m_patience.start(kPatience,
                     [this] { end(refusal(Status::RequestTimeout, "No audio has arrived for a minute.")); });
}

void SpeechSession::end(const Result<>& outcome)
{
    if (m_hasEnded)
        return;
    if (outcome)
        sendEnd();
    else
        sendError(outcome.error());
    // Set after the last message, since `send` drops everything once it is true, and before the
    // steps below, so that a signal they cause cannot end the session twice.
    m_hasEnded = true;
    endAudio();
    m_transcription->cancel();
    if (m_socket)
        m_socket->close(outcome ? CloseCode::Normal : CloseCode::PolicyViolated);
}

} // namespace norvi::local
