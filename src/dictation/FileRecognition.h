#pragma once

#include "api/QASRService.h"
#include "dictation/ApplicationLabel.h"

namespace norvi {

class DictationFeedback;
class DictationVocabulary;
class LocalASRService;
class RecognitionReport;
class Settings;
struct SpeechFile;

/// The output language as an upload names it; none when nothing is to be translated.
std::optional<QString> uploadedOutputLanguage(const Settings& settings);

/// Recognises a whole recording, on this computer or in the cloud, and tells the user when that fails.
class FileRecognition : public QObject {
    Q_OBJECT

public:
    FileRecognition(LocalASRService& localAsr, QASRService& cloud, DictationVocabulary& vocabulary,
                    const Settings& settings, Workspace& workspace, RecognitionReport& report,
                    DictationFeedback& feedback, const Clock& clock);

    bool isCurrentlyRecognizing() const { return m_awaitedResult != nullptr; }
    /// Without a path, there is no recording.
    void processRecordingAndRecognize(const std::optional<QString>& path);
    /// Neither a result nor a failure follows.
    void cancel();

signals:
    void recognized(const norvi::RecognizeAudioFileResponse& response,
                    const norvi::ApplicationLabel& application);

private:
    void processAudioData(const SpeechFile& file);
    void startSpeechRecognition(const SpeechFile& file, const ApplicationLabel& application,
                                const QStringList& hotWords);
    void startLocalRecognition(const SpeechFile& file, const ApplicationLabel& application,
                               const QStringList& hotWords);
    void startCloudRecognition(const SpeechFile& file, const ApplicationLabel& application,
                               const QStringList& hotWords);
    RecognizeAudioFileResponse responseFor(const QString& localText, const QStringList& hotWords);
    void handleResult(const Result<RecognizeAudioFileResponse>& result, const ApplicationLabel& application);
    void handleFailedRecognition(const Error& error);
    void finishRecognizing();

    LocalASRService& m_localAsr;
    QASRService& m_cloud;
    DictationVocabulary& m_vocabulary;
    const Settings& m_settings;
    Workspace& m_workspace;
    RecognitionReport& m_report;
    DictationFeedback& m_feedback;
    const Clock& m_clock;
    /// Lives while a result is wanted.
    std::unique_ptr<QObject> m_awaitedResult;
    HttpTask m_currentRecognitionTask;
};

} // namespace norvi
