#include "dictation/SpeechRecorder.h"

#include "audio/AudioInputManager.h"
#include "dictation/DictationFeedback.h"
#include "dictation/FailureMessages.h"
#include "util/FileUtils.h"
#include "util/Files.h"
#include "util/Uuid.h"

#include <QFileInfo>

namespace norvi {

Result<SpeechFile> SpeechFile::read(const QString& path)
{
    return readFile(path).map([&](const QByteArray& data) {
        return SpeechFile{data, QFileInfo(path).suffix()};
    });
}

SpeechRecorder::SpeechRecorder(AudioRecorder& recorder, AudioInputManager& inputs,
                               DictationFeedback& feedback)
    : m_recorder(recorder)
    , m_inputs(inputs)
    , m_feedback(feedback)
{
}

bool SpeechRecorder::isRecording() const
{
    return m_recorder.isRecording();
}

bool SpeechRecorder::start()
{
    if (!m_recorder.startRecording(FileUtils::recordingsDirectory() + '/' + newUuidText() + ".m4a")) {
        showFailure();
        return false;
    }
    emit m_feedback.recordingStarted();
    return true;
}

std::optional<QString> SpeechRecorder::stop()
{
    // Not the folder's newest ".m4a", which is an older recording when this one fell back to another format.
    const QString path = m_recorder.currentRecordingPath();
    if (!m_recorder.stopRecording()) {
        emit m_feedback.recognizingFinished();
        showFailure();
        return std::nullopt;
    }
    m_inputs.updateLastWorkingDevice();
    return path;
}

void SpeechRecorder::showFailure()
{
    m_feedback.showToast(recordingFailureMessage(m_recorder.lastFailureReason()));
    m_recorder.clearLastFailureReason();
}

} // namespace norvi
