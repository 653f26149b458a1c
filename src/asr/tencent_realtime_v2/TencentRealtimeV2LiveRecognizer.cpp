/*
 * Speaks the Tencent realtime v2 protocol in phases: connecting until the first valid message,
 * streaming while audio goes out, and awaitingResult once the end frame is sent. The address is
 * signed, and audio leaves one chunk at a time, so what piled up while connecting drains with
 * pauses. The session delivers its text on the final marker, on a normal close after the end
 * frame, or when the final wait runs out in that phase. Failures once the socket is in use pass
 * through failSession, which strips the secrets before logging and delivery.
 */
#include "asr/tencent_realtime_v2/TencentRealtimeV2LiveRecognizer.h"

#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Message.h"
#include "audio/RealtimeAudioCaptureEngine.h"
#include "util/Logger.h"

#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUuid>
#include <QWebSocket>

namespace norvi {

namespace {

constexpr auto kConnectionLimit = 5s; // for the socket, and again for the service's greeting
// A chunk every half chunk's duration is twice the speed of speech. A backlog of 20 thus shrinks
// by one per chunk duration while new audio arrives, and is gone after about 20 of them.
constexpr auto kBacklogPause = RealtimeAudioCaptureEngine::kChunkDuration / 2; // the service refuses bursts
constexpr std::chrono::seconds kSignatureLifetime = 1h;
constexpr auto kEndFrame = R"({"type":"end"})";

void logFailure(const Error& error)
{
    Logger::error("❌ [TencentRealtimeV2] startNetworkSession 异常终止: " + error.description);
}

} // namespace

TencentRealtimeV2LiveRecognizer::TencentRealtimeV2LiveRecognizer(Setup setup, Options options)
    : StreamingRecognizer(
        std::move(setup),
        {.skipped = "🛑 [startCapture] 会话已处于捕捉中或已进入停止/取消态，跳过启动",
         .started = "🎙️ [RealtimeAudioPipe] "
                    "常备预热式音频采集已闪电点火（无冷启动延迟，首字零吞音）",
         .firstChunk = "🎤 [RealtimeAudioPipe] 硬件首个切片已到达，点火启动耗时仅: "})
    , m_options(std::move(options))
{
    connect(&socket(), &SpeechSocket::opened, this, &TencentRealtimeV2LiveRecognizer::handleOpening);
    connect(&socket(), &SpeechSocket::received, this,
            &TencentRealtimeV2LiveRecognizer::handleIncomingMessage);
    connect(&socket(), &SpeechSocket::ended, this, &TencentRealtimeV2LiveRecognizer::handleEnding);
}

Result<> TencentRealtimeV2LiveRecognizer::connectToService()
{
    // Set before signing, because the id is one of the signed parameters; the owner and the result
    // get the same one.
    m_voiceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Signing runs only on credentials that passed validation.
    const Result<QUrl> address =
        m_options.credentials.validate().and_then([this] { return signedAddress(); });
    if (!address) {
        // Logged here because this error is returned to the caller and does not pass through
        // failSession.
        logFailure(address.error());
        return failure(address.error());
    }
    reportVoiceId(m_voiceId);
    reportState("正在连接实时识别服务...");
    wait(m_connectionLimit, kConnectionLimit, [this] { giveUpConnecting(); });
    socket().open(QNetworkRequest(*address));
    return {};
}

Result<QUrl> TencentRealtimeV2LiveRecognizer::signedAddress() const
{
    if (!m_options.origin)
        return failure(TencentRealtimeV2Error::invalidConfiguration(m_options.origin.error().description));
    const TencentRealtimeV2Session session{*m_options.origin, m_options.credentials};
    // The signature and the URL must use this one set: a second call would draw another nonce, and
    // the signature would no longer match.
    const auto parameters = requestParameters();
    return session.buildSignedURL(parameters, session.signRequest(session.buildSignatureSource(parameters)));
}

TencentRealtimeV2Session::Parameters TencentRealtimeV2LiveRecognizer::requestParameters() const
{
    // Read once, so both times agree: 1700000000 gives an expiry of 1700003600.
    const qint64 now = clock().dateTime().toSecsSinceEpoch();
    TencentRealtimeV2Session::Parameters parameters{
        {"engine_model_type", m_options.engineModelType},
        {"expired", QString::number(now + kSignatureLifetime.count())},
        {"nonce", QString::number(QRandomGenerator::global()->bounded(1'000'000, 10'000'000))},
        {"secretid", m_options.credentials.secretId},
        {"timestamp", QString::number(now)},
        {"voice_format", "1"},
        {"voice_id", m_voiceId},
    };
    // Counted, not listed: hot words can come from the clipboard.
    if (const QString list = m_options.hotwordList(hotwords()).value_or(QString()); !list.isEmpty()) {
        parameters.insert("hotword_list", list);
        // The entries are separated by commas, so a list with two commas counts as 3.
        Logger::info(
            QString("🎯 [RealtimeASR] 实时语音握手携带 hotword_list: %1 个").arg(list.count(',') + 1));
    } else {
        Logger::info("ℹ️ [RealtimeASR] 实时语音握手未携带 hotword_list");
    }
    return parameters;
}

void TencentRealtimeV2LiveRecognizer::handleOpening()
{
    reportState("WebSocket 已连接");
    // An open socket is not yet an accepted session. The greeting gets a full limit of its own,
    // which beginStreaming stops.
    wait(m_connectionLimit, kConnectionLimit, [this] { giveUpConnecting(); });
}

void TencentRealtimeV2LiveRecognizer::handleIncomingMessage(const QByteArray& frame)
{
    const Result<TencentRealtimeV2Message> message = decodeTextMessage(frame);
    if (!message)
        return failSession(message.error());
    // The first message that decodes is the greeting. It is still handled below, since it may
    // carry text or the final marker as well.
    if (m_phase == Phase::connecting)
        beginStreaming();
    if (const std::optional<QString> text = m_transcript.handleMessage(*message))
        reportPartialText(*text);
    if (message->final == 1)
        finalizeSession();
}

void TencentRealtimeV2LiveRecognizer::beginStreaming()
{
    m_phase = Phase::streaming;
    m_connectionLimit.stop();
    reportState("正在实时录制...");
    const qsizetype backlog = audioPipe().bufferedCount();
    Logger::info(
        QString(
            "⚡️ [RealtimeAudioPipe] 握手就绪，当前队列中已缓冲音频块数: %1 (约 %2ms "
            "音频)")
            .arg(backlog)
            .arg((backlog * RealtimeAudioCaptureEngine::kChunkDuration).count()));
    // Starts the backlog on its way; the chunks after the first follow by the pacing timer.
    sendAvailableAudio();
}

void TencentRealtimeV2LiveRecognizer::sendAvailableAudio()
{
    // A chunk that arrives during a pause waits its turn in the pipe, so it neither breaks the
    // pace nor overtakes older audio.
    if (m_phase != Phase::streaming || m_pacing.isActive())
        return;
    // The pipe can be empty here, as when the capture ends without a leftover; the end frame is
    // still due then.
    if (const std::optional<QByteArray> chunk = audioPipe().next())
        socket().sendAudio(*chunk);

    // With the pipe empty but not finished, nothing is scheduled: the next captured chunk calls
    // this again.
    if (audioPipe().bufferedCount() > 0) {
        wait(m_pacing, kBacklogPause, [this] { sendAvailableAudio(); });
    } else if (audioPipe().hasEnded()) {
        Logger::info("📤 [RealtimeAudioPipe] 音频管道读取完毕，发送 end 结束帧");
        socket().sendText(kEndFrame);
        // Leaving the streaming phase keeps the end frame from being sent twice.
        m_phase = Phase::awaitingResult;
        // The wait from the stop goes on if it is still running; it begins anew only if it ran out
        // during the backlog.
        if (!m_finalWait.isActive())
            awaitFinalResult();
    }
}

void TencentRealtimeV2LiveRecognizer::handleEnding(const SpeechSocket::Ending& ending)
{
    // The cases are tried in order. Code 1011 is a network error in any phase; code 1000 is one
    // too before the greeting, means a closed session while streaming, and delivers the text once
    // the end frame has gone.
    if (ending.closeCode && ending.closeCode != QWebSocketProtocol::CloseCodeNormal)
        return failSession(
            TencentRealtimeV2Error::network(QString("WebSocket 非正常关闭: %1").arg(*ending.closeCode)));
    if (!ending.closeCode || m_phase == Phase::connecting)
        return failSession(TencentRealtimeV2Error::network(ending.reason));
    // What is still to be said or sent would be lost.
    if (m_phase == Phase::streaming)
        return failSession(TencentRealtimeV2Error::sessionClosed());

    // The service has said all it will.
    finalizeSession();
}

void TencentRealtimeV2LiveRecognizer::handleStop()
{
    reportState("已停止按键，收集尾音...");
    // Starts at the stop, so it also covers the tail and a connection that is still being made.
    awaitFinalResult();
}

void TencentRealtimeV2LiveRecognizer::handleEndOfCapture()
{
    reportState("等待最终识别结果...");
}

void TencentRealtimeV2LiveRecognizer::awaitFinalResult()
{
    wait(m_finalWait, m_options.realtimeTimeout, [this] {
        if (m_phase == Phase::connecting)
            return giveUpConnecting();
        // A backlog is still going out; the wait begins again once the service has all of it.
        if (m_phase == Phase::streaming)
            return;
        Logger::warning("[TencentRealtimeV2] The final marker did not arrive in time; using the newest text");
        finalizeSession();
    });
}

void TencentRealtimeV2LiveRecognizer::giveUpConnecting()
{
    // Tells a socket that never opened from one that opened but brought no greeting.
    failSession(
        TencentRealtimeV2Error::timeout(socket().hasOpened() ? "等待腾讯握手确认超时" : "实时识别连接超时"));
}

void TencentRealtimeV2LiveRecognizer::failSession(Error error)
{
    // Both texts are stripped, as the description is logged and the other is meant for the user.
    // The error is taken by value so that it can be changed here.
    for (QString* text : {&error.description, &error.failureReason})
        *text = withoutSecrets(*text, {m_options.credentials.secretId, m_options.credentials.secretKey});
    logFailure(error);
    fail(error);
}

void TencentRealtimeV2LiveRecognizer::finalizeSession()
{
    // Reached from the final marker, a normal close and the final wait; finish lets only the first
    // one deliver.
    finish(m_transcript.result(m_voiceId));
}

} // namespace norvi
