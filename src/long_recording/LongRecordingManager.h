#pragma once

#include "long_recording/LongAudioService.h"
#include "long_recording/RecordingHistoryFile.h"

namespace norvi {

class AudioRecorder;
class Settings;
class Workspace;

/// Records long audio, and keeps each recording on this machine until the cloud has taken it.
/// No call reports a failure: each one ends in the state of a session.
class LongRecordingManager : public QObject {
    Q_OBJECT

public:
    using Status = LongRecordingSession::RecordingStatus;

    /// Reads the history file.
    LongRecordingManager(AudioRecorder& recorder, LongAudioService& service, Workspace& workspace,
                         const Settings& settings, Clock& clock);

    /// The one being recorded; after the stop, that one until it is uploaded.
    const std::optional<LongRecordingSession>& currentSession() const { return m_currentSession; }
    /// Newest first. A recording joins them when it stops.
    const LongRecordingSessions& recordingSessions() const { return m_recordingSessions; }
    std::optional<LongRecordingSession> session(const QString& id) const;

    bool isRecording() const { return m_durationTimer.isActive(); }
    /// Nothing pauses a recording.
    static bool isPaused() { return false; }
    /// In seconds, of the running recording or the last.
    double recordingDuration() const { return m_recordingDuration; }
    QString formattedDuration() const { return minutesAndSeconds(m_recordingDuration, 2); }

    /// Only while none runs.
    void startRecording();
    /// Begins the upload.
    void stopRecording();

    void addUploadedSession(const LongRecordingSession& session);
    void deleteSession(const QString& id);

    /// Whatever its status.
    void startUpload(const QString& id);
    /// Only one that failed or is waiting.
    void retryUpload(const QString& id);
    /// All of those, unless they have been tried three times.
    void resumePendingUploads();
    /// A success ends the session, and removes its audio.
    void handleUploadResult(const QString& id, const QString& serverId, bool success);

signals:
    void isRecordingChanged();
    void recordingSessionsChanged();

    // For the overlay
    void recordingDurationChanged(double seconds);
    void audioSamplesReceived(const QList<double>& waveform);
    void processingStarted();

    void longRecordingUploadProgress(const QString& sessionId, double progress);
    /// After the session has left the list and the file. `serverId` is empty when the reply had none.
    void longRecordingUploadSuccess(const QString& serverId);
    void uploadFailed(const QString& sessionId, const QString& reason);

private:
    void startAudioRecorder(LongRecordingSession& session);
    void startDurationTimer();

    void processAudioFile(const QString& id, const QString& path);
    void uploadSession(const QString& id, const QString& path);
    void finishUpload(const QString& id, const Result<RecognizeLongAudioFileResponse>& reply);

    void setUploadProgress(const QString& id, double progress);
    void updateSessionStatus(const QString& id, Status status, const std::optional<QString>& lastError = {});
    void incrementUploadAttempts(const QString& id);
    LongRecordingSessions::iterator find(const QString& id);
    void insert(const LongRecordingSession& session);
    void saveRecordingHistory();

    AudioRecorder& m_recorder;
    LongAudioService& m_service;
    Workspace& m_workspace;
    const Settings& m_settings;
    Clock& m_clock;
    RecordingHistoryFile m_history;
    LongRecordingSessions m_recordingSessions = m_history.loadRecordingHistory();
    std::optional<LongRecordingSession> m_currentSession;
    double m_recordingDuration = 0;
    Timer m_durationTimer{m_clock};
};

} // namespace norvi
