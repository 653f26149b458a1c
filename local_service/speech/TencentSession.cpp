#include "local_service/speech/TencentSession.h"

#include "local_service/Secrets.h"
#include "local_service/http/Refusal.h"
#include "local_service/speech/Recognizer.h"

#include <QMessageAuthenticationCode>

namespace norvi::local {

namespace {

int protocolCode(Status status)
{
    switch (status) {
    case Status::PayloadTooLarge: return 4000;
    case Status::BadRequest: return 4001;
    case Status::Unauthorized: return 4002;
    case Status::TooManyRequests: return 4006;
    case Status::RequestTimeout: return 4008;
    case Status::UnprocessableEntity: return 4010;
    default: return 5000;
    }
}

} // namespace

TencentSession::TencentSession(RequestHead request, const SpeechCredentials& credentials, QWebSocket* socket,
                               Clock& clock, QObject* parent)
    : SpeechSession(socket, clock, parent)
    , m_request(std::move(request))
    , m_credentials(credentials)
    , m_clock(clock)
{
}

Result<> TencentSession::checkRequest() const
{
    const QMap<QString, QString>& query = m_request.query;
    if (m_request.path != kPathPrefix + m_credentials.tencentAppId
        || query["secretid"] != m_credentials.tencentSecretId
        || !isSameSecret(query["signature"], expectedSignature()))
        return refusal(Status::Unauthorized, "The signature is wrong.");
    if (query["expired"].toLongLong() <= m_clock.dateTime().toSecsSinceEpoch())
        return refusal(Status::Unauthorized, "The signature has expired.");
    if (query["voice_format"] != "1")
        return refusal(Status::BadRequest, "The local speech service takes PCM audio only.");
    // Norvi asks Tencent for English by the names of its multilingual engines.
    static const QStringList multilingual{"16k_zh_en_2.0", "16k_zh_en_speaker_2.0"};
    const QString engine = query["engine_model_type"];
    return multilingual.contains(engine) ? Result<>() : Recognizer::checkLanguage(engine);
}

void TencentSession::sendGreeting()
{
    sendSuccess(Json::object());
}

bool TencentSession::obey(const QString& type)
{
    if (type == "end")
        endAudio();
    return type == "end";
}

void TencentSession::sendSentence(const Sentence& sentence)
{
    // Clients join the sentences with nothing between them.
    const bool needsBlank = sentence.index > 0 && !sentence.text.isEmpty();
    sendSuccess({{"sentences",
                  {{"sentence", needsBlank ? ' ' + sentence.text : sentence.text},
                   {"sentence_type", sentence.isFinal ? 1 : 0},
                   {"sentence_id", sentence.index},
                   {"speaker_id", -1},
                   {"start_time", sentence.start.count()},
                   {"end_time", sentence.end.count()}}}});
}

void TencentSession::sendEnd()
{
    sendSuccess({{"final", 1}});
}

void TencentSession::sendError(const Error& error)
{
    send({{"code", protocolCode(statusOf(error))},
          {"message", error.description},
          {"voice_id", m_request.query["voice_id"]}});
}

QString TencentSession::expectedSignature() const
{
    QStringList pairs;
    for (const auto& [key, value] : m_request.query.asKeyValueRange()) {
        if (key != "signature")
            pairs += key + '=' + value;
    }
    const QString source = m_request.fields.value("host") + m_request.path + '?' + pairs.join('&');
    return QMessageAuthenticationCode::hash(source.toUtf8(), m_credentials.tencentSecretKey.toUtf8(),
                                            QCryptographicHash::Sha1)
        .toBase64();
}

void TencentSession::sendSuccess(Json message)
{
    const QString voiceId = m_request.query["voice_id"];
    message.update({{"code", 0},
                    {"message", "success"},
                    {"voice_id", voiceId},
                    {"message_id", voiceId + '_' + QString::number(m_messagesSent++)}});
    send(message);
}

} // namespace norvi::local
