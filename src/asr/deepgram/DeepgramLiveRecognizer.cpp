/*
 * Speaks Deepgram's live protocol over the base class's pipe and socket. The URL carries the
 * model, the audio format and the hot words; audio waits in the pipe until the socket opens, and
 * CloseStream follows the last chunk. Replies build up a list of final segments and one interim
 * text, which are joined for partial and last results. Once the socket has opened and a stop has
 * come, the Metadata message, the end of the connection or a wait that runs out delivers the text
 * gathered so far. A connection that ends earlier is an error.
 */
#include "asr/deepgram/DeepgramLiveRecognizer.h"

#include "api/Urls.h"
#include "asr/deepgram/DeepgramError.h"
#include "asr/deepgram/DeepgramResponse.h"
#include "util/Logger.h"
#include "util/UrlLoadingError.h"

#include <QNetworkRequest>

namespace norvi {

namespace {

constexpr auto kConnectionLimit = 10s;
constexpr auto kSoftWait = 1500ms; // from the end of the stream
constexpr auto kHardWait = 4s;     // from the release
constexpr qsizetype kMaxHotwords = 25;
constexpr auto kCloseStream = R"({"type": "CloseStream"})";

QString timedOut()
{
    return urlLoadingError(UrlLoadingCode::timedOut).description;
}

QueryItems hotwordItems(const QString& model, const QStringList& hotwords)
{
    QueryItems items;
    // The limit is applied before blank entries are skipped, so of 30 entries with 2 blanks among
    // the first 25, 23 are sent.
    for (const QString& entry : hotwords.mid(0, kMaxHotwords)) {
        const QString word = entry.trimmed();
        if (word.isEmpty())
            continue;
        // The parameter depends on the model: "Qt" goes out as keyterm=Qt for nova-3, and as
        // keywords=Qt:2, with a weight, for others.
        if (model.contains("nova-3"))
            items.emplace_back("keyterm", word);
        else
            items.emplace_back("keywords", word + ":2");
    }
    return items;
}

} // namespace

DeepgramLiveRecognizer::DeepgramLiveRecognizer(Setup setup, Options options)
    : StreamingRecognizer(
        std::move(setup),
        {.skipped = "🛑 [Deepgram] 会话已处于捕捉中或已进入停止/取消态，跳过启动",
         .started = "🎙️ [Deepgram] 麦克风录音引擎点火成功",
         .firstChunk = "🎤 [Deepgram] 硬件首个切片已到达，耗时仅: "})
    , m_options(std::move(options))
{
    connect(&socket(), &SpeechSocket::opened, this, &DeepgramLiveRecognizer::handleOpening);
    connect(&socket(), &SpeechSocket::received, this, &DeepgramLiveRecognizer::handleIncomingJSON);
    connect(&socket(), &SpeechSocket::ended, this, [this](const SpeechSocket::Ending& ending) {
        if (ending.closeCode)
            Logger::info(QString("🔌 [Deepgram] WebSocket 已关闭: code=%1").arg(*ending.closeCode));
        handleEnding(ending.reason);
    });
}

Result<> DeepgramLiveRecognizer::startCapture()
{
    if (!m_options.apiKey.isEmpty())
        return StreamingRecognizer::startCapture();
    Logger::error("❌ [Deepgram] 未配置 API Key");
    return failure(DeepgramError::invalidApiKey());
}

Result<> DeepgramLiveRecognizer::connectToService()
{
    // The key goes into a raw header, where a line break would begin another header, so such a key
    // is refused before a request is built.
    if (m_options.apiKey.isEmpty() || m_options.apiKey.contains('\n') || m_options.apiKey.contains('\r'))
        return failure(DeepgramError::invalidApiKey());
    const Result<QUrl> url = buildDeepgramURL();
    if (!url) {
        // With a valid origin, the failure came from building the URL; otherwise the origin's own
        // error says more.
        return failure(DeepgramError::connectionFailed(
            m_options.origin ? "无效的 WebSocket URL" : m_options.origin.error().description));
    }
    // The query's hot words can come from the clipboard.
    Logger::info(QString("🌐 [Deepgram] 正在连接: %1 (model=%2, language=%3, %4 hot words)")
                     .arg(url->toString(QUrl::RemoveQuery), m_options.model, m_options.language,
                          QString::number(hotwordItems(m_options.model, hotwords()).size())));

    QNetworkRequest request(*url);
    request.setRawHeader("Authorization", "Token " + m_options.apiKey.toUtf8());
    // If this fires, the socket has not opened, so handleEnding turns it into a failed connection.
    // handleOpening stops it.
    wait(m_connectionLimit, kConnectionLimit, [this] { handleEnding(timedOut()); });
    socket().open(request);
    reportState("正在连接 Deepgram...");
    // Reported without waiting for the socket, since what is said meanwhile is kept in the pipe.
    reportState("Deepgram 正在聆听...");
    return {};
}

Result<QUrl> DeepgramLiveRecognizer::buildDeepgramURL() const
{
    // The audio is sent as it was captured, so encoding, rate and channel count must agree with
    // the engine's target format.
    QueryItems query{{"model", m_options.model}, {"encoding", "linear16"},        {"sample_rate", "16000"},
                     {"channels", "1"},          {"endpointing", "false"},        {"interim_results", "true"},
                     {"smart_format", "true"},   {"language", m_options.language}};
    if (m_options.language == "multi")
        query.insert(query.end(), {{"language_hint", "zh"}, {"language_hint", "en"}});
    const QueryItems words = hotwordItems(m_options.model, hotwords());
    query.insert(query.end(), words.begin(), words.end());
    return makeUrl(m_options.origin, "/v1/listen", query);
}

void DeepgramLiveRecognizer::handleOpening()
{
    Logger::info("✅ [Deepgram] WebSocket 连接已成功建立");
    m_connectionLimit.stop();
    // Sends what was captured while connecting, and CloseStream too if the pipe has already ended.
    sendAvailableAudio();
    // When the tail ended before the socket opened, handleEndOfCapture started no soft wait, so it
    // starts here.
    if (hasTailEnded())
        startSoftWait();
}

void DeepgramLiveRecognizer::sendAvailableAudio()
{
    // The chunks stay in the pipe; handleOpening calls again to send them.
    if (!socket().hasOpened())
        return;
    for (const QByteArray& chunk : audioPipe().drain())
        socket().sendAudio(chunk);
    // Reached at the end of the capture or at the opening, whichever is later, so the marker
    // follows all the audio.
    if (audioPipe().hasEnded()) {
        Logger::info("📤 [Deepgram] 音频切片全部推送完毕，发送流结束标记 (CloseStream)");
        socket().sendText(kCloseStream);
    }
}

void DeepgramLiveRecognizer::handleIncomingJSON(const QByteArray& frame)
{
    const Result<DeepgramResponse> response = decodeJsonBytes<DeepgramResponse>(frame);
    // A frame that cannot be decoded is skipped and the session goes on.
    if (!response)
        return Logger::warning("⚠️ [Deepgram] JSON 解析跳过: " + response.error().description);
    if (response->errorText) {
        const QString text = withoutSecrets(*response->errorText, {m_options.apiKey});
        Logger::error("❌ [Deepgram] 服务端返回错误: " + text);
        return fail(DeepgramError::serverError(text));
    }
    if (!response->requestId.isEmpty())
        m_requestId = response->requestId;
    // Before a stop, Metadata only supplies the request id and does not end the session.
    if (response->type == "Metadata" && isStopping()) {
        Logger::info("🏁 [Deepgram] 收到 Metadata 结束报文，流式转写完成收敛，立即交付");
        return finalizeSessionIfPossible();
    }
    if (response->transcript.isEmpty())
        return;

    if (response->isFinal)
        m_committedFinalTexts.append(response->transcript);
    // A final text takes the place of the interim one: after "hel" and "hello", a final "hello
    // there" leaves one committed segment and no interim text, so nothing is shown twice.
    m_currentInterimText = response->isFinal ? QString() : response->transcript;
    reportPartialText(transcript());
}

void DeepgramLiveRecognizer::handleEnding(const QString& reason)
{
    Logger::warning("⚠️ [Deepgram] WebSocket 接收消息结束或连接断开: " + reason);
    // The time limits also lead here while the socket is unopened, so that case comes first, even
    // after a stop.
    if (!socket().hasOpened())
        fail(DeepgramError::connectionFailed(reason));
    else if (isStopping())
        finalizeSessionIfPossible();
    else
        fail(DeepgramError::sessionClosed());
}

void DeepgramLiveRecognizer::handleStop()
{
    reportState("正在等待识别结果...");
    // Counts from the stop and caps the soft wait: if the socket opens 3 s after the stop, the
    // soft wait would end at 4.5 s, but this one delivers at 4 s.
    wait(m_hardWait, kHardWait, [this] {
        if (!socket().hasOpened())
            return handleEnding(timedOut());
        Logger::warning("⏱️ [Deepgram] 等待识别结果超时，使用当前累积文本强制收尾");
        finalizeSessionIfPossible();
    });
}

void DeepgramLiveRecognizer::handleEndOfCapture()
{
    // Without a connection nothing has been sent yet, so the wait is left to handleOpening.
    if (socket().hasOpened())
        startSoftWait();
}

void DeepgramLiveRecognizer::startSoftWait()
{
    wait(m_softWait, kSoftWait, [this] {
        Logger::info("⏱️ [Deepgram] 软等待周期结束，强制触发结果收敛");
        finalizeSessionIfPossible();
    });
}

LiveRecognizerResult DeepgramLiveRecognizer::settledResult() const
{
    // Leaves out the interim text, which the service may still revise; fail hands this over beside
    // the error.
    return {m_requestId, joinTranscriptSegments(m_committedFinalTexts)};
}

QString DeepgramLiveRecognizer::transcript() const
{
    // The interim text comes last, and joining skips it when it is empty.
    return joinTranscriptSegments(m_committedFinalTexts + QStringList(m_currentInterimText));
}

void DeepgramLiveRecognizer::finalizeSessionIfPossible()
{
    const QString text = transcript();
    Logger::info("🎯 [Deepgram] 会话结算完成，交付最终识别结果: '" + text + "'");
    // Several waits and messages can lead here; finish ignores those that come after the first.
    finish({m_requestId, text});
}

} // namespace norvi
