/*
 * Speaks a cloud recognition protocol with one client over a web socket, as a kind of
 * `SpeechSession`. `admit` needs no session, only the request head, and judges path, id, signature
 * and expiry; `checkRequest` judges the audio format and the language. Sentences, the end and
 * errors go out as JSON that carries the request's `voice_id`. Between sentences `m_openSentence`
 * remembers which one is growing, and `m_messagesSent` numbers what passes through `sendSuccess`.
 */
#include "local_service/speech/TencentSession.h"

#include "local_service/Secrets.h"
#include "local_service/http/Refusal.h"
#include "local_service/speech/Recognizer.h"

#include <QMessageAuthenticationCode>

namespace norvi::local {

namespace {

/// The official clients sign over the service's own host, whatever host they connect to.
constexpr auto kServiceHost = "asr.cloud.tencent.com";

// Translates the HTTP status of a refusal into the protocol's own code; a status without a case
// here becomes 5000.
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

Result<> TencentSession::admit(const RequestHead& request, const SpeechCredentials& credentials,
                               const Clock& clock)
{
    const QMap<QString, QString>& query = request.query;
    const auto isSignedOver = [&](const QString& host) {
        return isSameSecret(query["signature"], signatureOver(request, host, credentials.tencentSecretKey));
    };
    // The application id must be the whole rest of the path. A signature over either host will do,
    // the fixed name or the one in the request's `host` field. These failures share one message,
    // which does not tell the client which check it failed.
    if (request.path != kPathPrefix + credentials.tencentAppId
        || query["secretid"] != credentials.tencentSecretId
        || !(isSignedOver(kServiceHost) || isSignedOver(request.fields.value("host"))))
        return refusal(Status::Unauthorized, "The signature is wrong.");
    // A missing or unreadable value converts to 0 and so counts as expired, as does the current
    // second itself. `expired` is among the signed pairs, so altering it breaks the signature
    // checked above.
    if (query["expired"].toLongLong() <= clock.dateTime().toSecsSinceEpoch())
        return refusal(Status::Unauthorized, "The signature has expired.");
    return {};
}

TencentSession::TencentSession(RequestHead request, WebSocket* socket, Clock& clock, QObject* parent)
    : SpeechSession(socket, clock, parent)
    , m_request(std::move(request))
{
}

Result<> TencentSession::checkRequest() const
{
    const QMap<QString, QString>& query = m_request.query;
    if (query["voice_format"] != "1")
        return refusal(Status::BadRequest, "The local speech service takes PCM audio only.");
    return Recognizer::checkLanguage(query["engine_model_type"]);
}

void TencentSession::sendGreeting()
{
    send({{"code", 0}, {"message", "success"}, {"voice_id", m_request.query["voice_id"]}});
}

// True tells that the type was known, which only `end` is.
bool TencentSession::obey(const QString& type)
{
    if (type == "end")
        endAudio();
    return type == "end";
}

void TencentSession::sendSentence(const Sentence& sentence)
{
    // Words are listed only when the client asks for them.
    const bool hasWords = QStringList{"1", "2"}.contains(m_request.query["word_info"]);
    // An array from the start, so that without words `word_list` goes out as an empty list rather
    // than null, and `word_size` as 0.
    Json words = Json::array();
    for (const Word& word : sentence.words) {
        if (hasWords)
            words.push_back({{"word", word.text},
                             {"start_time", word.start.count()},
                             {"end_time", word.end.count()},
                             {"stable_flag", sentence.isFinal ? 1 : 0}});
    }
    // For sentence 3 the first partial text finds -1 here and is new, the next finds 3 and is
    // growing, and the final one puts -1 back. A sentence that is final at once goes out as
    // settled, never as first.
    const bool isNew =
        std::exchange(m_openSentence, sentence.isFinal ? -1 : sentence.index) != sentence.index;
    const int sliceType = sentence.isFinal ? kSettledSlice : isNew ? kFirstSlice : kGrowingSlice;
    sendSuccess({{"result",
                  {{"slice_type", sliceType},
                   {"index", sentence.index},
                   {"start_time", sentence.start.count()},
                   {"end_time", sentence.end.count()},
                   {"voice_text_str", sentence.text},
                   {"word_size", words.size()},
                   {"word_list", words}}}});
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

// `QMap` iterates in ascending order of its keys, which sorts the pairs. Host `h`, path
// `/asr/v2/7` and the query `b=2&a=1&signature=x` give the source `h/asr/v2/7?a=1&b=2`; the
// signature cannot cover itself.
QString TencentSession::signatureOver(const RequestHead& request, const QString& host,
                                      const QString& secretKey)
{
    QStringList pairs;
    for (const auto& [key, value] : request.query.asKeyValueRange()) {
        if (key != "signature")
            pairs += key + '=' + value;
    }
    const QString source = host + request.path + '?' + pairs.join('&');
    return QMessageAuthenticationCode::hash(source.toUtf8(), secretKey.toUtf8(), QCryptographicHash::Sha1)
        .toBase64();
}

// With the voice id `v` the messages are numbered `v_0`, `v_1` and so on. The greeting and errors
// go straight to `send` and use up no number.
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
