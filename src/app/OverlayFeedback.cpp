/*
 * Wires the signals of the dictation feedback and of the audio recorder to the overlay's
 * reactions, from one place. The connections are made without a uniqueness check, so calling this
 * twice for one overlay would run each reaction twice.
 */
#include "app/OverlayFeedback.h"

#include "app/Services.h"
#include "ui/overlay/FloatingWindowController.h"
#include "util/Logger.h"
#include "util/Text.h"

namespace norvi {

void showDictationsOn(FloatingWindowController& overlay, const Services& services)
{
    using Feedback = DictationFeedback;
    using Overlay = FloatingWindowController;
    // Takes a member function of the overlay or a lambda as the reaction. The overlay is the
    // context object in both cases, so the connections go away with it and the lambdas' reference
    // to it stays valid.
    const auto follow = [&](auto signal, auto reaction) {
        QObject::connect(&services.dictation.feedback(), signal, &overlay, reaction);
    };
    follow(&Feedback::toastRequested, &Overlay::showToast);
    follow(&Feedback::bringToFrontRequested, &Overlay::bringToFront);
    follow(&Feedback::liveRecordingStarted, &Overlay::startLiveRecording);
    // At the next turn of the event loop: a final text comes as the last live text too, and then goes to the
    // field before the overlay lays it out.
    QObject::connect(&services.dictation.feedback(), &Feedback::liveTextChanged, &overlay,
                     &Overlay::updateLiveText, Qt::QueuedConnection);
    // The level goes straight to the content view, past the controller, hence a lambda.
    follow(&Feedback::audioLevelChanged,
           [&overlay](float level) { overlay.contentView().updateAudioLevel(level); });
    follow(&Feedback::captureStopped, &Overlay::notifyLiveRecordingStoppedCapturing);
    follow(&Feedback::recordingStarted, &Overlay::startRecording);
    follow(&Feedback::recognizingStarted, &Overlay::startRecognizing);
    follow(&Feedback::recognizingFinished, &Overlay::finishRecognizing);
    follow(&Feedback::cancelled, &Overlay::resetToInitialState);
    follow(&Feedback::stateLogRequested, [&overlay] {
        Logger::info(QString("热键按下时状态: 窗口大小=%1, 录音中=%2, 识别中=%3")
                         .arg(overlay.currentSize().toString(), boolText(overlay.isRecording()),
                              boolText(overlay.isRecognizing())));
    });
    QObject::connect(&services.recorder, &AudioRecorder::toastRequested, &overlay, &Overlay::showToast);
    QObject::connect(&services.recorder, &AudioRecorder::audioSamplesReceived, &overlay,
                     &Overlay::updateWaveform);
}

} // namespace norvi
