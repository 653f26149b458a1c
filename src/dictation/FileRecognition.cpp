#include "dictation/FileRecognition.h"

#include "analytics/AnalyticsService.h"
#include "config/Settings.h"
#include "dictation/DictationFeedback.h"
#include "dictation/FailureMessages.h"
#include "dictation/RecognitionReport.h"
#include "dictation/SpeechRecorder.h"
#include "hotwords/DictationVocabulary.h"
#include "local_asr/LocalASRService.h"
#include "media/AudioDuration.h"
#include "util/Lifetime.h"
#include "util/Logger.h"

#include <QFileInfo>

namespace norvi {

namespace {

constexpr qsizetype kSmallestFileSize = 10240;
// What that many bytes hold of the recorder's AAC from a microphone of 48 kHz. Of one of 16 kHz, such as a
// headset's, they would hold two seconds of speech or more.
constexpr std::chrono::duration<double> kShortestRecording = 850ms;

/// Counted, not listed: they can come from the clipboard.
void logHotWords(const ApplicationLabel& application, const QStringList& hotWords)
{
    const QString rule = QString("━").repeated(52);
    Logger::info(rule);
    Logger::info("🎯 [HotwordEngine] 当前聚焦前台应用: " + application.toString("unknown"));
    Logger::info(QString("🎯 [HotwordEngine] 动态命中热词数: %1 个").arg(hotWords.size()));
    Logger::info(rule);
}

/// A file whose length cannot be told is judged by its size.
bool isTooShort(const SpeechFile& file)
{
    const Result<double> seconds = audioDuration(file.audioData);
    return seconds ? *seconds < kShortestRecording.count() : file.audioData.size() < kSmallestFileSize;
}

} // namespace

std::optional<QString> uploadedOutputLanguage(const Settings& settings)
{
    const QString language = settings.get(kOutputLanguage);
    return language.isEmpty() || language == kOutputLanguage.fallback ? std::nullopt
                                                                      : std::optional(language);
}

FileRecognition::FileRecognition(LocalASRService& localAsr, QASRService& cloud,
                                 DictationVocabulary& vocabulary, const Settings& settings,
                                 Workspace& workspace, RecognitionReport& report, DictationFeedback& feedback,
                                 const Clock& clock)
    : m_localAsr(localAsr)
    , m_cloud(cloud)
    , m_vocabulary(vocabulary)
    , m_settings(settings)
    , m_workspace(workspace)
    , m_report(report)
    , m_feedback(feedback)
    , m_clock(clock)
{
}

void FileRecognition::processRecordingAndRecognize(const std::optional<QString>& path)
{
    if (m_settings.get(kRecognitionMode) == "realtime") {
        Logger::info("实时识别模式，识别已完成");
        return finishRecognizing();
    }
    if (!path) {
        Logger::info("没有找到录音文件");
        return finishRecognizing();
    }
    Logger::info("识别录音文件: " + QFileInfo(*path).fileName());
    const Result<SpeechFile> file = SpeechFile::read(*path);
    if (!file) {
        Logger::error("读取音频文件数据失败: " + file.error().toString());
        return finishRecognizing();
    }
    processAudioData(*file);
}

void FileRecognition::cancel()
{
    m_awaitedResult.reset();
    m_currentRecognitionTask.cancel();
}

void FileRecognition::processAudioData(const SpeechFile& file)
{
    if (isTooShort(file)) {
        Logger::info(QString("音频文件太小(%1 bytes)，跳过识别").arg(file.audioData.size()));
        m_feedback.showToast(kTooShortMessage);
        return finishRecognizing();
    }
    const ApplicationLabel application = ApplicationLabel::ofFrontmost(m_workspace);
    Logger::info("qasr_voice_type: " + m_settings.get(kRecognitionType));
    Logger::info("当前前台应用: " + application.name.value_or("未知")
                 + ", 进程ID: " + QString::number(application.processId)
                 + ", Bundle ID: " + application.id.value_or("未知"));
    Logger::info("outLanguage: " + uploadedOutputLanguage(m_settings).value_or("nil"));

    m_awaitedResult = std::make_unique<QObject>();
    m_vocabulary.hotWordsForFrontmostApp(m_awaitedResult.get(),
                                         [this, file, application](const QStringList& words) {
                                             startSpeechRecognition(file, application, words);
                                         });
}

void FileRecognition::startSpeechRecognition(const SpeechFile& file, const ApplicationLabel& application,
                                             const QStringList& hotWords)
{
    logHotWords(application, hotWords);
    if (m_settings.get(kLocalAsrEnabled))
        startLocalRecognition(file, application, hotWords);
    else
        startCloudRecognition(file, application, hotWords);
}

void FileRecognition::startLocalRecognition(const SpeechFile& file, const ApplicationLabel& application,
                                            const QStringList& hotWords)
{
    Logger::info("⚙️ [ASRMode] 模式: 本地端侧识别 (SenseVoice)");
    m_report.begin("local", "sensevoice", m_clock.now());
    const auto done = [this, application, hotWords](const Result<QString>& result) {
        if (!result)
            Logger::error("❌ [LocalASR] 本地识别失败: " + result.error().description);
        handleResult(result.map([&](const QString& text) { return responseFor(text, hotWords); }),
                     application);
    };
    m_localAsr.recognizeAudio(file.audioData, tiedTo(m_awaitedResult.get(), done));
}

void FileRecognition::startCloudRecognition(const SpeechFile& file, const ApplicationLabel& application,
                                            const QStringList& hotWords)
{
    Logger::info("⚙️ [ASRMode] 模式: 在线云端识别 (腾讯云 ASR + 后置优化)");
    m_report.begin("cloud", "tencent", m_clock.now());
    const bool rewrites = m_settings.get(kTextCorrectionEnabled);
    const QString appID = application.id.value_or("");
    Logger::info(QString("[CloudRecognition] 智能优化状态: ") + (rewrites ? "启用" : "未启用"));
    Logger::info("[CloudRecognition] 云端携带前台 AppID: " + appID
                 + "，携带热词采样: " + QString::number(hotWords.size()) + " 个");

    m_currentRecognitionTask =
        m_cloud.recognizeAudioFile({.fileType = file.fileType,
                                    .appID = appID,
                                    .appName = application.name.value_or(""),
                                    .outLanguage = uploadedOutputLanguage(m_settings),
                                    .over_over = m_settings.get(kOverOverEnabled),
                                    .enableCustomPrompt = rewrites,
                                    .audioData = file.audioData},
                                   tiedTo(m_awaitedResult.get(), [this, application](const auto& result) {
                                       handleResult(result, application);
                                   }));
}

RecognizeAudioFileResponse FileRecognition::responseFor(const QString& localText, const QStringList& hotWords)
{
    Logger::info("[LocalASR] 🎙 本地 SenseVoice 原始出字: '" + localText + "'");
    const QString text = m_vocabulary.applyHotwordCorrections(localText, hotWords);
    Logger::info(text == localText ? "ℹ️ [LocalASR] 热词比对完成，文本无变化"
                                   : "✨ [LocalASR] 热词规范化成功: '" + localText + "' ➔ '" + text + "'");
    return {.text = text, .over_over = false};
}

void FileRecognition::handleResult(const Result<RecognizeAudioFileResponse>& result,
                                   const ApplicationLabel& application)
{
    m_awaitedResult.reset();
    if (result)
        emit recognized(*result, application);
    else
        handleFailedRecognition(result.error());
}

void FileRecognition::handleFailedRecognition(const Error& error)
{
    m_report.sendFailure(AnalyticsService::errorType(error));
    finishRecognizing();
    m_feedback.showToast(recognitionFailureMessage(error));
    Logger::error("语音识别失败: " + error.toString());
}

void FileRecognition::finishRecognizing()
{
    m_feedback.playSound();
    emit m_feedback.recognizingFinished();
}

} // namespace norvi
