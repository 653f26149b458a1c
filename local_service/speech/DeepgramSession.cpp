#include "local_service/speech/DeepgramSession.h"

#include "local_service/Secrets.h"
#include "local_service/http/Refusal.h"
#include "local_service/speech/Recognizer.h"
#include "util/Uuid.h"

#include <QMetaEnum>

namespace norvi::local {

namespace {

double seconds(Duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace

Result<> DeepgramSession::checkKey(const RequestHead& request, const SpeechCredentials& credentials)
{
    const QString authorization = request.fields.value("authorization");
    if (authorization.section(' ', 0, 0).toLower() != "token"
        || !isSameSecret(authorization.section(' ', 1), credentials.deepgramKey))
        return refusal(Status::Unauthorized, "Invalid credentials.");
    return {};
}

DeepgramSession::DeepgramSession(RequestHead request, QWebSocket* socket, Clock& clock, QObject* parent)
    : SpeechSession(socket, clock, parent)
    , m_request(std::move(request))
    , m_requestId(newUuidText())
    , m_created(clock.dateTime().toUTC())
{
}

Result<> DeepgramSession::checkRequest() const
{
    const QMap<QString, QString>& query = m_request.query;
    if (query["encoding"] != "linear16" || query["sample_rate"].toInt() != kSampleRate
        || query.value("channels", "1") != "1")
        return refusal(Status::BadRequest,
                       "The local speech service takes linear16 audio, 16000 Hz and mono, only.");
    return Recognizer::checkLanguage(query["language"]);
}

bool DeepgramSession::obey(const QString& type)
{
    if (type == "CloseStream")
        endAudio();
    else if (type == "Finalize")
        endSentence();
    else
        return type == "KeepAlive";
    return true;
}

void DeepgramSession::sendSentence(const Sentence& sentence)
{
    if (!sentence.isFinal && m_request.query["interim_results"] != "true")
        return;
    const Json alternative{{"transcript", sentence.text}, {"words", Json::array()}};
    send({{"type", "Results"},
          {"channel_index", {0, 1}},
          {"start", seconds(sentence.start)},
          {"duration", seconds(sentence.end - sentence.start)},
          {"is_final", sentence.isFinal},
          {"speech_final", sentence.isFinal},
          {"channel", {{"alternatives", Json::array({alternative})}}},
          {"metadata", {{"request_id", m_requestId}}}});
}

void DeepgramSession::sendEnd()
{
    send({{"type", "Metadata"},
          {"request_id", m_requestId},
          {"created", m_created.toString(Qt::ISODateWithMs)},
          {"duration", seconds(audioLength())},
          {"channels", 1}});
}

void DeepgramSession::sendError(const Error& error)
{
    send({{"type", "Error"},
          {"err_code", QMetaEnum::fromType<Status>().valueToKey(int(statusOf(error)))},
          {"description", error.description},
          {"request_id", m_requestId}});
}

} // namespace norvi::local
