#pragma once

#include "audio/RecordingDevice.h"
#include "audio/RecordingFile.h"

#include <QList>

#include <span>

namespace norvi {

class PermissionManager;

/// Records the selected microphone into an audio file. For the GUI thread.
class AudioRecorder : public QObject {
    Q_OBJECT

public:
    enum class RecordingFailureReason { voiceTooSmall, speechTooShort, microphoneUnavailable, generic };

    AudioRecorder(SoundServer& server, AudioInputManager& inputs, PermissionManager& permissions,
                  const Clock& clock);
    /// Leaves the file of a running recording playable.
    ~AudioRecorder() override;

    /// Whether a recording runs afterwards, even an earlier one. The devices must be known by then: see
    /// `AudioInputManager::start`. The file's extension becomes that of its format.
    bool startRecording(const QString& outputFilePath, const AudioSettings& settings = {});
    /// Closes the file, and tells whether it is usable.
    bool stopRecording();

    /// Also false once the microphone was lost; stopping then keeps what was recorded until that moment.
    bool isRecording() const;
    /// Where the file really lies, from a successful start until the stop; empty otherwise.
    QString currentRecordingPath() const;

    // Of the running recording, or the last.
    std::optional<RecordingFailureReason> lastFailureReason() const { return m_lastFailureReason; }
    void clearLastFailureReason() { m_lastFailureReason.reset(); }
    float maxObservedPeak() const { return m_maxObservedPeak; }
    std::chrono::duration<double> recordedDuration() const;

signals:
    void isRecordingChanged();
    /// The waveform of one buffer: at most 100 values from 0 to 1.
    void audioSamplesReceived(const QList<double>& waveform);
    void toastRequested(const QString& message, norvi::Duration duration);

private:
    struct Recording;

    bool chooseDevice();
    void checkPermission();
    std::unique_ptr<Recording> open(const SoundSource& source, const QString& path,
                                    const AudioSettings& settings);
    bool begin(std::unique_ptr<Recording> recording);
    void receive(const QByteArray& bytes);
    QList<QList<double>> record(const QByteArray& bytes);
    bool processRecordingBuffer(std::span<const float> samples);
    void handleLoss();
    Result<> close();
    std::optional<RecordingFailureReason> judge(const QString& path) const;
    RecordingFailureReason reasonForNoAudio() const;
    QString timestamp() const;

    SoundServer& m_server;
    AudioInputManager& m_inputs;
    PermissionManager& m_permissions;
    const Clock& m_clock;
    RecordingDevice m_device{m_server, m_inputs};

    std::unique_ptr<Recording> m_recording;
    SoundFormat m_format;
    qint64 m_recordedFrames = 0;
    float m_maxObservedPeak = 0;
    std::optional<RecordingFailureReason> m_lastFailureReason;
};

} // namespace norvi
