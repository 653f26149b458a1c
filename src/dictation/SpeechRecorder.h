#pragma once

#include "util/Error.h"

#include <QByteArray>

namespace norvi {

class AudioInputManager;
class AudioRecorder;
class DictationFeedback;

struct SpeechFile {
    QByteArray audioData;
    /// Such as "m4a".
    QString fileType;

    static Result<SpeechFile> read(const QString& path);
};

/// Records a dictation into the recordings folder, for the paths that recognise a whole file.
class SpeechRecorder {
public:
    SpeechRecorder(AudioRecorder& recorder, AudioInputManager& inputs, DictationFeedback& feedback);

    bool isRecording() const;
    /// A failure of either is shown to the user. Stopping gives the path of a usable recording.
    bool start();
    std::optional<QString> stop();

private:
    void showFailure();

    AudioRecorder& m_recorder;
    AudioInputManager& m_inputs;
    DictationFeedback& m_feedback;
};

} // namespace norvi
