#include "dictation/StreamingSession.h"

#include "dictation/ApplicationLabel.h"
#include "dictation/DictationFeedback.h"
#include "hotwords/DictationVocabulary.h"
#include "util/Logger.h"

namespace norvi {

StreamingSession::StreamingSession(const RecognizerMaker& makeRecognizer, DictationVocabulary& vocabulary,
                                   Workspace& workspace, DictationFeedback& feedback)
    : m_vocabulary(vocabulary)
    , m_workspace(workspace)
    , m_feedback(feedback)
    , m_recognizer(makeRecognizer(callbacks()))
{
}

Result<> StreamingSession::start()
{
    const Result<> capturing = m_recognizer->startCapture();
    if (!capturing) {
        Logger::error("❌ [Realtime-Diag] 麦克风录音启动失败: " + capturing.error().toString());
        return capturing;
    }
    Logger::info("🎙️ [Realtime-Diag] 本地麦克风录音队列已在后台并发启动完成");
    m_vocabulary.hotWordsForFrontmostApp(this,
                                         [this](const QStringList& words) { startNetworkSession(words); });
    return {};
}

LiveRecognizerCallbacks StreamingSession::callbacks()
{
    return {
        .onStateChange = [](const QString& state) { Logger::info("[Realtime-Diag] 状态变更: " + state); },
        .onPartialText = [this](const QString& text) { onPartialText(text); },
        .onFinalText = [this](const LiveRecognizerResult& result) { onRealtimeFinalText(result.finalText); },
        .onError = [this](const Error& error,
                          const LiveRecognizerResult& settled) { onRealtimeError(error, settled.finalText); },
        .onVoiceId = [](const QString& id) { Logger::info("[Realtime-Diag] Voice ID: " + id); },
        .onAudioLevel = [this](float level) { emit m_feedback.audioLevelChanged(level); },
    };
}

void StreamingSession::startNetworkSession(const QStringList& hotWords)
{
    m_recognizer->updateHotwords(hotWords);
    const Result<> started = m_recognizer->startNetworkSession();
    Logger::info("🎯 [RealtimeHotwordEngine] 当前聚焦前台应用: "
                 + ApplicationLabel::ofFrontmost(m_workspace).toString("unknown")
                 + ", 动态命中热词数: " + QString::number(hotWords.size()));
    if (!started) {
        Logger::error("[Realtime-Diag] 实时识别网络会话失败: " + started.error().toString());
        // Later: the hot words can be known at once, and then `start` has not returned yet.
        const auto report = [this, error = started.error()] { emit connectionFailed(error); };
        QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
    }
}

void StreamingSession::onPartialText(const QString& text)
{
    Logger::info("[Realtime-Diag] onPartialText 触发: " + text);
    m_hasRecognizedText = m_hasRecognizedText || !text.trimmed().isEmpty();
    emit m_feedback.liveTextChanged(text);
}

QString StreamingSession::corrected(const QString& text) const
{
    const QString correctedText = m_vocabulary.applyHotwordCorrections(text, m_recognizer->hotwords());
    if (correctedText != text)
        Logger::info("✨ [RealtimeASR] 热词规范化成功: '" + text + "' ➔ '" + correctedText + "'");
    return correctedText;
}

void StreamingSession::onRealtimeFinalText(const QString& finalText)
{
    Logger::info("[Realtime-Diag] onFinalText 原始结果: " + finalText);
    Logger::info("[Realtime-Diag] 实时识别网络消费会话完成");
    emit recognized(corrected(finalText));
}

void StreamingSession::onRealtimeError(const Error& error, const QString& settledText)
{
    Logger::info("[Realtime-Diag] onError 触发: " + error.description);
    Logger::error("[Realtime-Diag] 发生错误: " + error.toString());
    if (!settledText.isEmpty())
        Logger::info("[Realtime-Diag] 出错前已确定的文字: " + settledText);
    // Copies, which outlive the recogniser.
    emit failed(Error(error), settledText.isEmpty() ? QString() : corrected(settledText));
}

} // namespace norvi
