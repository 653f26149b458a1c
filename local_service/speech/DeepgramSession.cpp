/*
 * Checks a live-transcription request, then translates between SpeechSession and the provider's
 * JSON messages. `admit` runs before a session exists, so the session reads the query without
 * checking it again. Each binary message is hashed as it came and, when the request named no
 * encoding, passed through a WavStream. Recognised sentences come back as Results messages whose
 * times continue from `m_resultStart`, and the session closes with one Metadata or Error message.
 */
#include "local_service/speech/DeepgramSession.h"

#include "local_service/Secrets.h"
#include "local_service/http/Refusal.h"
#include "local_service/http/WebSocketHandshake.h"
#include "local_service/speech/Recognizer.h"

#include <QMetaEnum>
#include <QRegularExpression>
#include <QUuid>

namespace norvi::local {

namespace {

/// The encodings of Deepgram's own list. Of them this service decodes linear16 alone.
const QStringList kEncodings{"linear16", "linear32", "flac",  "alaw", "mulaw",   "amr-nb",
                             "amr-wb",   "opus",     "speex", "g729", "ogg-opus"};
// Parameters that must be exactly "true" or "false" when present. Of these, only interim_results
// changes what the session does.
const QStringList kFlags{"interim_results", "smart_format", "punctuate",        "numerals",     "diarize",
                         "multichannel",    "vad_events",   "profanity_filter", "filler_words", "dictation",
                         "no_delay",        "mip_opt_out",  "detect_entities"};

/// The recogniser that answers, as each result names it.
struct Model {
    QString name = "general-en-us";
    QString version = NORVI_SPEECH_MODEL_VERSION;
    QString arch = "pocketsphinx";
    // A version 5 UUID is a hash of its input, so the same name and version give the same
    // identifier in each run. It must stay below `name` and `version`, since members are
    // initialised in the order of declaration.
    QString uuid = QUuid::createUuidV5(QUuid(), name + ' ' + version).toString(QUuid::WithoutBraces);

    Json info() const { return {{"name", name}, {"version", version}, {"arch", arch}}; }
};

const Model kModel;

// The messages carry times as fractional seconds: 1500 ms becomes 1.5.
double seconds(Duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Nine digits at most, so that a later toInt() cannot overflow: 999999999 still fits an int. Empty
// text fails, and so does a sign, which means that an absent parameter counts as malformed here.
bool isWholeNumber(const QString& text)
{
    static const QRegularExpression digits("^[0-9]{1,9}$");
    return digits.match(text).hasMatch();
}

/// The key from `Authorization: Token KEY`, or from the subprotocols `token, KEY`.
QString keyOf(const RequestHead& request)
{
    // "Token abc" splits at the first space into the scheme, compared without regard to case, and
    // "abc". With another scheme, or no header, the subprotocols are tried.
    const QString authorization = request.fields.value("authorization");
    if (authorization.section(' ', 0, 0).compare("token", Qt::CaseInsensitive) == 0)
        return authorization.section(' ', 1);
    const QStringList protocols = tokensOf(request.fields.value("sec-websocket-protocol"));
    // For "token, abc" the marker is at 0 and the key at 1. A marker with nothing after it gives
    // an empty string, as value() does beyond the end of a list.
    const qsizetype marker = protocols.indexOf(DeepgramSession::kKeyProtocol);
    return marker >= 0 ? protocols.value(marker + 1) : QString();
}

Result<> checkParameters(const QMap<QString, QString>& query)
{
    const auto badRequest = [](const QString& message) { return refusal(Status::BadRequest, message); };
    // Raw parameters such as sample_rate are not looked at in this case.
    if (!query.contains("encoding")) // a container, which names its own
        return Recognizer::checkLanguage(query["language"]);
    if (!kEncodings.contains(query["encoding"]))
        return badRequest("Unknown encoding: " + query["encoding"] + '.');
    if (!isWholeNumber(query["sample_rate"]))
        return badRequest("A raw encoding needs a sample_rate in whole hertz.");
    // Two channels pass here, being well formed, and are refused by the last check. So a client
    // learns whether its value is malformed or merely unsupported.
    if (const QString channels = query.value("channels", "1");
        !isWholeNumber(channels) || channels.toInt() < 1)
        return badRequest("channels must be a whole number of at least 1.");
    for (const QString& flag : kFlags) {
        if (query.contains(flag) && query[flag] != "true" && query[flag] != "false")
            return badRequest(flag + " must be true or false.");
    }
    // The default stands for an absent parameter and only has to pass the check.
    if (const QString endpointing = query.value("endpointing", "10");
        endpointing != "false" && !isWholeNumber(endpointing))
        return badRequest("endpointing must be false or a number of milliseconds.");
    if (query.contains("utterance_end_ms") && !isWholeNumber(query["utterance_end_ms"]))
        return badRequest("utterance_end_ms must be a number of milliseconds.");
    if (query["encoding"] != "linear16" || query["sample_rate"].toInt() != kSampleRate
        || query.value("channels", "1") != "1")
        return badRequest("The local speech service takes linear16 audio, 16000 Hz and mono, only.");
    return Recognizer::checkLanguage(query["language"]);
}

} // namespace

Result<> DeepgramSession::admit(const RequestHead& request, const SpeechCredentials& credentials)
{
    // The key comes first: a wrong one gets 401 even if the parameters are wrong too.
    if (!isSameSecret(keyOf(request), credentials.deepgramKey))
        return refusal(Status::Unauthorized, "Invalid credentials.");
    return checkParameters(request.query);
}

DeepgramSession::DeepgramSession(RequestHead request, WebSocket* socket, Clock& clock, QObject* parent)
    : SpeechSession(socket, clock, parent)
    , m_request(std::move(request))
    , m_requestId(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_created(clock.dateTime().toUTC())
{
    if (!m_request.query.contains("encoding"))
        m_wav.emplace();
}

Result<> DeepgramSession::checkRequest() const
{
    return {}; // `admit` has checked it before the handshake
}

bool DeepgramSession::obey(const QString& type)
{
    // Closing ends the audio, and the base class sends the closing message once recognition has
    // finished. Finalize ends just the current sentence, and the stream goes on. KeepAlive needs
    // no action, since SpeechSession restarts its wait before it calls this. For any other type
    // the result is false, which ends the session with an error.
    if (type == "CloseStream")
        endAudio();
    else if (type == "Finalize")
        endSentence();
    else
        return type == "KeepAlive";
    return true;
}

Result<QByteArray> DeepgramSession::takeAudio(const QByteArray& message)
{
    // Hashed before the WAV stream takes it, so the digest in the closing message covers the bytes
    // as the client sent them.
    m_audioDigest.addData(message);
    return m_wav ? m_wav->take(message) : message;
}

void DeepgramSession::sendSentence(const Sentence& sentence)
{
    if (!sentence.isFinal && m_request.query["interim_results"] != "true")
        return;
    // An explicit array, so that a sentence without words is encoded as [] and not as null.
    Json words = Json::array();
    for (const Word& word : sentence.words) {
        words.push_back({{"word", word.text},
                         {"start", seconds(word.start)},
                         {"end", seconds(word.end)},
                         {"confidence", word.confidence}});
    }
    // An utterance ends at a pause, which the client may have asked not to be told of.
    const bool isUtteranceEnd = sentence.isFinal && sentence.ending == Sentence::Ending::Pause
                                && m_request.query["endpointing"] != "false";
    const Json alternative{
        {"transcript", sentence.text}, {"confidence", sentence.confidence}, {"words", words}};
    // The start is where the last final result ended, not where the sentence began, so silence is
    // covered too. If finals end at 1200 ms and 3000 ms, the second has start 1.2 and duration
    // 1.8. A sentence that ends before that start gets duration 0, not a negative one.
    send({{"type", "Results"},
          {"channel_index", {0, 1}},
          {"start", seconds(m_resultStart)},
          {"duration", seconds(std::max(sentence.end - m_resultStart, Duration()))},
          {"is_final", sentence.isFinal},
          {"speech_final", isUtteranceEnd},
          {"from_finalize", sentence.isFinal && sentence.ending == Sentence::Ending::Request},
          {"channel", {{"alternatives", Json::array({alternative})}}},
          {"metadata",
           {{"request_id", m_requestId}, {"model_info", kModel.info()}, {"model_uuid", kModel.uuid}}}});
    // Interim results leave the start alone, so each of them covers the span again from the same
    // point. The maximum keeps it from moving back.
    if (sentence.isFinal)
        m_resultStart = std::max(m_resultStart, sentence.end);
}

void DeepgramSession::sendEnd()
{
    // The duration counts the samples that `takeAudio` returned, not the bytes received: 64000
    // bytes of samples at 32 per millisecond give 2.0.
    send({{"type", "Metadata"},
          {"transaction_key", "deprecated"},
          {"request_id", m_requestId},
          {"sha256", QString(m_audioDigest.result().toHex())},
          {"created", m_created.toString(Qt::ISODateWithMs)},
          {"duration", seconds(audioLength())},
          {"channels", 1},
          {"models", Json::array({kModel.uuid})},
          {"model_info", Json::object({{kModel.uuid.toStdString(), kModel.info()}})}});
}

void DeepgramSession::sendError(const Error& error)
{
    // The code is the enumerator's name as text, such as BadRequest, not its number.
    send({{"type", "Error"},
          {"err_code", QMetaEnum::fromType<Status>().valueToKey(int(statusOf(error)))},
          {"description", error.description},
          {"request_id", m_requestId}});
}

} // namespace norvi::local
