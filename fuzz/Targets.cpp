// One function for each reader of outside bytes. None looks at the outcome: a refusal is as good as a result,
// and a fault is a crash, a hang, an exception, a leak or undefined behaviour.

#include "account/RedirectListener.h"
#include "account/User.h"
#include "api/APIResponse.h"
#include "api/QASRService.h"
#include "api/TextCorrectionGroup.h"
#include "asr/deepgram/DeepgramResponse.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Message.h"
#include "asr/tencent_realtime_v2/TencentTranscript.h"
#include "local_asr/AvailableModelsManager.h"
#include "local_asr/CMVNNormalizer.h"
#include "local_asr/TokenDecoder.h"
#include "local_service/http/Addressing.h"
#include "local_service/http/Call.h"
#include "local_service/http/Form.h"
#include "local_service/http/RequestHead.h"
#include "local_service/http/Router.h"
#include "local_service/http/WebSocketFrames.h"
#include "local_service/http/WebSocketHandshake.h"
#include "local_service/speech/DeepgramSession.h"
#include "local_service/speech/WavStream.h"
#include "long_recording/LongAudioRecords.h"
#include "long_recording/LongRecordingSession.h"
#include "media/AudioPreprocessor.h"
#include "ui/history/JSMessage.h"
#include "ui/history/WebHistoryData.h"

#include <QFile>

#include <sys/mman.h>

#include <algorithm>
#include <map>

namespace norvi {

namespace {

/// The path of a file in memory that holds the bytes until the next call.
QString fileOf(const QByteArray& bytes)
{
    // Made once and never closed, so the path stays valid for the whole run and each call reuses
    // the same descriptor.
    static const QString path = QString("/proc/self/fd/%1").arg(memfd_create("input", 0));
    QFile file(path);
    // Opening for writing alone truncates, so a short input leaves no tail of a longer one before
    // it. The buffered bytes are flushed when `file` is destroyed on return, before the caller
    // opens the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write the input to a file");
    return path;
}

/// Each line is a message.
void deepgram(const QByteArray& bytes)
{
    QStringList segments;
    for (const QByteArray& frame : bytes.split('\n')) {
        if (const auto response = decodeJsonBytes<DeepgramResponse>(frame))
            segments << response->transcript;
    }
    // Joined even when no frame decoded, so an empty list is tried as well.
    joinTranscriptSegments(segments);
}

/// Each line is a message.
void tencent(const QByteArray& bytes)
{
    // One transcript takes all the lines, so a message meets the state that the earlier ones left.
    TencentTranscript transcript;
    for (const QByteArray& frame : bytes.split('\n')) {
        if (const auto message = decodeTextMessage(frame))
            transcript.handleMessage(*message);
    }
    // Asked for whatever came before, even if no line was a message.
    transcript.result("voice");
}

// Reads one decoded response as each payload type in turn, whichever the input was meant for. The
// long audio types go on through conversion and encoding, since those work on values from the same
// bytes.
void envelope(const QByteArray& bytes)
{
    // Decoded apart from the response below; a refusal here does not end the run.
    decodeJsonBytes<APIErrorResponse>(bytes);
    const auto response = decodeJsonBytes<APIResponse>(bytes);
    if (!response)
        return;
    response->toResult<bool>();
    response->toResult<User>();
    response->toResult<RecognizeAudioFileResponse>();
    response->toResult<std::vector<TextCorrectionGroup>>();
    if (const auto item = response->toResult<LongAudioItem>())
        encodeJson(convertServerItem(*item));
    if (const auto detail = response->toResult<LongAudioDetail>())
        encodeJson(detailObject(convertServerDetail(*detail, false)));
}

void callback(const QByteArray& bytes)
{
    AuthorizationRedirect::fromRequestLine(bytes);
}

// The input is the file of statistics, and the matrix is fixed: four values at width 2, so two
// rows.
void mvn(const QByteArray& bytes)
{
    CMVNNormalizer normalizer;
    if (normalizer.loadFromFile(fileOf(bytes)))
        normalizer.normalize({.width = 2, .values = {1, 2, 3, 4}});
}

void tokens(const QByteArray& bytes)
{
    TokenDecoder decoder;
    // The ids are fixed while the table varies: they include a negative one and a 3 that comes
    // twice, not side by side.
    if (decoder.loadTokens(fileOf(bytes)))
        decoder.decode({-1, 0, 1, 2, 3, 4, 5, 6, 7, 3});
}

void catalogue(const QByteArray& bytes)
{
    const QString path = fileOf(bytes);
    // Both loaders read the same file, so each input is tried in both formats. A refusal becomes
    // an empty list, and the loop moves on to the next loader.
    for (const auto load : {AvailableModelsManager::loadFromURL, AvailableModelsManager::loadFromPlist}) {
        for (const AvailableModel& model : load(path).value_or(AvailableModelsManager::Models())) {
            model.resolvedInstallPath();
            std::ranges::for_each(model.files, &ModelFile::hasPlainName);
        }
    }
}

/// Not through RecordingHistoryFile, which would move and remove whatever files the input names.
void history(const QByteArray& bytes)
{
    const auto sessions = decodeJsonBytes<LongRecordingSessions>(bytes);
    if (!sessions)
        return;
    encodeJson(makePendingQueue(*sessions));
    // What was read must still be readable after encoding, or a saved history would be lost at the
    // next start. Only that it decodes is checked, not that the two are equal.
    if (!decodeJsonBytes<LongRecordingSessions>(encodeJson(*sessions)))
        qFatal("A history that was read and saved cannot be read again");
}

/// The first line is the name that the page posts to.
void bridge(const QByteArray& bytes)
{
    // "log\n{}" gives the name "log" and the message "{}". Without a line break `end` is -1: the
    // name is empty and the whole input is the message.
    const qsizetype end = bytes.indexOf('\n');
    messageTypeNamed(QString::fromUtf8(bytes.left(end)));
    const auto message = decodeJsonBytes<JSMessage>(bytes.mid(end + 1));
    if (!message)
        return;
    encodeJson(*message);
    if (message->fileData)
        decodeFileData(*message->fileData);
}

/// Also what a WebSocket handshake, and a speech handshake, is refused for.
void head(const QByteArray& bytes)
{
    static const local::SpeechCredentials credentials{"key", "1234567890", "id", "secret"};
    // Given the raw bytes before parsing, so it also sees heads that are incomplete or refused
    // below.
    local::RequestHead::cannotBegin(bytes);
    const std::optional<local::RequestHead> head = local::RequestHead::parse(bytes);
    if (!head || !local::asksForWebSocket(*head))
        return;
    // A WebSocket accept value is a SHA-1 hash: 20 bytes make 7 base64 groups of 4 characters, so
    // 28.
    if (const Result<QByteArray> accept = local::checkHandshake(*head); accept && accept->size() != 28)
        qFatal("An accepted key is answered by something other than a hash in base64");
    // Reached even when the handshake above was refused, so the two checks are tried
    // independently.
    local::DeepgramSession::admit(*head, credentials);
}

/// A head that parses, checked as the gate checks one before it reads a body.
void admission(const QByteArray& bytes)
{
    // Built once, as no input changes it. The routes have no handlers, because calls are only
    // admitted here and not dispatched. "token" is the one token that the check accepts, so an
    // input must carry it to be taken for an account.
    static const local::Router router = [] {
        local::Router routes([](const QByteArray& token) -> Result<QString> {
            if (token != "token")
                return local::refusal(local::Status::Unauthorized, "no");
            return QString("account");
        });
        routes.add(local::Method::Post, "/upload/*", {}, local::Router::Body::Form);
        routes.addPublic(local::Method::Post, "/call", {});
        return routes;
    }();
    const std::optional<local::RequestHead> head = local::RequestHead::parse(bytes);
    // The order matters: a head must parse and be addressed properly before the router sees it,
    // and the body size is judged by the route that was admitted.
    if (!head || !local::checkAddressing(*head, 8080))
        return;
    if (const auto admitted = router.admit(*head))
        local::declaredBodySize(*head, *admitted);
}

/// A client's frames, in chunks of the sizes that the first byte gives, read with a limit of 1 KiB.
void frames(const QByteArray& bytes)
{
    constexpr qsizetype maxMessageSize = 1 << 10;
    bool hasClosed = false;
    // Checks what the reader promises about each message it delivers. `hasClosed` lives outside
    // the callback and is set after the check, so the first close passes and anything delivered
    // after it is fatal. The UTF-8 check is new for each message, so a text may not end in the
    // middle of a character.
    local::FrameReader reader(maxMessageSize, [&](local::Opcode opcode, const QByteArray& payload) {
        local::Utf8Check text;
        if (hasClosed || payload.size() > maxMessageSize
            || (opcode == local::Opcode::Text && !(text.take(payload) && text.isWhole())))
            qFatal("A message was delivered after a close, beyond the limit, or as text that is not UTF-8");
        hasClosed = opcode == local::Opcode::Close;
    });
    // Between 1 and 31: a first byte of 37 gives 37 % 32 = 5, and one of 64 gives 0, raised to 1
    // so that the loop advances. Twelve bytes after a 37 are read as 5, 5 and 2. An empty input
    // has no first byte to look at, and the loop does not run.
    const qsizetype chunk = bytes.isEmpty() ? 1 : std::max(1, int(quint8(bytes[0])) % 32);
    for (qsizetype start = 1; start < bytes.size(); start += chunk) {
        // Once the reader reports an end, it is given nothing more.
        if (reader.read(QByteArrayView(bytes).sliced(start, std::min(chunk, bytes.size() - start))))
            return;
    }
}

/// The first line is the content type.
void form(const QByteArray& bytes)
{
    // Without a line break the content type is empty and the whole input is the body.
    const qsizetype end = bytes.indexOf('\n');
    local::Form::of({.contentType = bytes.left(end), .body = bytes.mid(end + 1)});
}

void upload(const QByteArray& bytes)
{
    AudioPreprocessor::convertToPCM(bytes);
}

/// Each line is a piece of the stream.
void wav(const QByteArray& bytes)
{
    local::WavStream stream;
    // The line breaks are dropped, so no piece contains one, and two in a row give an empty piece.
    // The first piece that is refused ends the stream.
    for (const QByteArray& piece : bytes.split('\n')) {
        if (!stream.take(piece))
            return;
    }
}

using Target = void (*)(const QByteArray&);

Target targetNamed(const QByteArray& name)
{
    const std::map<QByteArray, Target> targets{
        {"admission", admission}, {"bridge", bridge},     {"callback", callback}, {"catalogue", catalogue},
        {"deepgram", deepgram},   {"envelope", envelope}, {"form", form},         {"frames", frames},
        {"head", head},           {"history", history},   {"mvn", mvn},           {"tencent", tencent},
        {"tokens", tokens},       {"upload", upload},     {"wav", wav},
    };
    // An unknown or unset name stops the program at the first input, instead of letting it run
    // without testing anything.
    if (!targets.contains(name))
        qFatal("NORVI_FUZZ_TARGET names no target");
    return targets.at(name);
}

} // namespace

} // namespace norvi

// The entry point that libFuzzer calls for each input, in one process, so the static values in the
// targets carry over from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    // Read from the environment at the first input only; one process runs one target.
    static const norvi::Target target = norvi::targetNamed(qgetenv("NORVI_FUZZ_TARGET"));
    target(QByteArray(data, qsizetype(size)));
    return 0;
}
